/*
 * Checks how text becomes numbers, how numbers become text and how fractions are rounded, by
 * running tables of cases through the vb functions and comparing exact values. Failures are
 * expected as VB error numbers through EXPECT_VB_ERROR. Two ways of reading are kept apart: Val
 * takes a point as its decimal mark, while CDbl, CStr and the plain parser follow the separator
 * held in regional(). That setting is shared between calls, so a test that changes it must call
 * resetRegional before other code relies on the comma.
 */
#include "platform/runtime/numbers.h"
#include "platform/runtime/format.h"
#include "platform/runtime/regional.h"
#include "virheodotus.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace vb;

// Blanks, tabs and line feeds are skipped even between digits, and reading stops at the first
// character that cannot continue the number, so "1,5" gives 1. An exponent without digits is
// dropped, and D works as E: "2D-1" is 0.2. Four hex digits are taken as a signed 16-bit value, so
// &HFFFF is -1, while the five digits of &hffff0 give 1048560.
TEST(Luvut, ValReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},     {"  1 2 3", 123},   {"\t-\t4", -4},   {"-1.5e3", -1500},
        {"1,5", 1},        {".5", 0.5},        {"1.2.3", 1.2},   {"1e", 1},
        {"1e+", 1},        {"1E x", 1},        {"1d2", 100},     {"2D-1", 0.2},
        {"&HFF", 255},     {"&HFFFF", -1},     {"&hffff0", 1048560}, {"&O17", 15},
        {"", 0},           {"abc", 0},         {"-", 0},         {"+7", 7},
        {"1\n2", 12},      {"12,5 %", 12},     {"1e-400", 0},    {"0.1", 0.1},
        {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // Too large a value raises 6, whereas one too small for a double, 1e-400 in the table, quietly
    // becomes 0.
    EXPECT_VB_ERROR(Val(QStringLiteral("1e400")), 6);
    EXPECT_VB_ERROR(Val(QStringLiteral("1") + QString(400, u'0')), 6);
    // Length alone is no overflow: 400 leading zeros add nothing to 1.5, and ten zeros before the
    // exponent's 5 still make it 1e5.
    EXPECT_EQ(Val(QString(400, u'0') + QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(Val(QStringLiteral("1e") + QString(10, u'0') + QStringLiteral("5")), 100000);
    EXPECT_EQ(Val(Variant(1.5)), 1.5);
    EXPECT_EQ(Val(Variant("3 kpl")), 3);
    EXPECT_VB_ERROR(Val(Variant::Null()), 94);
}

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the same holds below
// zero.
TEST(Luvut, RoundingToIntegersIsBankers)
{
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},       {3.5, 4},          {-0.5, 0},
                 {-1.5, -2}, {-2.5, -2}, {2.4999, 2},   {32767.4, 32767},  {-32768.5, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    // The range is judged after rounding: 32767.5 rounds to 32768 and overflows, while 32767.4 and
    // -32768.5 in the table round to values that still fit.
    EXPECT_VB_ERROR(CInt(32767.5), 6);
    EXPECT_VB_ERROR(CInt(-32769.0), 6);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_VB_ERROR(CLng(2147483647.5), 6);
    EXPECT_VB_ERROR(CInt(QStringLiteral("abc")), 13);
    // The text is read with the regional comma first and rounded afterwards, so it ends at 2 as
    // the number 2.5 does.
    EXPECT_EQ(CInt(QStringLiteral("2,5")), 2);
    // Int goes down to the next whole number and Fix cuts the fraction off, which differs only
    // below zero.
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Fix(-1.5), -1);
    EXPECT_EQ(Int(1.5), 1);
    EXPECT_TRUE(Int(Variant::Null()).isNull());
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(1.2345, 2), 1.23);
    EXPECT_EQ(CCur(1.23456), 1.2346);
}

TEST(Luvut, CDblAndIsNumericReadRegionalNumberText)
{
    const struct {
        const char* text;
        double value;
    } good[] = {{"1,5", 1.5},    {"1 234,5", 1234.5}, {"-3", -3},       {"1,5E+3", 1500},
                {" 7 ", 7},      {"1.5", 1.5},        {"+0,25", 0.25},  {"1\u00a0000", 1000},
                {"&H10", 16},    {",5", 0.5}};
    for (const auto& c : good) {
        EXPECT_EQ(CDbl(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(c.text))) << c.text;
    }
    // One space may group digits, but two in a row, a unit after the number or a second separator
    // make the text no number.
    const char* bad[] = {"", " ", "abc", "1,5x", "1,5,5", "1.2.3", "- ", "1e", "1 234,5 mk",
                         "5.3.2024", "1  2"};
    for (const char* b : bad)
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(b))) << b;
    EXPECT_VB_ERROR(CDbl(QStringLiteral("abc")), 13);
    EXPECT_TRUE(IsNumeric(Variant(5)));
    // A Variant without a value counts as numeric, but Null and a date do not, although a date is
    // made from a number here.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant::Null()));
    EXPECT_FALSE(IsNumeric(Variant::fromDate(45000)));
}

// The short way for the plain texts Format writes reads what CDbl reads,
// to the last bit, and leaves every other text to CDbl.
TEST(Luvut, PlainNumberTextReadsAsCDblReadsIt)
{
    const struct {
        const char* text;
        bool plain;
    } cases[] = {{"0", true},        {"-0,00", true},   {"123,45", true},   {"-65,33", true},
                 {"0,1", true},      {"007", true},     {"1234567890123456789,5", true},
                 {"-", false},       {"", false},       {",5", false},      {"5,", false},
                 {"1,2,3", false},   {"+1", false},     {" 1", false},      {"1 234", false},
                 {"1.5", false},     {"1e5", false},    {"--1", false},     {"1-", false},
                 {"1,5E+3", false},  {"&H10", false},   {"abc", false}};
    for (const auto& c : cases) {
        const QByteArray b(c.text);
        double lyhyt = 0;
        EXPECT_EQ(parsePlainNumber(b.constData(), b.size(), lyhyt), c.plain) << c.text;
        double pitka = 0;
        // The bits are compared because == would accept 0.0 for the -0.0 that "-0,00" must give.
        // For a text that is not plain only the refusal is checked, not the output value.
        if (c.plain) {
            ASSERT_TRUE(parseRegionalNumber(QString::fromUtf8(b), pitka)) << c.text;
            EXPECT_EQ(std::memcmp(&lyhyt, &pitka, sizeof lyhyt), 0) << c.text;
        }
    }
    // Beyond a double it is left to CDbl, which raises 6.
    const QByteArray suuri = QByteArray(400, '9').left(390);
    double d = 0;
    EXPECT_FALSE(parsePlainNumber(suuri.constData(), suuri.size(), d));
    // With a point as the decimal separator the point is the plain one.
    regional().decimalSeparator = QLatin1Char('.');
    EXPECT_TRUE(parsePlainNumber("1.5", 3, d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(parsePlainNumber("1,5", 3, d));
    // The Format loop below needs the comma back, since the parser refuses a point under the comma
    // setting.
    resetRegional();

    // Every text Format "0.00" writes of cents and their products.
    quint64 x = 777;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 24 bits give cents from -83886.08 to 83886.07, and the low byte scales them by
        // 0 to about 2.63, so Format gets values with more than two decimals to round. The fixed
        // seed repeats the same values on each run.
        const double v = (double(x >> 40) - double(1 << 23)) / 100 * ((x & 0xff) / 97.0);
        const QByteArray t = Format(v, QStringLiteral("0.00")).toUtf8();
        double a = 0, b = 0;
        ASSERT_TRUE(parsePlainNumber(t.constData(), t.size(), a)) << t.constData();
        ASSERT_TRUE(parseRegionalNumber(QString::fromUtf8(t), b)) << t.constData();
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t.constData();
    }
}

TEST(Luvut, NumbersTurnToTextRegionallyAndToSqlWithAPoint)
{
    EXPECT_EQ(CStr(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(CStr(-0.0), QStringLiteral("0"));
    // CStr keeps 15 significant digits, so 9.999999999999998, which has 16, carries over to 10 in
    // the next check.
    EXPECT_EQ(CStr(1.0 / 3), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(CStr(9.999999999999998), QStringLiteral("10"));
    // Str keeps a leading place for the sign, a space when the number is not negative, and writes
    // a point even while CStr writes a comma.
    EXPECT_EQ(Str(5), QStringLiteral(" 5"));
    EXPECT_EQ(Str(-5), QStringLiteral("-5"));
    EXPECT_EQ(Str(1.5), QStringLiteral(" 1.5"));
    EXPECT_EQ(Str(0), QStringLiteral(" 0"));
    EXPECT_TRUE(Str(Variant::Null()).isNull());
    // A Single has seven significant digits in Str as in CStr.
    EXPECT_EQ(Str(Variant::fromSingle(0.3f)).text(), QStringLiteral(" 0.3"));
    EXPECT_EQ(Str(Variant::fromSingle(-1.0f / 3)).text(), QStringLiteral("-0.3333333"));
    EXPECT_EQ(Hex(255), QStringLiteral("FF"));
    EXPECT_EQ(Hex(-1), QStringLiteral("FFFF"));
    EXPECT_EQ(Oct(8), QStringLiteral("10"));

    const struct {
        double value;
        const char* sql;
    } sql[] = {{1.5, "1.5"},           {0.1, "0.1"},         {-2, "-2"},   {0, "0"},
               {100000, "100000"},    {1e20, "100000000000000000000"}, {1e-10, "1e-10"},
               {1.0 / 3, "0.3333333333333333"}, {1234.56, "1234.56"}};
    for (const auto& c : sql) {
        EXPECT_EQ(numberForSql(c.value), QString::fromLatin1(c.sql)) << c.sql;
        // Exact equality after the round trip shows that the SQL text loses no bits, as with the
        // 16 digits of 1/3.
        EXPECT_EQ(Val(numberForSql(c.value)), c.value) << c.sql;
    }
    regional().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(numberForSql(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(CStr(1.5), QStringLiteral("1.5"));
    resetRegional();
}
