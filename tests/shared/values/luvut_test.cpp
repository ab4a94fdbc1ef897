/*
 * Pins down how typed text becomes a number, how numbers are checked, counted and summed, and how
 * they become money text again. The readers that convert currency depend on the global
 * YrityksenRahayksikko: the fixture sets it to EURO before each test, and a test for another unit
 * overwrites it before its first call. The money texts also follow the regional decimal separator.
 * Doubles are compared exactly, without a tolerance, because the routines are expected to give the
 * double nearest to the decimal result.
 */
#include "shared/values/luvut.h"

#include "arvotesti.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "shared/state/ohjelmatila.h"

#include <bit>
#include <iomanip>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace kolvek;

namespace {

struct Luettava {
    const char* teksti;
    double odotettu;
};

class Luvut : public testtuki::ArvoTesti {};

// Reads each text under whatever company unit is set at that moment, so a caller must set
// YrityksenRahayksikko first. The trace puts the text into the failure message, since all cases
// fail on the same line.
void tarkistaYleisval(std::initializer_list<Luettava> tapaukset)
{
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        // Exactly the double nearest to the decimal result, not merely close.
        EXPECT_EQ(fe_yleisval(QString::fromUtf8(t.teksti)), t.odotettu);
    }
}

} // namespace

TEST_F(Luvut, YleisvalKeepsOnlyTheLastSeparatorAsTheDecimalPoint)
{
    // A lone separator is a decimal point whichever sign it is, so 1.234 stays 1.234. With
    // several, the earlier ones are dropped even when they are the same sign: 1,234,567 becomes
    // 1234.567.
    tarkistaYleisval({
        {"1 234,50", 1234.5}, {"1.234,50", 1234.5}, {"1,234.50", 1234.5}, {"1.234", 1.234},
        {"1.234,5", 1234.5}, {"1,234,567", 1234.567}, {",", 0}, {"1,5", 1.5}, {"12,5 %", 12.5},
        {"-7,25", -7.25}, {"", 0}, {"abc", 0}, {"  42  ", 42}, {"1 000 000", 1000000},
    });
}

TEST_F(Luvut, YleisvalConvertsMarkkaTypedInAEuroCompany)
{
    // The expected values are the quotient by 5.94573 held to 15 digits: 100 / 5.94573 gives
    // 16.8187926461511. The ending alone decides, so 100 km converts as well, while an e or euro
    // ending changes nothing in a EURO company.
    tarkistaYleisval({
        {"100 mk", 16.8187926461511}, {"100MK", 16.8187926461511}, {"100m", 16.8187926461511},
        {"100+", 16.8187926461511},   {"100 km", 16.8187926461511}, {"10+", 1.68187926461511},
        // 9.999999999999998 becomes 10 through the 15-digit form.
        {"59,4573m", 10},
        // Only the trailing characters decide.
        {"100 mk 5", 100}, {"M100", 0}, {"5 euro", 5}, {"10 e", 10},
    });
}

TEST_F(Luvut, YleisvalConvertsEurosTypedInAMarkkaCompany)
{
    // The plus sign means the other currency, so its direction turns with the unit: 10+ is 10 *
    // 5.94573 = 59.4573 here, but 1.68187926461511 in a EURO company.
    YrityksenRahayksikko = QStringLiteral("mk");
    tarkistaYleisval({
        {"10 e", 59.4573}, {"10eur", 59.4573}, {"10+", 59.4573}, {"1,5EURO", 8.918595},
        {"5 euro", 29.72865}, {"5 eur", 29.72865}, {"100 mk", 100}, {"100m", 100},
    });
}

TEST_F(Luvut, YleisvalConvertsNothingWithoutAKnownCompanyUnit)
{
    // The unit is matched with its exact letter case: EURO and mk are known, while euro and MK
    // count as unknown and leave every amount as typed.
    for (const char* yksikko : {"", "euro", "MK"}) {
        SCOPED_TRACE(yksikko);
        YrityksenRahayksikko = QString::fromUtf8(yksikko);
        tarkistaYleisval({{"100 mk", 100}, {"5 euro", 5}, {"10+", 10}});
    }
}

TEST_F(Luvut, YleisvalVariantReadsNullAsZeroAndNumbersThroughTheirText)
{
    EXPECT_EQ(fe_yleisvalVariant(vb::Variant::Null()), 0);
    EXPECT_EQ(fe_yleisvalVariant(vb::Variant(2.5)), 2.5);
    EXPECT_EQ(fe_yleisvalVariant(vb::Variant(QStringLiteral("1.234,5"))), 1234.5);
}

TEST_F(Luvut, SimpleReadersTurnEveryCommaIntoAPoint)
{
    // No thousand separators here: the number ends at the second point.
    for (auto lue : {&fe_yleisvalEiRaha, &yleisVal}) {
        EXPECT_EQ(lue(QStringLiteral("1.234,50")), 1.234);
        EXPECT_EQ(lue(QStringLiteral(" 1 234,5 ")), 1234.5);
        // The ending is ignored, so 100 mk stays 100 although the company is EURO; fe_yleisval
        // gives 16.8187926461511 for the same text.
        EXPECT_EQ(lue(QStringLiteral("100 mk")), 100);
        EXPECT_EQ(lue(QString()), 0);
    }
    // The two text forms part ways on empty input: this one gives 0, yleisValString an empty text.
    // Neither result has been cut at a second point yet, as 1.2.3 below shows.
    EXPECT_EQ(fe_yleisValString(QString()), QStringLiteral("0"));
    EXPECT_EQ(fe_yleisValString(QStringLiteral("   ")), QStringLiteral("0"));
    EXPECT_EQ(fe_yleisValString(QStringLiteral("1 234,5")), QStringLiteral("1234.5"));
    EXPECT_EQ(yleisValString(QString()), QString());
    EXPECT_EQ(yleisValString(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luvut, TheRangeReadersGiveNothingPastWhatTheProgramHoldsAsMoneyAndReportNothing)
{
    // An empty optional marks a value past the money limit, which lies between
    // 922337203685477.5807 and 922337203685478. The two columns can differ for one text: in
    // 1.000.000.000.000.000 the first reader keeps only the last point and gets 1e12, while the
    // simple one stops at the second point and gets 1.
    const struct {
        const char* teksti;
        std::optional<double> yleisval; // fe_yleisvalRajoissa
        std::optional<double> simple;   // yleisValRajoissa
    } tapaukset[] = {
        {"922 337 203 685 477", 922337203685477, 922337203685477},
        {"-922337203685477,5807", -922337203685477.5807, -922337203685477.5807},
        {"922337203685478", std::nullopt, std::nullopt},
        {"1.000.000.000.000.000", 1e12, 1},
        {"1e15", std::nullopt, std::nullopt},
        {"-1E308", std::nullopt, std::nullopt},
        // Past any double: the readers' overflow, not a report.
        {"1e400", std::nullopt, std::nullopt},
        {"100 mk", 16.8187926461511, 100},
        {"", 0, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(fe_yleisvalRajoissa(QString::fromUtf8(t.teksti)), t.yleisval);
        EXPECT_EQ(yleisValRajoissa(QString::fromUtf8(t.teksti)), t.simple);
    }
    // 310 nines are about 1e310, beyond the largest double of about 1.8e308, so overflow is also
    // met without an exponent in the text.
    EXPECT_EQ(fe_yleisvalRajoissa(QString(310, u'9')), std::nullopt);
    EXPECT_EQ(yleisValRajoissa(QString(310, u'9')), std::nullopt);
    // NaN compares false with every bound, so a check that only rejects values above or below the
    // limits would let it through.
    for (const double luku : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(fe_RahamaaranRajoissa(luku)) << luku;
    // The limit itself is still in range, here on the negative side.
    EXPECT_TRUE(fe_RahamaaranRajoissa(-SuurinRahamaara));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luvut, TheIntegerReaderFloorsAndTheSmallChecksRecogniseNumbersAndZeros)
{
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("12.7")), 12);
    // Rounding goes down, not toward zero, so -1.5 becomes -2.
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("-1.5")), -2);
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("12,7")), 12);
    EXPECT_EQ(fe_KokonaislukuTekstista(vb::Variant::Null()), 0);

    for (const char* kylla : {"5", "0", "0.5 kpl", "1e3"})
        EXPECT_TRUE(fe_OnkoNumero(QString::fromUtf8(kylla))) << kylla;
    // Stricter than a numeric reading: a minus sign, a leading space or 0.0 is refused, while text
    // after the number, as in 0.5 kpl, is accepted above.
    for (const char* ei : {"-5", "0.0", "", "abc", " 0"})
        EXPECT_FALSE(fe_OnkoNumero(QString::fromUtf8(ei))) << ei;

    for (const char* kylla : {"0,00", " 0 ", "", ",", "000"})
        EXPECT_TRUE(fe_TyhjaTaiNolla(QString::fromUtf8(kylla))) << kylla;
    // Only the comma form counts as zero: 0.00 with a point is refused, though 0,00, an empty text
    // and a lone comma pass.
    for (const char* ei : {"0.00", "0,01", "a"})
        EXPECT_FALSE(fe_TyhjaTaiNolla(QString::fromUtf8(ei))) << ei;
    EXPECT_TRUE(fe_TyhjaTaiNolla(vb::Variant::Null()));

    EXPECT_EQ(fe_ilmanMatemaattisiaOperaattoreita(QStringLiteral("1+2-3*4/5")), QStringLiteral("12345"));
    EXPECT_EQ(fe_ilmanMatemaattisiaOperaattoreita(vb::Variant::Null()), QString());
}

TEST_F(Luvut, DecimalsAreCountedOnTheFifteenDigitForm)
{
    EXPECT_EQ(fe_DesimaalienMaara(12.5), 1);
    EXPECT_EQ(fe_DesimaalienMaara(3), 0);
    EXPECT_EQ(fe_DesimaalienMaara(0.125), 3);
    EXPECT_EQ(fe_DesimaalienMaara(1.0 / 3), 15);
    // The raw sum is 0.30000000000000004; at 15 digits it is 0.3, hence one decimal and not
    // seventeen.
    EXPECT_EQ(fe_DesimaalienMaara(0.1 + 0.2), 1);
    EXPECT_EQ(fe_DesimaalienMaara(-2.75), 2);
    // Exponent forms count the decimals the value has when written out.
    EXPECT_EQ(fe_DesimaalienMaara(1.5e-5), 6);
    EXPECT_EQ(fe_DesimaalienMaara(1e20), 0);
}

TEST_F(Luvut, ASumHasNoFloatingPointNoise)
{
    EXPECT_EQ(fe_LiukulukuYhteenlasku(0.1, 0.2), 0.3);
    EXPECT_EQ(fe_LiukulukuYhteenlasku(1.25, 2), 3.25);
    EXPECT_EQ(fe_LiukulukuYhteenlasku(5, -7), -2);
    EXPECT_EQ(fe_LiukulukuYhteenlasku(10.3, -0.1), 10.2);
    // Small stock quantities must not be rounded away.
    EXPECT_EQ(fe_LiukulukuYhteenlasku(0.00001, 0), 0.00001);
    // The counters keep adding through it: no drift over many steps.
    double summa = 0;
    // Plain addition of 0.1 a thousand times ends slightly below 100, so the exact comparison
    // after the loop would fail.
    for (int i = 0; i < 1000; ++i)
        summa = fe_LiukulukuYhteenlasku(summa, 0.1);
    EXPECT_EQ(summa, 100);
}

// The quick sum must give bit for bit what the text route gives.
TEST_F(Luvut, QuickSumAgreesBitForBitWithTheTextRoute)
{
    std::vector<double> luvut = {
        0, -0.0, 0.1, 0.2, 0.3, 0.1 + 0.2, 0.7, 1.005, 2.675, 1.015, 0.125, 0.375, -0.125,
        1.115, 8.345, -8.345, 0.045, 0.005, -0.005, 0.0049999999999999, 0.5, -0.5, 1.5,
        2.5, 99.995, -99.995, 0.995, 9.995, 999999.995, 1e-5, -1e-5, 1.5e-5, 1e-4, 5e-5,
        1e-20, 1e-30, 3e-40, 1e14, 1e15, -1e15, 999999999999999.0, 99999999999999.9,
        123456789.123, -123456789.123, 123456789012.345, 1234567890123.45,
        0.123456789012345, 1.23456789012345, 1.0 / 3, 2.0 / 3, -2.0 / 3, 1e20, 1e300,
        -1e300, 4.35, 4.345, 0.285, 1.255, 10.3, -0.1, 19.99, 0.01, -0.01, 0.015,
        12345.675, 0.6666666666666666, 5e-324, 1e307, 9.9999999999999,
        0.9999999999999999, 99.99999999999999, 0.29999999999999998, 1234.5678, 3.14159265358979,
    };
    // Taken before the random values are appended to the same vector: it marks where the fixed
    // table ends, and the loops below treat the two parts differently.
    const std::size_t taulukossa = luvut.size();
    std::mt19937 arpa(20261213); // fixed start, the same values every run
    std::uniform_int_distribution<std::int64_t> sentit(-100000000, 100000000);
    std::uniform_int_distribution<int> jakaja(0, 5);
    // Gives amounts with up to 0, 1, 2, 3 or 5 decimals, for example 123456 / 100 = 1234.56. 100
    // stands twice so that two-decimal amounts come up more often.
    const double jakajat[] = {1, 10, 100, 100, 1000, 100000};
    for (int i = 0; i < 4000; ++i)
        luvut.push_back(static_cast<double>(sentit(arpa)) / jakajat[jakaja(arpa)]);

    int eriavia = 0;
    auto vertaa = [&](double a, double b) {
        const double nopea = fe_LiukulukuYhteenlasku(a, b);
        const double tekstina = detail::LiukulukuYhteenlaskuTekstina(a, b);
        // Bit patterns are compared because == treats 0 and -0 as equal. Every difference is
        // counted, as the increment runs before the limit is tested, but only the first ten are
        // printed.
        if (std::bit_cast<std::uint64_t>(nopea) != std::bit_cast<std::uint64_t>(tekstina)
            && ++eriavia <= 10)
            ADD_FAILURE() << std::setprecision(17) << a << " + " << b << ": " << nopea
                          << " vs " << tekstina;
    };
    for (double a : luvut) {
        EXPECT_EQ(fe_DesimaalienMaara(a), detail::DesimaalienMaaraTekstista(a)) << a;
        EXPECT_EQ(fe_DesimaalienMaara(-a), detail::DesimaalienMaaraTekstista(-a)) << a;
    }
    // Every pair from the table, both signs; the random ones against neighbours
    // and as running totals, as the invoice sums use it.
    for (std::size_t i = 0; i < taulukossa; ++i)
        for (std::size_t j = 0; j < taulukossa; ++j) {
            // Both indexes run over the whole table, so each pair is also summed in the opposite
            // order.
            vertaa(luvut[i], luvut[j]);
            vertaa(luvut[i], -luvut[j]);
        }
    double summa = 0;
    for (std::size_t i = taulukossa; i < luvut.size(); ++i) {
        vertaa(luvut[i], luvut[i - 1]);
        vertaa(luvut[i], luvut[i % taulukossa]);
        vertaa(summa, luvut[i]);
        // The total is carried on by the text route, so one wrong quick sum does not spread into
        // the following steps.
        summa = detail::LiukulukuYhteenlaskuTekstina(summa, luvut[i]);
    }
    EXPECT_EQ(eriavia, 0);
}

TEST_F(Luvut, MoneyTextsHaveTwoDecimalsAndConvertTheOtherUnit)
{
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("1234,5"), 0), QStringLiteral("1234,50"));
    EXPECT_EQ(fe_RahamaaraTapa(QString(), 0), QStringLiteral("0,00"));
    // The text is read as by the simple readers: it ends at the second point, leaving 1.234 and so
    // 1,23.
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("1.234,50"), 0), QStringLiteral("1,23"));
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("-12,345"), -1), QStringLiteral("-12,35"));
    // The double for 2.675 lies just below it, so rounding the binary value would give 2,67.
    // Halves go away from zero, as with -12,345 above.
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("2,675"), -1), QStringLiteral("2,68"));
    // A negative amount that rounds to zero loses its minus sign.
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("-0,001"), -1), QStringLiteral("0,00"));
    EXPECT_EQ(fe_rahamaara(QStringLiteral("100mk")), QStringLiteral("16,82"));
    EXPECT_EQ(fe_RahamaaraPysy(QStringLiteral("100mk")), QStringLiteral("100,00"));
    EXPECT_EQ(fe_RahamaaraLuvusta(1234567.891), QStringLiteral("1234567,89"));
    EXPECT_EQ(fe_RahamaaraTaiTyhja(0), QString());
    // Only an exact zero gives the empty text; 0.001 is shown even though it rounds to 0,00.
    EXPECT_EQ(fe_RahamaaraTaiTyhja(0.001), QStringLiteral("0,00"));
    EXPECT_EQ(fe_KaksiDesimaalia(vb::Variant(2.675)), QStringLiteral("2,68"));
    EXPECT_EQ(fe_KaksiDesimaalia(vb::Variant(7)), QStringLiteral("7,00"));

    YrityksenRahayksikko = QStringLiteral("mk");
    EXPECT_EQ(fe_rahamaara(QStringLiteral("10 e")), QStringLiteral("59,46"));
    EXPECT_EQ(fe_rahamaara(QStringLiteral("10 mk")), QStringLiteral("10,00"));
}

TEST_F(Luvut, MoneyTextFollowsTheRegionalDecimalSeparator)
{
    vb::regional().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(fe_rahamaara(QStringLiteral("1234,5")), QStringLiteral("1234.50"));
    // The text is written with the regional point, and fe_yleisval reads it back: 1 234,567
    // becomes 1234.57 and then the same number.
    EXPECT_EQ(fe_yleisval(fe_rahamaara(QStringLiteral("1 234,567"))), 1234.57);
}

TEST_F(Luvut, AnAmountInCentsIsItsAbsoluteValueInAtLeastThreeDigits)
{
    // The sign is dropped, so a caller that needs it must keep it separately. Cents are rounded
    // with halves upward, 0.005 to 001, and -0.994 is 99.4 cents, hence 099.
    const struct {
        double luku;
        const char* sentteina;
    } tapaukset[] = {{12.34, "1234"}, {0.5, "050"}, {-3, "300"}, {0.005, "001"}, {0, "000"},
                     {1234567.89, "123456789"}, {-0.994, "099"}, {2.5, "250"}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_RahaSentteina(t.luku), QString::fromUtf8(t.sentteina)) << t.luku;
}

TEST_F(Luvut, TheFifteenDigitFormReadsBackAsTheSameNumber)
{
    EXPECT_EQ(vb::Val(LukuTekstina(5.94573)), 5.94573);
    // Comparing only the last two characters leaves open whether a zero stands before the point.
    EXPECT_EQ(LukuTekstina(0.1 + 0.2).right(2), QStringLiteral(".3"));
    EXPECT_EQ(LukuTekstina(100.0 / 5.94573), QStringLiteral("16.8187926461511"));
    EXPECT_EQ(LukuTekstina(-2), QStringLiteral("-2"));
}
