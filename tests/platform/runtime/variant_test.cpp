/*
 * Pins down how vb::Variant converts, adds, joins and compares values by Visual Basic's rules. The
 * tests build their values on the spot and read them back as text, number, type or error number.
 * Text and number conversions follow the regional settings, which the expectations take to be a
 * decimal comma and day.month.year. Those settings are shared state, so the fixture puts them back
 * after each test.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/regional.h"
#include "platform/runtime/variant.h"
#include "virheodotus.h"

#include <gtest/gtest.h>

using vb::Variant;

namespace {

class VariantTest : public ::testing::Test {
protected:
    // One test changes the decimal separator to a dot; left so, later expectations such as "1,5"
    // would fail.
    void TearDown() override { vb::resetRegional(); }
};

} // namespace

TEST_F(VariantTest, NullPropagatesThroughArithmeticAndVanishesInConcatenation)
{
    const Variant n = Variant::Null();
    EXPECT_TRUE((n + Variant(1)).isNull());
    EXPECT_TRUE((Variant(1) + n).isNull());
    EXPECT_TRUE((n - Variant(1.5)).isNull());
    // Null wins before the text is looked at: "x" in arithmetic with a number would raise 13.
    EXPECT_TRUE((Variant("x") * n).isNull());
    EXPECT_TRUE((n / Variant(2)).isNull());
    EXPECT_TRUE((-n).isNull());

    // Joining treats Null as empty text as long as the other side is a value; only Null with Null
    // stays Null.
    EXPECT_EQ(vb::concat(Variant(""), n).type(), Variant::vbString);
    EXPECT_EQ(vb::concat(Variant(""), n).toString(), QString());
    EXPECT_EQ((n & Variant("a")).toString(), QStringLiteral("a"));
    EXPECT_EQ((Variant(1.5) & Variant("mk")).toString(), QStringLiteral("1,5mk"));
    EXPECT_TRUE((n & n).isNull());

    // In an If, a comparison with Null is never true, not even "<>".
    EXPECT_FALSE(n == n);
    EXPECT_FALSE(n != Variant(1));
    EXPECT_FALSE(n < Variant(1));
    // compare returns an optional, and no value means the order is unknown; that is a third
    // outcome beside less, equal and greater.
    EXPECT_FALSE(Variant::compare(n, Variant(1)).has_value());
}

TEST_F(VariantTest, NullRaises94WhereAValueIsNeeded)
{
    const Variant n = Variant::Null();
    EXPECT_VB_ERROR(n.toString(), 94);
    EXPECT_VB_ERROR(n.toDouble(), 94);
    EXPECT_VB_ERROR(n.toInt(), 94);
    EXPECT_VB_ERROR(n.toBool(), 94);
    // The ways round error 94: a replacement given by the caller, or Empty when Nz gets none.
    EXPECT_EQ(n.toStringOr(QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(vb::Nz(n, Variant(0)).toDouble(), 0);
    EXPECT_TRUE(vb::Nz(n).isEmpty());
}

TEST_F(VariantTest, TextOfEachTypeFollowsTheRegionalSettings)
{
    // A date is a double, whole days plus the time as a fraction of a day, so day + time is one
    // moment. A zero day part prints the time alone, a zero fraction the date alone.
    const double day = vb::DateSerial(2024, 3, 5);
    const double time = vb::TimeSerial(14, 7, 9);
    // Doubles show at most 15 significant digits, so 0.1 + 0.2 gives 0,3, and singles seven, so
    // 12345678 becomes 1,234568E+07.
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(42), "42"},
        {Variant(-7), "-7"},
        {Variant(1234.5), "1234,5"},
        {Variant(0.1 + 0.2), "0,3"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1e15), "1E+15"},
        {Variant(0.0001), "0,0001"},
        {Variant(0.00001), "1E-05"},
        {Variant(-1.5e-7), "-1,5E-07"},
        {Variant::fromSingle(1.1f), "1,1"},
        {Variant::fromSingle(12345678.0f), "1,234568E+07"},
        {Variant::fromCurrency(1.5), "1,5"},
        {Variant::fromCurrency(123456789.1234), "123456789,1234"},
        {Variant::fromDate(day), "5.3.2024"},
        {Variant::fromDate(day + time), "5.3.2024 14:07:09"},
        {Variant::fromDate(time), "14:07:09"},
        {Variant::fromDate(0), "0:00:00"},
        {Variant("teksti"), "teksti"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.text)) << vb::TypeName(c.value).toStdString();

    vb::regional().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(Variant(1234.5).toString(), QStringLiteral("1234.5"));
}

TEST_F(VariantTest, ConversionsRoundAsTheOldRuntime)
{
    // True is -1. Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4, also when they come
    // from text.
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant(2.5).toInt(), 2);
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant("2,5").toInt(), 2);
    EXPECT_EQ(Variant(" 1 234,5 ").toDouble(), 1234.5);
    EXPECT_EQ(Variant().toDouble(), 0);
    // toInt keeps the 16-bit range, which ends at 32767, and toLong the 32-bit one; past them
    // comes overflow, error 6.
    EXPECT_VB_ERROR(Variant(40000).toInt(), 6);
    EXPECT_VB_ERROR(Variant(3e9).toLong(), 6);
    EXPECT_VB_ERROR(Variant("abc").toDouble(), 13);
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_VB_ERROR(Variant("kyllä").toBool(), 13);
    EXPECT_EQ(Variant(qint64(5000000000)).type(), Variant::vbDouble);
    EXPECT_EQ(Variant(7).type(), Variant::vbLong);
    EXPECT_VB_ERROR(Variant::fromInteger(40000), 6);
}

TEST_F(VariantTest, ArithmeticPicksTheResultTypeAndRaisesOnBadOperands)
{
    EXPECT_EQ((Variant("1") + Variant("2")).toString(), QStringLiteral("12"));
    const Variant mixed = Variant("1,5") + Variant(2);
    EXPECT_EQ(mixed.type(), Variant::vbDouble);
    EXPECT_EQ(mixed.toDouble(), 3.5);
    EXPECT_EQ((Variant(1) + Variant(2)).type(), Variant::vbLong);
    // 30000 + 30000 passes 32767, so the sum widens to Long instead of raising overflow.
    const Variant grown = Variant::fromInteger(30000) + Variant::fromInteger(30000);
    EXPECT_EQ(grown.type(), Variant::vbLong);
    EXPECT_EQ(grown.toDouble(), 60000);
    // Empty takes its part from the other side: 0 beside a number, "" beside text.
    EXPECT_EQ((Variant() + Variant(1)).toDouble(), 1);
    EXPECT_EQ((Variant() + Variant("a")).toString(), QStringLiteral("a"));

    const Variant d = Variant::fromDate(vb::DateSerial(2024, 2, 28));
    const Variant next = d + Variant(1);
    EXPECT_EQ(next.type(), Variant::vbDate);
    EXPECT_EQ(next.toString(), QStringLiteral("29.2.2024"));
    // Date minus date is a plain count of days: 28.2. to 1.3.2024 is 2, because 2024 has a 29.2.
    const Variant days = Variant::fromDate(vb::DateSerial(2024, 3, 1)) - d;
    EXPECT_EQ(days.type(), Variant::vbDouble);
    EXPECT_EQ(days.toDouble(), 2);

    EXPECT_EQ((Variant(7) / Variant(2)).toDouble(), 3.5);
    // Zero divided by zero is overflow, 6, and not division by zero, 11.
    EXPECT_VB_ERROR(Variant(1) / Variant(0), 11);
    EXPECT_VB_ERROR(Variant(0) / Variant(0), 6);
    EXPECT_VB_ERROR(Variant("x") + Variant(1), 13);
}

TEST_F(VariantTest, NumbersTextEmptyAndDatesCompareByTheOldMixedTypeRules)
{
    EXPECT_TRUE(Variant(2) < Variant(10));
    EXPECT_TRUE(Variant("10") < Variant("2")); // text against text is text order
    EXPECT_TRUE(Variant(5) == Variant("5"));   // a number against numeric text
    EXPECT_TRUE(Variant(5) == Variant("5,0"));
    EXPECT_TRUE(Variant(5) < Variant("abc"));   // a number before other text
    EXPECT_TRUE(Variant("abc") > Variant(5));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant(true) == Variant(-1));
    EXPECT_FALSE(Variant("abc") == Variant("ABC"));
    EXPECT_EQ(Variant::compare(Variant("abc"), Variant("ABC"), vb::vbTextCompare), 0);
    // Ö sorts as a letter of its own after z, not as a kind of o.
    EXPECT_EQ(Variant::compare(Variant("Ö"), Variant("z"), vb::vbTextCompare), 1);
    const Variant d = Variant::fromDate(vb::DateSerial(2024, 3, 5));
    EXPECT_TRUE(d == Variant("5.3.2024"));
    EXPECT_TRUE(d < Variant("6.3.2024"));
}
