/*
 * Converts and checks account numbers in two ways: MOD 97 arithmetic over digit strings, and
 * lookups in constant tables of banks and countries. fe_IBAN works in both directions, computing
 * the check digits of a domestic account or verifying those of a given IBAN, and fe_tarkistaIBAN
 * and fe_onkoIBANFI rest on its verifying mode. A domestic account must pass fe_TarkistaTili
 * before its digits pick a bank or enter the arithmetic. fe_IBAN and fe_BIC refuse bad input with
 * an empty string, while fe_ISOMaa marks an unknown code in its text. The tables never change once
 * built, so no call depends on an earlier one.
 */
#include "shell/converter/iban.h"

#include "platform/runtime/text.h"
#include "shared/values/tunnisteet.h"

#include <array>

namespace kolvek {

namespace {

bool onNumero(QChar c)
{
    // ASCII digits only. QChar::isDigit would also accept the digits of other scripts, whose codes
    // minus '0' are not 0 to 9 and would spoil the remainder in jakojaannos97.
    return c >= u'0' && c <= u'9';
}

QString ilmanValeja(const QString& s)
{
    QString t = s;
    t.remove(u' ');
    return t;
}

// The remainder of a digit string modulo 97; the empty string gives 0.
int jakojaannos97(const QString& numerot)
{
    // Taken digit by digit, because an account with its country digits is too long for an integer
    // type. r stays at 96 or less, so the next step is at most 969. "123" goes 1, 12, then 123 %
    // 97 = 26. The text must hold digits only; fe_IBAN sees to that for its check mode.
    int r = 0;
    for (QChar c : numerot)
        r = (r * 10 + (c.unicode() - u'0')) % 97;
    return r;
}

// Both pointers refer to string literals, so an entry can be copied and returned freely. A bank
// without an entry has empty texts, not null pointers.
struct Pankki {
    const char16_t* bic;
    const char16_t* nimi;
};

// The bank follows from the leading digits: one is enough for most groups, group 3 needs two, and
// groups 4 and 7 compare up to three. The text must already have passed fe_TarkistaTili, since
// at() does not tolerate an index beyond the end.
Pankki pankkiTilista(const QString& tili)
{
    static const Pankki tyhja{u"", u""};
    static const Pankki nordea{u"NDEAFIHH", u"Nordea Pankki"};
    static const Pankki saastopankit{u"ITELFIHH / 3.11.2014 asti AKTIAFIHH",
                                     u"Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"};

    switch (tili.at(0).unicode()) {
    case u'1':
    case u'2':
        return nordea;
    case u'3':
        switch (tili.at(1).unicode()) {
        case u'1': return {u"HANDFIHH", u"Handelsbanken"};
        case u'3': return {u"ESSEFIHX", u"Skandinaviska Enskilda Banken"};
        case u'4': return {u"DABAFIHX", u"Danske Bank"};
        case u'6': return {u"TAPIFI22", u"S-Pankki (ent. Tapiola Pankki)"};
        case u'7': return {u"DNBAFIHX", u"DnB NOR Bank "};
        case u'8': return {u"SWEDFIHH", u"Swedbank"};
        case u'9': return {u"SBANFIHH", u"S-Pankki"};
        default: return tyhja; // 30, 32, 35
        }
    case u'4': {
        // The exact numbers 405 and 497 come first, then the whole range 470 to 479 by its prefix.
        // What remains of group 4 falls to the savings banks: 423 gives ITELFIHH, 472 gives
        // POPFFI22.
        const QString kolme = tili.left(3);
        if (kolme == u"405" || kolme == u"497")
            return {u"HELSFIHH", u"Aktia ( Aktia ) "};
        if (kolme.startsWith(u"47"))
            return {u"POPFFI22 / 7.2.2015 asti AKTIAFIHH", u"POP ( Paikallisosuuspankit, Bonum Pankki Oy) "};
        return saastopankit;
    }
    case u'5':
        return {u"OKOYFIHH", u"OKO Pankki Oyj (OP-Pohjola-ryhmän pankkien keskusrahalaitos)"};
    case u'6':
        return {u"AABAFI22", u"Ålandsbanken"};
    case u'7': {
        // Unlike group 4, this group has no common bank to fall back on: a number other than 713
        // and 715 has no entry, and fe_BIC then gives an empty text.
        const QString kolme = tili.left(3);
        if (kolme == u"713")
            return {u"CITIFIHX", u"Citibank"};
        if (kolme == u"715")
            return {u"ITELFIHH / 3.11.2014 asti AKTIAFIHH", u"Säästöpankit (ent.Itella Pankki) "};
        return tyhja;
    }
    case u'8':
        return {u"DABAFIHH", u"Sampo Pankki "};
    default:
        return tyhja; // 0, 9
    }
}

// Entries 1 to 207 in code order; 101 to 110 and the rest are empty.
constexpr int maitaTaulukossa = 211;

const std::array<const char16_t*, maitaTaulukossa>& maataulukko()
{
    // Filled by the lambda on the first call and kept for the life of the program; later calls
    // return the same array.
    static const std::array<const char16_t*, maitaTaulukossa> maat = [] {
        static const char16_t* const alku[] = {
            u"AD Andorra",
            u"AE Arabiemiirikunnat, Arabiemiraattien liitto",
            u"AF Afganistan",
            u"AG Antigua ja Barbuda",
            u"AL Albania",
            u"AM Armenia",
            u"AO Angola",
            u"AR Argentiina",
            u"AT Itävalta",
            u"AU Australia",
            u"AX Ahvenanmaa",
            u"AZ Azerbaidžan",
            u"BA Bosnia ja Hertsegovina ",
            u"BB Barbados",
            u"BD Bangladesh",
            u"BE Belgia",
            u"BF Burkina Faso",
            u"BG Bulgaria",
            u"BH Bahrain",
            u"BI Burundi",
            u"BJ Benin",
            u"BN Brunei",
            u"BO Bolivia",
            u"BR Brasilia",
            u"BS Bahama",
            u"BT Bhutan",
            u"BW Botswana",
            u"BY Valko-Venäjä",
            u"BZ Belize",
            u"CA Kanada",
            u"CD Kongon demokraattinen tasavalta",
            u"CF Keski-Afrikan tasavalta",
            u"CG Kongo",
            u"CH Sveitsi",
            u"CI Norsunluurannikko",
            u"CK Cookinsaaret",
            u"CL Chile",
            u"CM Kamerun",
            u"CN Kiina",
            u"CO Kolumbia",
            u"CR Costa Rica",
            u"CU Kuuba",
            u"CV Kap Verde",
            u"CY Kypros",
            u"CZ Tšekin tasavalta",
            u"DE Saksa",
            u"DJ Djibouti",
            u"DK Tanska",
            u"DM Dominica",
            u"DO Dominikaaninen tasavalta",
            u"DZ Algeria",
            u"EC Ecuador",
            u"EE Viro/Eesti",
            u"EG Egypti",
            u"EL Kreikka",
            u"ER Eritrea",
            u"ES Espanja",
            u"ET Etiopia",
            u"FI Suomi",
            u"FJ Fidži",
            u"FM Mikronesia",
            u"FR Ranska",
            u"GA Gabon",
            u"GD Grenada",
            u"GE Georgia",
            u"GH Ghana",
            u"GM Gambia",
            u"GN Guinea",
            u"GQ Päiväntasaajan Guinea",
            u"GT Guatemala",
            u"GW Guinea-Bissau",
            u"GY Guyana",
            u"HN Honduras",
            u"HR Kroatia",
            u"HT Haiti",
            u"HU Unkari",
            u"ID Indonesia",
            u"IE Irlanti",
            u"IL Israel",
            u"IN Intia",
            u"IQ Irak",
            u"IR Iran",
            u"IS Islanti",
            u"IT Italia",
            u"JM Jamaika",
            u"JO Jordania",
            u"JP Japani",
            u"KE Kenia",
            u"KG Kirgisia",
            u"KH Kambodža",
            u"KI Kiribati",
            u"KM Komorit",
            u"KN Saint Kitts ja Nevis",
            u"KP Korean kansantasavalta / Pohjois-Korea",
            u"KR Korean tasavalta / Etelä-Korea",
            u"KW Kuwait",
            u"KZ Kazakstan",
            u"LA Laos",
            u"LB Libanon",
            u"LC Saint Lucia",
        };
        static const char16_t* const loppu[] = {
            u"LI Liechtenstein",
            u"LK Sri Lanka",
            u"LR Liberia",
            u"LS Lesotho",
            u"LT Liettua",
            u"LU Luxemburg",
            u"LV Latvia",
            u"LY Libya",
            u"MA Marokko",
            u"MC Monaco",
            u"MD Moldova",
            u"ME Montenegro",
            u"MG Madagaskar",
            u"MH Marshallinsaaret",
            u"MK (2) entinen Jugoslavian tasavalta Makedonia",
            u"ML Mali",
            u"MM Myanmar",
            u"MN Mongolia",
            u"MR Mauritania",
            u"MT Malta",
            u"MU Mauritius",
            u"MV Malediivit",
            u"MW Malawi",
            u"MX Meksiko",
            u"MY Malesia",
            u"MZ Mosambik",
            u"NA Namibia",
            u"NE Niger",
            u"NG Nigeria",
            u"NI Nicaragua",
            u"NL Alankomaat",
            u"NO Norja",
            u"NP Nepal",
            u"NR Nauru",
            u"NU Niue",
            u"NZ Uusi-Seelanti",
            u"OM Oman",
            u"PA Panama",
            u"PE Peru",
            u"PG Papua-Uusi-Guinea",
            u"PH Filippiinit",
            u"PK Pakistan",
            u"PL Puola",
            u"PT Portugali",
            u"PW Palau",
            u"PY Paraguay",
            u"QA Qatar",
            u"RO Romania",
            u"RS Serbia",
            u"RU Venäjä",
            u"RW Ruanda",
            u"SA Saudi-Arabia",
            u"SB Salomonsaaret",
            u"SC Seychellit",
            u"SD Sudan",
            u"SE Ruotsi",
            u"SG Singapore",
            u"SI Slovenia",
            u"SK Slovakia",
            u"SL Sierra Leone",
            u"SM San Marino",
            u"SN Senegal",
            u"SO Somalia",
            u"SR Suriname",
            u"ST São Tomé ja Príncipe",
            u"SV El Salvador",
            u"SY Syyria",
            u"SZ Swazimaa",
            u"TD Tšad",
            u"TG Togo",
            u"TH Thaimaa",
            u"TJ Tadžikistan",
            u"TL Itä-Timor",
            u"TM Turkmenistan",
            u"TN Tunisia",
            u"TO Tonga",
            u"TR Turkki",
            u"TT Trinidad ja Tobago ",
            u"TV Tuvalu",
            u"TW Taiwan",
            u"TZ Tansania",
            u"UA Ukraina",
            u"UG Uganda",
            u"UK Yhdistynyt kuningaskunta",
            u"US Yhdysvallat, USA",
            u"UY Uruguay",
            u"UZ Uzbekistan",
            u"VA Pyhä istuin (Vatikaanivaltio)",
            u"VC Saint Vincent ja Grenadiinit",
            u"VE Venezuela",
            u"VN Vietnam",
            u"VU Vanuatu",
            u"WS Samoa",
            u"YE Jemen",
            u"ZA Etelä-Afrikka",
            u"ZM Sambia",
            u"ZW Zimbabwe",
        };
        // The fixed start indices below depend on these counts: 100 rows fill 1 to 100, and 97
        // rows from 111 end at 207. Adding or removing a country means changing the count here and
        // checking that the rows still fit the array.
        static_assert(std::size(alku) == 100 && std::size(loppu) == 97);
        std::array<const char16_t*, maitaTaulukossa> t{};
        // The braces above leave null pointers. The fill makes index 0, the gap and the tail empty
        // texts, so a reader tests for emptiness only.
        t.fill(u"");
        for (std::size_t i = 0; i < std::size(alku); ++i)
            t[1 + i] = alku[i];
        for (std::size_t i = 0; i < std::size(loppu); ++i)
            t[111 + i] = loppu[i];
        return t;
    }();
    return maat;
}

} // namespace

QString fe_normalisoiTili(const QString& teksti)
{
    QString s = teksti;
    // Only tabs and ordinary blanks are removed; a hyphen stays.
    s.remove(u'\t');
    s = vb::UCase(vb::Trim(s));
    s.remove(u' ');
    return s;
}

QString fe_selvatili(const QString& tili)
{
    const QString t = vb::Trim(tili);
    if (t.size() == 14) {
        // In groups 4 and 5 the padding zeros stand after the seventh digit, so that digit is kept
        // apart from the stripping: "40000100000012" gives "400001-012", where the plain rule
        // would lose the 0 and give "400001-12".
        if (t.startsWith(u'4') || t.startsWith(u'5'))
            return t.left(6) + u'-' + t.mid(6, 1) + fe_etunollatpois(t.mid(7));
        return t.left(6) + u'-' + fe_etunollatpois(t.mid(6));
    }
    if (t.contains(u'-'))
        return t;
    return {};
}

QString fe_etunollatpois(const QString& teksti)
{
    // Trimmed first, as a leading blank would stop the loop before it reached the zeros. A text of
    // zeros alone ends up empty.
    const QString t = vb::Trim(teksti);
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u'0')
        ++i;
    return t.mid(i);
}

QString fe_ryhmittele(const QString& teksti, int n)
{
    // A group length below one would never shorten the rest.
    if (n < 1)
        return vb::Trim(teksti);
    QString tulos;
    QStringView loput(teksti);
    // The view moves along the caller's text without copying it. The last group may be short: the
    // 18 characters of a Finnish IBAN come out as 4, 4, 4, 4 and 2.
    while (loput.size() > n) {
        tulos += loput.left(n);
        tulos += u' ';
        loput = loput.mid(n);
    }
    tulos += loput;
    return vb::Trim(tulos);
}

QString fe_IBAN(const QString& tili, int tapa)
{
    const QString tyo = vb::UCase(vb::Trim(tili));
    QString numerot;
    QString kotimainen;
    if (tapa == IbanTarkistus) {
        // The check runs over the account first, with the country code and check digits moved to
        // the end. Each letter then becomes two digits, A = 10 to Z = 35, which is why twice the
        // length is reserved.
        const QString siirretty = tyo.mid(4) + tyo.left(4);
        numerot.reserve(siirretty.size() * 2);
        for (QChar c : siirretty) {
            if (c >= u'A' && c <= u'Z')
                numerot += QString::number(c.unicode() - u'A' + 10);
            else if (onNumero(c))
                numerot += c;
            else
                return {};
        }
    } else if (tapa == IbanKone || tapa == IbanRyhmitelty) {
        if (!fe_TarkistaTili(tyo))
            return {};
        kotimainen = fe_konetili(tyo);
        // F = 15 and I = 18 by the same letter rule, then 00 in the place of the check digits
        // still to be computed.
        numerot = kotimainen + QStringLiteral("151800");
    } else {
        return {};
    }

    // An empty text in check mode gives 0 here, not 1, and so fails like a wrong IBAN.
    const int jaannos = jakojaannos97(numerot);
    if (tapa == IbanTarkistus)
        return jaannos == 1 ? tili : QString();

    // The remainder is 0 to 96, so the check digits are 02 to 98 and may need the leading zero.
    // For "12345600000785" the remainder is 77 and 98 - 77 = 21, giving "FI2112345600000785"; with
    // 21 in place of 00 the remainder becomes 98 % 97 = 1, which is what check mode asks for.
    const QString iban = QStringLiteral("FI") + QString::number(98 - jaannos).rightJustified(2, u'0') + kotimainen;
    return tapa == IbanRyhmitelty ? fe_ryhmittele(iban, 4) : iban;
}

bool fe_tarkistaIBAN(const QString& tili)
{
    return !fe_IBAN(tili, IbanTarkistus).isEmpty();
}

bool fe_onkoIBANFI(const QString& tili)
{
    const QString t = ilmanValeja(vb::UCase(vb::Trim(tili)));
    // mid(4) skips "FI" and the two check digits. Both checks are needed: one judges the domestic
    // account, the other ties the check digits to it. The MOD 97 check gets the text as given, so
    // inner blanks make the result false.
    return t.left(2) == u"FI" && fe_TarkistaTili(t.mid(4)) && fe_tarkistaIBAN(tili);
}

QString fe_BIC(const QString& tili, int tapa)
{
    const QString t = ilmanValeja(vb::UCase(vb::Trim(tili)));
    // Must stay ahead of pankkiTilista, which indexes the digits without looking at the length.
    if (!fe_TarkistaTili(t))
        return {};
    const Pankki pankki = pankkiTilista(t);
    return QString::fromUtf16(tapa == 1 ? pankki.nimi : pankki.bic);
}

QString fe_ISOMaa(const QString& ibanTaiKoodi)
{
    const QString koodi = vb::UCase(vb::Trim(ibanTaiKoodi).left(2));
    // A blank argument skips the search and gives " (tunnistamaton)" with no code before it.
    if (!koodi.isEmpty()) {
        const auto& maat = maataulukko();
        for (int i = 1; i < maitaTaulukossa; ++i) {
            const QStringView rivi(maat[i]);
            if (rivi.isEmpty())
                continue;
            // A row is the two-letter code, a blank and the name, so the name starts at index 3.
            // Trim drops the blank that some rows end with.
            if (rivi.left(2) == koodi)
                return vb::Trim(rivi.mid(3).toString());
        }
    }
    return koodi + QStringLiteral(" (tunnistamaton)");
}

} // namespace kolvek
