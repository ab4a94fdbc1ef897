// Sales and margin by product: the menu entries, the rights, the discount
// spread onto the rows, the product-group filter, the margin columns and
// footer, the missing-price question and the four outputs.

#include "statistics/products/tuotetilastot.h"

#include "../tilastotesti.h"
#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "statistics/dialogs/frmTilastointitapa.h"
#include "statistics/frame/tilastorunko.h"
#include "statistics/margins/katelaskenta.h"
#include "support/pdfapu.h"

#include <QDir>
#include <cstring>

using namespace kolvek;

namespace {

// Runs the product sales and product margin reports against invoices and product cards stored by
// each test, then compares the output rows, the messages and the scratch tables left behind. A
// test stores its data first, describes the dialog answers in a Valinnat and passes the report
// function to aja, which hands back the rows as tab-separated lines. A message box has to be
// announced with expectMessage before the run that shows it. The second fixture adds an
// independent calculation of the sales report with plain SQL statements and checks that both give
// identical doubles.
class Tuotetilastot : public testtuki::TilastoTesti {
protected:
    // Field i of the line that starts with the product number.
    static QString kentta(const QStringList& rivit, const QString& tuote, int i)
    {
        // The first matching row wins. A row shorter than i gives an empty string through value(),
        // so an absent column and an empty one look the same here.
        for (const QString& r : rivit) {
            const QStringList k = r.split(u'\t');
            if (k.first() == tuote)
                return k.value(i);
        }
        // A text that no report field holds, so a comparison fails visibly when the product has no
        // row, instead of passing as an empty field.
        return QStringLiteral("<ei riviä>");
    }
    static QStringList koodit(const QStringList& rivit)
    {
        // Keeps the order and any repeats of the rows, so comparing with a list also checks the
        // sorting and that a product comes out once.
        QStringList tulos;
        for (const QString& r : rivit)
            tulos << r.section(u'\t', 0, 0);
        return tulos;
    }
    void kateNettona()
    {
        // Written before the report runs, since a company without this file gets its margin basis
        // from its pricing mode, as the gross pricing test relies on.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }
    // Invoice L1 of P1 (purchase price 20) and P2 (0), on net prices. An
    // invoice made of an order starts with the order's text row: no product,
    // every number 0.
    void kahdenTuotteenLasku(const QString& tilausrivi = {})
    {
        kateNettona();
        const QString p = QStringLiteral("15.3.2005");
        lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
        lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 0.0);
        // No invoice discount, and the total is the gross sum of the two product rows, 124 + 12.4
        // = 136.4.
        lisaaLasku(QStringLiteral("L1"), p, 0, 136.4);
        if (!tilausrivi.isEmpty()) {
            // Inserted with its own statement because the product number and the product group
            // must stay Null. It goes in before the product rows so that it is the invoice's first
            // row.
            jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
            k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Nimike, Määrä, "
                                     "[yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                     "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)"),
                      {QStringLiteral("L1"), p, tilausrivi});
            k.Close();
        }
        // The figures run quantity, total, discount, net, VAT, gross. 100 net with 24 VAT makes
        // 124 gross.
        lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
        lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("A"), 3, 12.4, 0, 10, 2.4, 12.4);
    }
    // Its margins: Koodi Ryhmä Nimike Ostohinta [alv %] [m kpl] [veroton yht]
    // katePerKpl [kate yht] [kate%].
    const QStringList kahdenTuotteenKatteet{QStringLiteral("P1\tA\tKynä\t20\t24\t4\t100\t5\t20\t20"),
                                            QStringLiteral("P2\tA\tPaperi\t0\t24\t3\t10\t3,33\t10\t100")};
};

// Checks the order of the first menu entries by their captions, then picks a report through the
// menu item itself, so the link from the item to the report is tested and not just the report.
TEST_F(Tuotetilastot, TheStatisticsMenuListsTheMarginSettingsASeparatorAndTheTwoReportsFirst)
{
    // The invoice window reaches the statistics through the hooks they fill.
    se_KytkeTilastot();
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    QStringList otsikot;
    for (forms::MenuItem* m : lasku.mnuTilasto->items())
        otsikot << m->caption();
    // Four fixed entries and at least one more report after them.
    ASSERT_GE(otsikot.size(), 5);
    EXPECT_EQ(otsikot.mid(0, 4), QStringList({"Katelaskelmien m&ääritykset...", "-", "&Myynti tuotteittain...",
                                              "&Katelaskelma tuotteittain..."}));
    // The customer and salesperson reports follow; the SQL reports stay.
    EXPECT_TRUE(otsikot.contains(QStringLiteral("Kyselytilastot (S&QL)")));

    // One product, one invoice and one row are enough to make the report put a line on the
    // clipboard, which is where the default choices send it.
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0);
    lisaaLasku(QStringLiteral("L1"), QStringLiteral("15.3.2005"), 0, 100);
    lisaaRivi(QStringLiteral("L1"), QStringLiteral("15.3.2005"), QStringLiteral("P1"), QStringLiteral("A"), 1, 100);
    ohjaaKysely(Valinnat());
    // Looked up by control name, so renaming the menu item breaks this line even if its caption
    // stays.
    dynamic_cast<forms::MenuItem*>(lasku.control(QStringLiteral("mnuTilastoMyyntiTuotteittain")))->choose();
    EXPECT_TRUE(forms::clipboardGetText().startsWith(QStringLiteral("P1\tA\tKynä\t")));
}

// With both rights at 0 the three entry points must return before opening a window. The second
// half raises just the statistics right and expects the dialog to open again.
TEST_F(Tuotetilastot, AReducedRightsUserGetsNeitherReportNorTheMarginSettings)
{
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    // The dialog is given answers even though it should not open. If the rights check let a report
    // through, the run would go on and show up in modalShows instead of stopping at an unanswered
    // dialog.
    ohjaaKysely(Valinnat());
    MyyntiTuotteittainNyt();
    KatelaskelmaTuotteittainNyt();
    NaytaKatelaskelmienMaarityksetNyt();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    forms::seams::clearModalDriver(QStringLiteral("frmTilastoKysy"));
    // Statistics allowed for the alternative password.
    TilastotSallittu = -1;
    ohjaaKysely(Valinnat());
    // No invoice has been stored, so a report that gets past the rights check ends in this message
    // after the dialog.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    MyyntiTuotteittainNyt();
    EXPECT_EQ(forms::seams::modalShows(), QStringList({"frmTilastoKysy"}));
}

// Covers how a row's money is scaled by the invoice discount and summed by product: an invoice
// with a discount, one without, a credit note, a product without a card and an invoice outside the
// period.
TEST_F(Tuotetilastot, SalesSpreadTheInvoiceDiscountOntoTheRowsAndSumCreditNotesAndUnknownProducts)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0, 24, 12.5);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("B"), QStringLiteral("Paperi"), 1.0);
    const QString p = QStringLiteral("15.3.2005");
    // Two rows of 100.00 gross, 20.00 off the invoice: each counts 90.00.
    lisaaLasku(QStringLiteral("L1"), p, 20, 180);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100, 0, 80.65, 19.35, 100);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("B"), 1, 100, 0, 80.65, 19.35, 100);
    // No invoice discount: summed as stored although the rounding differs.
    lisaaLasku(QStringLiteral("L2"), p, 0, 99.99);
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100, 0, 80.65, 19.35, 100);
    // A credit note.
    lisaaLasku(QStringLiteral("L3"), QStringLiteral("31.12.2005"), 0, -50);
    lisaaRiviArvoin(QStringLiteral("L3"), QStringLiteral("31.12.2005"), QStringLiteral("P1"), QStringLiteral("A"), -1,
                    -50, 0, -40.32, -9.68, -50);
    // A product the card file does not know.
    lisaaLasku(QStringLiteral("L4"), QStringLiteral("1.1.2005"), 0, 10);
    lisaaRivi(QStringLiteral("L4"), QStringLiteral("1.1.2005"), QStringLiteral("X9"), QStringLiteral("C"), 2, 10);
    // Outside the period.
    lisaaLasku(QStringLiteral("L5"), QStringLiteral("1.1.2006"), 0, 1000);
    lisaaRivi(QStringLiteral("L5"), QStringLiteral("1.1.2006"), QStringLiteral("P2"), QStringLiteral("B"), 9, 1000);

    // X9 has a row although it has no card. The rows come sorted by product number, not in the
    // order they were sold.
    const QStringList rivit = aja(&MyyntiTuotteittainNyt);
    EXPECT_EQ(koodit(rivit), QStringList({"P1", "P2", "X9"}));
    // Koodi Ryhmä Nimike [m kpl] Yksikkö [a-hinta] yhteensä ale [veroton yht] [alv%] vero [veroll yht]
    EXPECT_EQ(rivit[1], QStringLiteral("P2\tB\tPaperi\t1\tkpl\t50\t90\t0\t72,59\t24\t17,42\t90"));
    // P1 adds L1 scaled, L2 as stored and the credit note. Gross is 90 + 100 - 50 = 140, net 72.59
    // + 80.65 - 40.32 = 112.92, VAT 17.42 + 19.35 - 9.68 = 27.09, and the quantity 1 + 1 - 1 = 1.
    EXPECT_EQ(rivit[0], QStringLiteral("P1\tA\tKynä\t1\tkpl\t12,5\t140\t0\t112,92\t24\t27,09\t140"));
    // Group, name, unit and unit price come from the card, so they are empty for X9, while the
    // quantity comes from the row.
    EXPECT_EQ(rivit[2].section(u'\t', 0, 5), QStringLiteral("X9\t\t\t2\t\t"));
    EXPECT_EQ(kentta(rivit, QStringLiteral("X9"), 11), QStringLiteral("10"));
    // The scratch table went with the output; the work database stays.
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    // The copied headers and rows remain in the work database after the output. The comparison
    // fixture below depends on this to read the rows after their discount pass.
    EXPECT_EQ(taulut(fe_TilastonTyokanta()), QStringList({"zzLaskuotsikot", "zzTuoterivit"}));
}

TEST_F(Tuotetilastot, TheProductGroupFilterUsesTheRowsGroupWithWildcardsAndApostrophes)
{
    const QString p = QStringLiteral("15.3.2005");
    // The card file's groups differ: the row's group counts.
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("Zeta"), QStringLiteral("Yksi"), 1.0);
    // The total equals the four rows of 10 and there is no discount, so only the filter decides
    // which products come out.
    lisaaLasku(QStringLiteral("L1"), p, 0, 40);
    const struct {
        const char* tuote;
        const char* ryhma;
    } myynnit[] = {{"P1", "Alpha"}, {"P2", "apu"}, {"P3", "O'Neil"}, {"P4", "beta"}};
    for (const auto& m : myynnit)
        lisaaRivi(QStringLiteral("L1"), p, QString::fromUtf8(m.tuote), QString::fromUtf8(m.ryhma), 1, 10);

    // Matching ignores case, * stands for any run of characters and ? for one. An apostrophe in
    // the group must survive being put into the SQL text. Zeta is on the card of P1 but on no row,
    // so it finds nothing.
    const struct {
        const char* ryhma;
        QStringList tuotteet;
    } tapaukset[] = {
        {"a*", {"P1", "P2"}},   {"A*", {"P1", "P2"}}, {"O'Neil", {"P3"}}, {"alpha", {"P1"}},
        {"?eta", {"P4"}},       {"*'*", {"P3"}},      {"Zeta", {}},       {"", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ryhma);
        Valinnat v;
        v.ryhmaValittu = true;
        v.ryhma = QString::fromUtf8(t.ryhma);
        // The message has to be announced before the run, and only for the cases that end without
        // rows.
        if (t.tuotteet.isEmpty())
            forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
        EXPECT_EQ(koodit(aja(&MyyntiTuotteittainNyt, v)), t.tuotteet);
        EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    }
}

TEST_F(Tuotetilastot, MarginOnNetPricesGivesMarginPerUnitAndPercentOfNetSales)
{
    kahdenTuotteenLasku();
    // P1 has 100 net less 4 x 20 in purchases, a margin of 20: 5 per unit and 20 % of net sales.
    // P2 costs nothing, so its whole 10 is margin: 10 / 3 = 3,33 per unit and 100 %.
    EXPECT_EQ(aja(&KatelaskelmaTuotteittainNyt), kahdenTuotteenKatteet);
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
}

TEST_F(Tuotetilastot, AnExplanationRowWithoutAProductIsNoProductWithoutAPurchasePrice)
{
    kahdenTuotteenLasku(QStringLiteral("Tilaus 5 / 1.3.2005"));
    // The order's text row changes nothing in the result. It has no product number, yet it neither
    // makes a row of its own nor sets off the question about purchase prices.
    EXPECT_EQ(aja(&KatelaskelmaTuotteittainNyt), kahdenTuotteenKatteet);
    // P2 has a purchase price of 0 on its card and no question comes. A stored zero counts as a
    // price, and the question is only for rows that find none.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

    // A row without a product that sold something still has no purchase
    // price to take.
    lisaaRiviArvoin(QStringLiteral("L1"), QStringLiteral("15.3.2005"), QString(), QStringLiteral("A"), 1, 12.4, 0,
                    10, 2.4, 12.4);
    forms::seams::expectMessage(
        QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?"), forms::vbNo);
    EXPECT_TRUE(aja(&KatelaskelmaTuotteittainNyt).isEmpty());
}

// Without kateNettona the margin basis follows the company's pricing mode. In gross mode the
// card's purchase price includes VAT, which has to come off before it is set against net sales.
TEST_F(Tuotetilastot, WithoutMarginSettingsAGrossPricingCompanyTakesPurchasePricesWithoutVat)
{
    asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 12.4, 24);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 124, 0, 100, 24, 124);
    const QStringList rivit = aja(&KatelaskelmaTuotteittainNyt);
    // 12.4 / 1.24 = 10 at 24 % VAT.
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 3), QStringLiteral("10"));
    // One unit sold for 100 net less the purchase price of 10. With the VAT left in, the margin
    // would be 87,6.
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 8), QStringLiteral("90"));
}

// X9 gets no card, so the report finds no purchase price for it. The answer No must end the run
// quietly, and Yes must count the price as 0.
TEST_F(Tuotetilastot, AMissingPurchasePriceIsAskedAndNoEndsWithoutOutputOrFurtherMessage)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaLasku(QStringLiteral("L1"), p, 0, 10);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("X9"), QStringLiteral("A"), 2, 12.4, 0, 10, 2.4, 12.4);
    const QString kysymys = QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?");
    forms::seams::expectMessage(kysymys, forms::vbNo);
    EXPECT_TRUE(aja(&KatelaskelmaTuotteittainNyt).isEmpty());
    // One box and no more: after No the report must not go on to say that there is nothing to
    // print.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes().first().title, QStringLiteral("Ostohintoja määrittelemättä"));
    // The scratch tables stay until the next run.
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto", "zzTilasto2"}));

    // The second run starts with both scratch tables still there from the first, so it also shows
    // that the report can replace leftovers.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    // With a purchase price of 0 the whole net of 10 is margin, 5 for each of the 2 units and 100
    // %. The price prints as 0, while the card's group, name and VAT rate stay empty.
    EXPECT_EQ(aja(&KatelaskelmaTuotteittainNyt), QStringList({"X9\t\t\t0\t\t2\t10\t5\t10\t100"}));
}

TEST_F(Tuotetilastot, AMarginReportWithoutRowsSaysSoAndOutputsNothing)
{
    // The margin report has its own wording here, different from the sales report's. With no rows
    // at all the question about purchase prices must not come up either.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
    EXPECT_TRUE(aja(&KatelaskelmaTuotteittainNyt).isEmpty());
}

// The screen window shows the scratch tables themselves, so they have to live as long as the
// window does. The next report must close the window before it rebuilds the tables.
TEST_F(Tuotetilastot, TheScreenKeepsItsTablesUntilTheNextReportClosesItAndRebuildsThem)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
    Valinnat ruudulle;
    ruudulle.tulostus = QStringLiteral("optRuudulle");
    aja(&KatelaskelmaTuotteittainNyt, ruudulle);
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto", "zzTilasto2"}));
    forms::seams::screenshot(
        ruutu, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-ruudulle.png")));

    // This run goes to the clipboard, so the window that disappears is the one left by the margin
    // report.
    EXPECT_EQ(aja(&MyyntiTuotteittainNyt).size(), 1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // The sales report dropped its own table; the margin table stays.
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto2"}));
}

// Makes sure that a later run copies the invoices afresh. A second invoice is added while the
// first result is still on screen, and the report is then run once to the screen and once to the
// clipboard.
TEST_F(Tuotetilastot, ASecondSalesRunReadsTheNewWorkDatabaseAlsoAfterTheScreen)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 10, 90);
    lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100);
    Valinnat ruudulle;
    ruudulle.tulostus = QStringLiteral("optRuudulle");
    aja(&MyyntiTuotteittainNyt, ruudulle);
    ASSERT_NE(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    lisaaLasku(QStringLiteral("L2"), p, 0, 50);
    lisaaRivi(QStringLiteral("L2"), p, QStringLiteral("P1"), QStringLiteral("A"), 2, 50);
    aja(&MyyntiTuotteittainNyt, ruudulle);
    const QStringList rivit = aja(&MyyntiTuotteittainNyt);
    ASSERT_EQ(rivit.size(), 1);
    // 1 from L1 and 2 from L2. Reading the old copy would give 1.
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 3), QStringLiteral("3"));
    // L1 counts as its payable 90 after the discount of 10, and L2 adds 50. A stale work database
    // would leave 90.
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 11), QStringLiteral("140"));
}

// Reads the texts the printer recorded, so the content is checked without drawing a page. Drawing
// needs the external tool pdftoppm and is done only where it is installed.
TEST_F(Tuotetilastot, ThePrintoutCarriesTitlePeriodColumnsAndTheAverageMarginFirstUnderTheTable)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 0.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 136.4);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("A"), 3, 12.4, 0, 10, 2.4, 12.4);
    Valinnat paperille;
    paperille.tulostus = QStringLiteral("optKirjoittimelle");
    aja(&KatelaskelmaTuotteittainNyt, paperille);
    QStringList tekstit;
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Katelaskelma tuotteittain")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Jakso: 1.1.2005 - 31.12.2005")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("kate%")));
    // The average is weighted by sales: the margins 20 + 10 over the net 100 + 10 is 27,27 %. A
    // plain mean of the two percentages, 20 and 100, would be 60.
    const qsizetype keskikate = tekstit.indexOf(QStringLiteral("Keskikate: 27,27 %"));
    // Stops the test when the text is absent, since indexOf would give -1 and the comparison of
    // positions below would say nothing useful.
    ASSERT_GE(keskikate, 0);
    EXPECT_GT(keskikate, tekstit.indexOf(QStringLiteral("Paperi")));
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    if (pdfapu::pdftoppmLoytyy()) {
        EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80,
            testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-katepaperi.png")))
                         .isNull());
    }

    // The sales printout leaves out the columns of width 0.
    printer::Printer().clearRecording();
    // The recording was cleared just before, and the list of texts is cleared after. Otherwise the
    // margin printout's texts would remain and the checks for absent texts below could fail on
    // them.
    aja(&MyyntiTuotteittainNyt, paperille);
    tekstit.clear();
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyntitilasto tuotteittain")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("veroll yht")));
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Yksikkö")));
    // The average margin belongs to the margin report, so its footer must not carry over to the
    // next printout.
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Keskikate: 27,27 %")));

    const QString pdf = printer::Printer().lastOutputFile();
    // GTEST_SKIP returns from the test, so this comes after the text checks. They have been made
    // even where the page cannot be drawn.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu: sivua ei piirretty";
    EXPECT_FALSE(pdfapu::renderoi(
        pdf, 1, 80, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-paperi.png")))
                     .isNull());
}

TEST_F(Tuotetilastot, ATextFileGoesThroughTheSaveDialogAndTheClipboardGetsRowsOnly)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124);
    const QString polku = yritysKansio() + QStringLiteral("myynti.txt");
    // The save dialog takes this path as its answer, so it must be set before the report runs.
    forms::seams::nextFile(polku);
    Valinnat levylle;
    levylle.tulostus = QStringLiteral("optLevylle");
    // The filter is chosen so that the heading gets its product group line. The group A matches
    // the one row sold.
    levylle.ryhmaValittu = true;
    levylle.ryhma = QStringLiteral("A");
    aja(&MyyntiTuotteittainNyt, levylle);
    // Read as Latin-1, with lines ending in CR and LF. The ä of Kynä and the ö of Tuoteryhmä come
    // out right only if the file is written in that encoding.
    const QString teksti = QString::fromLatin1(lueTiedosto(polku));
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Myyntitilasto tuotteittain\r\n")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Jakso: 1.1.2005 - 31.12.2005\r\nTuoteryhmä: A\r\n")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("P1")));

    // One line for one product: the title, the period and the group that head the text file are
    // not put on the clipboard.
    EXPECT_EQ(aja(&MyyntiTuotteittainNyt).size(), 1);
}

TEST_F(Tuotetilastot, CancellingTheDialogChangesNoTableNoWindowAndNoFile)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    // A valid period is filled in before Cancel is pressed, so the absence of output comes from
    // the cancelling and not from a refused date.
    forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
        auto& d = static_cast<frmTilastoKysy&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        d.cmdPeruuta->press();
    });
    MyyntiTuotteittainNyt();
    KatelaskelmaTuotteittainNyt();
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    // Cancelling must come before any work: the work database is not even created, and
    // tilastok.oma is not written.
    EXPECT_FALSE(QFile::exists(fe_TilastonTyokanta()));
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("tilastok.oma")));
    EXPECT_TRUE(forms::clipboardGetText().isEmpty());
}

// Each case runs a report once on sound data, breaks something, and runs it again. The second run
// must give one error report that names the right routine, and leave no window and no scratch
// table.
TEST_F(Tuotetilastot, AFailureInsideAReportIsReportedAtItsCallSiteAndLeavesNoOutput)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124);
    kateNettona();
    // Only the rows table is dropped. The invoice header stays, which is why the repair at the end
    // of the loop puts back just the row.
    const auto ilmanRiveja = [] {
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DROP TABLE Tuoterivit"));
    };
    // A folder where the work database should be made.
    const auto tyokantaKansiona = [] {
        // The healthy run before has left the work database as a file here, and mkpath cannot make
        // a folder where a file stands.
        QFile::remove(fe_TilastonTyokanta());
        ASSERT_TRUE(QDir().mkpath(fe_TilastonTyokanta()));
    };
    const struct {
        const char* nimi;
        void (*raportti)();
        // The faults are lambdas held in a std::function, while the reports are plain functions
        // taken by address.
        std::function<void()> vika;
        QString rivi;
    } tapaukset[] = {
        {"sales, no rows table", &MyyntiTuotteittainNyt, ilmanRiveja, QStringLiteral("4023|Tilasto|MyyntiTuotteittain")},
        {"margin, no rows table", &KatelaskelmaTuotteittainNyt, ilmanRiveja,
         QStringLiteral("4024|Tilasto|KatelaskelmaTuotteittain")},
        {"sales, no work database", &MyyntiTuotteittainNyt, tyokantaKansiona,
         QStringLiteral("4023|Tilasto|MyyntiTuotteittain")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each report works before the fault.
        ASSERT_EQ(aja(t.raportti).size(), 1);
        // The healthy run must not have reported anything, or the count of 1 below would not tell
        // which run failed.
        ASSERT_TRUE(raportit.isEmpty());
        t.vika();
        EXPECT_TRUE(aja(t.raportti).isEmpty());
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), t.rivi);
        // The expected text identifies the call site. This checks separately that the report also
        // carries an actual error number.
        EXPECT_NE(raportit[0].numero, 0);
        // Emptied so that the next case counts its own report from zero.
        raportit.clear();
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
        EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
        // Put back for the next case.
        QDir(fe_TilastonTyokanta()).removeRecursively();
        // Only the cases that dropped the table get it back, along with its one row. Without the
        // test, the case that broke the work database would try to create a table that exists.
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"))) {
            jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
            k.Execute(fe_LuoTauluLause(QStringLiteral("Tuoterivit"), fe_TuoterivienSarakkeet()));
            k.Close();
            lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124);
        }
    }
}

} // namespace

// The report against the plain statements run one invoice at a time on a
// copy of their own: the same rows, in the same order, with the same
// doubles to the last bit.
class MyyntiVertailu : public Tuotetilastot {
protected:
    using Rivi = QList<vb::Variant>;

    // The period's rows, each discounted invoice's rows rewritten by its own
    // statement, the sums by product and the join with the card file.
    QList<Rivi> suoraan(const Valinnat& v)
    {
        // A database of its own, so the plain statements never touch the report's work database.
        // The caller deletes the file after each round, because the next one creates it again.
        const QString vertailu = tilapaisKansio() + QStringLiteral("vertailu.tmp");
        jet::CreateDatabase(vertailu, JetKieliasetus).Close();
        jet::Database k = jet::OpenDatabase(vertailu);
        // An IN clause lets the statements read the invoice database directly while running in the
        // comparison database. The trailing space separates it from the period condition added
        // after it.
        const QString laskut = QStringLiteral(" IN ") + jet::sql::quoteText(LaskutusTietokannanPolku) + u' ';
        Tilastojakso jakso;
        jakso.alku = vb::CDate(v.alku);
        jakso.loppu = vb::CDate(v.loppu);
        const QString ehto = fe_JaksonEhto(jakso);
        k.Execute(QStringLiteral("SELECT * INTO vRivit FROM Tuoterivit") + laskut + ehto);
        k.Execute(QStringLiteral("SELECT * INTO vOtsikot FROM Laskuotsikot") + laskut + ehto);
        // Invoices without a discount are left as stored, even when the header's total differs
        // from the row sum, as with L2: 99.99 against 0.6.
        jet::Recordset o = k.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM vOtsikot WHERE [Ale mk] <> 0"), jet::dbOpenSnapshot);
        for (; !o.Eof(); o.MoveNext()) {
            const vb::Variant tunniste = o(0).Value();
            jet::Recordset s = k.OpenRecordset(
                QStringLiteral("SELECT Sum([brutto mk]) FROM vRivit WHERE Laskuntunniste = ?"), {tunniste},
                jet::dbOpenSnapshot);
            // The row sum has to be read before the UPDATE below changes those rows. For L4 the
            // payable 0.57 against rows of 0.3 + 0.1 + 0.2 = 0.6 is a factor of 0.95.
            const double kerroin = fe_MaksettavanKerroin(1, true, o(1).Value(), s(0).Value());
            s.Close();
            // Each money column is multiplied and rounded to two decimals on its own, so after the
            // pass net and VAT need not add up to gross exactly.
            QStringList asetukset;
            for (const QString& c : fe_RivienRahasarakkeet())
                asetukset << u'[' + c + QStringLiteral("] = CDbl(Format([") + c + QStringLiteral("] * ?, '0.00'))");
            k.Execute(QStringLiteral("UPDATE vRivit SET ") + asetukset.join(QStringLiteral(", "))
                          + QStringLiteral(" WHERE Laskuntunniste = ?"),
                      {kerroin, kerroin, kerroin, kerroin, kerroin, tunniste});
        }
        o.Close();
        k.Close();

        // The sums go into the product card database so that the final select can join them with
        // Tuotteet there.
        jet::Database t = jet::OpenDatabase(tuotekortisto);
        // The group filter is applied only now, after the factors. A factor depends on every row
        // of its invoice, so filtering earlier would change it for invoices with several groups.
        const QString suodatin =
            v.ryhmaValittu ? fe_TilastonSuodatin(QStringLiteral("Tuoteryhmä"), v.ryhma) : QString();
        t.Execute(QStringLiteral("SELECT Tuotenumero AS zTuotenumero, Sum([Määrä]) AS zMääräYht, "
                                 "Sum([yhteensä mk]) AS zYhteensäYht, Sum([ale mk]) AS zAleYht, "
                                 "Sum([netto mk]) AS zNettoYht, Sum([alv mk]) AS zAlvYht, "
                                 "Sum([brutto mk]) AS zBruttoYht INTO vTilasto FROM vRivit IN ")
                  + jet::sql::quoteText(vertailu) + QStringLiteral(" WHERE True ") + suodatin
                  + QStringLiteral("GROUP BY Tuotenumero"));
        t.Close();
        return tulos(QStringLiteral("vTilasto"));
    }

    // Every row of a statement in a database, each value as read.
    static QList<Rivi> lue(const QString& kanta, const QString& lause)
    {
        jet::Database k = jet::OpenDatabase(kanta);
        jet::Recordset rs = k.OpenRecordset(lause, jet::dbOpenSnapshot);
        QList<Rivi> rivit;
        for (; !rs.Eof(); rs.MoveNext()) {
            Rivi r;
            // Every column is taken by its index, so the comparison also covers the number of
            // columns and their order.
            for (int i = 0; i < rs.Fields().Count(); ++i)
                r << rs(i).Value();
            rivit << r;
        }
        rs.Close();
        k.Close();
        return rivit;
    }

    // The report's final select over a sums table.
    QList<Rivi> tulos(const QString& taulu)
    {
        // The same select serves the report's zzTilasto and the comparison's vTilasto, so a
        // difference can only come from the sums. The left join keeps products that have no card,
        // such as X9.
        return lue(tuotekortisto,
                   QStringLiteral("SELECT s.zTuotenumero, Tuotteet.Tuoteryhmä, Tuotteet.Nimike, s.zMääräYht, "
                                  "Tuotteet.Yksikkö, Tuotteet.Myyntihinta, s.zYhteensäYht, s.zAleYht, s.zNettoYht, "
                                  "Tuotteet.ALVkoodi, s.zAlvYht, s.zBruttoYht FROM [")
                       + taulu
                       + QStringLiteral("] AS s LEFT JOIN Tuotteet ON s.zTuotenumero = Tuotteet.Tuotenumero "
                                        "ORDER BY s.zTuotenumero"));
    }

    // The rows of a copy after its factor pass, in stored order.
    static QList<Rivi> raharivit(const QString& kanta, const QString& taulu)
    {
        // No ORDER BY on purpose: the stored order is itself compared, because the sums of doubles
        // depend on it.
        return lue(kanta, QStringLiteral("SELECT Laskuntunniste, Tuotenumero, [yhteensä mk], [ale mk], [netto mk], "
                                         "[alv mk], [brutto mk] FROM ")
                              + taulu);
    }
    QList<Rivi> tyorivit() { return raharivit(fe_TilastonTyokanta(), QStringLiteral("zzTuoterivit")); }
    QList<Rivi> suoratRivit()
    {
        return raharivit(tilapaisKansio() + QStringLiteral("vertailu.tmp"), QStringLiteral("vRivit"));
    }

    static QString kuvaus(const vb::Variant& a)
    {
        // 17 significant digits tell any two different doubles apart, so a failure in the last bit
        // is visible in the message.
        if (a.type() == vb::Variant::vbDouble)
            return QString::number(a.toDouble(), 'g', 17);
        return QString::number(int(a.type())) + u':' + vb::CStr(a);
    }
    // Doubles bit for bit, other values by type and text.
    static void samat(const QList<Rivi>& odotettu, const QList<Rivi>& saatu)
    {
        // An ASSERT here returns from this helper only, and the calling test goes on. It also
        // keeps the indexing below within both lists.
        ASSERT_EQ(saatu.size(), odotettu.size());
        for (qsizetype r = 0; r < saatu.size(); ++r) {
            ASSERT_EQ(saatu[r].size(), odotettu[r].size());
            for (qsizetype c = 0; c < saatu[r].size(); ++c) {
                const vb::Variant& a = odotettu[r][c];
                const vb::Variant& b = saatu[r][c];
                // The type comes first, so an integer and a double of equal value count as
                // different. Two Nulls are settled by this line alone.
                bool sama = a.type() == b.type();
                if (sama && a.type() == vb::Variant::vbDouble) {
                    const double x = a.toDouble();
                    const double y = b.toDouble();
                    // Bytes and not ==, which would accept 0.0 and -0.0 as equal.
                    sama = std::memcmp(&x, &y, sizeof x) == 0;
                } else if (sama && !a.isNull()) {
                    sama = vb::CStr(a) == vb::CStr(b);
                }
                EXPECT_TRUE(sama) << "row " << r << " column " << c << ": " << kuvaus(a).toStdString() << " vs "
                                  << kuvaus(b).toStdString();
            }
        }
    }
};

// Runs the report and the plain statements on the same invoices and compares both the final rows
// and the individual rows after the discount pass. The invoices are chosen for the edge cases of
// the factor and for sums that reveal a changed order of adding.
TEST_F(MyyntiVertailu, TheReportGivesTheSameValuesInTheSameOrderAsThePlainStatements)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("Alpha"), QStringLiteral("Kynä"), 1.0, 24, 12.5);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("apu"), QStringLiteral("Paperi"), 2.0);
    lisaaTuote(QStringLiteral("P3"), QStringLiteral("O'Neil"), QStringLiteral("Kumi"), 0.5, 14);
    const QString p = QStringLiteral("15.3.2005");
    // Headers: discount, credit note with a discount, a discount on an
    // invoice whose rows sum to zero, a payable sum of zero, no discount.
    lisaaLasku(QStringLiteral("L1"), p, 20, 180);
    lisaaLasku(QStringLiteral("L2"), QStringLiteral("2.2.2005"), 0, 99.99);
    // A credit note with a discount has both figures negative: rows of -50 and 0.3 against a
    // payable -45, which still makes a positive factor.
    lisaaLasku(QStringLiteral("L3"), QStringLiteral("31.12.2005"), -5, -45);
    lisaaLasku(QStringLiteral("L4"), p, 3, 0.57);
    // The two rows of L5, 10 and -10, cancel out, so there is no row sum to divide by.
    lisaaLasku(QStringLiteral("L5"), p, 1, 0);
    lisaaLasku(QStringLiteral("L6"), p, 7, 5);
    // Outside the period in every case below. Its row of 1000 would show at once in the sums of P1
    // if the period condition failed.
    lisaaLasku(QStringLiteral("L7"), QStringLiteral("1.1.2006"), 10, 90);
    // Rows of the invoices interleaved; sums of 0.1, 0.2 and 0.3 depend
    // on the order they are added in.
    const struct {
        const char* lasku;
        const char* paiva;
        const char* tuote;
        const char* ryhma;
        double maara, yhteensa, ale, netto, alv, brutto;
    } rivit[] = {
        {"L1", "15.3.2005", "P1", "Alpha", 1, 100, 0, 80.65, 19.35, 100},
        {"L2", "2.2.2005", "P1", "Alpha", 1, 0.1, 0, 0.1, 0, 0.1},
        {"L4", "15.3.2005", "P2", "apu", 1, 0.3, 0, 0.3, 0, 0.3},
        {"L1", "15.3.2005", "P2", "apu", 1, 100, 0, 80.65, 19.35, 100},
        {"L3", "31.12.2005", "P1", "Alpha", -1, -50, 0, -40.32, -9.68, -50},
        {"L2", "2.2.2005", "P1", "Alpha", 1, 0.2, 0, 0.2, 0, 0.2},
        {"L4", "15.3.2005", "P2", "apu", 1, 0.1, 0, 0.1, 0, 0.1},
        {"L6", "15.3.2005", "P3", "O'Neil", 3, 12.4, 1.24, 10, 2.4, 12.4},
        {"L2", "2.2.2005", "X9", "beta", 2, 0.3, 0, 0.3, 0, 0.3},
        {"L4", "15.3.2005", "P2", "apu", 1, 0.2, 0.1, 0.2, 0, 0.2},
        {"L5", "15.3.2005", "P3", "O'Neil", 1, 10, 0, 8.06, 1.94, 10},
        {"L5", "15.3.2005", "P3", "O'Neil", 1, -10, 0, -8.06, -1.94, -10},
        {"L1", "15.3.2005", "X9", "beta", 1, 0.1, 0, 0.1, 0, 0.1},
        {"L3", "31.12.2005", "P3", "O'Neil", 1, 0.3, 0, 0.3, 0, 0.3},
        {"L6", "15.3.2005", "P1", "Alpha", 1, 0.2, 0, 0.2, 0, 0.2},
        {"L7", "1.1.2006", "P1", "Alpha", 9, 1000, 0, 806.45, 193.55, 1000},
        {"L6", "15.3.2005", "P2", "apu", 2, 72.585, 0, 72.585, 0, 72.585},
    };
    // Stored in the order of the table above, which is what mixes the invoices. In doubles 0.1 +
    // 0.2 + 0.3 gives 0.6000000000000001, but 0.3 + 0.2 + 0.1 gives 0.6.
    for (const auto& r : rivit)
        lisaaRiviArvoin(QString::fromUtf8(r.lasku), QString::fromUtf8(r.paiva), QString::fromUtf8(r.tuote),
                        QString::fromUtf8(r.ryhma), r.maara, r.yhteensa, r.ale, r.netto, r.alv, r.brutto);

    // The later start, 1.3.2005, leaves out L2 of 2.2.2005. ALPHA in capitals checks that case is
    // ignored in the comparison as well.
    const struct {
        bool ryhmaValittu;
        const char* ryhma;
        const char* alku;
    } tapaukset[] = {{false, "", "1.1.2005"}, {true, "a*", "1.1.2005"}, {true, "?eta", "1.1.2005"},
                     {true, "*'*", "1.1.2005"}, {true, "ALPHA", "1.3.2005"}, {false, "", "1.3.2005"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.ryhma) + " " + t.alku);
        Valinnat v;
        v.ryhmaValittu = t.ryhmaValittu;
        v.ryhma = QString::fromUtf8(t.ryhma);
        v.alku = QString::fromUtf8(t.alku);
        // The screen output is chosen because it keeps zzTilasto in place, and the sums can then
        // be read as stored doubles instead of formatted text.
        v.tulostus = QStringLiteral("optRuudulle");
        aja(&MyyntiTuotteittainNyt, v);
        ASSERT_NE(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
        // Both reads come before the screen is closed, while the report's tables are certain to be
        // there.
        const QList<Rivi> raportti = tulos(QStringLiteral("zzTilasto"));
        const QList<Rivi> rivitNyt = tyorivit();
        se_SuljeRuutuTuloste();
        jet::Database kortisto = jet::OpenDatabase(tuotekortisto);
        // The plain statements create vTilasto with SELECT INTO, so the table of the previous case
        // has to go first.
        se_PudotaTilastotaulu(kortisto, QStringLiteral("vTilasto"));
        kortisto.Close();
        const QList<Rivi> odotettu = suoraan(v);
        // Two empty lists would compare as equal, so each case must be shown to select something.
        EXPECT_FALSE(odotettu.isEmpty());
        samat(odotettu, raportti);
        // Compares the rows one by one after the discount pass. Two errors that cancel out in the
        // sums would be caught here.
        samat(suoratRivit(), rivitNyt);
        vb::Kill(tilapaisKansio() + QStringLiteral("vertailu.tmp"));
    }
}
