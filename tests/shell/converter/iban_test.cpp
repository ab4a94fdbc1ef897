/*
 * Checks the account and IBAN routines against expectations computed here by separate code, so an
 * error in the program's arithmetic is not copied into the expected value. Helpers draw valid
 * domestic accounts from a bank prefix and build their IBAN. The first test passes each drawn
 * account through both written forms, the IBAN, the BIC and the bank name, then changes one digit
 * and expects refusal. The other tests pin exact results for chosen inputs: blanks, letter case,
 * wrong lengths, grouping and country names. The generator has a fixed seed, so a failing account
 * comes back on the next run.
 */
#include "shell/converter/iban.h"

#include "shared/values/tunnisteet.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace kolvek;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Reference computations written apart from the program's own routines.

// Luhn over thirteen digits, walking from the right: the digit next to the
// check digit is doubled.
int luhnTarkiste(const std::string& kolmetoista)
{
    // Example: 405556-172 is 40555610000072 in machine form, so the input is 4055561000007. From
    // the right the nonzero terms are 5 (7 doubled is 14), 2, 6, 1, 5, 1 and 8, which make 28, and
    // the check digit is 2.
    int summa = 0;
    bool tuplaa = true;
    for (auto i = kolmetoista.rbegin(); i != kolmetoista.rend(); ++i, tuplaa = !tuplaa) {
        int d = (*i - '0') * (tuplaa ? 2 : 1);
        // Taking 9 from a doubled digit above 9 equals adding its two digits: 14 gives 5, and 1 +
        // 4 is 5.
        summa += d > 9 ? d - 9 : d;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - summa % 10) % 10;
}

// Accounts beginning 888888: weights 7, 3, 1 from the right over digits 7 to 13.
int tarkiste888888(const std::string& kolmetoista)
{
    static const int painot[3] = {7, 3, 1};
    int summa = 0;
    // Index 12 is the thirteenth digit and index 6 the seventh; the constant 888888 in front is
    // left out of the sum. Example: 8888880000012 gives 2*7 + 1*3 = 17, so the check digit is 3.
    for (int i = 12, p = 0; i >= 6; --i, ++p)
        summa += (kolmetoista[i] - '0') * painot[p % 3];
    return (10 - summa % 10) % 10;
}

// ISO 7064 MOD 97-10 in chunks of up to seven digits.
int mod97(const std::string& numerot)
{
    // The remainder carried over is at most 96, so the next value stays below 97 * 10^7 and cannot
    // overflow, however long the number is.
    unsigned long long r = 0;
    for (std::size_t i = 0; i < numerot.size(); i += 7) {
        const std::string pala = numerot.substr(i, 7);
        // The factor follows the real length of the chunk. A twenty-digit input ends in a chunk of
        // six digits, and shifting the remainder by seven places there would give a wrong result.
        unsigned long long kerroin = 1;
        for (std::size_t k = 0; k < pala.size(); ++k)
            kerroin *= 10;
        r = (r * kerroin + std::stoull(pala)) % 97;
    }
    return int(r);
}

std::string suomalainenIban(const std::string& bban)
{
    // 15 and 18 stand for F and I, and 00 holds the place of the check digits. For 40555610000072
    // the remainder is 58, so the IBAN begins FI40. The result lies between 2 and 98, hence the
    // zero put in front of a single digit.
    const int tarkiste = 98 - mod97(bban + "151800");
    return "FI" + std::string(tarkiste < 10 ? "0" : "") + std::to_string(tarkiste) + bban;
}

bool ibanKelpaa(const std::string& iban)
{
    // The country code and check digits move to the end before letters become numbers (A is 10, Z
    // is 35). The text must have at least four characters, because substr(4) throws on a shorter
    // one. A valid IBAN leaves the remainder 1.
    const std::string siirretty = iban.substr(4) + iban.substr(0, 4);
    std::string numerot;
    for (char c : siirretty)
        numerot += (c >= 'A' && c <= 'Z') ? std::to_string(c - 'A' + 10) : std::string(1, c);
    return mod97(numerot) == 1;
}

std::string neljanRyhmiin(const std::string& s)
{
    std::string tulos;
    for (std::size_t i = 0; i < s.size(); i += 4)
        tulos += (i ? " " : "") + s.substr(i, 4);
    return tulos;
}

// One account in its two written forms. `kone` has fourteen digits with the zeros filled in,
// `ihminen` has the hyphen and no filling: 40555610000072 and 405556-172.
struct Tili {
    std::string kone;
    std::string ihminen;
};

// A valid account whose machine form begins with the given digits, written by
// people in its shortest form (no leading zeros after the hyphen).
Tili arvoTili(const std::string& alku, std::mt19937& arpa)
{
    // The first digit of the tail must not be zero, or it would merge with the filling zeros and
    // the short form would no longer match; `nollaKay` false draws from 1 to 9. Plain remainders
    // are used instead of a library distribution, whose results may differ between standard
    // libraries.
    auto numero = [&](bool nollaKay) { return char('0' + (nollaKay ? arpa() % 10 : 1 + arpa() % 9)); };
    for (;;) {
        std::string kuusi = alku.substr(0, 6);
        while (kuusi.size() < 6)
            kuusi += numero(true);
        // In accounts that begin with 4 or 5 the seventh digit stays next to the first six, and
        // the filling zeros come after it. In the others the zeros start right after the sixth
        // digit.
        const bool seitsemasEdessa = kuusi[0] == '4' || kuusi[0] == '5';
        std::string eteen = kuusi;
        if (seitsemasEdessa)
            eteen += numero(true);
        // The digits after the zeros, check digit last.
        const std::size_t tilaa = 14 - eteen.size();
        // Length of the tail with its check digit, from 1 up to the whole space. With length 1 the
        // loop below adds nothing and the check digit stands alone.
        const std::size_t pituus = 1 + arpa() % tilaa;
        std::string loppu;
        for (std::size_t i = 0; i + 1 < pituus; ++i)
            loppu += numero(i > 0);
        // Thirteen digits at this point whatever lengths were drawn; the check digit is computed
        // over them and becomes the fourteenth.
        std::string kone = eteen + std::string(tilaa - pituus, '0') + loppu;
        const int tarkiste = kuusi == "888888" ? tarkiste888888(kone) : luhnTarkiste(kone);
        kone += char('0' + tarkiste);
        loppu += char('0' + tarkiste);
        // Only a tail that is a lone check digit 0 can begin with a zero here, and it becomes
        // empty.
        while (!loppu.empty() && loppu[0] == '0')
            loppu.erase(0, 1);
        const std::string ihminen = kuusi + "-" + (seitsemasEdessa ? eteen.substr(6, 1) : "") + loppu;
        // Nine characters mean six digits, the hyphen and at least two digits after it. A shorter
        // draw is thrown away and the loop draws again.
        if (ihminen.size() >= 9)
            return {kone, ihminen};
    }
}

struct PankkiRivi {
    const char* alku;
    const char* bic;
    const char* nimi;
};

// Each row gives an account prefix and the exact BIC text and bank name expected for it. Blanks at
// the end and notes inside the BIC text belong to the expected value. Rows with empty texts are
// prefixes whose accounts are valid but have no bank, which differs from an invalid account
// although both give an empty BIC.
const PankkiRivi pankit[] = {
    {"1", "NDEAFIHH", "Nordea Pankki"},
    {"2", "NDEAFIHH", "Nordea Pankki"},
    {"31", "HANDFIHH", "Handelsbanken"},
    {"33", "ESSEFIHX", "Skandinaviska Enskilda Banken"},
    {"34", "DABAFIHX", "Danske Bank"},
    {"36", "TAPIFI22", "S-Pankki (ent. Tapiola Pankki)"},
    {"37", "DNBAFIHX", "DnB NOR Bank "},
    {"38", "SWEDFIHH", "Swedbank"},
    {"39", "SBANFIHH", "S-Pankki"},
    {"30", "", ""},
    {"32", "", ""},
    {"35", "", ""},
    {"405", "HELSFIHH", "Aktia ( Aktia ) "},
    {"497", "HELSFIHH", "Aktia ( Aktia ) "},
    {"470", "POPFFI22 / 7.2.2015 asti AKTIAFIHH", "POP ( Paikallisosuuspankit, Bonum Pankki Oy) "},
    {"474", "POPFFI22 / 7.2.2015 asti AKTIAFIHH", "POP ( Paikallisosuuspankit, Bonum Pankki Oy) "},
    {"479", "POPFFI22 / 7.2.2015 asti AKTIAFIHH", "POP ( Paikallisosuuspankit, Bonum Pankki Oy) "},
    {"400", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"},
    {"406", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"},
    {"469", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"},
    {"496", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"},
    {"498", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (Säästöpankkien Keskuspankki Suomi Oy)"},
    {"5", "OKOYFIHH", "OKO Pankki Oyj (OP-Pohjola-ryhmän pankkien keskusrahalaitos)"},
    {"6", "AABAFI22", "Ålandsbanken"},
    {"713", "CITIFIHX", "Citibank"},
    {"715", "ITELFIHH / 3.11.2014 asti AKTIAFIHH", "Säästöpankit (ent.Itella Pankki) "},
    {"700", "", ""},
    {"714", "", ""},
    {"716", "", ""},
    {"799", "", ""},
    {"8", "DABAFIHH", "Sampo Pankki "},
    {"888888", "DABAFIHH", "Sampo Pankki "},
    {"0", "", ""},
    {"9", "", ""},
};

} // namespace

TEST(Iban, EveryGeneratedValidAccountGivesItsStandardIbanAndBank)
{
    // The accounts depend on the seed and on the order of the draws, so an added row or an extra
    // call of `arpa` changes the accounts that follow it.
    std::mt19937 arpa(405556172);
    int tarkisteAlle10 = 0;
    for (const PankkiRivi& pankki : pankit) {
        SCOPED_TRACE(pankki.alku);
        for (int i = 0; i < 400; ++i) {
            const Tili tili = arvoTili(pankki.alku, arpa);
            const QString ihminen = q(tili.ihminen), kone = q(tili.kone);
            const std::string iban = suomalainenIban(tili.kone);
            // Tests the reference itself before the program is compared with it: one helper builds
            // the check digits, the other verifies them by the remainder.
            ASSERT_TRUE(ibanKelpaa(iban));
            tarkisteAlle10 += iban[2] == '0';

            ASSERT_TRUE(fe_TarkistaTili(ihminen)) << tili.ihminen;
            ASSERT_TRUE(fe_TarkistaTili(kone)) << tili.kone;
            ASSERT_EQ(fe_konetili(ihminen), kone) << tili.ihminen;
            ASSERT_EQ(fe_selvatili(kone), ihminen) << tili.kone;
            // NormTili gives the human form for a machine form, the same text as fe_selvatili
            // gives.
            ASSERT_EQ(NormTili(kone), ihminen) << tili.kone;

            ASSERT_EQ(fe_IBAN(ihminen, 0), q(iban)) << tili.ihminen;
            ASSERT_EQ(fe_IBAN(kone, 0), q(iban)) << tili.kone;
            ASSERT_EQ(fe_IBAN(ihminen, 1), q(neljanRyhmiin(iban))) << tili.ihminen;
            // With 2 as the second argument fe_IBAN takes an IBAN instead of an account and hands
            // it back when it passes.
            ASSERT_EQ(fe_IBAN(q(iban), 2), q(iban));
            ASSERT_TRUE(fe_onkoIBANFI(q(iban))) << iban;

            ASSERT_EQ(fe_BIC(ihminen, 0), QString::fromUtf8(pankki.bic)) << tili.ihminen;
            ASSERT_EQ(fe_BIC(kone, 1), QString::fromUtf8(pankki.nimi)) << tili.kone;

            // One wrong digit anywhere: the account or the IBAN no longer passes.
            std::string vaaraKone = tili.kone;
            // Adding 1 to 9 modulo 10 can never give the old digit back. The check digit is the
            // one changed, so the new account is wrong for certain.
            vaaraKone[13] = char('0' + (vaaraKone[13] - '0' + 1 + arpa() % 9) % 10);
            ASSERT_FALSE(fe_TarkistaTili(q(vaaraKone))) << vaaraKone;
            ASSERT_EQ(fe_IBAN(q(vaaraKone), 0), QString());
            ASSERT_EQ(fe_BIC(q(vaaraKone), 0), QString());
            std::string vaaraIban = iban;
            // Positions 2 to 17 are the sixteen digits after FI. A change in any one of them moves
            // the remainder, because 97 is a prime that divides neither the difference of two
            // digits nor a power of ten.
            const std::size_t kohta = 2 + arpa() % 16;
            vaaraIban[kohta] = char('0' + (vaaraIban[kohta] - '0' + 1 + arpa() % 9) % 10);
            ASSERT_EQ(fe_IBAN(q(vaaraIban), 2), QString()) << vaaraIban;
            ASSERT_FALSE(fe_onkoIBANFI(q(vaaraIban))) << vaaraIban;
        }
    }
    // Makes sure the run met at least one IBAN whose check value needed a zero in front, such as
    // 07; otherwise that padding would pass untested.
    EXPECT_GT(tarkisteAlle10, 0) << "no check value below 10 was drawn";
}

TEST(Iban, ADomesticAccountGivesItsIbanAndBicAndAnInvalidOneGivesNothing)
{
    EXPECT_EQ(fe_IBAN(QStringLiteral("405556-172"), 0), QStringLiteral("FI4040555610000072"));
    EXPECT_EQ(fe_IBAN(QStringLiteral("405556-172"), 1), QStringLiteral("FI40 4055 5610 0000 72"));
    // Blanks around the account are accepted, and in the BIC lookup below also a blank inside it.
    EXPECT_EQ(fe_IBAN(QStringLiteral(" 123456-785 "), 0), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(fe_BIC(QStringLiteral("405556-172"), 0), QStringLiteral("HELSFIHH"));
    EXPECT_EQ(fe_BIC(QStringLiteral("405556-172"), 1), QStringLiteral("Aktia ( Aktia ) "));
    // A second argument other than 0 and 1, here 7, gives the BIC just as 0 does.
    EXPECT_EQ(fe_BIC(QStringLiteral(" 405 556-172"), 7), QStringLiteral("HELSFIHH"));

    // Invalid accounts give nothing.
    for (const char* tili : {"405556-173", "", "FI4040555610000072", "abc"}) {
        EXPECT_EQ(fe_IBAN(QString::fromLatin1(tili), 0), QString()) << tili;
        EXPECT_EQ(fe_IBAN(QString::fromLatin1(tili), 1), QString()) << tili;
        EXPECT_EQ(fe_BIC(QString::fromLatin1(tili), 0), QString()) << tili;
        EXPECT_EQ(fe_BIC(QString::fromLatin1(tili), 1), QString()) << tili;
    }
}

TEST(Iban, ValidationChecksOnlyTheRemainder)
{
    // The string that passes is expected back exactly as it was given, with its outer blanks and
    // small letters. Only outer blanks are tolerated: a tab, hyphens or inner blanks make the
    // check fail.
    struct {
        const char* iban;
        bool kelpaa;
    } const tapaukset[] = {
        {"FI4040555610000072", true},
        {"fi4040555610000072", true},
        {" FI4040555610000072 ", true},
        {"FI4040555610000073", false},
        {"FI40 4055 5610 0000 72", false}, // inner blanks are not removed
        {"DE89370400440532013000", true},
        {"GB82WEST12345698765432", true},
        {"fr1420041010050500013m02606", true},
        {"NO9386011117947", true},
        {"98", true}, // 98 mod 97 = 1: neither length nor country is checked
        {"97", false},
        {"", false},
        {"FI40-4055-5610-0000-72", false},
        {"FI4040555610000072\t", false},
        {"ÅI4040555610000072", false},
    };
    for (const auto& t : tapaukset) {
        const QString iban = QString::fromUtf8(t.iban);
        EXPECT_EQ(fe_IBAN(iban, 2), t.kelpaa ? iban : QString()) << t.iban;
        EXPECT_EQ(fe_tarkistaIBAN(iban), t.kelpaa) << t.iban;
    }
}

TEST(Iban, FinnishIbanNeedsAValidDomesticPart)
{
    // Right IBAN check digits around a domestic number whose own check digit is wrong.
    const std::string vaaraKotimainen = suomalainenIban("40555610000073");
    ASSERT_TRUE(ibanKelpaa(vaaraKotimainen));

    // `suomalainen` is the answer of fe_onkoIBANFI and `kelpaa` that of fe_tarkistaIBAN. The two
    // differ for a valid foreign IBAN and for the one with the wrong domestic number.
    struct {
        std::string iban;
        bool suomalainen;
        bool kelpaa;
    } const tapaukset[] = {
        {"FI4040555610000072", true, true},
        {"fi4040555610000072", true, true},
        {"  FI2112345600000785 ", true, true},
        {"FI40 4055 5610 0000 72", false, false},
        {"FI4140555610000072", false, false},
        {"DE89370400440532013000", false, true},
        {vaaraKotimainen, false, true},
        {"FI", false, false},
    };
    for (const auto& t : tapaukset) {
        EXPECT_EQ(fe_onkoIBANFI(q(t.iban)), t.suomalainen) << t.iban;
        EXPECT_EQ(fe_tarkistaIBAN(q(t.iban)), t.kelpaa) << t.iban;
    }
}

TEST(Iban, MachineAccountsTurnToHumanFormAndTextsGroupAndLoseLeadingZeros)
{
    // The conversion does not verify the check digit: 50000120000001 and 12345600000000 both fail
    // the Luhn rule and are still turned. Text already in human form comes back as it is, and
    // thirteen digits give an empty string.
    struct {
        const char* syote;
        const char* odotettu;
    } const selva[] = {
        {"12345600000785", "123456-785"},
        {"50000120000001", "500001-21"},
        {"40555610000072", "405556-172"},
        {" 12345600000785 ", "123456-785"},
        {"12345600000000", "123456-"},
        {"123456-785", "123456-785"},
        {"1234560000785", ""},
        {"", ""},
    };
    for (const auto& t : selva)
        EXPECT_EQ(fe_selvatili(QString::fromLatin1(t.syote)), QString::fromLatin1(t.odotettu)) << t.syote;

    EXPECT_EQ(fe_etunollatpois(QStringLiteral("  000120 ")), QStringLiteral("120"));
    EXPECT_EQ(fe_etunollatpois(QStringLiteral("000")), QString());

    // Groups are counted from the left and a leading blank counts as a character: " 12345" by
    // three is " 12" and "345", and the outer blank is then gone from the result. A group size of
    // zero or less leaves the text ungrouped.
    struct {
        const char* syote;
        int n;
        const char* odotettu;
    } const ryhmat[] = {
        {"FI4040555610000072", 4, "FI40 4055 5610 0000 72"},
        {"12345678", 4, "1234 5678"},
        {"1234", 4, "1234"},
        {"12345", 4, "1234 5"},
        {" 12345", 3, "12 345"},
        {"", 4, ""},
        {"12345", 0, "12345"},
        {"12345", -2, "12345"},
    };
    for (const auto& t : ryhmat)
        EXPECT_EQ(fe_ryhmittele(QString::fromLatin1(t.syote), t.n), QString::fromLatin1(t.odotettu)) << t.syote << " " << t.n;
}

TEST(Iban, EachListedCountryCodeHasAFinnishNameAndEveryOtherIsUnrecognised)
{
    const QString koodit = QStringLiteral(
        "AD AE AF AG AL AM AO AR AT AU AX AZ BA BB BD BE BF BG BH BI BJ BN BO BR BS BT BW BY BZ CA CD CF CG CH "
        "CI CK CL CM CN CO CR CU CV CY CZ DE DJ DK DM DO DZ EC EE EG EL ER ES ET FI FJ FM FR GA GD GE GH GM GN "
        "GQ GT GW GY HN HR HT HU ID IE IL IN IQ IR IS IT JM JO JP KE KG KH KI KM KN KP KR KW KZ LA LB LC LI LK "
        "LR LS LT LU LV LY MA MC MD ME MG MH MK ML MM MN MR MT MU MV MW MX MY MZ NA NE NG NI NL NO NP NR NU NZ "
        "OM PA PE PG PH PK PL PT PW PY QA RO RS RU RW SA SB SC SD SE SG SI SK SL SM SN SO SR ST SV SY SZ TD TG "
        "TH TJ TL TM TN TO TR TT TV TW TZ UA UG UK US UY UZ VA VC VE VN VU WS YE ZA ZM ZW");
    const QStringList lista = koodit.split(u' ');
    // Guards the list itself: split keeps empty parts, so a doubled blank or a lost code would
    // change the size.
    ASSERT_EQ(lista.size(), 197);
    const std::set<QString> tunnetut(lista.begin(), lista.end());

    // Exactly the listed codes have a name; every other pair of letters is unknown.
    for (char16_t a = u'A'; a <= u'Z'; ++a) {
        for (char16_t b = u'A'; b <= u'Z'; ++b) {
            const QString koodi = QString(QChar(a)) + QChar(b);
            // The digits added after the code show that only the first two characters decide the
            // name.
            const QString nimi = fe_ISOMaa(koodi + QStringLiteral("00123"));
            if (tunnetut.count(koodi)) {
                EXPECT_FALSE(nimi.isEmpty()) << koodi.toStdString();
                EXPECT_FALSE(nimi.endsWith(QStringLiteral("(tunnistamaton)"))) << koodi.toStdString();
                EXPECT_EQ(nimi, nimi.trimmed()) << koodi.toStdString();
            } else {
                EXPECT_EQ(nimi, koodi + QStringLiteral(" (tunnistamaton)"));
            }
        }
    }

    // The name is looked up after outer blanks are dropped and letters made capital, so "d" is
    // reported as D. Empty input still gets the suffix, with nothing before its blank.
    struct {
        const char* syote;
        const char* nimi;
    } const nimet[] = {
        {"DE89370400440532013000", "Saksa"},
        {"de89370400440532013000", "Saksa"},
        {"  FI4040555610000072", "Suomi"},
        {"EL", "Kreikka"},
        {"UK", "Yhdistynyt kuningaskunta"},
        {"AX", "Ahvenanmaa"},
        {"AE", "Arabiemiirikunnat, Arabiemiraattien liitto"},
        {"BA", "Bosnia ja Hertsegovina"},
        {"TT", "Trinidad ja Tobago"},
        {"BY", "Valko-Venäjä"},
        {"CD", "Kongon demokraattinen tasavalta"},
        {"CG", "Kongo"},
        {"CZ", "Tšekin tasavalta"},
        {"DK", "Tanska"},
        {"EE", "Viro/Eesti"},
        {"KP", "Korean kansantasavalta / Pohjois-Korea"},
        {"KR", "Korean tasavalta / Etelä-Korea"},
        {"MK", "(2) entinen Jugoslavian tasavalta Makedonia"},
        {"NO", "Norja"},
        {"SE", "Ruotsi"},
        {"SZ", "Swazimaa"},
        {"US", "Yhdysvallat, USA"},
        {"VA", "Pyhä istuin (Vatikaanivaltio)"},
        {"GB82WEST12345698765432", "GB (tunnistamaton)"},
        {"GR", "GR (tunnistamaton)"},
        {"98", "98 (tunnistamaton)"},
        {"d", "D (tunnistamaton)"},
        {"", " (tunnistamaton)"},
        {"   ", " (tunnistamaton)"},
    };
    for (const auto& t : nimet)
        EXPECT_EQ(fe_ISOMaa(QString::fromUtf8(t.syote)), QString::fromUtf8(t.nimi)) << t.syote;
}
