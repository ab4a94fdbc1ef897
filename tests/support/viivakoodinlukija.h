#pragma once
// A barcode reader for the tests, written from the symbologies' published
// tables apart from the program's own: dark and light runs of pixels become
// modules, and modules become the EAN-13 digits or the Code 39 characters.
// It reads what was painted (the recording's device rectangles or a
// rendered page), so it checks the drawing as well as the patterns.

#include "platform/printer/recording.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace viivakoodinlukija {

// Run lengths in pixels, dark first, from the first to the last dark pixel.
inline std::vector<int> ajot(const std::vector<bool>& tummat)
{
    std::vector<int> tulos;
    size_t i = 0;
    while (i < tummat.size() && !tummat[i])
        ++i;
    size_t loppu = tummat.size();
    while (loppu > i && !tummat[loppu - 1])
        --loppu;
    while (i < loppu) {
        const bool vari = tummat[i];
        size_t j = i;
        while (j < loppu && tummat[j] == vari)
            ++j;
        tulos.push_back(int(j - i));
        i = j;
    }
    return tulos;
}

// The dark pixel columns of the painted rectangles, across.
inline std::vector<bool> tummatSarakkeet(const std::vector<QRectF>& alueet)
{
    double oikea = 0;
    for (const QRectF& r : alueet)
        oikea = std::max(oikea, r.right());
    std::vector<bool> tummat(size_t(std::ceil(oikea)) + 1, false);
    for (const QRectF& r : alueet) {
        for (int x = int(std::floor(r.left())); x < int(std::ceil(r.right())); ++x)
            tummat[size_t(x)] = true;
    }
    return tummat;
}

inline std::vector<bool> tummatRivilla(const QImage& kuva, int y, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = kuva.width();
    std::vector<bool> tummat;
    for (int x = x0; x < x1; ++x)
        tummat.push_back(qGray(kuva.pixel(x, y)) < 128);
    return tummat;
}

// Runs as modules: the narrowest run is one module.
inline QString moduuleina(const std::vector<int>& pituudet, double* moduuli = nullptr)
{
    if (pituudet.empty())
        return {};
    const int kapein = *std::min_element(pituudet.begin(), pituudet.end());
    QString tulos;
    for (size_t i = 0; i < pituudet.size(); ++i) {
        const int n = std::max(1, int(std::lround(pituudet[i] / double(kapein))));
        tulos += QString(n, i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    if (moduuli)
        *moduuli = kapein;
    return tulos;
}

// EAN-13 from its 95 modules; "" when they are no valid symbol.
inline QString lueEan13(const QString& m)
{
    if (m.size() != 95 || m.left(3) != QLatin1String("101") || m.mid(45, 5) != QLatin1String("01010")
        || m.right(3) != QLatin1String("101"))
        return {};
    // Widths of the four elements (space, bar, space, bar) of each digit in
    // the L set; the G set has them reversed, the R set starts with a bar.
    static const char* const leveydet[10] = {"3211", "2221", "2122", "1411", "1132",
                                             "1231", "1114", "1312", "1213", "3112"};
    static const char* const ensimmaiset[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    auto leveysjono = [](const QString& seitseman) {
        QString jono;
        int n = 1;
        for (int i = 1; i <= 7; ++i) {
            if (i < 7 && seitseman[i] == seitseman[i - 1]) {
                ++n;
            } else {
                jono += QString::number(n);
                n = 1;
            }
        }
        return jono;
    };
    QString numerot, sarjat;
    for (int k = 0; k < 12; ++k) {
        const int alku = k < 6 ? 3 + 7 * k : 50 + 7 * (k - 6);
        const QString osa = m.mid(alku, 7);
        const bool vasen = k < 6;
        if (osa[0] != (vasen ? QLatin1Char('0') : QLatin1Char('1')))
            return {};
        const QString w = leveysjono(osa);
        QString kaanto = w;
        std::reverse(kaanto.begin(), kaanto.end());
        int loytyi = -1;
        for (int d = 0; d < 10; ++d) {
            if (w == QLatin1String(leveydet[d])) {
                loytyi = d;
                sarjat += QLatin1Char('L');
            } else if (vasen && kaanto == QLatin1String(leveydet[d])) {
                loytyi = d;
                sarjat += QLatin1Char('G');
            }
        }
        if (loytyi < 0)
            return {};
        numerot += QString::number(loytyi);
    }
    int eka = -1;
    for (int d = 0; d < 10; ++d) {
        if (sarjat.left(6) == QLatin1String(ensimmaiset[d]))
            eka = d;
    }
    if (eka < 0)
        return {};
    const QString koodi = QString::number(eka) + numerot;
    // Odd positions from the left weigh 1, even ones 3; all 13 sum to a
    // multiple of ten.
    int summa = 0;
    for (int i = 0; i < 13; ++i)
        summa += (koodi[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return summa % 10 == 0 ? koodi : QString();
}

// Code 39 from its modules, the start and stop characters included; "?"
// for a character it does not know.
inline QString lueCode39(const QString& m)
{
    static const std::map<QString, QChar> merkit = [] {
        const char* const taulu[][2] = {
            {"0", "101001101101"}, {"1", "110100101011"}, {"2", "101100101011"}, {"3", "110110010101"},
            {"4", "101001101011"}, {"5", "110100110101"}, {"6", "101100110101"}, {"7", "101001011011"},
            {"8", "110100101101"}, {"9", "101100101101"}, {"A", "110101001011"}, {"B", "101101001011"},
            {"C", "110110100101"}, {"D", "101011001011"}, {"E", "110101100101"}, {"F", "101101100101"},
            {"G", "101010011011"}, {"H", "110101001101"}, {"I", "101101001101"}, {"J", "101011001101"},
            {"K", "110101010011"}, {"L", "101101010011"}, {"M", "110110101001"}, {"N", "101011010011"},
            {"O", "110101101001"}, {"P", "101101101001"}, {"Q", "101010110011"}, {"R", "110101011001"},
            {"S", "101101011001"}, {"T", "101011011001"}, {"U", "110010101011"}, {"V", "100110101011"},
            {"W", "110011010101"}, {"X", "100101101011"}, {"Y", "110010110101"}, {"Z", "100110110101"},
            {"-", "100101011011"}, {".", "110010101101"}, {" ", "100110101101"}, {"*", "100101101101"},
            {"$", "100100100101"}, {"/", "100100101001"}, {"+", "100101001001"}, {"%", "101001001001"}};
        std::map<QString, QChar> t;
        for (const auto& r : taulu)
            t[QString::fromLatin1(r[1])] = QLatin1Char(r[0][0]);
        return t;
    }();
    QString tulos;
    for (qsizetype i = 0; i + 12 <= m.size(); i += 14) {
        const auto it = merkit.find(m.mid(i, 12));
        tulos += it == merkit.end() ? QLatin1Char('?') : it->second;
    }
    return tulos;
}

} // namespace viivakoodinlukija
