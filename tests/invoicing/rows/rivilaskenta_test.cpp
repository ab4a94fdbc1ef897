// The arithmetic of one product row as tables of typed rows and the amounts
// they give, the multi-step discount, the net unit price text and the
// default accounts of the VAT classes.

#include "invoicing/rows/rivilaskenta.h"

#include "platform/runtime/error.h"

#include <gtest/gtest.h>

#include <map>

using namespace kolvek;

namespace {

using Kentat = std::map<int, vb::Variant>;

// Every column starts as Null and the listed ones are then set, so a case can tell an empty cell
// from a typed zero. A priced row with the quantity left out is counted as 1, while a quantity
// given as 0.0 stays 0 and gives a zero sum.
Tuoterivi rivi(const Kentat& kentat)
{
    Tuoterivi r;
    for (vb::Variant& k : r)
        k = vb::Variant::Null();
    for (const auto& [sarake, arvo] : kentat)
        r[sarake] = arvo;
    return r;
}

// Prices are net here and VAT is added on top: 2 × 50 gives 100 net, 22 VAT and 122 gross. The
// other settings helpers start from this one, so a change here moves the expected amounts of
// nearly all cases.
RivilaskennanAsetukset netto()
{
    RivilaskennanAsetukset a;
    a.nettohinnoittelu = true;
    a.oletusAlvKoodi = QStringLiteral("22%");
    a.oletusYksikko = QStringLiteral("kpl");
    a.nettoAhinnanDesimaalit = QStringLiteral("2");
    return a;
}

RivilaskennanAsetukset brutto()
{
    RivilaskennanAsetukset a = netto();
    a.nettohinnoittelu = false;
    return a;
}

double luku(const Tuoterivi& r, int sarake)
{
    return r[sarake].toDouble();
}

// One expected cell. Columns that a case does not list are not checked at all, so a new rule may
// change them without a failure.
struct Odotus {
    int sarake;
    double arvo;
};

struct Tapaus {
    const char* nimi;
    RivilaskennanAsetukset asetukset;
    Kentat kentat;
    // The column taken as just edited. It decides which amount is derived from which: an edit of
    // TrAleMk turns 7.5 of 50 into 15 %, while an edit of TrAleProsentti turns 10 % of 30 into 3.
    int muokattu;
    // True runs fe_LaskeTuoteriviALV, which takes a typed net, gross or rate and works back to the
    // discount or the unit price. False runs fe_LaskeTuoterivi, which goes from quantity and price
    // towards the gross.
    bool alv;   // back-calculation
    std::vector<Odotus> odotukset;
};

// With the three-factor rule on, a unit "2*3" multiplies the row: 4 × 6 × 1.25 = 30. The minimum
// lifts the factor 6 to 10, which gives 50, but leaves a plain "2,5" alone: 4 × 2.5 × 2 = 20. With
// maaraan the product 6 replaces the typed quantity 4, so the sum is 6 × 1.25 = 7.5. A plain
// number in the unit is a factor even without this rule, whereas "2*3" then counts for nothing.
RivilaskennanAsetukset kolmiNetto(bool minimi, bool maaraan)
{
    RivilaskennanAsetukset a = netto();
    a.kolmenKertolasku = QStringLiteral("1");
    a.minimiveloitus = minimi;
    a.minimi = QStringLiteral("10");
    a.tulosMaaraan = maaraan;
    return a;
}

// The steps are read from the column whose heading is given here. In the name column, "50% 4% 3%"
// combines to 53.44 %, so a price of 200 loses 106.88 and leaves 93.12 net. VAT at 22 % is then
// 20.49 and the gross 113.61.
RivilaskennanAsetukset porrasNetto(const QString& kentta = QStringLiteral("Nimike"))
{
    RivilaskennanAsetukset a = netto();
    a.porrasAle = true;
    a.porrasAleKentta = kentta;
    return a;
}

// In this mode a typed sum changes the unit price instead of becoming a discount: 100 net for 3
// pieces gives 33.3333, kept to four decimals. With a quantity of 0 there is nothing to divide by,
// so the typed price 10 stays while the row sum becomes 50. The settings are taken by value, which
// lets the call wrap netto() or brutto() directly.
RivilaskennanAsetukset summastaAhinta(RivilaskennanAsetukset a)
{
    a.summastaAhinta = true;
    return a;
}

// Each case carries its own settings, so cases can be added or reordered freely. The cells given
// must be those the row would hold at the moment of the edit, old amounts included, because the
// back-calculation reads them.
const std::vector<Tapaus>& tapaukset()
{
    // In the gross discount case 100 is typed over 122: the discount is 22, which is 22 / 122 =
    // 18.03 %, the net is 100 / 1.22 = 81.97 and the VAT the remaining 18.03. When the rate is
    // typed in GrossRateTyped, the net 100 is held and the gross becomes 108, so the discount is
    // 122 - 108 = 14. In GrossHalfCentRoundsAway the double nearest to 2.675 lies slightly below
    // it, yet the sum must be 2.68, so plain binary rounding would fail.
    static const std::vector<Tapaus> t = {
        {"NetTwoTimesFifty", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrAhinta, 50.0}, {TrAlvProsentti, 22.0}}, TrAhinta, false,
         {{TrYhteensa, 100}, {TrNettoMk, 100}, {TrAlvMk, 22}, {TrBruttoMk, 122}}},
        {"GrossTwoTimesSixtyOne", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrAhinta, 61.0}, {TrAlvProsentti, 22.0}}, TrAhinta, false,
         {{TrYhteensa, 122}, {TrBruttoMk, 122}, {TrAlvMk, 22}, {TrNettoMk, 100}}},
        {"GrossTypedBecomesADiscount", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 1.0}, {TrAhinta, 122.0}, {TrYhteensa, 122.0}, {TrAleProsentti, 0.0},
          {TrAleMk, 0.0}, {TrNettoMk, 100.0}, {TrAlvProsentti, 22.0}, {TrAlvMk, 22.0}, {TrBruttoMk, 100.0}},
         TrBruttoMk, true,
         {{TrAhinta, 122}, {TrYhteensa, 122}, {TrAleMk, 22}, {TrAleProsentti, 18.03}, {TrNettoMk, 81.97},
          {TrAlvMk, 18.03}, {TrBruttoMk, 100}}},
        {"GrossTypedBecomesTheUnitPrice", summastaAhinta(brutto()),
         {{TrTuotenumero, "100"}, {TrMaara, 1.0}, {TrAhinta, 122.0}, {TrYhteensa, 122.0}, {TrAleProsentti, 0.0},
          {TrAleMk, 0.0}, {TrNettoMk, 100.0}, {TrAlvProsentti, 22.0}, {TrAlvMk, 22.0}, {TrBruttoMk, 100.0}},
         TrBruttoMk, true,
         {{TrAhinta, 100}, {TrYhteensa, 100}, {TrAleMk, 0}, {TrAleProsentti, 0}, {TrNettoMk, 81.97},
          {TrAlvMk, 18.03}}},
        {"MultiStepDiscountInTheName", porrasNetto(),
         {{TrTuotenumero, "100"}, {TrNimike, "50% 4% 3%"}, {TrMaara, 1.0}, {TrAhinta, 200.0},
          {TrAlvProsentti, 22.0}},
         TrAhinta, false,
         {{TrYhteensa, 200}, {TrAleProsentti, 53.44}, {TrAleMk, 106.88}, {TrNettoMk, 93.12}, {TrAlvMk, 20.49},
          {TrBruttoMk, 113.61}}},
        {"ThreeFactorUnit", kolmiNetto(false, false),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "2*3"}, {TrAhinta, 1.25}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrMaara, 4}, {TrYhteensa, 30}}},
        {"ThreeFactorUnitWithTheMinimum", kolmiNetto(true, false),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "2*3"}, {TrAhinta, 1.25}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrYhteensa, 50}}},
        {"ThreeFactorResultIntoTheQuantity", kolmiNetto(false, true),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "2*3"}, {TrAhinta, 1.25}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrMaara, 6}, {TrYhteensa, 7.5}}},
        {"ThreeFactorPlainNumberUnit", kolmiNetto(true, false),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "2,5"}, {TrAhinta, 2.0}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrYhteensa, 20}}},
        {"ThreeFactorWordUnitIsNoFactor", kolmiNetto(false, false),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "kpl"}, {TrAhinta, 2.0}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrYhteensa, 8}}},
        {"StarUnitWithoutThreeFactorIsNoFactor", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrYksikko, "2*3"}, {TrAhinta, 1.25}, {TrAlvProsentti, 22.0}},
         TrAhinta, false, {{TrYhteensa, 5}}},
        {"DiscountAmountTyped", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 4.0}, {TrAhinta, 12.5}, {TrAleMk, 7.5}, {TrAlvProsentti, 17.0}},
         TrAleMk, false,
         {{TrYhteensa, 50}, {TrAleProsentti, 15}, {TrNettoMk, 42.5}, {TrAlvMk, 7.23}, {TrBruttoMk, 49.73}}},
        {"DiscountAmountOnAZeroQuantity", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 0.0}, {TrAleMk, 5.0}, {TrAlvProsentti, 22.0}}, TrAleMk, false,
         {{TrYhteensa, 0}, {TrAleProsentti, 0}, {TrAleMk, 5}, {TrNettoMk, -5}, {TrAlvMk, -1.1}, {TrBruttoMk, -6.1}}},
        {"GrossHalfCentRoundsAway", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 1.0}, {TrAhinta, 2.675}, {TrAlvProsentti, 0.0}}, TrAhinta, false,
         {{TrAhinta, 2.675}, {TrYhteensa, 2.68}, {TrBruttoMk, 2.68}, {TrNettoMk, 2.68}}},
        {"EmptyQuantityOfAPricedRowIsOne", netto(),
         {{TrTuotenumero, "100"}, {TrAhinta, 9.9}, {TrAlvProsentti, 22.0}}, TrAhinta, false,
         {{TrMaara, 1}, {TrYhteensa, 9.9}}},
        {"RowWithAProductGetsTheDefaultRate", netto(), {{TrTuotenumero, "100"}, {TrMaara, 1.0}, {TrAhinta, 10.0}},
         TrTuotenumero, false, {{TrAlvProsentti, 22}, {TrAlvMk, 2.2}}},
        {"PercentDiscount", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 3.0}, {TrAhinta, 10.0}, {TrAleProsentti, 10.0}, {TrAlvProsentti, 8.0}},
         TrAleProsentti, false,
         {{TrAleMk, 3}, {TrBruttoMk, 27}, {TrAlvMk, 2}, {TrNettoMk, 25}}},
        {"NetTyped", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrAhinta, 50.0}, {TrYhteensa, 100.0}, {TrNettoMk, 90.0},
          {TrAlvProsentti, 22.0}},
         TrNettoMk, true,
         {{TrBruttoMk, 109.8}, {TrAlvMk, 19.8}, {TrAleMk, 10}, {TrAleProsentti, 10}, {TrAhinta, 50}}},
        {"NetTypedIntoTheUnitPrice", summastaAhinta(netto()),
         {{TrTuotenumero, "100"}, {TrMaara, 3.0}, {TrAhinta, 50.0}, {TrYhteensa, 150.0}, {TrNettoMk, 100.0},
          {TrAlvProsentti, 22.0}},
         TrNettoMk, true, {{TrAhinta, 33.3333}, {TrYhteensa, 100}, {TrBruttoMk, 122}}},
        {"GrossRateTyped", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrYksikko, "kpl"}, {TrAhinta, 61.0}, {TrYhteensa, 122.0},
          {TrNettoMk, 100.0}, {TrAlvProsentti, 8.0}, {TrBruttoMk, 108.0}},
         TrAlvProsentti, true,
         {{TrNettoMk, 100}, {TrAlvMk, 8}, {TrYhteensa, 122}, {TrAleMk, 14}, {TrAleProsentti, 11.48}}},
        {"NetRateTypedWithAFactorUnit", netto(),
         {{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrYksikko, "3"}, {TrAhinta, 10.0}, {TrNettoMk, 60.0},
          {TrAlvProsentti, 10.0}},
         TrAlvProsentti, true, {{TrBruttoMk, 66}, {TrAlvMk, 6}, {TrYhteensa, 60}, {TrAleMk, 0}}},
        // Safe forms: no sum to divide by.
        {"RateTypedOnAPricedRowWithoutQuantity", brutto(),
         {{TrTuotenumero, "100"}, {TrMaara, 0.0}, {TrAhinta, 10.0}, {TrBruttoMk, 5.0}, {TrAlvProsentti, 22.0}},
         TrAlvProsentti, true, {{TrYhteensa, 0}, {TrAleProsentti, 0}, {TrAleMk, -5}, {TrNettoMk, 4.1}}},
        {"SumTypedInThePriceModeWithoutQuantity", summastaAhinta(brutto()),
         {{TrTuotenumero, "100"}, {TrMaara, 0.0}, {TrAhinta, 10.0}, {TrBruttoMk, 50.0}, {TrAlvProsentti, 22.0}},
         TrBruttoMk, true, {{TrAhinta, 10}, {TrYhteensa, 50}, {TrAleProsentti, 0}, {TrNettoMk, 40.98}}},
    };
    return t;
}

// The fixture holds nothing of its own, as both row functions take the row and the settings as
// arguments and return a result.
class RivinTapaus : public ::testing::TestWithParam<Tapaus> {};

} // namespace

TEST_P(RivinTapaus, GivesTheAmountsToTheCent)
{
    const Tapaus& t = GetParam();
    const RivinTulos tulos = t.alv ? fe_LaskeTuoteriviALV(rivi(t.kentat), t.muokattu, t.asetukset)
                                   : fe_LaskeTuoterivi(rivi(t.kentat), t.muokattu, t.asetukset);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so an amount has to be rounded
    // really to the cent: 81.967 would not pass for 81.97. The column name is added because one
    // case checks several columns.
    for (const Odotus& o : t.odotukset)
        EXPECT_DOUBLE_EQ(luku(tulos.rivi, o.sarake), o.arvo) << TuoterivinKentat().at(o.sarake).toStdString();
}

// The nimi of a case becomes the end of the test's name. GoogleTest wants these names unique and
// made of letters, digits and underscores, so no spaces or hyphens in the table.
INSTANTIATE_TEST_SUITE_P(Rows, RivinTapaus, ::testing::ValuesIn(tapaukset()),
                         [](const ::testing::TestParamInfo<Tapaus>& i) { return std::string(i.param.nimi); });

TEST(RowArithmetic, ATextRowStaysZeroUntilAQuantityGivesItTheDefaultRate)
{
    const RivilaskennanAsetukset a = netto();
    // A row with a name but no product number counts as a text row: its amounts read zero, and it
    // gets neither the default rate nor a default unit.
    RivinTulos t = fe_LaskeTuoterivi(rivi({{TrNimike, "Asennustyö"}}), TrNimike, a);
    for (const int s : {TrMaara, TrAhinta, TrYhteensa, TrAleMk, TrNettoMk, TrAlvProsentti, TrAlvMk, TrBruttoMk})
        EXPECT_DOUBLE_EQ(luku(t.rivi, s), 0) << s;
    EXPECT_TRUE(t.rivi[TrYksikko].isNull());

    // The computed row is fed back in, as happens when a user edits one cell after another. What
    // the first pass left in the quantity counts as zero, so the price 10 alone gives no sum and
    // brings no rate.
    Tuoterivi r = t.rivi;
    r[TrAhinta] = vb::Variant(10.0);
    t = fe_LaskeTuoterivi(r, TrAhinta, a);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrYhteensa), 0);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrAlvProsentti), 0);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrBruttoMk), 0);

    // The quantity completes the row: 3 × 10 = 30, the default 22 % now applies and adds 6.6, and
    // the gross is 36.6.
    r = t.rivi;
    r[TrMaara] = vb::Variant(3.0);
    t = fe_LaskeTuoterivi(r, TrMaara, a);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrYhteensa), 30);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrAlvProsentti), 22);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrAlvMk), 6.6);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrBruttoMk), 36.6);
}

TEST(RowArithmetic, NewProductBehaviourGivesARowWithoutNumberTheDefaultRateAndUnit)
{
    RivilaskennanAsetukset a = netto();
    // The setting is a text, not a boolean. With "False" a row without a product number is handled
    // as a new product, so the name alone brings the default 22 % and the unit kpl.
    a.tekstirivi = QStringLiteral("False");
    const RivinTulos t = fe_LaskeTuoterivi(rivi({{TrNimike, "Ruuvi"}}), TrNimike, a);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrAlvProsentti), 22);
    EXPECT_EQ(t.rivi[TrYksikko].toString(), "kpl");
    // A unit typed stays.
    const RivinTulos u = fe_LaskeTuoterivi(rivi({{TrNimike, "Ruuvi"}, {TrYksikko, "rs"}}), TrNimike, a);
    EXPECT_EQ(u.rivi[TrYksikko].toString(), "rs");
    // "True" and anything else keep the text row.
    a.tekstirivi = QStringLiteral("True");
    EXPECT_DOUBLE_EQ(luku(fe_LaskeTuoterivi(rivi({{TrNimike, "Ruuvi"}}), TrNimike, a).rivi, TrAlvProsentti), 0);
}

TEST(RowArithmetic, AnEditOfTheNameKeepsTheRateOfAPricedRowWithoutNumber)
{
    // Only a quantity, unit or price edit brings the default rate.
    const RivinTulos t =
        fe_LaskeTuoterivi(rivi({{TrNimike, "Työ"}, {TrMaara, 1.0}, {TrAhinta, 10.0}, {TrAlvProsentti, 0.0}}),
                          TrNimike, netto());
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrAlvProsentti), 0);
    // The same cells again with another column named as edited. Nothing else differs between the
    // two calls, so the edited column alone decides whether the rate 0 is replaced by 22.
    const RivinTulos u =
        fe_LaskeTuoterivi(rivi({{TrNimike, "Työ"}, {TrMaara, 1.0}, {TrAhinta, 10.0}, {TrAlvProsentti, 0.0}}),
                          TrYksikko, netto());
    EXPECT_DOUBLE_EQ(luku(u.rivi, TrAlvProsentti), 22);
}

TEST(RowArithmetic, TheRowIsWrittenInItsOrderAndTheNetUnitPriceAfterThePrice)
{
    // The net unit price goes into an ordinary column of the row chosen by its heading, here the
    // product group, and overwrites what that cell held.
    RivilaskennanAsetukset a = netto();
    a.nettoAhinta = QStringLiteral("1");
    a.nettoAhinnanKentta = QStringLiteral("Tuoteryhmä");
    const RivinTulos t = fe_LaskeTuoterivi(
        rivi({{TrTuotenumero, "1"}, {TrMaara, 1.0}, {TrAhinta, 12.2}, {TrAlvProsentti, 22.0}}), TrAhinta, a);
    // kirjoitetut lists the columns in the order they are written, and the order itself is
    // checked. TrTuoteryhma comes straight after the price because it holds the net unit price
    // here.
    EXPECT_EQ(t.kirjoitetut, (QList<int>{TrMaara, TrYksikko, TrAhinta, TrTuoteryhma, TrYhteensa, TrAleProsentti,
                                         TrAleMk, TrNettoMk, TrAlvProsentti, TrAlvMk, TrBruttoMk}));
    // 12.2 / 1.22 = 10, written as text with a decimal comma and the two decimals of netto(). The
    // price is divided by the rate even though the row itself is priced net.
    EXPECT_EQ(t.rivi[TrTuoteryhma].toString(), "10,00");
    const RivinTulos u = fe_LaskeTuoteriviALV(t.rivi, TrAlvProsentti, a);
    // The back-calculation writes no unit, and it writes the net unit price after the row sum
    // instead of before it.
    EXPECT_EQ(u.kirjoitetut, (QList<int>{TrMaara, TrAhinta, TrYhteensa, TrTuoteryhma, TrAleProsentti, TrAleMk,
                                         TrNettoMk, TrAlvProsentti, TrAlvMk, TrBruttoMk}));
}

TEST(RowArithmetic, TheNetUnitPriceTakesItsDecimals)
{
    // A count of 0 means two decimals, the same as 2. A fraction is cut off, so "2,9" is also two.
    // At -2 there is no text at all, which is kept apart from an empty one by the optional.
    struct {
        const char* desimaalit;
        std::optional<QString> teksti;
    } const tapaukset[] = {
        {"2", QStringLiteral("10,00")},  {"0", QStringLiteral("10,00")},  {"", QStringLiteral("10,00")},
        {"3", QStringLiteral("10,000")}, {"1", QStringLiteral("10,0")},   {"2,9", QStringLiteral("10,00")},
        {"-2", std::nullopt},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_NettoAhintaTekstina(12.2, 22, QString::fromUtf8(t.desimaalit)), t.teksti) << t.desimaalit;
    // A count of -1 is a special value that leaves the quotient unrounded: 10 / 1.22 is given with
    // 15 significant digits. It is the negative count that is accepted here, while -2 is refused.
    EXPECT_EQ(fe_NettoAhintaTekstina(10, 22, QStringLiteral("-1")), QStringLiteral("8,19672131147541"));
    EXPECT_EQ(fe_NettoAhintaTekstina(10, 22, QStringLiteral("4")), QStringLiteral("8,1967"));
    // A rate of 0 divides by 1, and the cents survive a count of 0; rounding to whole units would
    // give 10.
    EXPECT_EQ(fe_NettoAhintaTekstina(10.01, 0, QStringLiteral("0")), QStringLiteral("10,01"));
}

TEST(RowArithmetic, ARefusedDecimalCountWritesAnEmptyNetUnitPrice)
{
    RivilaskennanAsetukset a = netto();
    a.nettoAhinta = QStringLiteral("1");
    a.nettoAhinnanKentta = QStringLiteral("Nimike");
    a.nettoAhinnanDesimaalit = QStringLiteral("-3");
    // The refused count empties the target cell, so the typed "x" is lost, and the count is
    // reported in virheellisetDesimaalit. The rest of the row is still computed: the price edit
    // brings the default 22 %, and 5 becomes 6.1 gross.
    const RivinTulos t =
        fe_LaskeTuoterivi(rivi({{TrNimike, "x"}, {TrMaara, 1.0}, {TrAhinta, 5.0}}), TrAhinta, a);
    EXPECT_EQ(t.rivi[TrNimike].toString(), "");
    EXPECT_EQ(t.virheellisetDesimaalit, -3);
    EXPECT_DOUBLE_EQ(luku(t.rivi, TrBruttoMk), 6.1);
}

TEST(RowArithmetic, ARateOfMinusAHundredCannotBeDividedBy)
{
    // With gross prices the net is the gross divided by 1 + rate / 100, and at -100 that divisor
    // is exactly 0.
    const Tuoterivi r = rivi({{TrTuotenumero, "1"}, {TrMaara, 1.0}, {TrAhinta, 5.0}, {TrAlvProsentti, -100.0},
                              {TrBruttoMk, 5.0}});
    for (const bool alv : {false, true}) {
        try {
            alv ? fe_LaskeTuoteriviALV(r, TrBruttoMk, brutto()) : fe_LaskeTuoterivi(r, TrAhinta, brutto());
            // Reached only when the call returns without throwing, so a silently computed row
            // fails the test.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            // 11 is the Visual Basic run-time number for division by zero.
            EXPECT_EQ(e.number(), 11);
        }
    }
}

TEST(RowArithmetic, CombinedDiscountTakesTheStepsOneAfterAnother)
{
    // Each step is taken from what the previous one left: 100 falls to 50, 48 and 46.56, so the
    // discount is 53.44. A zero step or a doubled space ends the reading, which is why "0% 10%"
    // gives 0 and "50%  4% 3%" gives 50. A minus sign is ignored: two steps of 10 leave 81, so the
    // result is 19. At most ten steps count, since eleven of 10 % would give 68.62 instead of
    // 65.13.
    struct {
        const char* portaat;
        double ale;
    } const tapaukset[] = {
        {"50% 4% 3%", 53.44}, {"50%  4% 3%", 50}, {"0% 10%", 0}, {"", 0},       {"   ", 0},
        {"10", 10},           {"-10% 10%", 19},   {"25,5%", 25.5}, {"10% 10% 10% 10% 10% 10% 10% 10% 10% 10% 10%", 65.13},
    };
    for (const auto& t : tapaukset)
        EXPECT_DOUBLE_EQ(fe_YhdistettyAlennus(QString::fromUtf8(t.portaat)), t.ale) << t.portaat;
}

TEST(RowArithmetic, TheClassOfTheRateGivesItsDefaultAccount)
{
    const QStringList kannat = {QStringLiteral("22"), QStringLiteral("17"), QStringLiteral("8"), QString()};
    // The account list is one longer than the rate list. Its first entry belongs to rate 0 and the
    // entry after that to the first class, so 22 gives 3001 and 8, the third class, gives 3003.
    const QStringList tilit = {QStringLiteral("3000"), QStringLiteral("3001"), QStringLiteral("3002"),
                               QStringLiteral("3003"), QStringLiteral("3004")};
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(22.0), kannat, tilit), QStringLiteral("3001"));
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(8.0), kannat, tilit), QStringLiteral("3003"));
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(0.0), kannat, tilit), QStringLiteral("3000"));
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(12.0), kannat, tilit), std::nullopt);
    // A Null rate is not taken as 0, which would have given 3000.
    EXPECT_EQ(fe_KannanOletustili(vb::Variant::Null(), kannat, tilit), std::nullopt);
    // The last class of the rate wins; an empty account changes nothing.
    const QStringList kahdesti = {QStringLiteral("22"), QStringLiteral("17"), QStringLiteral("22"), QString()};
    // 22 stands in the first and the third class, and the third gives the account at index 3.
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(22.0), kahdesti, tilit), QStringLiteral("3003"));
    const QStringList aukko = {QStringLiteral("3000"), QStringLiteral("3001"), QString(), QStringLiteral("3003"),
                               QString()};
    EXPECT_EQ(fe_KannanOletustili(vb::Variant(17.0), kannat, aukko), std::nullopt);
}

TEST(RowArithmetic, TheCustomersPriceFieldChoiceFallsBackToTheDefault)
{
    const auto onKentta = [](const QString& k) {
        return QStringList{"Myyntihinta", "Myyntihinta2", "Myyntihinta3", "Ostohinta"}.contains(k);
    };
    const std::optional<QString> ei;
    // Spaces around the default are trimmed before it is used; without that the name would not
    // match a field.
    EXPECT_EQ(fe_AhinnanKentta(QStringLiteral(" Myyntihinta2 "), ei, onKentta), "Myyntihinta2");
    // A customer's choice may be a number or a field name: "3" leads to Myyntihinta3, and the next
    // line gives the name itself with a leading space. Either one goes before the default.
    EXPECT_EQ(fe_AhinnanKentta(QStringLiteral("Myyntihinta"), QStringLiteral("3"), onKentta), "Myyntihinta3");
    EXPECT_EQ(fe_AhinnanKentta(QStringLiteral("Myyntihinta"), QStringLiteral(" Ostohinta"), onKentta), "Ostohinta");
    // OVH is not a field of this register, nor an empty text.
    EXPECT_EQ(fe_AhinnanKentta(QStringLiteral("Myyntihinta2"), QStringLiteral("4"), onKentta), "Myyntihinta2");
    EXPECT_EQ(fe_AhinnanKentta(QStringLiteral("Myyntihinta2"), QString(), onKentta), "Myyntihinta2");
}
