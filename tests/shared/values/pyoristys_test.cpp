/*
 * Checks rounding to cents, tenths, four decimals and five cents on pairs of input and expected
 * value. The comparisons are exact, so a result must be the very double that the expected decimal
 * literal gives.
 */
#include "shared/values/pyoristys.h"

#include "platform/runtime/regional.h"
#include "arvotesti.h"

#include <cmath>

using namespace kolvek;

namespace {

struct Pyoristettava {
    double luku;
    double odotettu;
};

class Pyoristys : public testtuki::ArvoTesti {};

} // namespace

TEST_F(Pyoristys, CentsLookAtTheFifteenDigitFormAndRoundHalvesAwayFromZero)
{
    // 0.285, 1.115 and 2.675 lie just below the half as doubles.
    const Pyoristettava tapaukset[] = {
        {0.285, 0.29}, {1.115, 1.12}, {2.675, 2.68}, {-2.675, -2.68}, {1.005, 1.01}, {0.125, 0.13},
        {12.344, 12.34}, {0, 0}, {-0.004, 0}, {1234567.895, 1234567.9}, {0.1 + 0.2, 0.3},
    };
    // The expected 0 for -0.004 also accepts a negative zero, since the two compare equal.
    for (const auto& t : tapaukset) {
        EXPECT_EQ(KaksDes(t.luku), t.odotettu) << t.luku;
        EXPECT_EQ(fe_KaksDes(t.luku), t.odotettu) << t.luku;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Pyoristys, CentsAreSymmetricAndKeepWholeCents)
{
    for (int i = 0; i <= 100000; ++i) {
        // Whole cents from 0 to 1000.00 must come back bit for bit.
        const double senteissa = i / 100.0;
        ASSERT_EQ(KaksDes(senteissa), senteissa) << senteissa;
        // Midway between two thousandths, from 0.0005 to 100.0005; only the symmetry of the signs
        // is checked here, not the rounded value.
        const double x = i / 1000.0 + 0.0005;
        ASSERT_EQ(KaksDes(-x), -KaksDes(x)) << x;
    }
}

TEST_F(Pyoristys, TenthsAndFourDecimalsRoundHalvesAwayFromZero)
{
    const Pyoristettava yksi[] = {{0.25, 0.3}, {-0.25, -0.3}, {1.04, 1.0}, {123.4749, 123.5}, {0.05, 0.1}};
    for (const auto& t : yksi)
        EXPECT_EQ(YksDes(t.luku), t.odotettu) << t.luku;
    const Pyoristettava nelja[] = {{1.23455, 1.2346}, {0.00004, 0}, {0.00005, 0.0001}, {-1.23455, -1.2346}};
    for (const auto& t : nelja)
        EXPECT_EQ(NeljaDes(t.luku), t.odotettu) << t.luku;
}

TEST_F(Pyoristys, FiveCentRoundingGoesToTheNearestFiveCents)
{
    // The limit lies halfway between multiples: 1.074 is below 1.075 and goes to 1.05, 1.076 goes
    // to 1.10. A value on the limit, such as 0.025, moves away from zero.
    const Pyoristettava tapaukset[] = {
        {1.02, 1.00}, {1.03, 1.05},   {1.074, 1.05},  {1.076, 1.10}, {0.025, 0.05},
        {2.475, 2.50}, {-2.475, -2.50}, {-1.08, -1.10}, {12.36, 12.35}, {0.024999, 0},
        {0.075, 0.1},  {0, 0},          {-0.01, 0},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(ViisiSenttia(t.luku), t.odotettu) << t.luku;
}

TEST_F(Pyoristys, ResultDoesNotDependOnTheRegionalSeparator)
{
    for (QChar erotin : {QLatin1Char(','), QLatin1Char('.')}) {
        // Set before the calls, so that any step passing through number text would meet both the
        // comma and the point.
        vb::regional().decimalSeparator = erotin;
        EXPECT_EQ(KaksDes(2.675), 2.68);
        EXPECT_EQ(fe_KaksDes(-1234.565), -1234.57);
        EXPECT_EQ(YksDes(0.25), 0.3);
        EXPECT_EQ(NeljaDes(1.23455), 1.2346);
    }
}
