#pragma once
// A Code 128 reader for the tests, written from the symbol table of
// ISO/IEC 15417 (bar and space widths) apart from the program's own table:
// modules become symbol values, the check symbol is verified and code set
// C's pairs become digits.

#include <QString>
#include <map>
#include <vector>

namespace code128lukija {

// Widths of bar, space, bar, space, bar, space by value; the stop has a
// seventh element, its closing bar.
inline const char* const Leveydet[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

inline QString moduuleiksi(const char* leveydet)
{
    QString m;
    for (int i = 0; leveydet[i]; ++i)
        m += QString(leveydet[i] - '0', i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return m;
}

// The symbol values of the modules, the stop last; empty when they are no
// whole symbol (an unknown symbol or no stop at the end).
inline std::vector<int> arvot(const QString& moduulit)
{
    static const std::map<QString, int> taulu = [] {
        std::map<QString, int> t;
        for (int v = 0; v < 106; ++v)
            t[moduuleiksi(Leveydet[v])] = v;
        return t;
    }();
    std::vector<int> tulos;
    qsizetype i = 0;
    while (i + 11 <= moduulit.size()) {
        if (moduulit.mid(i) == moduuleiksi(Leveydet[106])) {
            tulos.push_back(106);
            return tulos;
        }
        const auto it = taulu.find(moduulit.mid(i, 11));
        if (it == taulu.end())
            return {};
        tulos.push_back(it->second);
        i += 11;
    }
    return {};
}

// The digits of a symbol in code set C; "" when it begins otherwise, holds
// a value that is no pair or its check symbol is wrong.
inline QString lueC(const QString& moduulit)
{
    const std::vector<int> v = arvot(moduulit);
    if (v.size() < 3 || v.front() != 105 || v.back() != 106)
        return {};
    int summa = v.front();
    QString numerot;
    for (size_t p = 1; p + 2 < v.size(); ++p) {
        if (v[p] > 99)
            return {};
        summa += v[p] * int(p);
        numerot += QStringLiteral("%1").arg(v[p], 2, 10, QLatin1Char('0'));
    }
    return summa % 103 == v[v.size() - 2] ? numerot : QString();
}

} // namespace code128lukija
