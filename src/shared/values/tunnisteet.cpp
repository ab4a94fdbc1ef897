/*
 * Checks and builds identity codes, business IDs, account numbers and reference numbers. The local
 * functions do the arithmetic and mostly expect input of a known length, which the public
 * functions establish before calling them. An account is first brought to its fourteen-digit form
 * by fe_konetili, and tilinTarkiste then works on that form alone. The reference functions and
 * fe_LisaaTarkiste731 share one calculation, tarkiste731.
 */
#include "shared/values/tunnisteet.h"

#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"

#include <optional>

namespace kolvek {

namespace {

bool onNumero(QChar c)
{
    // Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts,
    // which the arithmetic here could not use.
    return c >= u'0' && c <= u'9';
}

bool onNumerot(QStringView s)
{
    for (QChar c : s) {
        if (!onNumero(c))
            return false;
    }
    return true;
}

int numeronArvo(QChar c)
{
    return onNumero(c) ? c.unicode() - u'0' : 0;
}

// The identity-code check character of nine digits (PPKKVV and NNN). A text
// that is not nine digits has none: reading only its leading number would
// accept codes with letters in the date or the individual number.
std::optional<QChar> hetunTarkiste(QStringView yhdeksan)
{
    static const QString merkit = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");
    if (yhdeksan.size() != 9 || !onNumerot(yhdeksan))
        return std::nullopt;
    // The remainder 0..30 picks one of the 31 characters: 131052308 % 31 = 25 gives "T". Nine
    // digits also fit a 32-bit long.
    const long luku = yhdeksan.toLong();
    return merkit.at(luku % 31);
}

QString hetunRunko(const QString& teksti)
{
    // Leaves out the seventh character, the century mark: "131052-308T" gives "131052308". A
    // shorter text gives fewer than nine characters, which hetunTarkiste refuses.
    return teksti.left(6) + teksti.mid(7, 3);
}

QString yTunnuksenVirhe(const QString& t)
{
    // The caller has made sure of nine characters; at() must not be used past the end. Index 7 is
    // skipped here because the hyphen has its own message below.
    for (qsizetype i = 0; i < 9; ++i) {
        if (i != 7 && !onNumero(t.at(i)))
            return QStringLiteral("Y-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero.");
    }
    if (t.at(7) != u'-')
        return QStringLiteral("Y-tunnuksen kahdeksannen merkin on oltava väliviiva -");

    static const int painot[7] = {7, 9, 10, 5, 8, 4, 2};
    int summa = 0;
    for (int i = 0; i < 7; ++i)
        summa += painot[i] * numeronArvo(t.at(i));
    // For 1234567 the sum is 7 + 18 + 30 + 20 + 40 + 24 + 14 = 153, the remainder 10 and the check
    // digit 11 - 10 = 1.
    const int jaannos = summa % 11;
    // Remainder 1 would call for the check digit 10, which does not fit in one place, so such
    // numbers are refused.
    if (jaannos == 1)
        return QStringLiteral("Jakojäännös 1. Kyseinen yksilöintinumero ei ole käytössä.");
    const int tarkiste = jaannos == 0 ? 0 : 11 - jaannos;
    if (numeronArvo(t.at(8)) != tarkiste)
        return QStringLiteral("Tarkistemerkki ei täsmää.");
    return {};
}

QString hetunVirhe(const QString& t)
{
    // Tested first, so that a lower-case letter gets its own message and not the one about the
    // century mark or the check character.
    if (t != vb::UCase(t))
        return QStringLiteral("Henkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia.");
    const QChar vuosisata = t.at(6);
    if (vuosisata != u'-' && vuosisata != u'+' && vuosisata != u'A')
        return QStringLiteral("Henkilötunnuksen syntymävuosisatamerkin on oltava -, + tai A");
    const std::optional<QChar> tarkiste = hetunTarkiste(hetunRunko(t));
    // A letter among the nine digits leaves no check character at all and is reported with the
    // same message.
    if (!tarkiste || *tarkiste != t.at(10))
        return QStringLiteral("Henkilötunnuksen tarkistemerkki ei täsmää.");
    return {};
}

// Weights 7, 3, 1, 7, 3, 1, ... from the right; 10 minus the sum's last digit.
int tarkiste731(QStringView numerot)
{
    static const int painot[3] = {7, 3, 1};
    int summa = 0;
    int p = 0;
    // The weights run from the right, so a digit's weight does not depend on the length. "1234"
    // gives 4*7 + 3*3 + 2*1 + 1*7 = 46 and the check digit 4.
    for (qsizetype i = numerot.size() - 1; i >= 0; --i, p = (p + 1) % 3)
        summa += painot[p] * numeronArvo(numerot.at(i));
    // The outer % 10 turns the 10 of a sum ending in 0 into 0.
    return (10 - summa % 10) % 10;
}

// The check digit of a machine-form account, from its first 13 digits.
int tilinTarkiste(QStringView kone)
{
    int summa = 0;
    // Accounts that begin with 888888 are checked by their digits 7 to 13 alone, with weights of
    // their own.
    if (kone.startsWith(u"888888")) {
        static const int painot[7] = {7, 1, 3, 7, 1, 3, 7};
        for (int i = 0; i < 7; ++i)
            summa += painot[i] * numeronArvo(kone.at(6 + i));
    } else {
        for (int i = 0; i < 13; ++i) {
            // Every other digit is doubled, starting with the first, and a two-digit product
            // counts as the sum of its digits. 1234560000078 gives 2+2+6+4+1+6+7+7 = 35, so the
            // check digit is 5.
            int tulo = numeronArvo(kone.at(i)) * (i % 2 == 0 ? 2 : 1);
            if (tulo > 9)
                tulo = tulo / 10 + tulo % 10;
            summa += tulo;
        }
    }
    return (10 - summa % 10) % 10;
}

QString ilmanEtunollia(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u'0')
        ++i;
    return s.mid(i);
}

} // namespace

QString fe_HetunTarkistus(const QString& tunnus)
{
    return arvoSuojattu(3002, "EuroBasYht2", "fe_HetunTarkistus", OsoitinPalautetaan, QString(), [&] {
        const qsizetype pituus = tunnus.size();
        QString syy;
        // The length alone decides which kind is checked, and it guarantees the positions that
        // both helpers read. Any other length is reported as a faulty identity code.
        if (pituus == 9)
            syy = yTunnuksenVirhe(tunnus);
        else if (pituus == 11)
            syy = hetunVirhe(tunnus);
        else
            syy = QStringLiteral("Henkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY");
        if (syy.isEmpty())
            return QString();
        const QString laji = pituus == 9 ? QStringLiteral("Y-tunnus ") : QStringLiteral("Henkilötunnus ");
        return laji + tunnus + QStringLiteral(" ei kelpaa.") + u'\n' + syy;
    });
}

QString fe_HetuLuoMalliTarkisteineen(const QString& teksti)
{
    return arvoSuojattu(9305, "EuroBasYht2", "fe_HetuLuoMalliTarkisteineen", OsoitinPalautetaan, QString(), [&] {
        const std::optional<QChar> tarkiste = hetunTarkiste(hetunRunko(teksti));
        if (!tarkiste)
            return QString();
        // The text must come without a check character: the new one is added at the end whatever
        // the length is.
        return teksti + *tarkiste;
    });
}

QString fe_LuonnollisenHenkilonSyntymaAika(const QString& teksti)
{
    return arvoSuojattu(9302, "EuroBasYht2", "fe_LuonnollisenHenkilonSyntymaAika", OsoitinPalautetaan, QString(), [&] {
        QString t = teksti;
        while (t.startsWith(u' '))
            t.remove(0, 1);
        while (t.endsWith(u' '))
            t.chop(1);
        // A hyphen as the last but one character marks a business ID; in an eleven-character
        // identity code it stands seventh.
        if (t.size() > 2 && t.at(t.size() - 2) == u'-')
            return QString();
        if (t.size() < 7)
            return t;
        // A code with "+" does not match and is returned whole, not cut to its date.
        if (t.at(6) == u'A' || t.at(6) == u'-')
            return t.left(6);
        return t;
    });
}

bool fe_TarkistaTili(const QString& tili)
{
    return kasitellen([&] {
        if (tili.size() < 9 || tili.size() > 15)
            return false;
        int viivoja = 0;
        for (QChar c : tili) {
            if (c == u'-')
                ++viivoja;
            else if (!onNumero(c))
                return false;
        }
        if (viivoja > 1)
            return false;

        QString kone;
        if (viivoja == 1) {
            kone = fe_konetili(tili);
        } else {
            // Without a hyphen only the full machine form is accepted, since a shorter row of
            // digits does not show where the zeros belong.
            if (tili.size() != 14)
                return false;
            kone = tili;
        }
        // A hyphen anywhere but after the sixth digit leaves it inside the
        // machine form; such a text is no account.
        if (kone.size() != 14 || !onNumerot(kone))
            return false;
        return tilinTarkiste(kone) == numeronArvo(kone.at(13));
    }, [&] {
        raportoi(2044, "euro:fe_TarkistaTili", QStringLiteral("Tarkistettava tili:") + tili, OsoitinEnnallaan);
        return false;
    });
}

QString fe_konetili(QString& tili)
{
    return arvoSuojattu(2043, "euro", "fe_konetili", OsoitinPalautetaan, QString(), [&] {
        const qsizetype pituus = tili.size();
        // Returned as it is, without a test for digits; fe_TarkistaTili makes that test on the
        // result.
        if (pituus == 14 && !tili.contains(u'-'))
            return tili;
        if (pituus < 9 || pituus > 15)
            return QString();

        // Changes the caller's variable, and only after the length was tested with the blanks
        // included.
        tili.remove(u' ');
        // The seventh character is the separator; banks 4 and 5 keep one more
        // digit in front of the zeros.
        QString alku;
        QString loppu;
        // "423456-781" splits into "4234567" and "81", "123456-785" into "123456" and "785"; five
        // zeros between the parts make fourteen digits in both cases.
        if (tili.startsWith(u'4') || tili.startsWith(u'5')) {
            alku = tili.left(6) + tili.mid(7, 1);
            loppu = tili.mid(8);
        } else {
            alku = tili.left(6);
            loppu = tili.mid(7);
        }
        const qsizetype nollia = 14 - alku.size() - loppu.size();
        return alku + QString(qMax<qsizetype>(nollia, 0), u'0') + loppu;
    });
}

QString fe_konetili(const QString& tili)
{
    QString kopio = tili;
    // The copy is not const, so this calls the overload above, and only the copy loses its blanks.
    return fe_konetili(kopio);
}

QString NormTili(const QString& konetili)
{
    return arvoSuojattu(2043, "RsKTL", "NormTili", OsoitinPalautetaan, QString(), [&]() -> QString {
        // The inverse of fe_konetili, but zeros that began the last part cannot be told from the
        // filling: "123456-0785" comes back as "123456-785".
        if (konetili.startsWith(u'4') || konetili.startsWith(u'5'))
            return konetili.left(6) + u'-' + konetili.mid(6, 1) + ilmanEtunollia(konetili.mid(7));
        return konetili.left(6) + u'-' + ilmanEtunollia(konetili.mid(6));
    });
}

QString fe_LisaaTarkiste731(const QString& numerot)
{
    return numerot + QChar(u'0' + tarkiste731(numerot));
}

QString fe_ViitteenTarkiste(const QString& viitteenRunko)
{
    return arvoSuojattu(5007, "syotto", "fe_ViitteenTarkiste", OsoitinEnnallaan, QString(), [&] {
        // Without this test an empty base would get "0", the result of an empty sum.
        if (viitteenRunko.isEmpty())
            return QString();
        return QString(QChar(u'0' + tarkiste731(viitteenRunko)));
    });
}

bool fe_OnkoViiteOK(const QString& viite)
{
    return arvoSuojattu(8130, "euro", "fe_OnkoViiteOK", OsoitinEnnallaan, false, [&] {
        if (viite.isEmpty())
            return true;
        // A reference of one character has an empty base and so no check digit to match; it is
        // refused, even "0".
        return viite.right(1) == fe_ViitteenTarkiste(viite.left(viite.size() - 1));
    });
}

} // namespace kolvek
