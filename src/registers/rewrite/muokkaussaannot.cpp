/*
 * Turns one field's old text into its new value by a rule number, and supplies the texts that
 * describe that rule to the user. The same number picks the caption, the label, the calculation
 * and the description, so the caption table and the switches here have to stay in step. Nothing is
 * stored between calls: old text, box texts and field values come in as arguments, and a running
 * number is advanced by a separate call. The rounding rules go through fe_PyoristaSaannolla, which
 * picks its step by a letter or digit code.
 */
#include "registers/rewrite/muokkaussaannot.h"

#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"
#include "shared/values/viivakoodit.h"

#include <array>
#include <cmath>

namespace kolvek {

namespace {

// The position in the list is the rule number, so an entry moved or inserted shifts every caption
// after it away from its calculation. Entry 11 holds a place: fe_MuokattuArvo has no case for it
// and gives the old text back.
const std::array<const char*, MuokkaustapojenMaara> Otsikot = {
    "Erisnimeksi (Isot alkukirjaimet)",
    "ISOIKSI KIRJAIMIKSI",
    "pieniksi kirjaimiksi",
    "Paikkakunnaksi (isoiksi kirjaimiksi, 2 väliä postinumeron jälkeen)",
    "poistetaan välilyönnit tiedon alusta ja lopusta",
    "Laskien viitteen tarkisteen ",
    "Pyöristäen 2 desimaalin tarkkuuteen (lisää tarvittaessa desimaalit, 21,76)",
    "Pyöristäen 5 sentin tarkkuuteen (21,75)",
    "Pyöristäen 10 sentin tarkkuuteen (21,70)",
    "Pyöristäen lähimpään euroon (22,00)",
    "Leikaten sentit pois (21.00)",
    "(varalla)",
    "Numeroiden juoksevasti alkaen numerosta",
    "Numeroiden juoksevasti alkaen numerosta",
    "Kopioidaan tieto kentästä",
    "Sijoitetaan teksti",
    "Poistetaan tiedon alusta",
    "Säilytetään tiedon alusta ",
    "Poistetaan lopusta ",
    "Poistetaan merkit tiedon alusta merkkiin ",
    "Katkaistaan tieto merkin ",
    "Kerrotaan tieto luvulla",
    "Kerrotaan tieto tiedolla",
    "Yhdistetään kenttä",
    "Sijoitetaan alkuun teksti",
    "Sijoitetaan loppuun teksti",
    "Korvataan merkkijono",
    "Laske EAN tarkiste (kentässä oltava 12 tai 7 numeroinen tuotenumero)",
    "Numeroi juoksevasti alkaen numerosta ",
};

// Null is taken as empty text before CStr sees it, so rule 23 with a Null first field and "Oy" in
// the second gives " Oy".
QString tekstina(const vb::Variant& arvo)
{
    return arvo.isNull() ? QString() : vb::CStr(arvo);
}

// A count typed in a box, as the old implicit conversion read it.
int maara(const QString& teksti)
{
    return static_cast<int>(std::lround(fe_yleisval(teksti)));
}

// A rounding step's product cut toward zero; the product is first taken to
// nine decimals, so 21.75 + 0.05 (217.99999999999997 tenths as a double)
// counts as the 218 tenths it is.
double katkaistu(double luku)
{
    return vb::Fix(std::round(luku * 1e9) / 1e9);
}

QString viidenSentinTarkkuuteen(double v)
{
    // In whole cents of the two-decimal value, so the last digit is exact.
    const double kaksi = KaksDes(v);
    // The cents are counted without the sign, so the remainder is 0 to 9 and both signs round
    // alike. 21.76 is 2176, remainder 6, and becomes 2175; -21.78 is 2178, becomes 2180 and gets
    // its minus back at the end.
    qint64 sentit = std::llround(std::fabs(kaksi) * 100.0);
    switch (sentit % 10) {
    case 1: sentit -= 1; break;
    case 2: sentit -= 2; break;
    case 3: sentit += 2; break;
    case 4: sentit += 1; break;
    case 6: sentit -= 1; break;
    case 7: sentit -= 2; break;
    case 8: sentit += 2; break;
    case 9: sentit += 1; break;
    default: break;
    }
    const double tulos = static_cast<double>(sentit) / 100.0;
    return fe_RahamaaraLuvusta(kaksi < 0 ? -tulos : tulos);
}

} // namespace

QString fe_MuokkaustavanOtsikko(int saanto)
{
    // The range is checked before the table is indexed; a number outside it gives an empty
    // caption.
    if (saanto < 0 || saanto >= MuokkaustapojenMaara)
        return {};
    return QString::fromUtf8(Otsikot[static_cast<size_t>(saanto)]);
}

QString fe_MuokkaustavanSelite(int saanto)
{
    switch (saanto) {
    case 13: return QStringLiteral("ja lasketaan viitteen tarkiste");
    case 15: return QStringLiteral("jokaiselle");
    case 16: return QStringLiteral("merkkiä (säilytetään tiedon loppuosa)");
    case 17: return QStringLiteral("merkkiä (poistetaan loppuosa)");
    case 18: return QStringLiteral("merkkiä (säilytetään alkuosa)");
    case 19: return QStringLiteral("asti (poistetaan myös erotimerkki)");
    case 20: return QStringLiteral("kohdalta (säilytetään alkuosa, poistetaan erotinmerkistä alkaen loppuosa)");
    case 23: return QStringLiteral("ja kenttä");
    case 26: return QStringLiteral("tekstillä");
    case 28: return QStringLiteral("ja lasketaan EAN tarkiste numerolle (numerossa oltava 12 tai 7 numeroa)");
    default: return {};
    }
}

QString fe_YhdistamisenLoppuselite()
{
    return QStringLiteral("(välilyönti väliin)");
}

QString fe_MuokattuArvo(int saanto, const QString& s, const MuokkausParametrit& p)
{
    switch (saanto) {
    case 0: return fe_IsotAlkukirjaimet(s);
    case 1: return vb::UCase(s);
    case 2: return vb::LCase(s);
    // The size test guards at(5). Mid counts from 1, so Mid(s, 6) starts at the space itself and
    // Trim drops however many there are: "00100 Helsinki" becomes "00100  HELSINKI".
    case 3:
        // The caption promises upper case: a value that is re-spaced as a
        // post office is also upper-cased; any other value stays as it is.
        if (s.size() >= 6 && s.at(5) == u' ')
            return vb::UCase(vb::Left(s, 5) + QStringLiteral("  ") + vb::Trim(vb::Mid(s, 6)));
        return s;
    case 4: return vb::Trim(s);
    case 5: return vb::Trim(s) + fe_ViitteenTarkiste(vb::Trim(s));
    case 6: return fe_RahamaaraLuvusta(fe_yleisval(s));
    case 7: return fe_PyoristaSaannolla(vb::Variant(s), QStringLiteral("\\5"));
    case 8: return fe_PyoristaSaannolla(vb::Variant(s), QStringLiteral("\\k"));
    case 9: return fe_PyoristaSaannolla(vb::Variant(s), QStringLiteral("\\m"));
    case 10: return fe_PyoristaSaannolla(vb::Variant(s), QStringLiteral("\\l"));
    // The box's text goes in as it stands; for rule 12 the number is not advanced here.
    case 12:
    case 15: return p.teksti;
    case 13: return vb::Trim(p.teksti) + fe_ViitteenTarkiste(vb::Trim(p.teksti));
    case 14: return tekstina(p.kentta1);
    // Mid counts from 1, hence the + 1: a count of 2 turns "ABCDE" into "CDE".
    case 16: return vb::Mid(s, maara(p.teksti) + 1);
    case 17: return vb::Left(s, maara(p.teksti));
    case 18: {
        const int n = maara(p.teksti);
        // A count that reaches the whole length gives empty text, which keeps a negative length
        // from Left. A count of 2 turns "ABCDE" into "ABC".
        return s.size() <= n ? QString() : vb::Left(s, static_cast<int>(s.size()) - n);
    }
    case 19: {
        // InStr gives a position from 1, or 0 when the mark is absent, and then the text stays
        // whole. With "-" in "AB-12" the position is 3 and the result "12".
        const int paikka = vb::InStr(s, p.teksti);
        return paikka > 0 ? vb::Mid(s, paikka + 1) : s;
    }
    case 20: {
        const int paikka = vb::InStr(s, p.teksti);
        // The mark itself goes too: "AB-12" cut at "-" keeps "AB", and a mark in first place
        // leaves nothing.
        return paikka > 0 ? vb::Left(s, paikka - 1) : s;
    }
    case 21: return vb::CStr(fe_yleisval(s) * fe_yleisval(p.teksti));
    case 22: return vb::CStr(fe_yleisval(s) * fe_yleisval(tekstina(p.kentta1)));
    case 23: return tekstina(p.kentta1) + u' ' + tekstina(p.kentta2);
    case 24: return p.teksti + s;
    case 25: return s + u' ' + p.teksti;
    case 26: return fe_KorvaaKaikki(s, p.teksti, p.toinen);
    case 27: return vb::Trim(s) + fe_EanTarkiste(vb::Variant(vb::Trim(s)));
    case 28: {
        const QString numero = vb::Trim(p.teksti);
        const QString tarkiste = fe_EanTarkiste(vb::Variant(numero));
        // Without a check digit the result is empty, not the bare number; rule 27 keeps the
        // trimmed text in that case.
        return tarkiste.isEmpty() ? QString() : numero + tarkiste;
    }
    default: return s;
    }
}

bool fe_JuoksevaNumero(int saanto)
{
    // For rules 13 and 28 the check digit is added only to the result of fe_MuokattuArvo, so the
    // count goes on from the number without it.
    return saanto == 12 || saanto == 13 || saanto == 28;
}

QString fe_SeuraavaNumero(const QString& numero)
{
    return vb::CStr(fe_yleisval(numero) + 1);
}

QString fe_MuokkauksenKuvaus(int saanto, const QString& parametri, const QString& toinen)
{
    const QString otsikko = fe_MuokkaustavanOtsikko(saanto);
    switch (saanto) {
    case 12: case 14: case 15: case 21: case 22: case 24: case 25:
        return otsikko + u' ' + parametri;
    case 13: case 28:
        return otsikko + u' ' + parametri + fe_MuokkaustavanSelite(saanto);
    case 16: case 17: case 18: case 19: case 20:
        return otsikko + u' ' + parametri + u' ' + fe_MuokkaustavanSelite(saanto);
    case 23:
        return otsikko + u' ' + parametri + fe_MuokkaustavanSelite(23) + toinen + u' ' + fe_YhdistamisenLoppuselite();
    case 26:
        return otsikko + u' ' + parametri + u' ' + fe_MuokkaustavanSelite(26) + u' ' + toinen;
    default:
        return otsikko;
    }
}

QString fe_PyoristaSaannolla(const vb::Variant& arvo, const QString& saanto, int eiKaytossa)
{
    (void)eiKaytossa;
    // Set before any step that can fail, so a failure or an unknown code still has the value's own
    // text to return.
    QString t = tekstina(arvo);
    // A failing step leaves the text the routine holds at that moment.
    nielaise("the rule gives back the text it holds", [&] {
        const QString koodi = vb::LCase(fe_Kentta(saanto, 2, QStringLiteral("\\")));
        const double v = fe_yleisval(t);
        if (koodi == QLatin1String("m")) {
            // The half is added away from zero because the cut below goes toward zero: 21.5
            // becomes 22 and -21.5 becomes -22.
            const double siirretty = fe_yleisval(fe_RahamaaraLuvusta(v < 0 ? v - 0.5 : v + 0.5));
            t = fe_RahamaaraLuvusta(katkaistu(siirretty));
        } else if (koodi == QLatin1String("l")) {
            t = fe_RahamaaraLuvusta(katkaistu(v));
        } else if (koodi == QLatin1String("k")) {
            // The cut is made in tenths and scaled back afterwards: 21.75 + 0.05 is 218 tenths,
            // which gives 21.8.
            t = fe_RahamaaraLuvusta(katkaistu((v < 0 ? v - 0.05 : v + 0.05) * 10) / 10);
        } else if (koodi == QLatin1String("5")) {
            t = viidenSentinTarkkuuteen(v);
        }
    });
    return t;
}

} // namespace kolvek
