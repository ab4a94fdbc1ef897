// The rules of "Muuta tietoa" and the rounding rules, as tables of cases.

#include "registers/rewrite/muokkaussaannot.h"

#include "platform/runtime/error.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// parametri becomes the teksti of the parameters and toinen their second text, which in this table
// matters to rule 26 alone, as the replacement.
struct Saantotapaus {
    int saanto;
    const char* vanha;
    const char* parametri;
    const char* toinen;
    const char* odotettu;
};

// Rules 7 to 10, 14, 22 and 23 are absent from the table; they round or need fields of the row and
// have tests of their own below.
TEST(Muokkaussaannot, EachRuleTurnsTheOldTextIntoItsNewValue)
{
    // Rule 5 appends a reference check digit: 1234 weighted 7, 3, 1 from the right gives 28 + 9 +
    // 2 + 7 = 46, and 4 more reach 50, hence 12344. Rule 27 appends an EAN digit: 641234567890
    // weighted 3, 1 from the right sums to 103, and 7 more reach 110. A length it cannot use
    // leaves the old value in rule 27 but gives an empty text in rule 28. Rule 16 drops the first
    // n characters, 17 keeps them and 18 drops the last n. In rule 26 inserted text is not
    // searched again, so "aa" becomes "aaaa".
    const Saantotapaus tapaukset[] = {
        {0, "oy helsinki-vantaa ab", "", "", "Oy Helsinki-Vantaa Ab"},
        {1, "Äijä Oy", "", "", "ÄIJÄ OY"},
        {2, "ÄIJÄ Oy", "", "", "äijä oy"},
        // Rule 3: a blank 6th character re-spaces (and upper-cases) the
        // post office; any other value stays exactly as it is.
        {3, "33100 tampere  ", "", "", "33100  TAMPERE"},
        {3, "33100    Tampere", "", "", "33100  TAMPERE"},
        {3, "33100tampere", "", "", "33100tampere"},
        {3, "3310 tampere", "", "", "3310 tampere"},
        {3, "33100", "", "", "33100"},
        {4, "  Oy Ab  ", "", "", "Oy Ab"},
        {5, " 1234 ", "", "", "12344"},
        {6, "21,7", "", "", "21,70"},
        {6, "abc", "", "", "0,00"},
        {11, "x y", "", "", "x y"},
        {12, "vanha", "0100", "", "0100"},
        {13, "vanha", " 1234 ", "", "12344"},
        {15, "vanha", "Uusi", "", "Uusi"},
        {16, "abcdef", "2", "", "cdef"},
        {16, "ab", "5", "", ""},
        {17, "abcdef", "2", "", "ab"},
        {18, "abcdef", "2", "", "abcd"},
        // Rule 18 with n equal to the length, and above it.
        {18, "abcdef", "6", "", ""},
        {18, "abc", "9", "", ""},
        {19, "12-345", "-", "", "345"},
        {19, "12345", "-", "", "12345"},
        {19, "aXb", "x", "", "aXb"},
        // An empty separator is found at position 1.
        {19, "abc", "", "", "bc"},
        {20, "12-345", "-", "", "12"},
        {20, "12345", "-", "", "12345"},
        {20, "abc", "", "", ""},
        {21, "10", "1,5", "", "15"},
        {21, "2,5", "2", "", "5"},
        {21, "abc", "2", "", "0"},
        {21, "3", "abc", "", "0"},
        {24, "Virtanen", "Oy ", "", "Oy Virtanen"},
        {24, "", "Oy", "", "Oy"},
        {25, "Virtanen", "Oy", "", "Virtanen Oy"},
        {25, "", "Oy", "", " Oy"},
        {26, "banana", "an", "AN", "bANANa"},
        {26, "banana", "", "x", "banana"},
        {26, "aa", "a", "aa", "aaaa"},
        {27, "641234567890", "", "", "6412345678907"},
        // A 13-digit value: the digit of its first 12, appended to all 13.
        {27, " 6412345678901 ", "", "", "64123456789017"},
        {27, "123", "", "", "123"},
        {28, "vanha", " 641234567890", "", "6412345678907"},
        {28, "vanha", "123", "", ""},
    };
    for (const Saantotapaus& t : tapaukset) {
        MuokkausParametrit p;
        p.teksti = QString::fromUtf8(t.parametri);
        p.toinen = QString::fromUtf8(t.toinen);
        EXPECT_EQ(fe_MuokattuArvo(t.saanto, QString::fromUtf8(t.vanha), p), QString::fromUtf8(t.odotettu))
            << "rule " << t.saanto << " on '" << t.vanha << "' with '" << t.parametri << "'";
    }
}

// Rule 14 copies the first field, 22 multiplies the old value by it (2 times 12,5 is 25), and 23
// joins both fields with a blank.
TEST(Muokkaussaannot, FieldRulesUseTheChosenFieldsOfTheRow)
{
    MuokkausParametrit p;
    p.kentta1 = vb::Variant(12.5);
    p.kentta2 = vb::Variant(QStringLiteral("TAMPERE"));
    EXPECT_EQ(fe_MuokattuArvo(14, QStringLiteral("vanha"), p), QStringLiteral("12,5"));
    EXPECT_EQ(fe_MuokattuArvo(22, QStringLiteral("2"), p), QStringLiteral("25"));
    EXPECT_EQ(fe_MuokattuArvo(23, QStringLiteral("vanha"), p), QStringLiteral("12,5 TAMPERE"));
    // A Null field counts as an empty text when copied or joined and as zero when multiplied. The
    // joining blank stays, so rule 23 gives " TAMPERE" with a leading blank.
    p.kentta1 = vb::Variant::Null();
    // In Qt a null QString equals an empty one, so this accepts either.
    EXPECT_EQ(fe_MuokattuArvo(14, QStringLiteral("vanha"), p), QString());
    EXPECT_EQ(fe_MuokattuArvo(22, QStringLiteral("2"), p), QStringLiteral("0"));
    EXPECT_EQ(fe_MuokattuArvo(23, QStringLiteral("vanha"), p), QStringLiteral(" TAMPERE"));
}

TEST(Muokkaussaannot, NegativeCountsOfRules16And17RaiseInvalidCall)
{
    MuokkausParametrit p;
    p.teksti = QStringLiteral("-1");
    for (const int saanto : {16, 17}) {
        // The error is caught by hand because its number matters, not just its type: 5 is Visual
        // Basic's invalid procedure call. ADD_FAILURE is reached when nothing was thrown and does
        // not end the test, so rule 17 is still tried after a failure of rule 16.
        try {
            fe_MuokattuArvo(saanto, QStringLiteral("abc"), p);
            ADD_FAILURE() << "rule " << saanto << " took a negative count";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 5) << "rule " << saanto;
        }
    }
}

// Rules 12, 13 and 28 take a new number for each row; rule 15 also writes its parameter but
// repeats it unchanged.
TEST(Muokkaussaannot, RunningNumbersAdvanceAsPlainNumberTexts)
{
    EXPECT_TRUE(fe_JuoksevaNumero(12));
    EXPECT_TRUE(fe_JuoksevaNumero(13));
    EXPECT_TRUE(fe_JuoksevaNumero(28));
    EXPECT_FALSE(fe_JuoksevaNumero(15));
    EXPECT_EQ(fe_SeuraavaNumero(QStringLiteral("100")), QStringLiteral("101"));
    // Leading zeros are lost on the first step. Rule 12 writes a starting "0100" as given, but a
    // number that has been advanced comes out unpadded.
    EXPECT_EQ(fe_SeuraavaNumero(QStringLiteral("0099")), QStringLiteral("100"));
    // Twelve digits exceed a 32-bit integer, and the result must still be written out in full,
    // without an exponent, to serve as an EAN number.
    EXPECT_EQ(fe_SeuraavaNumero(QStringLiteral("641234567890")), QStringLiteral("641234567891"));
}

// The texts are compared whole, blanks included. Rule 1 ignores the "x" it is given, and the field
// rules show the name of the field, not its value.
TEST(Muokkaussaannot, DescriptionsJoinCaptionParameterAndLabelAsTheQuestionShowsThem)
{
    const struct {
        int saanto;
        const char* parametri;
        const char* toinen;
        const char* odotettu;
    } tapaukset[] = {
        {1, "x", "", "ISOIKSI KIRJAIMIKSI"},
        {12, "100", "", "Numeroiden juoksevasti alkaen numerosta 100"},
        {13, "100", "", "Numeroiden juoksevasti alkaen numerosta 100ja lasketaan viitteen tarkiste"},
        {14, "Nimi", "", "Kopioidaan tieto kentästä Nimi"},
        {17, "3", "", "Säilytetään tiedon alusta  3 merkkiä (poistetaan loppuosa)"},
        {23, "Nimi", "Paikka", "Yhdistetään kenttä Nimija kenttäPaikka (välilyönti väliin)"},
        {26, "oy", "Oy", "Korvataan merkkijono oy tekstillä Oy"},
        {28, "641", "",
         "Numeroi juoksevasti alkaen numerosta  641ja lasketaan EAN tarkiste numerolle (numerossa oltava 12 tai 7 "
         "numeroa)"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_MuokkauksenKuvaus(t.saanto, QString::fromUtf8(t.parametri), QString::fromUtf8(t.toinen)),
                  QString::fromUtf8(t.odotettu))
            << t.saanto;
}

// The code after the backslash picks the step: \5 the nearest 0,05, \k the nearest 0,10, \m the
// nearest whole, \l the whole part. 21,73 is 434,6 steps of 0,05, so it goes to 435 steps, 21,75.
// Halves go away from zero, -21,50 to -22,00, while \l cuts towards zero, -21,99 to -21,00. The
// code is found after other text and in upper case, as "euro\K" shows, and an unknown or empty
// code leaves the value alone.
TEST(PyoristaSaannolla, RoundsByTheRuleCode)
{
    const struct {
        const char* arvo;
        const char* saanto;
        const char* odotettu;
    } tapaukset[] = {
        {"21,73", "\\5", "21,75"},   {"21,78", "\\5", "21,80"},   {"21,72", "\\5", "21,70"},
        {"-21,78", "\\5", "-21,80"}, {"21,71", "\\5", "21,70"},   {"21,76", "\\5", "21,75"},
        {"21,79", "\\5", "21,80"},   {"21,75", "\\5", "21,75"},   {"-21,73", "\\5", "-21,75"},
        {"21,74", "\\k", "21,70"},   {"21,75", "\\k", "21,80"},   {"-21,75", "\\k", "-21,80"},
        // Their doubles lie just below the half tenth: 0.35 + 0.05 is 3.9999... tenths.
        {"0,35", "\\k", "0,40"},     {"2,05", "\\k", "2,10"},    {"-2,15", "\\k", "-2,20"},
        {"21,50", "\\m", "22,00"},   {"-21,50", "\\m", "-22,00"}, {"21,49", "\\m", "21,00"},
        {"21,99", "\\l", "21,00"},   {"-21,99", "\\l", "-21,00"}, {"21,73", "euro\\K", "21,70"},
        {"21,73", "\\x", "21,73"},   {"21,73", "", "21,73"},      {"abc", "\\5", "0,00"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_PyoristaSaannolla(vb::Variant(QString::fromUtf8(t.arvo)), QString::fromUtf8(t.saanto)),
                  QString::fromUtf8(t.odotettu))
            << t.arvo << " " << t.saanto;
    // A Variant holding a number must round like one holding its text, since values can come in
    // either form.
    EXPECT_EQ(fe_PyoristaSaannolla(vb::Variant(21.73), QStringLiteral("\\5")), QStringLiteral("21,75"));
    // Null under an unknown code gives an empty text, not "0,00".
    EXPECT_EQ(fe_PyoristaSaannolla(vb::Variant::Null(), QStringLiteral("\\x")), QString());
}

// Rules 7, 8, 9 and 10 stand for \5, \k, \m and \l in that order. The parameters are left empty
// because the rule number alone chooses the rounding.
TEST(Muokkaussaannot, RoundingRulesOfTheDialogUseTheirCodes)
{
    const MuokkausParametrit p{};
    EXPECT_EQ(fe_MuokattuArvo(7, QStringLiteral("21,73"), p), QStringLiteral("21,75"));
    EXPECT_EQ(fe_MuokattuArvo(8, QStringLiteral("21,74"), p), QStringLiteral("21,70"));
    EXPECT_EQ(fe_MuokattuArvo(9, QStringLiteral("-21,50"), p), QStringLiteral("-22,00"));
    EXPECT_EQ(fe_MuokattuArvo(10, QStringLiteral("21,99"), p), QStringLiteral("21,00"));
}

} // namespace
