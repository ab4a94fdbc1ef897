/*
 * Pins down the texts that Format writes for numbers, strings, dates and missing values, mostly
 * through tables of value, pattern and expected text. Other tests hold no expected texts for their
 * bulk values: they set a quicker way, such as formatFixed or formatPlainNumber, against the
 * general one and ask for equal results. The separators and the short date come from regional(),
 * which is state shared by the tests, so the fixture puts it back after each one.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/regional.h"
#include "platform/runtime/text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace vb;

namespace {

// Decodes UTF-8, which the expected texts need for characters such as "€" and "ä".
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class FormatTest : public ::testing::Test {
protected:
    void TearDown() override { resetRegional(); }
};

} // namespace

TEST_F(FormatTest, NumberPatternsRoundHalvesAwayAndUseFinnishSeparators)
{
    // Without exponent or scaling, places before the point limit nothing: surplus digits go in at
    // the first place. In "### ### ##0.00" the number 123456789012.5 fills the last two groups
    // with 012 and 789, and the first takes all of 123456. A comma at the end of the whole part,
    // as in "#,##0,", divides by a thousand instead, so 1234567 gives 1 235.
    const struct {
        double value;
        // A space in a pattern is a literal and is written even when the # places around it stay
        // empty. That is why 5 in "### ### ##0.00" comes out with two leading spaces, while in
        // "#,##0.00" a separator appears only between digits.
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234.5, "0.00", "1234,50"},
        {0.125, "0.00", "0,13"},    // halves away from zero on the decimal form
        {1.005, "0.00", "1,01"},    // 1.005 is 1.00499999... in binary
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0,00"},   // no "-0,00"
        {1234.5, "#,##0.00", "1 234,50"},
        {-1234567.891, "#,##0.00", "-1 234 567,89"},
        {0.5, "#,##0.00", "0,50"},
        {0.5, "###########0.00", "0,50"},
        {123456789.5, "###########0.00", "123456789,50"},
        {5, "### ### ##0.00", "  5,00"},
        {-5, "### ### ##0.00", "  -5,00"},   // the minus next to the digits, after the padding
        {-81.55, "### ### ### ##0.00", "   -81,55"},
        {-81.55, "# ##0.00", " -81,55"},
        {-0.5, "### ##0.00", " -0,50"},
        {-1234.5, "### ### ##0.00", " -1 234,50"},
        {-1234567.5, "### ### ##0.00", "-1 234 567,50"},
        {-0.001, "### ##0.00", " 0,00"},     // no minus before a zero
        {-7, "\"nro \"### 0", "-nro  7"},     // a literal of its own in front keeps the minus first
        {-5, "00 000", "-00 005"},
        {1234.5, "### ### ##0.00", " 1 234,50"},
        {1234567.5, "### ### ##0.00", "1 234 567,50"},
        {123456789012.5, "### ### ##0.00", "123456 789 012,50"},
        {1234.5, "### ### ### ##0.00", "  1 234,50"},
        {987654321.25, "### ### ### ##0.00", " 987 654 321,25"},
        {0.07, "##############0.00", "0,07"},
        {1.5, "###########0.0###########", "1,5"},
        {1, "###########0.0###########", "1,0"},
        {0.123456789012, "###########0.0###########", "0,123456789012"},
        {1.5, "###########0.00##############", "1,50"},
        {1.23456, "###########0.00##############", "1,23456"},
        {42, "00000", "00042"},
        {123456, "00000", "123456"},
        {0.0006944, "#.#######", ",0006944"},
        {2, "#.#######", "2,"},
        {0, "###.###", ","},
        {1234.5678, "###.###", "1234,568"},
        {0.5, "0%", "50%"},
        {0.125, "0.00%", "12,50%"},
        {12345, "0.00E+00", "1,23E+04"},
        {0.00012, "0.0E-00", "1,2E-04"},
        {99999, "0.0E+00", "1,0E+05"},
        {1234567, "#,##0,", "1 235"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;-0;\"nolla\"", "nolla"},
        {7, "\"nro \"0", "nro 7"},
        {7, "0\\ \\k\\p\\l", "7 kpl"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, u(c.pattern)), u(c.text)) << c.value << " " << c.pattern;
}

// Patterns of zero places only ("0.00") are written by a short way of their
// own: the same texts as the general way, which an empty literal ("") in
// the pattern takes, halves and negatives included.
TEST_F(FormatTest, PatternsOfZeroPlacesOnlyWriteWhatTheGeneralWayWrites)
{
    // Rounding works on 15 significant digits, so 123456789012345678 ends in zeros, and -72.585 *
    // 0.9, which is -65.3265 in decimal, counts as a half and gives -65,33. Rounding happens once:
    // 0.45 must not become 0.5 and then 1.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0.005, "0.00", "0,01"},
        {-0.005, "0.00", "-0,01"},
        {-0.0049999, "0.00", "0,00"},
        {123.455, "0.00", "123,46"},     // 123.45499... in binary, 123.455 on 15 digits
        {-123.455, "0.00", "-123,46"},
        {99.995, "0.00", "100,00"},
        {-99.995, "0.00", "-100,00"},
        {-0.5, "0", "-1"},
        {0.45, "0", "0"},
        {5, "000.0", "005,0"},
        {1234, "00", "1234"},
        {0, "0.00", "0,00"},
        {1e-20, "0.00", "0,00"},
        {7.5, "0.", "8,"},
        {123456789012345678.0, "0.00", "123456789012346000,00"},
        {-72.585 * 0.9, "0.00", "-65,33"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, u(c.pattern)), u(c.text)) << c.value << " " << c.pattern;
        EXPECT_EQ(Format(c.value, u(c.pattern) + u("\"\"")), u(c.text)) << c.value << " " << c.pattern;
    }

    // Products of sums and factors, halves at the last place and values of
    // every size, against the general way.
    const char* const patterns[] = {"0", "0.0", "0.00", "000.000", "0."};
    // The fixed seed lets a failing value come back on the next run. The unsigned arithmetic wraps
    // by definition, and the shift by 11 leaves 53 bits, which a double holds exactly.
    quint64 x = 12345;
    auto next = [&x] {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return x >> 11;
    };
    QList<double> values;
    for (int i = 0; i < 4000; ++i) {
        // The remainder runs from 0 to 2000000, so unit lies between -10000 and 10000 in steps of
        // a hundredth.
        const double unit = double(next() % 2000001) / 100 - 10000;   // cents, signed
        // Adding or taking away 0.005 lands on a half at the second decimal, where the two ways
        // would most easily part. The ldexp values are 53-bit numbers scaled by 2^-150 to 2^49,
        // with the sign alternating by i.
        values << unit << unit + 0.005 << unit - 0.005 << unit * (double(next() % 1000) / 997)
               << std::ldexp(double(next()), int(next() % 200) - 150) * (i % 2 ? 1 : -1);
    }
    // ASSERT ends the test at the first mismatch, since one fault could otherwise print thousands
    // of lines.
    for (const double v : values)
        for (const char* pattern : patterns)
            ASSERT_EQ(Format(v, u(pattern)), Format(v, u(pattern) + u("\"\""))) << v << " " << pattern;
}

TEST_F(FormatTest, NamedFormatsAndAMissingPatternGiveTheOldTexts)
{
    EXPECT_EQ(Format(1234.5), u("1234,5"));
    EXPECT_EQ(Format(1234.5, u("General Number")), u("1234,5"));
    // Names of formats are matched without regard to case, so "Fixed" and "fixed" must give one
    // text.
    EXPECT_EQ(Format(1234.567, u("Fixed")), u("1234,57"));
    EXPECT_EQ(Format(1234.567, u("fixed")), u("1234,57"));
    EXPECT_EQ(Format(1234.567, u("Standard")), u("1 234,57"));
    EXPECT_EQ(Format(0.125, u("Percent")), u("12,50%"));
    EXPECT_EQ(Format(-1234.5, u("Currency")), u("-1 234,50 €"));
    EXPECT_EQ(Format(0, u("Yes/No")), u("No"));
    EXPECT_EQ(Format(Variant(true)), u("True"));
    // With no pattern, Null and an empty Variant both give an empty text; under a number pattern
    // they part, as the next test shows.
    EXPECT_EQ(Format(Variant::Null()), QString());
    EXPECT_EQ(Format(Variant()), QString());
}

TEST_F(FormatTest, NullEmptyTextAndBooleanValuesFollowTheirOwnRulesInANumberPattern)
{
    EXPECT_EQ(Format(Variant::Null(), u("0.00")), QString());
    // Null takes the fourth section of a pattern and gives an empty text when there is none.
    EXPECT_EQ(Format(Variant::Null(), u("0;-0;0;\"tyhjä\"")), u("tyhjä"));
    // An empty Variant counts as zero here, unlike Null.
    EXPECT_EQ(Format(Variant(), u("0.00")), u("0,00"));
    // Text that is not a number passes through unchanged, whereas "12,5" is read with the decimal
    // comma and then formatted.
    EXPECT_EQ(Format(Variant("abc"), u("0.00")), u("abc"));
    EXPECT_EQ(Format(Variant("12,5"), u("0.00")), u("12,50"));
    // True has the numeric value -1.
    EXPECT_EQ(Format(Variant(true), u("0")), u("-1"));
}

TEST_F(FormatTest, TextPatternsFillFromTheRight)
{
    const QString viite = u("&&&&& &&&&& &&&&& &&&&&");
    // The last five characters fill the last group and 123 the one before it. Unfilled & places
    // write nothing, but the two literal spaces further left remain.
    EXPECT_EQ(Format(Variant("12345678"), viite), u("  123 45678"));
    EXPECT_EQ(Trim(Format(Variant("12345678"), viite)), u("123 45678"));
    EXPECT_EQ(Format(Variant("12345678901234567890"), viite), u("12345 67890 12345 67890"));
    EXPECT_EQ(Format(Variant("1232"), viite), u("   1232"));
    // Unlike &, an unfilled @ writes a space.
    EXPECT_EQ(Format(Variant("ab"), u("@@@@")), u("  ab"));
    EXPECT_EQ(Format(Variant("abcdef"), u("@@@@")), u("abcdef"));
    // A leading ! fills from the left, so the padding moves to the end. Text longer than the
    // pattern is kept whole in either direction.
    EXPECT_EQ(Format(Variant("ab"), u("!@@@@")), u("ab  "));
    EXPECT_EQ(Format(Variant("abcdef"), u("!@@@@")), u("abcdef"));
    EXPECT_EQ(Format(Variant("ab"), u(">@@@")), u(" AB"));
    EXPECT_EQ(Format(Variant(123), u("@@@@@")), u("  123"));
    EXPECT_EQ(Format(Variant::Null(), u("@@@@")), QString());
}

TEST_F(FormatTest, DatePatternsAndNamedDateFormatsGiveFinnishTexts)
{
    // A date is a number of days with the time as a fraction of a day, so the two parts can simply
    // be added.
    const double d = DateSerial(2024, 3, 5) + TimeSerial(14, 7, 9);
    const struct {
        // After an hour, mm means minutes: "hh:mm" gives 14:07, not the month 03. Elsewhere it is
        // the month, and nn is minutes in any position.
        const char* pattern;
        // The month name is inflected in "Long Date" (maaliskuuta) but stays in its basic form for
        // mmmm (maaliskuu). Week 10 follows from 5 March being day 65 of a year that began on a
        // Monday: nine full weeks have passed.
        const char* text;
    } cases[] = {
        {"yymmdd", "240305"},
        {"yyyymmdd", "20240305"},
        {"yyyymmddhhnnss", "20240305140709"},
        {"d.m.yyyy", "5.3.2024"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"d.m.yyyy, hh:nn:ss", "5.3.2024, 14:07:09"},
        {"hh:nn", "14:07"},
        {"hh:mm", "14:07"},
        {"h:mm:ss", "14:07:09"},
        {"Short date", "5.3.2024"},
        {"Long Date", "5. maaliskuuta 2024"},
        {"Short Time", "14:07"},
        {"Long Time", "14:07:09"},
        {"General Date", "5.3.2024 14:07:09"},
        {"dddd d. mmmm", "tiistai 5. maaliskuu"},
        {"ddd mmm", "ti maalis"},
        {"d/m/yy", "5.3.24"},
        {"q", "1"},
        {"ww", "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(Variant::fromDate(d), u(c.pattern)), u(c.text)) << c.pattern;
    EXPECT_EQ(Format(Variant::fromDate(d)), u("5.3.2024 14:07:09"));
    // Text that reads as a date is converted first, and a plain number is taken as a day count.
    // Text that cannot be read as a date comes back as it was.
    EXPECT_EQ(Format(Variant("5.3.2024"), u("yyyymmdd")), u("20240305"));
    EXPECT_EQ(Format(Variant(DateSerial(2024, 3, 5)), u("d.m.yyyy")), u("5.3.2024"));
    EXPECT_EQ(Format(Variant("ei päivä"), u("d.m.yyyy")), u("ei päivä"));
    EXPECT_EQ(Format(Variant::fromDate(DateSerial(2024, 3, 5)), u("Short Date")), u("5.3.2024"));
}

TEST_F(FormatTest, FormatFollowsTheRegionalSettings)
{
    regional().decimalSeparator = QLatin1Char('.');
    regional().thousandsSeparator = QLatin1Char(',');
    regional().shortDate = u("dd/MM/yyyy");
    // The comma and point in a pattern are fixed symbols for grouping and decimals; only the
    // characters written follow the settings.
    EXPECT_EQ(Format(1234.5, u("#,##0.00")), u("1,234.50"));
    // The spaces are literals of the pattern, so the thousands separator does not replace them.
    EXPECT_EQ(Format(1234.5, u("### ### ##0.00")), u(" 1 234.50"));
    EXPECT_EQ(Format(Variant::fromDate(DateSerial(2024, 3, 5)), u("Short Date")), u("05/03/2024"));
}

TEST_F(FormatTest, APatternUsedAgainAfterAnotherIsReadAfresh)
{
    // A query formats row after row with one pattern; a second pattern in
    // between, or one differing only in case, must never reuse the first.
    struct Tapaus {
        const char* kaava;
        double arvo;
        const char* odotus;
    };
    const Tapaus tapaukset[] = {
        {"0.00", 1.005, "1,01"},   {"0.00", 2.5, "2,50"},       {"0.000", 2.5, "2,500"},
        {"0.00", 3.0, "3,00"},     {"#,##0", 1234.0, "1 234"},  {"0.00", -0.001, "0,00"},
        {"0%", 0.25, "25%"},       {"0.00", 0.125, "0,13"},     {"Fixed", 3.14159, "3,14"},
        {"fixed", 2.0, "2,00"},    {"0.00", 7.0, "7,00"},       {"00.0", 7.0, "07,0"},
        {"0.0%", 0.5, "50,0%"},    {"0.00", 7.0, "7,00"},
    };
    // In the second round each pattern returns after all the others have been used, so a stale
    // reading left from the first round would show.
    for (int kierros = 0; kierros < 2; ++kierros) {
        for (const Tapaus& t : tapaukset)
            EXPECT_EQ(Format(Variant(t.arvo), u(t.kaava)), u(t.odotus)) << t.kaava << " " << t.arvo;
    }
}

TEST_F(FormatTest, FixedDecimalsGiveWhatTheirPatternGives)
{
    const double arvot[] = {0,       -0.0,      0.004,    -0.004,  0.005,     -0.005, 1.005, 0.125,
                            124,     -124,      99.995,   -99.995, 0.1 + 0.2, 1e9,    -1e9 + 0.5,
                            123456789012.345,   1e15,     1e17,    1e-7,      -2.675, 5e-3, 999999999.999};
    for (const double v : arvot) {
        SCOPED_TRACE(v);
        // The extra # places write nothing, and they do not cap the size either: 1e15 has 16
        // digits against nine places.
        EXPECT_EQ(formatFixed(v, 2), formatNumber(v, u("########0.00")));
        EXPECT_EQ(formatFixed(v, 2), formatNumber(v, u("0.00")));
        EXPECT_EQ(formatFixed(v, 1), formatNumber(v, u("0.0")));
        EXPECT_EQ(formatFixed(v, 4), formatNumber(v, u("0.0000")));
    }
    regional().decimalSeparator = QLatin1Char('.');
    // The two must also agree on the separator after it has been changed.
    EXPECT_EQ(formatFixed(-12.345, 2), formatNumber(-12.345, u("########0.00")));
}

// The short way SQL takes for a number and a pattern of digit places must
// write byte for byte what Format writes, for every value and such pattern.
TEST_F(FormatTest, PlainNumberPatternsWriteWhatFormatWrites)
{
    const char* const patterns[] = {"0.00", "0",     "0.0",    "#0.00", "#",         "#.##",  "0.0#",
                                    "#0.0#", "0.",   "000.000", "#0",   "###0.00##", "0#.#0#", "0.000000000000000000"};
    QList<Variant> values;
    // The list covers negative zero, halves on both sides of zero, values around the 15-digit
    // limit, and the extremes down to 5e-324, the smallest positive double.
    const double fixed[] = {0,      -0.0,    1.125,   -1.125, 0.005,  -0.005, 0.004,   -0.004,  2.675,
                            -2.675, 1.005,   0.125,   0.5,    -0.5,   0.45,   99.995,  -99.995, 1e15,
                            -1e15,  1e16,    1e17,    1e20,   -1e20,  1e300,  -1e300,  1e-300,  5e-324,
                            123456789012.345, 999999999999999.9, 0.1 + 0.2, 9.995, -9.9949999, 1e-5};
    for (const double v : fixed)
        values << Variant(v);
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. The smallest
    // qint64 has no positive counterpart, so it cannot simply be negated to drop its sign.
    const qint64 ints[] = {0, 1, -1, 7, 2147483647, -2147483648LL, 2147483648LL, 9007199254740993LL,
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (const qint64 i : ints)
        values << Variant(i);
    quint64 x = 271828;
    auto next = [&x] {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return x >> 11;
    };
    for (int i = 0; i < 3000; ++i) {
        const double sign = i % 2 ? 1 : -1;
        const double cents = double(next() % 2000001) / 100 - 10000;
        // next() stays below 2^53, so the cast to qint64 cannot overflow and the sign can be
        // applied afterwards.
        values << Variant(std::ldexp(double(next()), int(next() % 240) - 170) * sign)
               << Variant(cents) << Variant(cents + 0.005) << Variant(cents * (double(next() % 1000) / 997))
               << Variant(double(next() % 100000) / 1000 * sign) << Variant(qint64(next()) * (i % 2 ? 1 : -1));
    }

    std::string out;
    for (const char sep : {',', '.'}) {
        regional().decimalSeparator = QLatin1Char(sep);
        for (const Variant& v : values) {
            for (const char* pattern : patterns) {
                // The same buffer serves every call, so it is emptied first and the comparison
                // sees only what this call wrote.
                out.clear();
                ASSERT_TRUE(formatPlainNumber(v.number(), pattern, out)) << pattern;
                ASSERT_EQ(QString::fromStdString(out), Format(v, u(pattern)))
                    << v.number() << " " << pattern << " " << sep;
            }
        }
    }

    // Anything else is left to Format, with nothing written.
    const char* const others[] = {".00", "", "0.0.0", "#,##0.00", "0%", "0.00E+00", "0;(0)", "0\"\"",
                                  "0\\ ", " 0", "0,", "Fixed", "d.m.yyyy", "@"};
    for (const char* pattern : others) {
        // The "x" shows that a refusal leaves the caller's buffer untouched, so the caller can
        // still turn to Format.
        out = "x";
        EXPECT_FALSE(formatPlainNumber(1.5, pattern, out)) << pattern;
        EXPECT_EQ(out, "x");
    }
    // Infinities and NaN have no digits to place, so they are refused even with an accepted
    // pattern.
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(formatPlainNumber(v, "0.00", out));
    // U+066B, the Arabic decimal separator, lies outside ASCII and takes two bytes in UTF-8; with
    // it the short way must decline a pattern it otherwise accepts.
    regional().decimalSeparator = QChar(0x066B);
    EXPECT_FALSE(formatPlainNumber(1.5, "0.00", out));
}
