// Rows typed into the invoice window's row grid with the real arithmetic
// and totals behind it: the amounts stored and shown for each kind of row.

#include "invoicing/rows/tuoterivi.h"

#include "invoicing/entry/asiakirja.h"
#include "shared/state/ohjelmatila.h"
#include "tuoteritesti.h"

#include <ostream>
#include <utility>
#include <vector>

using namespace kolvek;

namespace {

// One cell to type into row 0. The text goes through SendKeys, so a character with a meaning there
// needs braces: "50{%}" types a percent sign, whereas a bare one would be read as Alt.
struct Kirjoitus {
    int sarake;
    const char* teksti;
};

// What one column must hold after the typing. `sarake` serves as the field index of the record
// set, the column index of the grid and the index into TuoterivinKentat, so the three must stay in
// the same order.
struct Odotus {
    int sarake;
    double arvo;
    const char* naytetty;
};

struct GridinTapaus {
    const char* nimi;
    bool brutto;
    std::vector<std::pair<const char*, const char*>> tiedostot;
    std::vector<Kirjoitus> kirjoitukset;
    std::vector<Odotus> odotukset;
};

class RivitGridissa : public testtuki::TuoteriviTesti {
protected:
    // The base SetUp puts recorders into the hooks, and the call after it replaces them with the
    // real arithmetic; in the other order the recorders would win and nothing would be computed.
    // The card file is created without products, so avaa() finds its Tuotteet table while "100"
    // brings in no name or price.
    void SetUp() override
    {
        TuoteriviTesti::SetUp();
        // The real arithmetic and totals in place of the recorders.
        se_KytkeRivilaskenta();
        luoTuotekortisto({}, false);
    }

    // The row is set again before each entry because Enter can carry the cursor to the next row.
    // The last setRow leaves the Data control on the row just typed, which is the one
    // tallennettu() reads.
    void syota(frmLasku& lasku, const std::vector<Kirjoitus>& kirjoitukset)
    {
        for (const Kirjoitus& k : kirjoitukset) {
            lasku.grdTuoterivit->setRow(0);
            lasku.grdTuoterivit->setCol(k.sarake);
            kirjoita(QString::fromUtf8(k.teksti) + QStringLiteral("{ENTER}"));
        }
        lasku.grdTuoterivit->setRow(0);
    }

    // Reads the record the Data control stands on, so the caller must have put the grid on the
    // wanted row first.
    double tallennettu(int sarake)
    {
        return forms::get<frmLasku>().datTuoterivit->Recordset()(sarake).Value().toDoubleOr();
    }
};

const std::vector<GridinTapaus>& tapaukset()
{
    // A gross of 100 typed over one piece at 122 leaves 22 off, 22 / 122 = 18.03 %, and a net of
    // 100 / 1.22 = 81.97. The steps 50, 4 and 3 % leave 0.5 * 0.96 * 0.97 = 0.4656, hence 53.44 %.
    // With the unit "2*3", 4 pieces at 1.25 make 4 * 6 * 1.25 = 30; a minimum of 10 replaces the 6
    // and gives 50; with the result put into the quantity, 6 * 1.25 gives 7.50. The double nearest
    // 2.675 lies just below it, yet must round to 2.68.
    static const std::vector<GridinTapaus> t = {
        {"NetTwoTimesFifty", false, {}, {{0, "100"}, {3, "2"}, {5, "50"}},
         {{TrYhteensa, 100, "100,00"}, {TrNettoMk, 100, "100,00"}, {TrAlvMk, 22, "22,00"},
          {TrBruttoMk, 122, "122,00"}}},
        {"GrossTwoTimesSixtyOne", true, {}, {{0, "100"}, {3, "2"}, {5, "61"}},
         {{TrBruttoMk, 122, "122,00"}, {TrAlvMk, 22, "22,00"}, {TrNettoMk, 100, "100,00"}}},
        {"GrossTypedBecomesADiscount", true, {}, {{0, "100"}, {3, "1"}, {5, "122"}, {12, "100"}},
         {{TrAleMk, 22, "22,00"}, {TrAleProsentti, 18.03, "18,03"}, {TrNettoMk, 81.97, "81,97"},
          {TrAlvMk, 18.03, "18,03"}}},
        {"GrossTypedBecomesTheUnitPrice", true, {{"maarbrsy.oma", "optAhinta = True\r\noptAlennus = False\r\n"}},
         {{0, "100"}, {3, "1"}, {5, "122"}, {12, "100"}},
         {{TrAhinta, 100, "100,00"}, {TrYhteensa, 100, "100,00"}, {TrAleMk, 0, "0,00"}}},
        {"MultiStepDiscountInTheName", false,
         {{"monipale.oma", "chkLaske = 1\r\nlstKentta = Nimike\r\ntxtDesimaalit = 2\r\n"}},
         {{0, "100"}, {2, "50{%} 4{%} 3{%}"}, {3, "1"}, {5, "200"}},
         {{TrAleProsentti, 53.44, "53,44"}, {TrAleMk, 106.88, "106,88"}, {TrNettoMk, 93.12, "93,12"},
          {TrAlvMk, 20.49, "20,49"}, {TrBruttoMk, 113.61, "113,61"}}},
        {"ThreeFactorUnit", false, {{"kolmkert.oma", "chkKolmenKertolasku = 1\r\n"}},
         {{0, "100"}, {3, "4"}, {4, "2*3"}, {5, "1,25"}}, {{TrYhteensa, 30, "30,00"}}},
        {"ThreeFactorUnitWithTheMinimum", false,
         {{"kolmkert.oma", "chkKolmenKertolasku = 1\r\nchkMinimiveloitus = 1\r\ntxtMinimiveloitus = 10\r\n"}},
         {{0, "100"}, {3, "4"}, {4, "2*3"}, {5, "1,25"}}, {{TrYhteensa, 50, "50,00"}}},
        {"ThreeFactorResultIntoTheQuantity", false,
         {{"kolmkert.oma", "chkKolmenKertolasku = 1\r\nchkLaskennantulosMaarakenttaan = 1\r\n"}},
         {{0, "100"}, {3, "4"}, {4, "2*3"}, {5, "1,25"}}, {{TrMaara, 6, "6"}, {TrYhteensa, 7.5, "7,50"}}},
        {"TextRowThenPriceStaysZero", false, {}, {{2, "Asennustyö"}, {5, "10"}},
         {{TrYhteensa, 0, "0,00"}, {TrAlvProsentti, 0, "0"}, {TrBruttoMk, 0, "0,00"}}},
        {"TextRowThenPriceThenQuantity", false, {}, {{2, "Asennustyö"}, {5, "10"}, {3, "3"}},
         {{TrYhteensa, 30, "30,00"}, {TrAlvProsentti, 22, "22"}, {TrAlvMk, 6.6, "6,60"},
          {TrBruttoMk, 36.6, "36,60"}}},
        {"DiscountAmountTyped", false, {}, {{0, "100"}, {10, "17"}, {3, "4"}, {5, "12,50"}, {8, "7,50"}},
         {{TrAleProsentti, 15, "15"}, {TrNettoMk, 42.5, "42,50"}, {TrAlvMk, 7.23, "7,23"},
          {TrBruttoMk, 49.73, "49,73"}}},
        {"DiscountAmountOnAZeroQuantity", false, {}, {{0, "100"}, {10, "22"}, {3, "0"}, {8, "5"}},
         {{TrAleProsentti, 0, "0"}, {TrNettoMk, -5, "-5,00"}, {TrAlvMk, -1.1, "-1,10"},
          {TrBruttoMk, -6.1, "-6,10"}}},
        {"GrossHalfCentRoundsAway", true, {}, {{0, "100"}, {10, "0"}, {3, "1"}, {5, "2,675"}},
         {{TrYhteensa, 2.68, "2,68"}}},
    };
    return t;
}

class RivinTapausGridissa : public RivitGridissa, public ::testing::WithParamInterface<GridinTapaus> {};

} // namespace

// The pricing setting and the option files are written before the first key is typed, as the
// arithmetic takes them into account when a cell is stored. The stored value and the shown text
// are checked separately: 18.03 must be in the field itself, already rounded, and not merely be
// how 18.0327... is displayed.
TEST_P(RivinTapausGridissa, StoresAndShowsTheAmountsAndTheTotalsFollow)
{
    const GridinTapaus& t = GetParam();
    if (t.brutto)
        asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    for (const auto& [nimi, sisalto] : t.tiedostot)
        kirjoitaTiedosto(yritysKansio() + QString::fromLatin1(nimi), QByteArray(sisalto));
    frmLasku& lasku = avaa();
    syota(lasku, t.kirjoitukset);
    for (const Odotus& o : t.odotukset) {
        SCOPED_TRACE(TuoterivinKentat().at(o.sarake).toStdString());
        EXPECT_DOUBLE_EQ(tallennettu(o.sarake), o.arvo);
        EXPECT_EQ(lasku.grdTuoterivit->Columns(o.sarake).text(), QString::fromUtf8(o.naytetty));
    }
    // The totals follow the row.
    EXPECT_EQ(lasku.pnlLoppusumma->caption().isEmpty(), false);
    // The total is kept as text with a decimal comma, so it is parsed before the comparison. With
    // a single row on the invoice the total payable equals that row's gross, whichever columns the
    // case lists.
    EXPECT_DOUBLE_EQ(fe_yleisval(SummaTiedot[0][1].toStringOr()), tallennettu(TrBruttoMk));
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Grid, RivinTapausGridissa, ::testing::ValuesIn(tapaukset()),
                         [](const ::testing::TestParamInfo<GridinTapaus>& i) { return std::string(i.param.nimi); });

namespace {

// Typed into row `rivi`, column `sarake` of the grid.
struct Solu {
    int rivi;
    int sarake;
    QString teksti;
};

// A case types `ensin` to reach an accepted state, then `viimeinen` to cross the limit.
// `aleProsentti` is put straight into the sum grid's table instead of being typed.
struct Ylisuuri {
    const char* nimi;
    const char* aleProsentti; // the invoice discount of the sum grid
    std::vector<Solu> ensin;  // taken
    Solu viimeinen;           // refused, unless `otetaan`
    bool otetaan = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the parameter as raw bytes.
void PrintTo(const Ylisuuri& y, std::ostream* os)
{
    *os << y.nimi;
}

const QString RajaViesti =
    QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään 922 337 203 685 477.");

class YlisuuriGridissa : public RivitGridissa, public ::testing::WithParamInterface<Ylisuuri> {
protected:
    void kirjoitaSoluun(frmLasku& lasku, const Solu& s)
    {
        lasku.grdTuoterivit->setRow(s.rivi);
        lasku.grdTuoterivit->setCol(s.sarake);
        kirjoita(s.teksti + QStringLiteral("{ENTER}"));
    }
};

const std::vector<Ylisuuri>& ylisuuret()
{
    // Each refusal passes the limit at a different point. 310 nines exceed the largest double,
    // about 1.8E308. 100000000 * 100000000 is too large for a row sum. Two rows of 500000000000000
    // fit one by one, but their sum of 1000000000000000 does not; the second is typed on the
    // new-row line. An invoice discount of -100 % doubles the total: 400000000000000 plus 22 % is
    // 488000000000000, and twice that is past the limit. The last case, 1000 * 600000000000 plus
    // 22 %, stays within it at 732000000000000.
    static const std::vector<Ylisuuri> t = {
        {"AQuantityNoDoubleHolds", "0", {{0, 2, QStringLiteral("Putki")}}, {0, 3, QString(310, u'9')}},
        {"AQuantityPastTheMoneyRange", "0", {{0, 0, QStringLiteral("100")}},
         {0, 3, QStringLiteral("1000000000000000")}},
        {"APriceWhoseRowSumIsPastIt", "0", {{0, 0, QStringLiteral("100")}, {0, 3, QStringLiteral("100000000")}},
         {0, 5, QStringLiteral("100000000")}},
        {"ARowWhoseColumnSumIsPastIt", "0",
         {{0, 0, QStringLiteral("100")}, {0, 3, QStringLiteral("1")}, {0, 5, QStringLiteral("500000000000000")},
          {1, 0, QStringLiteral("100")}, {1, 3, QStringLiteral("1")}},
         {1, 5, QStringLiteral("500000000000000")}},
        {"ARowWhoseInvoiceDiscountTakesTheTotalPastIt", "-100",
         {{0, 0, QStringLiteral("100")}, {0, 3, QStringLiteral("1")}}, {0, 5, QStringLiteral("400000000000000")}},
        {"ARowJustWithinIsTaken", "0", {{0, 0, QStringLiteral("100")}, {0, 3, QStringLiteral("1000")}},
         {0, 5, QStringLiteral("600000000000")}, true},
    };
    return t;
}

} // namespace

// A number the program cannot hold as money, or one that would take its
// row, a sum under the grid or the invoice's discounted total past that,
// is refused as it is typed: told, and the rows and the totals stay as
// they were.
TEST_P(YlisuuriGridissa, IsRefusedWhereItIsTypedAndNothingIsStored)
{
    const Ylisuuri& t = GetParam();
    frmLasku& lasku = avaa();
    SummaTiedot[1][1] = vb::Variant(QString::fromLatin1(t.aleProsentti));
    for (const Solu& s : t.ensin)
        kirjoitaSoluun(lasku, s);
    ASSERT_TRUE(raportit.isEmpty());
    // The names before kp-tili, so the comparison covers the identifying fields and the amounts
    // but leaves the account out.
    const QStringList kentat = TuoterivinKentat().mid(0, TrKpTili);
    const QStringList ennen = rivit(kentat);
    const QString summa = lasku.pnlLoppusumma->caption();
    const double aleProsentti = LaskunAleProsentti;
    // The expectation has to be in place before the key that raises the box; an empty pending list
    // afterwards proves that the box was shown.
    if (!t.otetaan)
        forms::seams::expectMessage(RajaViesti);
    kirjoitaSoluun(lasku, t.viimeinen);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    if (t.otetaan) {
        lasku.grdTuoterivit->setRow(0);
        EXPECT_DOUBLE_EQ(tallennettu(TrYhteensa), 600000000000000);
        EXPECT_DOUBLE_EQ(tallennettu(TrBruttoMk), 732000000000000);
        EXPECT_EQ(lasku.pnlLoppusumma->caption(), "732000000000000,00");
        return;
    }
    EXPECT_EQ(rivit(kentat), ennen);
    EXPECT_EQ(lasku.pnlLoppusumma->caption(), summa);
    EXPECT_EQ(LaskunAleProsentti, aleProsentti);
    // The cell stays in editing, back at what the row holds.
    EXPECT_TRUE(lasku.grdTuoterivit->editActive());
}

INSTANTIATE_TEST_SUITE_P(Grid, YlisuuriGridissa, ::testing::ValuesIn(ylisuuret()),
                         [](const ::testing::TestParamInfo<Ylisuuri>& i) { return std::string(i.param.nimi); });
