#include "shared/values/luvut.h"

#include "arvotesti.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "shared/state/ohjelmatila.h"

#include <cmath>

using namespace kolvek;

namespace {

struct Luettava {
    const char* teksti;
    double odotettu;
};

class Luvut : public testtuki::ArvoTesti {};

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
    tarkistaYleisval({
        {"1 234,50", 1234.5}, {"1.234,50", 1234.5}, {"1,234.50", 1234.5}, {"1.234", 1.234},
        {"1.234,5", 1234.5}, {"1,234,567", 1234.567}, {",", 0}, {"1,5", 1.5}, {"12,5 %", 12.5},
        {"-7,25", -7.25}, {"", 0}, {"abc", 0}, {"  42  ", 42}, {"1 000 000", 1000000},
    });
}

TEST_F(Luvut, YleisvalConvertsMarkkaTypedInAEuroCompany)
{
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
    YrityksenRahayksikko = QStringLiteral("mk");
    tarkistaYleisval({
        {"10 e", 59.4573}, {"10eur", 59.4573}, {"10+", 59.4573}, {"1,5EURO", 8.918595},
        {"5 euro", 29.72865}, {"5 eur", 29.72865}, {"100 mk", 100}, {"100m", 100},
    });
}

TEST_F(Luvut, YleisvalConvertsNothingWithoutAKnownCompanyUnit)
{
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
        EXPECT_EQ(lue(QStringLiteral("100 mk")), 100);
        EXPECT_EQ(lue(QString()), 0);
    }
    EXPECT_EQ(fe_yleisValString(QString()), QStringLiteral("0"));
    EXPECT_EQ(fe_yleisValString(QStringLiteral("   ")), QStringLiteral("0"));
    EXPECT_EQ(fe_yleisValString(QStringLiteral("1 234,5")), QStringLiteral("1234.5"));
    EXPECT_EQ(yleisValString(QString()), QString());
    EXPECT_EQ(yleisValString(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luvut, TheIntegerReaderFloorsAndTheSmallChecksRecogniseNumbersAndZeros)
{
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("12.7")), 12);
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("-1.5")), -2);
    EXPECT_EQ(fe_KokonaislukuTekstista(QStringLiteral("12,7")), 12);
    EXPECT_EQ(fe_KokonaislukuTekstista(vb::Variant::Null()), 0);

    for (const char* kylla : {"5", "0", "0.5 kpl", "1e3"})
        EXPECT_TRUE(fe_OnkoNumero(QString::fromUtf8(kylla))) << kylla;
    for (const char* ei : {"-5", "0.0", "", "abc", " 0"})
        EXPECT_FALSE(fe_OnkoNumero(QString::fromUtf8(ei))) << ei;

    for (const char* kylla : {"0,00", " 0 ", "", ",", "000"})
        EXPECT_TRUE(fe_TyhjaTaiNolla(QString::fromUtf8(kylla))) << kylla;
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
    for (int i = 0; i < 1000; ++i)
        summa = fe_LiukulukuYhteenlasku(summa, 0.1);
    EXPECT_EQ(summa, 100);
}

TEST_F(Luvut, MoneyTextsHaveTwoDecimalsAndConvertTheOtherUnit)
{
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("1234,5"), 0), QStringLiteral("1234,50"));
    EXPECT_EQ(fe_RahamaaraTapa(QString(), 0), QStringLiteral("0,00"));
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("1.234,50"), 0), QStringLiteral("1,23"));
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("-12,345"), -1), QStringLiteral("-12,35"));
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("2,675"), -1), QStringLiteral("2,68"));
    EXPECT_EQ(fe_RahamaaraTapa(QStringLiteral("-0,001"), -1), QStringLiteral("0,00"));
    EXPECT_EQ(fe_rahamaara(QStringLiteral("100mk")), QStringLiteral("16,82"));
    EXPECT_EQ(fe_RahamaaraPysy(QStringLiteral("100mk")), QStringLiteral("100,00"));
    EXPECT_EQ(fe_RahamaaraLuvusta(1234567.891), QStringLiteral("1234567,89"));
    EXPECT_EQ(fe_RahamaaraTaiTyhja(0), QString());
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
    EXPECT_EQ(fe_yleisval(fe_rahamaara(QStringLiteral("1 234,567"))), 1234.57);
}

TEST_F(Luvut, AnAmountInCentsIsItsAbsoluteValueInAtLeastThreeDigits)
{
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
    EXPECT_EQ(LukuTekstina(0.1 + 0.2).right(2), QStringLiteral(".3"));
    EXPECT_EQ(LukuTekstina(100.0 / 5.94573), QStringLiteral("16.8187926461511"));
    EXPECT_EQ(LukuTekstina(-2), QStringLiteral("-2"));
}
