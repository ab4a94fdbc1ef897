/*
 * Turns the three column lists into the shown columns of a report, and field values into cell
 * texts, positions and sums. A code text becomes a Sarakekoodi once, in fe_Sarakkeet, and that
 * value then steers formatting, alignment and summing. The default lists have to be made before
 * fe_Sarakkeet, which drops columns without a width above 0. The text from fe_SolunTeksti is also
 * the input of se_LisaaSummaan, so a change of format changes the sums too. Nothing is stored
 * here; the running sums belong to the caller.
 */
#include "shared/printing/sarakekoodit.h"

#include "platform/jet/field.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/values/luvut.h"

namespace kolvek {

// The item is not trimmed: "R" gives two decimals, but " r" is an unknown code and falls back to
// plain text, as "2" does without kaksiKaytossa.
Sarakekoodi fe_Sarakekoodi(const QString& koodi, bool kaksiKaytossa)
{
    const QString k = koodi.toLower();
    if (k == QLatin1String("o"))
        return Sarakekoodi::Oikealle;
    if (k == QLatin1String("p"))
        return Sarakekoodi::Sellaisenaan;
    if (k == QLatin1String("y"))
        return Sarakekoodi::YksiDesimaali;
    if (k == QLatin1String("r"))
        return Sarakekoodi::KaksiDesimaalia;
    if (k == QLatin1String("0"))
        return Sarakekoodi::Kokonaisluku;
    if (k == QLatin1String("0.0"))
        return Sarakekoodi::YksiDesimaaliSumma;
    if (k == QLatin1String("0.00"))
        return Sarakekoodi::KaksiDesimaaliaSumma;
    if (k == QLatin1String("."))
        return Sarakekoodi::Raakasumma;
    if (kaksiKaytossa && k == QLatin1String("2"))
        return Sarakekoodi::KaksiDesimaaliaEiSummaa;
    return Sarakekoodi::Teksti;
}

// Lists the exceptions, so a new code is right-aligned unless it is added here.
bool fe_KoodiOikealle(Sarakekoodi koodi)
{
    return koodi != Sarakekoodi::Teksti && koodi != Sarakekoodi::Sellaisenaan;
}

// Names the summed codes, so a new one stays unsummed unless added. The same four have branches in
// se_LisaaSummaan and fe_SummarivinTeksti; keep the three in step.
bool fe_KoodiSummaa(Sarakekoodi koodi)
{
    switch (koodi) {
    case Sarakekoodi::Kokonaisluku:
    case Sarakekoodi::YksiDesimaaliSumma:
    case Sarakekoodi::KaksiDesimaaliaSumma:
    case Sarakekoodi::Raakasumma:
        return true;
    default:
        return false;
    }
}

namespace {

QString oletusteksti(const vb::Variant& arvo, Tekstimuoto muoto)
{
    if (arvo.isString() || muoto == Tekstimuoto::Alueellinen)
        return arvo.toString();
    // Str writes "." whatever the region and puts a space before a non-negative number, hence the
    // Trim: 12.5 becomes " 12.5" and then "12.5".
    if (arvo.isNumericType())
        return vb::Trim(vb::Str(arvo.number()));
    // Dates and truth values as the platform writes them.
    return vb::Trim(arvo.toString());
}

} // namespace

QString fe_SolunTeksti(const vb::Variant& arvo, Sarakekoodi koodi, Tekstimuoto muoto)
{
    // Tested before the code, so a Null never reaches the formats and stays an empty cell instead
    // of a zero.
    if (arvo.isNull())
        return QString();
    switch (koodi) {
    case Sarakekoodi::Teksti:
    case Sarakekoodi::Oikealle:
        return oletusteksti(arvo, muoto);
    case Sarakekoodi::Sellaisenaan:
        return arvo.toString();
    case Sarakekoodi::YksiDesimaali:
    case Sarakekoodi::YksiDesimaaliSumma:
        return vb::Format(arvo, QStringLiteral("##############0.0"));
    case Sarakekoodi::KaksiDesimaalia:
    case Sarakekoodi::KaksiDesimaaliaSumma:
    case Sarakekoodi::KaksiDesimaaliaEiSummaa:
        return vb::Format(arvo, QStringLiteral("##############0.00"));
    case Sarakekoodi::Kokonaisluku:
        return vb::Format(arvo, QStringLiteral("##############0"));
    case Sarakekoodi::Raakasumma:
        return vb::Format(arvo);
    }
    // Each enumerator returns above; this line only serves a value outside them.
    return arvo.toString();
}

// solu must be the text fe_SolunTeksti made from arvo with the same code. With "0.00", three
// values of 0.004 print as zeros and add 0, though their raw sum would round to 0.01.
void se_LisaaSummaan(double& summa, Sarakekoodi koodi, const vb::Variant& arvo, const QString& solu)
{
    if (arvo.isNull())
        return;
    switch (koodi) {
    case Sarakekoodi::Kokonaisluku:
    case Sarakekoodi::YksiDesimaaliSumma:
    case Sarakekoodi::KaksiDesimaaliaSumma:
        // The figures as printed, so that the sum row agrees with the rows.
        summa += fe_yleisval(solu);
        break;
    case Sarakekoodi::Raakasumma:
        summa += arvo.isNumericType() ? arvo.number() : arvo.toDouble();
        break;
    default:
        break;
    }
}

QString fe_SummarivinTeksti(Sarakekoodi koodi, double summa)
{
    switch (koodi) {
    case Sarakekoodi::Kokonaisluku:
        return vb::formatNumber(summa, QStringLiteral("###########0"));
    case Sarakekoodi::YksiDesimaaliSumma:
        return vb::formatNumber(summa, QStringLiteral("###########0.0"));
    case Sarakekoodi::KaksiDesimaaliaSumma:
        return vb::formatNumber(summa, QStringLiteral("###########0.00"));
    case Sarakekoodi::Raakasumma:
        return vb::Str(summa);
    default:
        return QString();
    }
}

// In a column from 5 with width 3, a right-aligned text 1.2 wide starts at 6.8. One 3.4 wide does
// not fit and starts at 5, running over on the right instead of into the column before.
double fe_SolunAlku(double sarakkeenAlku, double leveys, double tekstinLeveys, bool oikealle)
{
    if (oikealle && tekstinLeveys <= leveys)
        return sarakkeenAlku + leveys - tekstinLeveys;
    return sarakkeenAlku;
}

QStringList fe_ListanOsat(const QString& lista)
{
    // Empty items are kept, so positions still match the fields; "3;;2" has three items, the
    // second empty.
    return lista.split(QLatin1Char(';'));
}

QString fe_ListanOsa(const QStringList& osat, int i)
{
    // value() gives an empty string for an index outside the list, so short lists need no check.
    return osat.value(i);
}

QString fe_OletusLeveydet(int kenttia, double tulostusleveys, double vasenReuna, double sarakevali)
{
    // Also keeps the division below from a zero divisor.
    if (kenttia <= 0)
        return QString();
    // Five fields on a width of 21 give (21 - 1.5 - 0.5) / 5 = 3.8 cm each.
    const double leveys = (tulostusleveys - vasenReuna - kenttia * sarakevali) / kenttia;
    const QString osa = vb::formatNumber(leveys, QStringLiteral("0.00")) + QLatin1Char(';');
    return osa.repeated(kenttia);
}

// Only Double fields get a summed code; other number types, such as integers, are printed as plain
// text until the caller gives codes.
QString fe_OletusKoodit(const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    QString koodit;
    for (int i = 0; i < kentat.Count(); ++i)
        koodit += kentat[i].Type() == jet::dbDouble ? QStringLiteral("0.00;") : QStringLiteral("v;");
    return koodit;
}

QList<Sarake> fe_Sarakkeet(const jet::Recordset& rs, const QString& otsikot, const QString& leveydet,
                           const QString& koodit, bool kaksiKaytossa)
{
    const jet::Fields kentat = rs.Fields();
    const QStringList l = fe_ListanOsat(leveydet);
    const QStringList o = fe_ListanOsat(otsikot);
    const QStringList k = fe_ListanOsat(koodit);
    QList<Sarake> sarakkeet;
    for (int i = 0; i < kentat.Count(); ++i) {
        // All three lists are read by field index, so a hidden column still uses up its heading
        // and code. Widths "3;0;2" show fields 0 and 2, and the second shown column takes the
        // third heading.
        const double leveys = fe_yleisval(fe_ListanOsa(l, i));
        // Written as a negation so that a width that is not a number is skipped too.
        if (!(leveys > 0))
            continue;
        Sarake s;
        s.kentta = i;
        s.leveys = float(leveys);
        const QString koodi = fe_ListanOsa(k, i);
        s.koodi = fe_Sarakekoodi(koodi, kaksiKaytossa);
        // Set for an item such as "x", or "2" where that is not accepted, so that it can be told
        // from a plain "v" or "V" though both print as text.
        s.muuKoodi = s.koodi == Sarakekoodi::Teksti && !koodi.isEmpty() && koodi.toLower() != QLatin1String("v");
        s.oikealle = fe_KoodiOikealle(s.koodi);
        const QString otsikko = fe_ListanOsa(o, i);
        if (otsikko == QLatin1String("*"))
            s.otsikko.clear();
        else if (otsikko.isEmpty())
            s.otsikko = kentat[i].Name();
        else
            s.otsikko = otsikko;
        sarakkeet << s;
    }
    return sarakkeet;
}

} // namespace kolvek
