#include "invoicing/numbers/laskettavanumero.h"

#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

#include <cmath>

namespace kolvek {

namespace {

bool valinTyhja(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool onNumero(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An exponent this large says no more than that the number is past any
// whole number of 15 digits, or below 1.
constexpr qint64 SuurinEksponentti = 1'000'000;

} // namespace

std::optional<qint64> fe_LaskettavaNumero(const QString& teksti)
{
    const qsizetype pituus = teksti.size();
    qsizetype i = 0;
    const auto ohita = [&](qsizetype& j) {
        while (j < pituus && valinTyhja(teksti[j]))
            ++j;
    };
    ohita(i);
    // Hex and octal are whole numbers whatever Val makes of them; only their
    // size is asked.
    if (i + 1 < pituus && teksti[i] == u'&' && (teksti[i + 1].toLower() == u'h' || teksti[i + 1].toLower() == u'o')) {
        try {
            const double arvo = vb::Val(teksti);
            if (std::fabs(arvo) > double(SuurinLaskettavaNumero))
                return std::nullopt;
            return qint64(arvo);
        } catch (const vb::Error&) {
            return std::nullopt;
        }
    }
    bool negatiivinen = false;
    if (i < pituus && (teksti[i] == u'-' || teksti[i] == u'+')) {
        negatiivinen = teksti[i] == u'-';
        ++i;
        ohita(i);
    }
    // The digits of the number without the decimal point, and the power of
    // ten they are to be multiplied by.
    QString numerot;
    qint64 eksponentti = 0;
    bool numeroita = false;
    for (; i < pituus; ++i) {
        if (onNumero(teksti[i])) {
            numerot.append(teksti[i]);
            numeroita = true;
        } else if (!valinTyhja(teksti[i])) {
            break;
        }
    }
    if (i < pituus && teksti[i] == u'.') {
        for (++i; i < pituus; ++i) {
            if (onNumero(teksti[i])) {
                numerot.append(teksti[i]);
                numeroita = true;
                --eksponentti;
            } else if (!valinTyhja(teksti[i])) {
                break;
            }
        }
    }
    if (!numeroita)
        return 0;
    // An exponent only when a digit follows its letter (and sign).
    if (i < pituus && (teksti[i].toLower() == u'e' || teksti[i].toLower() == u'd')) {
        qsizetype j = i + 1;
        ohita(j);
        bool miinus = false;
        if (j < pituus && (teksti[j] == u'-' || teksti[j] == u'+')) {
            miinus = teksti[j] == u'-';
            ++j;
            ohita(j);
        }
        if (j < pituus && onNumero(teksti[j])) {
            qint64 e = 0;
            for (; j < pituus; ++j) {
                if (onNumero(teksti[j]))
                    e = std::min(e * 10 + (teksti[j].unicode() - u'0'), SuurinEksponentti);
                else if (!valinTyhja(teksti[j]))
                    break;
            }
            eksponentti += miinus ? -e : e;
        }
    }
    // Zeros in front carry nothing, and zeros at the end move to the
    // exponent.
    qsizetype alku = 0;
    while (alku < numerot.size() && numerot[alku] == u'0')
        ++alku;
    numerot.remove(0, alku);
    if (numerot.isEmpty())
        return 0;
    while (numerot.endsWith(u'0')) {
        numerot.chop(1);
        ++eksponentti;
    }
    // A fraction, or more digits than are counted.
    if (eksponentti < 0 || numerot.size() + eksponentti > LaskettavanNumeronPituus)
        return std::nullopt;
    qint64 arvo = 0;
    for (const QChar c : std::as_const(numerot))
        arvo = arvo * 10 + (c.unicode() - u'0');
    for (qint64 k = 0; k < eksponentti; ++k)
        arvo *= 10;
    return negatiivinen ? -arvo : arvo;
}

std::optional<qint64> fe_SeuraavaLaskettava(qint64 numero)
{
    if (numero >= SuurinLaskettavaNumero)
        return std::nullopt;
    return numero + 1;
}

} // namespace kolvek
