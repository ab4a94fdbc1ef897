/*
 * Prints invoice and delivery note rows, sums carried forward, totals and VAT lines, and checks
 * the recorded texts, rules, positions, fonts and pages. A test fills the global RiviTila,
 * SummaTiedot or AlvErittelyTaulukko and then calls the printing functions, which take their input
 * from there. For invoice rows LueSarakeasetukset comes first, then AloitaRivienKopio, then a
 * tulostaPaikat call for a page. The position among the rows lives in RiviTila, so one call goes
 * on where the previous one stopped.
 */
#include "printouts/documents/tuoterivitulostus.h"

#include "platform/runtime/error.h"
#include "shell/settings/perustiedot.h"
#include "support/pdfapu.h"
#include "support/tulostustesti.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Fixture that gives the tests a known column layout and empty global state. Positions follow from
// the layout: the description starts at 3.73 cm, so the quantity ends at 3.73 + 2 + 0.25 + 1 =
// 6.98.
class TuoteriviTulostus : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        LuoOletusPerustiedot();
        // The columns the positions below are measured in: those of an
        // older company, each 1.1 cm wide but the description 2 and the
        // quantity and unit 1, with 0.25 cm between.
        QString sarat;
        // The order key is i + 1, so the thirteen columns stand in index order and a cell's index
        // in a row is also its place on the line.
        for (int i = 0; i < 13; ++i)
            sarat += QStringLiteral("OTSIKKO%1 = %2\r\nLEVEYS%1 = %3\r\nJÄRJESTYS%1 = %4\r\n")
                         .arg(i)
                         .arg(OletusSaratieto(i).otsikko,
                              i == 2 ? QStringLiteral("2") : i == 3 || i == 4 ? QStringLiteral("1") : QStringLiteral("1,1"))
                         .arg(i + 1);
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("sarat.oma"), sarat.toLatin1());
        // These are globals that outlive a test, so rows, hooks or sums left by an earlier one
        // would otherwise be printed here.
        RiviTila = {};
        RivienPerusfontti = {};
        RivinEanViivakoodi = {};
        // Six rows of two cells, so that a test can assign [i][1] for i from 0 to 5 directly.
        SummaTiedot = QList<QList<vb::Variant>>(6, QList<vb::Variant>(2));
        AlvErittelyTaulukko = {};
        LaskunAleProsentti = 0;
        p().setScaleMode(7); // centimetres
    }
    void TearDown() override
    {
        // Cleared before the base class takes its own set-up down.
        RiviTila = {};
        SummaTiedot = {};
        AlvErittelyTaulukko = {};
        TulostusTesti::TearDown();
    }

    // Puts the setting in front of what perus.oma already holds, so that it is met before a line
    // of the same key further down. The rest of the file is kept.
    void asetaPerustieto(const QString& avain, const QString& arvo)
    {
        const QString polku = yritysKansio() + QStringLiteral("perus.oma");
        const QString rivi = avain + QStringLiteral(" = ") + arvo + QStringLiteral("\r\n");
        kirjoitaTiedosto(polku, rivi.toLatin1() + lueTiedosto(polku));
    }

    // Builds a row whose amounts agree with each other at 24 % VAT and no discount. For quantity 2
    // and price 10 the cells 6 and 9 hold 20, the tax in 11 is 4.80 and the gross in 12 is 24.80.
    static TulostettavaRivi rivi(const QString& numero, const QString& nimike, double maara, double hinta)
    {
        TulostettavaRivi r;
        r[0] = vb::Variant(numero);
        r[1] = vb::Variant(QString());
        r[2] = vb::Variant(nimike);
        r[3] = vb::Variant(maara);
        r[4] = vb::Variant(QStringLiteral("kpl"));
        r[5] = vb::Variant(hinta);
        r[6] = vb::Variant(maara * hinta);
        r[7] = vb::Variant(0.0);
        r[8] = vb::Variant(0.0);
        r[9] = vb::Variant(maara * hinta);
        r[10] = vb::Variant(24.0);
        r[11] = vb::Variant(maara * hinta * 0.24);
        r[12] = vb::Variant(maara * hinta * 1.24);
        return r;
    }

    // One page of the template: every slot on its own line.
    void tulostaPaikat(int paikkoja, bool lahete = false)
    {
        // Starts a page only; the next row to print is kept, so calling this with one slot at a
        // time walks through the rows.
        AloitaRivienSivu();
        for (int i = 0; i < paikkoja; ++i) {
            // The position is set for the slot here, so slot i is found at 2 + i * 0.5 cm whatever
            // the printing did to it: slot 3 at 3.5 cm.
            p().setCurrentY(2 + i * 0.5);
            if (lahete)
                TulostaSeuraavaLaheterivi();
            else
                TulostaSeuraavaTuoterivi();
        }
    }

    // The visible texts (trimmed, blanks left out), of one line of a page.
    static QStringList nakyvat(double y = -1, int sivu = 0)
    {
        QStringList tulos;
        for (const auto& op : toimet(printer::RecordedOp::Text)) {
            // A negative y takes lines at any height and page 0 takes any page. Heights are
            // compared with a tolerance because they are computed. The texts stay in recording
            // order, which the tests compare with the order of the columns.
            if ((y < 0 || std::abs(op.y - y) < 1e-6) && (sivu == 0 || op.page == sivu)
                && !op.text.trimmed().isEmpty())
                tulos << op.text.trimmed();
        }
        return tulos;
    }
    static QStringList tekstitRivilla(double y, int sivu = 0) { return nakyvat(y, sivu); }
    // Gives the operations themselves, for tests that need the position, page or font. Amounts in
    // the totals are looked up with their three leading blanks, which nakyvat() trims away.
    static std::vector<printer::RecordedOp> tekstiOp(const QString& teksti) { return p().recordedText(teksti); }
};

TEST_F(TuoteriviTulostus, GroupRowsPrintTheSubtotalSinceTheLastGroupAndRunningRowsTheTotalSoFar)
{
    RiviTila.Rivit = {rivi("1", "a", 1, 10), rivi("2", "b", 1, 10), rivi("3", "c", 1, 10),
                      rivi("#", "Ryhmä 1", 0, 0), rivi("4", "d", 2, 5),
                      rivi("#", "Ryhmä 2", 0, 0), rivi("&", "Kaikki", 0, 0)};
    // rivi() gives the marker rows the unit "kpl"; here they get an empty unit and zero amounts,
    // so the figures on their lines can only come from summing.
    for (int i : {3, 5, 6}) {
        RiviTila.Rivit[i][4] = vb::Variant(QString());
        RiviTila.Rivit[i][5] = vb::Variant(0.0);
        for (int c : {6, 8, 9, 11, 12})
            RiviTila.Rivit[i][c] = vb::Variant(0.0);
    }
    // With a single page only the last page's slot count matters, and 20 slots for 7 rows leave no
    // need to carry sums forward.
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(7);

    // Quantity, "yhteensä", "netto", "brutto" of the slot's line.
    EXPECT_EQ(tekstitRivilla(2 + 3 * 0.5), (QStringList{"Ryhmä 1", "3", "30,00", "30,00", "37,20"}));
    // Only the row since the previous group counts: 2 * 5 = 10,00 and with tax 12,40.
    EXPECT_EQ(tekstitRivilla(2 + 5 * 0.5), (QStringList{"Ryhmä 2", "2", "10,00", "10,00", "12,40"}));
    // The running row takes in the four ordinary rows, 30 + 10 = 40,00, and does not add the group
    // rows' subtotals a second time.
    EXPECT_EQ(tekstitRivilla(2 + 6 * 0.5), (QStringList{"Kaikki", "5", "40,00", "40,00", "49,60"}));
    // The number column of a marker row stays empty.
    EXPECT_TRUE(tekstiOp("#").empty());
    EXPECT_TRUE(tekstiOp("&").empty());
}

// The two rows have equal quantities and prices, so their lines may differ only in the number and
// the description.
TEST_F(TuoteriviTulostus, ASlashRowPrintsAsAnOrdinaryRowWithoutItsNumberAndWithItsTextUncut)
{
    const QString pitka = QStringLiteral("Kauttaviivarivin nimike ei katkea sarakkeen reunaan");
    RiviTila.Rivit = {rivi("1", "a", 2, 10), rivi("/1", pitka, 2, 10), rivi("#", "Ryhmä", 0, 0)};
    RiviTila.Rivit[2][4] = vb::Variant(QString());
    RiviTila.Rivit[2][5] = vb::Variant(0.0);
    for (int c : {6, 8, 9, 11, 12})
        RiviTila.Rivit[2][c] = vb::Variant(0.0);
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(3);

    const QStringList tavallinen = tekstitRivilla(2);
    ASSERT_GE(tavallinen.size(), 3);
    EXPECT_EQ(tavallinen.mid(0, 2), (QStringList{"1", "a"}));
    // mid(2) drops the number and the description of the ordinary line; what remains, from the
    // unit or quantity on, must be repeated after the long text.
    EXPECT_EQ(tekstitRivilla(2.5), QStringList{pitka} + tavallinen.mid(2));
    EXPECT_TRUE(tekstiOp("/1").empty());
    // It counts in the group's sums like any row.
    EXPECT_EQ(tekstitRivilla(3), (QStringList{"Ryhmä", "4", "40,00", "40,00", "49,60"}));
}

// Prints one row per call, so that the rules of the "-" row and then of the "=" row can be counted
// separately.
TEST_F(TuoteriviTulostus, RuleRowsDrawTwoCentimetreRulesEndingAtTheAmountColumns)
{
    RiviTila.Rivit = {rivi("1", "a", 1, 10), rivi("-", "", 0, 0), rivi("=", "", 0, 0)};
    RiviTila.Rivit[1][4] = RiviTila.Rivit[2][4] = vb::Variant(QString());
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    // Uses up the ordinary row; its operations are then cleared so that only the rules remain to
    // be counted.
    tulostaPaikat(1);
    p().clearRecording();
    tulostaPaikat(1);
    auto viivat = toimet(printer::RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 4u);
    // Columns 3, 6, 9 and 12 end at 6.98, 10.93, 14.98 and 19.03 cm with the fixture's columns.
    const double loput[4] = {6.98, 10.93, 14.98, 19.03};
    // A rule starts 2 cm before the end of its column, the first one at 4.98 cm, and lies 0.2 cm
    // below the top of the slot at 2 cm.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(viivat[i].x2 - viivat[i].x, 2.0, 1e-9);
        EXPECT_NEAR(viivat[i].x2, loput[i], 1e-9);
        EXPECT_NEAR(viivat[i].y, 2.2, 1e-9);
    }
    p().clearRecording();
    tulostaPaikat(1);
    // The "=" row draws its rules double, 2 * 4, and like the "-" row prints no visible text.
    EXPECT_EQ(toimet(printer::RecordedOp::Line).size(), 8u);
    EXPECT_TRUE(nakyvat().isEmpty());
}

// The room for an amount reaches from its column's end back to the end of the column before, less
// a blank. Only when the text is wider than that is the font made smaller. The gross of the first
// row is 9999999.99 * 1.24, printed as 12399999,99.
TEST_F(TuoteriviTulostus, AnAmountTooWideForItsColumnPrintsWholeInASmallerSizeABlankShortOfTheColumnBefore)
{
    // A unit price of many decimals still loses those past the second.
    RiviTila.Rivit = {rivi("1", "a", 1, 9999999.99), rivi("2", "b", 1, 1.23456789)};
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(2);

    // "yks." ends at 8.23 cm, "a-hinta" at 9.58 and "yhteensä" at 10.93.
    const double blank = p().TextWidth(QStringLiteral(" "));
    // The price 1.23456789 is cut, not rounded, to 1,2345 in its own column, while the amount made
    // from it prints as 1,23.
    const struct {
        double y;
        QString teksti;
        double edellinenLoppu;
        double loppu;
        bool pienempi;
    } tapaukset[] = {
        {2, QStringLiteral("9999999,99"), 8.23, 9.58, true},
        {2, QStringLiteral("12399999,99"), 17.68, 19.03, true},
        {2.5, QStringLiteral("1,2345"), 8.23, 9.58, false},
        {2.5, QStringLiteral("1,23"), 9.58, 10.93, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti.toStdString());
        const auto opit = tekstiOp(t.teksti);
        // The same text occurs in several columns, as 9999999,99 is price, sum and net alike, so
        // the right edge tells which one is meant. The height may be up to 0.2 cm lower, because
        // smaller text on the same baseline has a lower top.
        const auto op = std::find_if(opit.begin(), opit.end(), [&](const printer::RecordedOp& o) {
            return std::abs(o.x2 - t.loppu) < 1e-9 && o.y >= t.y - 1e-9 && o.y < t.y + 0.2;
        });
        ASSERT_NE(op, opit.end()) << tekstitRivilla(t.y).join(u'|').toStdString();
        EXPECT_GE(op->x, t.edellinenLoppu + blank - 1e-9);
        if (t.pienempi) {
            EXPECT_LT(op->font.size, 10);
            // The shrinking has a lower limit, SummanPieninKoko.
            EXPECT_GE(op->font.size, SummanPieninKoko);
            // On the line's baseline: its top lower than the line's.
            EXPECT_GT(op->y, t.y);
        } else {
            EXPECT_EQ(op->font.size, 10);
            EXPECT_EQ(op->y, t.y);
        }
    }
    // The size is put back for what follows.
    EXPECT_EQ(p().FontSize(), 10);
}

// The first page has three slots, of which two take rows and the last takes the sums so far: 10 +
// 20 = 30,00, tax 7,20 and gross 37,20. The second page's five slots are filled by the same sums,
// the third row and the totals, which need their own slot and the two of YhteenvetoPaikat.
TEST_F(TuoteriviTulostus, ATwoPageInvoiceCarriesTheSameSumsForwardAtTheFootAndHeadOfPages)
{
    RiviTila.Rivit = {rivi("1", "a", 1, 10), rivi("2", "b", 2, 10), rivi("3", "c", 1, 5)};
    RiviTila.SivujaYhteensa = 2;
    RiviTila.RivipaikatMuut = 3;
    RiviTila.RivipaikatViimeinen = 5;
    RiviTila.YhteenvetoPaikat = 2;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(3);
    EXPECT_EQ(tekstitRivilla(3.0), (QStringList{"Siirtosumma", "30,00", "0,00", "30,00", "7,20", "37,20"}));
    // Carrying the sums forward closes the row area of the page.
    EXPECT_TRUE(RiviTila.RivialueSuljettu);
    p().NewPage();
    tulostaPaikat(5);
    const auto siirrot = tekstiOp("Siirtosumma");
    ASSERT_EQ(siirrot.size(), 2u);
    EXPECT_EQ(siirrot[1].page, 2);
    EXPECT_TRUE(siirrot[1].font.bold);
    // The foot of page 1 is its third slot, at 3.0 cm, and the head of page 2 its first, at 2.0
    // cm; they must agree in label and figures.
    EXPECT_EQ(tekstitRivilla(2.0, 2), tekstitRivilla(3.0, 1));
    EXPECT_EQ(tekstitRivilla(2.5, 2).mid(0, 2), (QStringList{"3", "c"}));
    // Rows are counted from zero, so 3 means that the three rows have been printed.
    EXPECT_EQ(RiviTila.SeuraavaRivi, 3);
    // The totals came in the third slot of page 2 and the two after it take no step.
    EXPECT_TRUE(RiviTila.LoppusummatTulostettu);
    EXPECT_EQ(RiviTila.OhitettavatPaikat, 0);
    EXPECT_EQ(tekstiOp("Loppusumma").size(), 1u);
}

// The totals take their own slot and two more for YhteenvetoPaikat. With the brought-forward line
// that makes 1 + 3 = 4, the least the last page can have to take them.
TEST_F(TuoteriviTulostus, RowsEndingBeforeTheLastPageLeaveTheTotalsToItWhenItHasRoomForThem)
{
    // Six slots before the last page: one row leaves room for the totals
    // there. The last page takes them after its brought-forward line when it
    // has four slots, and cannot with three.
    const struct {
        int viimeisella;
        int summienSivu;
        std::vector<int> siirrot;
    } tapaukset[] = {
        {4, 2, {1, 2}},
        {3, 1, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viimeisella);
        p().clearRecording();
        RiviTila.Rivit = {rivi("1", "a", 1, 10)};
        RiviTila.SivujaYhteensa = 2;
        RiviTila.RivipaikatMuut = 6;
        RiviTila.RivipaikatViimeinen = t.viimeisella;
        RiviTila.YhteenvetoPaikat = 2;
        LueSarakeasetukset();
        AloitaRivienKopio();
        tulostaPaikat(6);
        p().NewPage();
        tulostaPaikat(t.viimeisella);
        const auto summat = tekstiOp("Loppusumma");
        ASSERT_EQ(summat.size(), 1u);
        EXPECT_EQ(summat[0].page, t.summienSivu);
        std::vector<int> siirrot;
        for (const auto& op : tekstiOp("Siirtosumma"))
            siirrot.push_back(op.page);
        EXPECT_EQ(siirrot, t.siirrot);
        // Drops the document, so that the next case counts its pages from 1 again.
        p().KillDoc();
    }
}

// The note has its own layout: vasmarg.oma holds 2, yet headings and rows begin at 1 cm, and the
// column settings are not read before printing.
TEST_F(TuoteriviTulostus, ADeliveryNoteStartsAtOneCentimetreAndNeverCarriesSumsForward)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("vasmarg.oma"), "2\r\n");
    RiviTila.Rivit = {rivi("1", "a", 1, 10), rivi("2", "b", 2.5, 10), rivi("3", "c", 1, 5)};
    RiviTila.SivujaYhteensa = 2;
    RiviTila.RivipaikatMuut = 2;
    RiviTila.RivipaikatViimeinen = 3;
    AloitaRivienKopio();
    p().setCurrentY(1);
    TulostaLaheteotsikot();
    EXPECT_NEAR(tekstiOp("numero").at(0).x, 1.0, 1e-9);
    EXPECT_TRUE(tekstiOp("a-hinta").empty());
    EXPECT_TRUE(tekstiOp("bto EURO").empty());
    // Two slots take two rows, as no slot is given up for carried sums, and the third row comes
    // first on the next page.
    tulostaPaikat(2, true);
    p().NewPage();
    tulostaPaikat(3, true);
    EXPECT_TRUE(tekstiOp("Siirtosumma").empty());
    EXPECT_TRUE(tekstiOp("Loppusumma").empty());
    EXPECT_NEAR(tekstiOp("1").at(0).x, 1.0, 1e-9);
    EXPECT_EQ(tekstiOp("2,5").size(), 1u);
    EXPECT_TRUE(tekstiOp("10,00").empty()); // no price without chkHintaLahetteelle
    EXPECT_EQ(RiviTila.SeuraavaRivi, 3);
}

// Only the first and last of the six sums are filled. The two lines above the amount payable stay
// empty but still take their height, so it is printed two line heights below 5 cm.
TEST_F(TuoteriviTulostus, TotalsWithoutDiscountOrRoundingAreTwoEmptyLinesAndTheBoldAmountPayable)
{
    SummaTiedot[0][1] = vb::Variant(QStringLiteral("100,00"));
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("100,00"));
    LueSarakeasetukset();
    p().setCurrentY(5);
    const double rivi = p().TextHeight(QStringLiteral("dq"));
    TulostaLoppusummat();
    ASSERT_EQ(nakyvat(), (QStringList{"Loppusumma", "100,00"}));
    const auto loppu = tekstiOp("Loppusumma").at(0);
    EXPECT_TRUE(loppu.font.bold);
    EXPECT_NEAR(loppu.y, 5 + 2 * rivi, 1e-6);
    // The right edge includes the leading blanks in the text, so those must be part of the text
    // looked for.
    EXPECT_NEAR(tekstiOp("   100,00").at(0).x2, RiviTila.Sarake12Loppu, 1e-6);
    EXPECT_EQ(toimet(printer::RecordedOp::Line).size(), 2u);
    // Bold is used for the amount payable and must be off again for what is printed next.
    EXPECT_FALSE(p().FontBold());
}

TEST_F(TuoteriviTulostus, TotalsWithDiscountAndRoundingEndAtColumnTwelveWithADoubleUnderline)
{
    // In order: sum of the rows, discount per cent, discount, discounted price, rounding and
    // amount payable. They agree, as 200 - 20 = 180 and 180 + 0.05 = 180.05.
    const char* arvot[6] = {"200,00", "10", "20,00", "180,00", "0,05", "180,05"};
    for (int i = 0; i < 6; ++i)
        SummaTiedot[i][1] = vb::Variant(QString::fromLatin1(arvot[i]));
    // The percentage is also held as a number outside the table of texts, so a test sets both to
    // the same value.
    LaskunAleProsentti = 10;
    LueSarakeasetukset();
    p().setCurrentY(5);
    TulostaLoppusummat();
    EXPECT_EQ(nakyvat(), (QStringList{"Tuoterivit yht.", "200,00", "Alennus 10%", "20,00", "Alennettu hinta",
                                      "180,00", "Pyöristys", "0,05", "Loppusumma", "180,05"}));
    // Only texts beginning with a digit are amounts; the labels stand to the left and have no
    // common right edge to check.
    for (const auto& op : toimet(printer::RecordedOp::Text)) {
        if (!op.text.trimmed().isEmpty() && op.text.trimmed().at(0).isDigit()) {
            EXPECT_NEAR(op.x2, RiviTila.Sarake12Loppu, 1e-6) << op.text.toStdString();
        }
    }
    const auto viivat = toimet(printer::RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 2u);
    EXPECT_NEAR(viivat[0].x2, RiviTila.Sarake12Loppu, 1e-6);
    // The underline is as wide as the amount's text, its leading blanks included.
    EXPECT_NEAR(viivat[0].x, tekstiOp("   180,05").at(0).x, 1e-6);
    EXPECT_GT(viivat[1].y, viivat[0].y);
}

// A credit note's totals print their minus next to the digits ("-81,55",
// not "-   81,55"), still ending at column twelve.
TEST_F(TuoteriviTulostus, ACreditNotesTotalsPrintTheMinusNextToTheDigits)
{
    // The minus belongs to the text of the sum, so the padding has to go before it and not between
    // it and the digits.
    SummaTiedot[0][1] = vb::Variant(QStringLiteral("-81,55"));
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("-81,55"));
    LueSarakeasetukset();
    p().setCurrentY(5);
    TulostaLoppusummat();
    ASSERT_EQ(nakyvat(), (QStringList{"Loppusumma", "-81,55"}));
    EXPECT_NEAR(tekstiOp("   -81,55").at(0).x2, RiviTila.Sarake12Loppu, 1e-6);
    // The job has to be ended before its output file is passed on for viewing.
    p().EndDoc();
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("hyvityslasku-loppusumma"));
}

// An entry holds base, tax and gross. Entry 0 takes its percentage from KANTA1, entry 5 is the
// class of 0 %, and the amount payable is 124 + 50 = 174,00. The unused classes between them leave
// no trace in the line.
TEST_F(TuoteriviTulostus, TheVatLineListsEachClassAndShrinksWhenTooWide)
{
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    AlvErittelyTaulukko[0] = {100, 24, 124};
    AlvErittelyTaulukko[5] = {50, 0, 50};
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("174,00"));
    p().setFontSize(10);
    p().setCurrentX(1);
    p().setCurrentY(3);
    TulostaALVerittelyRivi(0);
    const QString odotettu = QStringLiteral("100,00+ALV 24% 24,00 + 50,00 ALV 0% 0,00  = 174,00");
    ASSERT_EQ(tekstit(), QStringList{odotettu});
    EXPECT_EQ(toimet(printer::RecordedOp::Text)[0].font.size, 10);

    p().clearRecording();
    // Starts the line so far right that only half of it fits at size 10, which forces a smaller
    // font. Size 10 must be back afterwards.
    p().setCurrentX(p().ScaleWidth() - p().TextWidth(odotettu) / 2);
    TulostaALVerittelyRivi(0);
    const auto op = toimet(printer::RecordedOp::Text).at(0);
    EXPECT_LT(op.font.size, 10);
    EXPECT_LE(op.x2, p().ScaleWidth() + 1e-6);
    EXPECT_EQ(p().FontSize(), 10);
}

// A row counts as text only when it has no number, amounts or unit. Two such rows come first, one
// for each state of the setting, and then an ordinary row with the same long description.
TEST_F(TuoteriviTulostus, TextOnlyRowsPrintUncutAndFromTheMarginWhenTheFreeTextSettingIsOn)
{
    const QString pitka = QStringLiteral("Pitkä selite joka ei mahdu nimikesarakkeeseen mitenkään");
    TulostettavaRivi r = rivi("", "", 0, 0);
    r[2] = vb::Variant(pitka);
    r[4] = vb::Variant(QString());
    r[10] = vb::Variant(0.0);
    RiviTila.Rivit = {r, r, rivi("1", pitka, 2.5, 4)};
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(1);
    ASSERT_EQ(nakyvat(), QStringList{pitka});
    EXPECT_NEAR(tekstiOp(pitka).at(0).x, 3.73, 1e-9); // the description column's start

    // The setting applies from the next row on without reading the column settings again.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("vapaa.oma"), "True\r\n");
    p().clearRecording();
    tulostaPaikat(1);
    EXPECT_NEAR(tekstiOp(pitka).at(0).x, 1.0, 1e-9);

    // An ordinary row is cut to its column; 2.5 keeps its decimals.
    p().clearRecording();
    tulostaPaikat(1);
    const QStringList rivilla = nakyvat();
    ASSERT_GE(rivilla.size(), 3);
    // The cut keeps the beginning of the description, so the printed part must be a shorter prefix
    // of it.
    EXPECT_TRUE(pitka.startsWith(rivilla[1]));
    EXPECT_LT(rivilla[1].size(), pitka.size());
    EXPECT_EQ(rivilla[2], "2,5");
}

// The chosen field, "ale %", is cell 7 of a row. The first row holds 8,50 there and the second 0,
// so the second line has exactly one text less.
TEST_F(TuoteriviTulostus, TheNetPriceFieldPrintsItsValueAtTheColumnEndOnlyWhenNonZero)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ntoahin.oma"), "chkLaske = 1\r\nlstKentta = ale %\r\n");
    TulostettavaRivi r = rivi("1", "a", 1, 10);
    r[7] = vb::Variant(QStringLiteral("8,50"));
    TulostettavaRivi nolla = rivi("2", "b", 1, 10);
    RiviTila.Rivit = {r, nolla};
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(2);
    const auto op = tekstiOp("8,50");
    ASSERT_EQ(op.size(), 1u);
    EXPECT_NEAR(op[0].x2, 12.28, 1e-6); // column 7 ends at 12.28 cm
    EXPECT_EQ(tekstitRivilla(2.5).size(), tekstitRivilla(2.0).size() - 1);
}

TEST_F(TuoteriviTulostus, AHiddenColumnTakesNoRoomAndMarkerRowsAreStillKnown)
{
    const QString polku = yritysKansio() + QStringLiteral("sarat.oma");
    // The new line goes in front of the fixture's own LEVEYS0, and the first of the two is the one
    // that holds.
    kirjoitaTiedosto(polku, "LEVEYS0 = 0\r\n" + lueTiedosto(polku));
    RiviTila.Rivit = {rivi("1", "a", 1, 10), rivi("#", "Ryhmä", 0, 0)};
    RiviTila.Rivit[1][4] = vb::Variant(QString());
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 20;
    LueSarakeasetukset();
    AloitaRivienKopio();
    tulostaPaikat(2);
    // The quantity is also "1", so that text may occur, but not at the left edge where the number
    // column would be.
    EXPECT_TRUE(tekstiOp("1").empty() || tekstiOp("1").at(0).x > 2.0);
    EXPECT_NEAR(tekstiOp("a").at(0).x, 2.38, 1e-9); // 1.1 cm and a gap nearer the margin
    // The marker "#" is read from the row itself, so the group row is recognised although its
    // column is not printed.
    EXPECT_EQ(tekstitRivilla(2.5), (QStringList{"Ryhmä", "1", "10,00", "10,00", "12,40"}));
}

// With a rounding of 0,00 the discounted price would equal the amount payable, so both that line
// and the rounding line are left out.
TEST_F(TuoteriviTulostus, AWholeDiscountWithoutRoundingPrintsThreeLinesAndACustomLabelWidensTheBlockLeft)
{
    const char* arvot[6] = {"200,00", "10", "20,00", "180,00", "0,00", "180,00"};
    for (int i = 0; i < 6; ++i)
        SummaTiedot[i][1] = vb::Variant(QString::fromLatin1(arvot[i]));
    LaskunAleProsentti = 10;
    LueSarakeasetukset();
    TulostaLoppusummat();
    EXPECT_EQ(nakyvat(), (QStringList{"Tuoterivit yht.", "200,00", "Alennus 10%", "20,00", "Loppusumma", "180,00"}));
    const double alku = tekstiOp("Loppusumma").at(0).x;

    // The setting replaces the whole label, percentage included. The longer label moves the start
    // of the block to the left, while the amounts keep their right edge at column twelve.
    asetaPerustieto(QStringLiteral("ALENNUSTEKSTI"), QStringLiteral("Asiakasalennus sopimuksen mukaan"));
    LaskunAleProsentti = 10.5;
    SummaTiedot[1][1] = vb::Variant(QStringLiteral("10,5"));
    p().clearRecording();
    TulostaLoppusummat();
    EXPECT_EQ(nakyvat().at(2), "Asiakasalennus sopimuksen mukaan");
    EXPECT_LT(tekstiOp("Loppusumma").at(0).x, alku);
    EXPECT_NEAR(tekstiOp("   180,00").at(0).x2, RiviTila.Sarake12Loppu, 1e-6);
}

// Only columns 6 and 12 have a sum, so only they get a rule. Column 6 is 1.1 cm wide and ends at
// 10.93, which puts its rule from 9.83 on. The rules lie above the line, and the print position is
// left where it was.
TEST_F(TuoteriviTulostus, TheSummaryRowRulesEachColumnWithACaption)
{
    LueSarakeasetukset();
    RiviTila.SarakeSummat[6] = QStringLiteral("40,00");
    RiviTila.SarakeSummat[12] = QStringLiteral("49,60");
    p().setCurrentY(4);
    TulostaSummarivi();
    EXPECT_EQ(nakyvat(), (QStringList{"40,00", "49,60"}));
    const auto viivat = toimet(printer::RecordedOp::Line);
    ASSERT_EQ(viivat.size(), 2u);
    EXPECT_NEAR(viivat[0].x, 9.83, 1e-9);
    EXPECT_NEAR(viivat[0].x2, 10.93, 1e-9);
    EXPECT_LT(viivat[0].y, 4);
    EXPECT_EQ(p().CurrentY(), 4);
}

// The argument -1 asks for the converted line where 0 gives euros. 24 * 5.94573 = 142.6975 prints
// as 142,70 and 124 * 5.94573 = 737.2705 as 737,27.
TEST_F(TuoteriviTulostus, TheOtherCurrencyLineConvertsBasesTaxesAndTheTotal)
{
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    AlvErittelyTaulukko[0] = {100, 24, 124};
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("124,00"));
    p().setCurrentX(1);
    TulostaALVerittelyRivi(-1);
    // 100 and 24 euros at 5.94573 marks to the euro.
    EXPECT_EQ(nakyvat(), QStringList{QStringLiteral("594,57+ALV 24% 142,70 = 737,27")});
}

// Checks that the page break is decided once for a whole line. If it were decided item by item,
// one line could be split between two sheets or use up several.
TEST_F(TuoteriviTulostus, ALineThatDoesNotFitBelowTakesOneNewSheetWithAllItsItems)
{
    RiviTila.Rivit = {rivi("1", "a", 1, 10)};
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 5;
    RiviTila.SarakeSummat[6] = QStringLiteral("10,00");
    RiviTila.SarakeSummat[12] = QStringLiteral("12,40");
    LueSarakeasetukset();
    AloitaRivienKopio();
    // Lambdas without captures convert to plain function pointers, so the table can hold the
    // calls. The carried-forward line has a label and five sums, the headings one text for each of
    // the thirteen columns.
    const struct {
        const char* nimi;
        void (*tulosta)();
        int tekstit;
    } tapaukset[] = {
        {"row", [] { TulostaSeuraavaTuoterivi(); }, 10},
        {"carried-forward line", [] { TulostaSiirtosummat(); }, 6},
        {"column headings", [] { TulostaRiviotsikot(); }, 13},
        {"summary row", [] { TulostaSummarivi(); }, 2},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        p().Print();
        p().clearRecording();
        const int sivu = p().Page();
        // Only 0.1 cm is left on the page, less than a line of text needs.
        p().setCurrentY(p().ScaleHeight() - 0.1);
        t.tulosta();
        ASSERT_EQ(toimet(printer::RecordedOp::NewPage).size(), 1u);
        const auto tekstit = toimet(printer::RecordedOp::Text);
        ASSERT_EQ(int(tekstit.size()), t.tekstit);
        for (const auto& op : tekstit) {
            EXPECT_EQ(op.page, sivu + 1) << op.text.toStdString();
            EXPECT_EQ(op.y, 0) << op.text.toStdString();
        }
        // The template reader steps on from the line where it went.
        EXPECT_EQ(p().CurrentY(), 0);
    }
}

// The error is raised from the RivienPerusfontti hook, which is called while a row is printed, and
// must come out of TulostaSeuraavaTuoterivi instead of being swallowed there. SetUp clears the
// hook again for the next test.
TEST_F(TuoteriviTulostus, AnErrorInARowIsPassedToTheCaller)
{
    RiviTila.Rivit = {rivi("1", "a", 1, 10)};
    RiviTila.SivujaYhteensa = 1;
    RiviTila.RivipaikatViimeinen = 5;
    LueSarakeasetukset();
    AloitaRivienKopio();
    RivienPerusfontti = [] { vb::raise(5); };
    EXPECT_ANY_THROW(TulostaSeuraavaTuoterivi());
}

// Needs no fixture, as the two functions work on strings only. Both keep the beginning of a text
// that is too long, "abcdef" at 3 giving "abc", and differ only in the side they pad: vas after
// the text, oik before it.
TEST(KiinteaLeveys, TextsAreCutOrPaddedToTheWidth)
{
    struct Tapaus {
        const char* teksti;
        int pituus;
        const char* vas;
        const char* oik;
    };
    const Tapaus tapaukset[] = {
        {"abc", 5, "abc  ", "  abc"}, {"abcdef", 3, "abc", "abc"}, {"", 2, "  ", "  "}, {"ab", 2, "ab", "ab"}};
    for (const auto& t : tapaukset) {
        EXPECT_EQ(vas(QString::fromLatin1(t.teksti), t.pituus), QString::fromLatin1(t.vas));
        EXPECT_EQ(oik(QString::fromLatin1(t.teksti), t.pituus), QString::fromLatin1(t.oik));
    }
}

} // namespace
