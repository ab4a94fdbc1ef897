/*
 * Reads typed amounts into doubles and writes doubles as money or SQL texts. A text is first
 * normalised to a decimal point without blanks, then, in the money readers, converted from the
 * other currency's unit, and only then given to vb::Val. The conversion depends on the shared
 * YrityksenRahayksikko and fe_Muuntokerroin, and the written separator on the regional settings.
 * Sums are rounded on decimal digits rather than on the binary value, by a quick digit route that
 * falls back to the number texts in detail.
 */
#include "shared/values/luvut.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/valuutta.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kolvek {

namespace {

QString arvonTeksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : arvo.toString();
}

// Blanks dropped and every "," written as "."; thousand separators are not
// recognised here.
QString pilkutPisteiksi(const QString& teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c == QLatin1Char(' '))
            continue;
        // A grouping point stays in the text, so "1.234,50" becomes "1.234.50"; yleisvalinLuku is
        // the reader that copes with such amounts.
        tulos.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    return tulos;
}

// An amount that ends in the other currency's unit, or in "+", is converted
// into the company's unit and replaced by its 15-digit form.
QString muunnaVastaRahayksikko(const QString& teksti)
{
    // Expects blanks gone and the decimal comma already turned into a point, because vb::Val reads
    // the number in front of the unit. The unit is matched in either case of letters. When
    // YrityksenRahayksikko is neither "EURO" nor "mk", the text is returned as it came.
    const QString isoina = teksti.toUpper();
    const bool plus = teksti.endsWith(QLatin1Char('+'));
    if (YrityksenRahayksikko == QLatin1String("EURO")) {
        if (plus || isoina.endsWith(QLatin1Char('M')) || isoina.endsWith(QLatin1String("MK")))
            return LukuTekstina(vb::Val(teksti) / fe_Muuntokerroin());
    } else if (YrityksenRahayksikko == QLatin1String("mk")) {
        if (plus || isoina.endsWith(QLatin1Char('E')) || isoina.endsWith(QLatin1String("EUR"))
            || isoina.endsWith(QLatin1String("EURO")))
            return LukuTekstina(vb::Val(teksti) * fe_Muuntokerroin());
    }
    return teksti;
}

} // namespace

QString LukuTekstina(double luku)
{
    QString s = vb::Str(luku);
    // Str keeps a place for the sign and fills it with a blank when the number is not negative.
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s;
}

QString KiinteaDesimaalimuoto(double luku, int desimaaleja)
{
    // Two decimals give the pattern "0.00"; zero or a negative count gives "0", a whole number.
    QString malli = QStringLiteral("0");
    if (desimaaleja > 0)
        malli += QLatin1Char('.') + QString(desimaaleja, QLatin1Char('0'));
    return vb::formatNumber(luku, malli);
}

namespace {

double yleisvalinLuku(const QString& teksti)
{
    // Counting the separators first lets the second pass know which one is last: "1.234,50" has
    // two, so the point is dropped and the comma becomes the point of "1234.50". A lone separator
    // is always the decimal one, so "1.234" is read as 1.234 and not as a thousand.
    qsizetype erottimia = 0;
    for (QChar c : teksti)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++erottimia;
    // Only the last separator is the decimal point; earlier ones group thousands.
    QString rakennettu;
    rakennettu.reserve(teksti.size());
    qsizetype n = 0;
    for (QChar c : teksti) {
        if (c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (++n == erottimia)
                rakennettu.append(QLatin1Char('.'));
            continue;
        }
        rakennettu.append(c);
    }
    // The unit is looked at only after the rebuild, so "1.234,50 mk" reaches the conversion as
    // "1234.50mk".
    return vb::Val(muunnaVastaRahayksikko(rakennettu));
}

// The reader's number within the money range; an overflow of the reader
// is past it too.
template <typename F>
std::optional<double> rajoissa(F&& lukija)
{
    double luku = 0;
    // The error is tested before the range: after an overflow luku is still 0, which would pass as
    // a real amount.
    if (sietaen({6}, [&] { luku = lukija(); }) != 0 || !fe_RahamaaranRajoissa(luku))
        return std::nullopt;
    return luku;
}

} // namespace

double fe_yleisval(const QString& teksti)
{
    return arvoSuojattu(2000, "euro", "fe_yleisval", OsoitinPalautetaan, 0.0, [&] { return yleisvalinLuku(teksti); });
}

double fe_yleisvalKasittelematta(const QString& teksti)
{
    return yleisvalinLuku(teksti);
}

bool fe_RahamaaranRajoissa(double luku)
{
    // Comparing this way round also refuses NaN, for which every comparison is false, and
    // infinity.
    return std::fabs(luku) <= SuurinRahamaara;
}

std::optional<double> fe_yleisvalRajoissa(const QString& teksti)
{
    return rajoissa([&] { return yleisvalinLuku(teksti); });
}

std::optional<double> yleisValRajoissa(const QString& teksti)
{
    return rajoissa([&] { return vb::Val(pilkutPisteiksi(teksti)); });
}

double fe_yleisvalVariant(const vb::Variant& arvo)
{
    if (arvo.isNull())
        return 0;
    return fe_yleisval(arvo.toString());
}

double fe_yleisvalEiRaha(const QString& teksti)
{
    return arvoSuojattu(2000, "euro", "fe_yleisvalEiRaha", OsoitinPalautetaan, 0.0,
                        [&] { return vb::Val(pilkutPisteiksi(teksti)); });
}

double yleisVal(const QString& teksti)
{
    return arvoSuojattu(5001, "LsGlobaalit", "yleisVal", OsoitinPalautetaan, 0.0,
                        [&] { return vb::Val(pilkutPisteiksi(teksti)); });
}

QString fe_yleisValString(const QString& teksti)
{
    return arvoSuojattu(334, "euro", "fe_yleisValString", OsoitinPalautetaan, QString(), [&] {
        const QString s = pilkutPisteiksi(teksti);
        // A text of blanks alone is empty by now and becomes "0" too, so a statement built from it
        // has a number in that place.
        return s.isEmpty() ? QStringLiteral("0") : s;
    });
}

QString yleisValString(const QString& teksti)
{
    return arvoSuojattu(334, "RsNayta", "yleisValString", OsoitinPalautetaan, QString(),
                        [&] { return pilkutPisteiksi(teksti); });
}

int fe_KokonaislukuTekstista(const vb::Variant& arvo)
{
    if (arvo.isNull())
        return 0;
    // Rounding goes down and not towards zero, so "-2.5" gives -3. It is done before the range
    // test, which lets 2147483647.9 through as 2147483647.
    const double luku = std::floor(vb::Val(arvo.toString()));
    // The test is negated so that NaN fails it as well. It has to come before the cast, since
    // casting a double outside the range of int is undefined.
    if (!(luku >= std::numeric_limits<qint32>::min() && luku <= std::numeric_limits<qint32>::max()))
        vb::raise(6);
    return static_cast<int>(luku);
}

bool fe_OnkoNumero(const QString& teksti)
{
    // Zero is accepted in one spelling only, because a reading of 0 cannot be told from a text
    // without a number: "00" and "-3" are both refused.
    return arvoSuojattu(2048, "euro", "fe_OnkoNumero", OsoitinEnnallaan, false,
                        [&] { return vb::Val(teksti) > 0 || teksti == QLatin1String("0"); });
}

bool fe_TyhjaTaiNolla(const vb::Variant& arvo)
{
    return arvoSuojattu(9308, "EuroBasYht2", "fe_TyhjaTaiNolla", OsoitinPalautetaan, false, [&] {
        // A blank value has no characters to refuse and so counts as empty. The point is not among
        // the accepted characters: "0,00" gives true, "0.00" false.
        for (QChar c : arvonTeksti(arvo))
            if (c != QLatin1Char(' ') && c != QLatin1Char('0') && c != QLatin1Char(','))
                return false;
        return true;
    });
}

QString fe_ilmanMatemaattisiaOperaattoreita(const vb::Variant& arvo)
{
    return arvoSuojattu(5259, "", "fe_ilmanMatemaattisiaOperaattoreita", OsoitinPalautetaan, QString(), [&] {
        // The characters are removed wherever they stand, not just in front: "-5/2" gives "52".
        QString tulos = arvonTeksti(arvo);
        tulos.removeIf([](QChar c) {
            return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')
                || c == QLatin1Char('/');
        });
        return tulos;
    });
}

namespace {

// |luku| rounded to 15 significant digits, as Str and Format see it:
// |luku| = 0.numerot × 10^piste, no trailing zeros; zero has no digits.
struct Numerot {
    // Not zero-terminated: only the first maara characters are set. piste may be negative or
    // exceed maara: 12.5 is "125" with piste 2, 0.00123 is "123" with piste -2, and 1200 is "12"
    // with piste 4.
    char numerot[16];
    int maara = 0;
    int piste = 0;
};

Numerot viisitoistaNumeroa(double luku)
{
    Numerot n;
    if (luku == 0 || !std::isfinite(luku))
        return n;
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits, already rounded.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(luku),
                                 std::chars_format::scientific, 14);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', r.ptr - buf));
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            n.numerot[n.maara++] = *p;
    int eksponentti = 0;
    // std::from_chars accepts no plus sign, so it is stepped over; a minus is left for it to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, eksponentti);
    // The scientific form has its point after the first digit and Numerot before it, hence one
    // more: 1.25e+01 becomes 0.125 × 10^2.
    n.piste = eksponentti + 1;
    while (n.maara > 0 && n.numerot[n.maara - 1] == '0')
        --n.maara;
    return n;
}

// The exponent form of Str gives the same count as the plain one.
int desimaaleja(const Numerot& n)
{
    // 12.5 has 3 - 2 = 1 decimal and 0.00123 has 3 + 2 = 5; for 1200 the difference is -2, which
    // counts as none.
    return std::max(0, n.maara - n.piste);
}

} // namespace

namespace detail {

int DesimaalienMaaraTekstista(double luku)
{
    const QString s = LukuTekstina(luku);
    const qsizetype piste = s.indexOf(QLatin1Char('.'));
    const qsizetype e = s.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return piste < 0 ? 0 : static_cast<int>(s.size() - piste - 1);
    // Exponent form ("1.5E-05"): the decimals the value has when written out.
    const int mantissassa = piste < 0 ? 0 : static_cast<int>(e - piste - 1);
    // "1.5E-05" has one decimal in the mantissa and exponent -5, so 1 + 5 = 6 decimals, as in
    // 0.000015. A large positive exponent would go below zero and is held at 0.
    const int eksponentti = s.mid(e + 1).toInt();
    return std::max(0, mantissassa - eksponentti);
}

double LiukulukuYhteenlaskuTekstina(double a, double b)
{
    const int d = std::max(DesimaalienMaaraTekstista(a), DesimaalienMaaraTekstista(b));
    // The text carries the regional separator, so it is read back with the reader that takes a
    // comma as the point and leaves currency units alone. 0.1 + 0.2 is written with one decimal
    // and comes back as 0.3.
    return fe_yleisvalEiRaha(KiinteaDesimaalimuoto(a + b, d));
}

} // namespace detail

int fe_DesimaalienMaara(double luku)
{
    return desimaaleja(viisitoistaNumeroa(luku));
}

// The same digits Format "0.00…" and Val would go through, without the texts:
// 15 significant digits, then half away from zero on the digit after the
// last decimal kept. Sums totals on every invoice row, so it has to be quick.
double fe_LiukulukuYhteenlasku(double a, double b)
{
    const double summa = a + b;
    // The separator matters although no text is made here: the text route can read back only a
    // comma or a point. The size test is negated so that a NaN sum leaves the quick route too.
    const QChar erotin = vb::regional().decimalSeparator;
    // Huge sums, long decimal tails and an unusual separator take the text
    // route, which is what defines the result.
    if (!(std::fabs(summa) < 1e15) || (erotin != QLatin1Char(',') && erotin != QLatin1Char('.')))
        return detail::LiukulukuYhteenlaskuTekstina(a, b);
    const int d = std::max(fe_DesimaalienMaara(a), fe_DesimaalienMaara(b));
    if (d > 40)
        return detail::LiukulukuYhteenlaskuTekstina(a, b);

    Numerot n = viisitoistaNumeroa(summa);
    // How many leading digits survive d decimals. 1000.1 - 1000 leaves 0.100000000000023: piste 0
    // and d 1 keep one digit, the next is 0, and the result is 0.1.
    const int jaa = n.piste + d;
    if (jaa < n.maara) {
        // Even the digit that decides the rounding is a zero in front of the first stored one, so
        // the sum rounds to 0.
        if (jaa < 0)
            return 0;
        const bool ylos = n.numerot[jaa] >= '5';
        n.maara = jaa;
        if (ylos) {
            int i = jaa - 1;
            while (i >= 0 && n.numerot[i] == '9')
                n.numerot[i--] = '0';
            // Also reached when jaa is 0 and no digit was kept: 0.6 to no decimals becomes "1"
            // with piste raised to 1.
            if (i < 0) {
                n.numerot[0] = '1'; // all nines: 0.99 -> 1.0, one more integer digit
                n.maara = 1;
                ++n.piste;
            } else {
                ++n.numerot[i];
            }
        }
        while (n.maara > 0 && n.numerot[n.maara - 1] == '0')
            --n.maara;
    }
    // Rounded to zero: Format writes no minus, Val reads +0.
    if (n.maara == 0)
        return 0;
    char teksti[40];
    std::memcpy(teksti, n.numerot, n.maara);
    char* loppu = teksti + n.maara;
    *loppu++ = 'e';
    // 0.numerot × 10^piste equals the digits as a whole number times 10^(piste - maara), so 0.1 is
    // written "1e-1". Reading that gives the nearest double, the same one the text route's number
    // has.
    loppu = std::to_chars(loppu, teksti + sizeof teksti, n.piste - n.maara).ptr;
    double tulos = 0;
    std::from_chars(teksti, loppu, tulos);
    return summa < 0 ? -tulos : tulos;
}

QString fe_RahamaaraTapa(const QString& teksti, int pysyta)
{
    return arvoSuojattu(692, "Module1", "fe_RahamaaraTapa", OsoitinPalautetaan, QString(), [&] {
        // The separators are normalised before the unit is looked at, since the conversion reads
        // the number with vb::Val. Unlike fe_yleisval, this route does not drop grouping points.
        QString s = pilkutPisteiksi(teksti);
        if (pysyta == 0)
            s = muunnaVastaRahayksikko(s);
        return KiinteaDesimaalimuoto(vb::Val(s), 2);
    });
}

QString fe_rahamaara(const QString& teksti)
{
    return arvoSuojattu(7234, "EuroBasYht2", "fe_rahamaara", OsoitinPalautetaan, QString(),
                        [&] { return fe_RahamaaraTapa(teksti, 0); });
}

QString fe_RahamaaraPysy(const QString& teksti)
{
    return arvoSuojattu(7235, "EuroBasYht2", "fe_RahamaaraPysy", OsoitinPalautetaan, QString(),
                        [&] { return fe_RahamaaraTapa(teksti, -1); });
}

QString fe_RahamaaraLuvusta(double luku)
{
    // A finite number's text ends in a digit, so the unit conversion in fe_rahamaara finds nothing
    // to convert.
    return fe_rahamaara(LukuTekstina(luku));
}

QString fe_RahamaaraTaiTyhja(double luku)
{
    // The test is on the number, not on its rounded text: 0.001 still gives a zero amount with two
    // decimals.
    return luku == 0 ? QString() : fe_RahamaaraLuvusta(luku);
}

QString fe_KaksiDesimaalia(const vb::Variant& luku)
{
    return KiinteaDesimaalimuoto(luku.toDouble(), 2);
}

QString fe_RahaSentteina(double luku)
{
    // The sign is dropped and half a cent rounds up.
    const double sentit = std::floor(100 * std::fabs(luku) + 0.5);
    QString s = QString::number(sentit, 'f', 0);
    // At least three digits, so one whole unit always stands before the two cent digits: 0.05
    // gives "005".
    if (s.size() < 3)
        s = QString(3 - s.size(), QLatin1Char('0')) + s;
    return s;
}

} // namespace kolvek
