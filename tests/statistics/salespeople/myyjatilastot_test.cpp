// The salesperson reports: the margin per salesperson with the amount
// payable spread onto the rows, one salesperson or every one in turn, the
// quoting of stored names, the payments in the period, the scratch tables.

#include "statistics/salespeople/myyjatilastot.h"

#include "../tilastotesti.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "statistics/dialogs/frmTilastoMyyjaLaskuittain.h"
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"
#include "statistics/dialogs/frmTilastoSuorituksetMyyjittain.h"
#include "statistics/frame/tilastorunko.h"
#include "support/pdfapu.h"
#include "support/ruudunsummat.h"

using namespace kolvek;

namespace {

// The tests put invoices, rows and payments straight into the billing database, run a report and
// compare what comes out. A test first registers a modal driver that fills in the report's dialog
// and presses its button, then calls the report's ...Nyt function, which shows that dialog during
// the call. The driver, and the message expected of a report that finds nothing, therefore have to
// be set before the call. The results are read back from the clipboard, the recorded printer
// texts, the frmRuudulle window or the scratch tables. Many tests also require raportit, the list
// of error reports, to stay empty.
const QString EiRiveja = QStringLiteral("Ei tulostettavia rivejä.");

// Shared ground of the tests: builders for invoices and ledger rows, drivers for the dialogs, and
// readers for the clipboard and the printed texts. The tests' figures rest on the fixed values in
// here, such as customer 100, the period ending 31.12.2005 and MM's invoice, so changing one
// changes expected results in several tests.
class Myyjatilastot : public testtuki::TilastoTesti {
protected:
    void SetUp() override
    {
        TilastoTesti::SetUp();
        // Written after the base set-up, into the company folder of this test. The margins
        // expected in the tests are net sales less purchase price, so they belong together with
        // this net setting.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }

    // Builds an invoice in two tables: the header and its ALV-erittely row. The salesperson is a
    // Variant so that a test can store Null as well as a name. The net sum, veroton, is what the
    // invoice report lists in its last column; tests of the other reports leave it 0. No product
    // rows are added here, and the invoice report finds the invoice without them.
    void lisaaMyyjanLasku(const QString& tunniste, const QString& numero, const QString& paiva, double loppusumma,
                          const vb::Variant& myyja, double veroton = 0)
    {
        // The header has to exist first, because the update below finds it by Laskuntunniste and
        // would otherwise change no row.
        lisaaLasku(tunniste, paiva, 0, loppusumma);
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The values go in as parameters, so a name such as O'Neil needs no quoting here and is
        // stored as written.
        k.Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteemme = ?, Laskunnumero = ?, Asiakasnumero = '100', "
                                 "Laskutusnimi = 'Asiakas Oy' WHERE Laskuntunniste = ?"),
                  {myyja, numero, tunniste});
        k.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero, Päivämäärä, "
                                 "[Yhteensä: peruste]) VALUES (?, ?, ?, ?)"),
                  {tunniste, numero, paiva, veroton});
        k.Close();
    }
    // The ledger row carries its own invoice date, 1.3.2005, and due date, 15.3.2005, whatever
    // date the invoice header has. The payments report lists these two, which is why its expected
    // line shows 1.3.2005 for an invoice dated 15.3.2005. An empty suorituspaiva stands for an
    // invoice not paid yet.
    void lisaaReskontraan(const QString& tunniste, const QString& numero, const QString& suorituspaiva, double mk)
    {
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Asiakasnumero, "
                                 "Laskunnumero, [Laskun pvm], Eräpäivä, [Viimeisin suorituspäivä], "
                                 "[Viimeisin suoritus mk]) VALUES (?, ?, '100', ?, '1.3.2005', '15.3.2005', ?, ?)"),
                  {tunniste, tunniste, numero, suorituspaiva, mk});
        k.Close();
    }

    // The margin dialog with its period and output.
    void ohjaaKate(const QString& tulostus)
    {
        // Only the output is set; the period and the other choices stay as Valinnat has them by
        // default.
        Valinnat v;
        v.tulostus = tulostus;
        ohjaaKysely(v);
    }
    // A salesperson dialog: one salesperson (or every one with kaikki) and
    // the output.
    template <typename D>
    static void ohjaaMyyja(const QString& myyja, bool kaikki, const QString& tulostus,
                           const QString& alku = QStringLiteral("1.1.2005"))
    {
        // The driver runs later, when the report shows the dialog, so the lambda captures copies
        // of the arguments and not references to them. The driver is registered under the name of
        // the dialog type D, so the same helper serves the three salesperson dialogs.
        forms::seams::setModalDriver(forms::get<D>().name(), [=](forms::Form& f) {
            auto& d = static_cast<D&>(f);
            d.txtAlkaen->setText(alku);
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            (kaikki ? d.optKaikkiMyyjat : d.optYksiMyyja)->setValue(true);
            d.txtMyyja->setText(myyja);
            // The output is given as a control name, such as optRuudulle, and looked up in the
            // dialog, which lets a test keep its outputs in a table of texts.
            static_cast<forms::OptionButton*>(d.control(tulostus))->setValue(true);
            // Pressed last, since the report takes the fields as they stand at that moment.
            d.cmdTulosta->press();
        });
    }
    // Gives the clipboard as one string a row, with tabs between the columns. Splitting leaves an
    // empty string after a closing line break, and an empty clipboard gives a single empty string;
    // both are dropped, so nothing copied means an empty list. A row with an empty first column
    // still begins with a tab and is kept.
    static QStringList leikepoyta()
    {
        QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"));
        while (!rivit.isEmpty() && rivit.last().isEmpty())
            rivit.removeLast();
        return rivit;
    }
    // Collects the text operations in the order they were printed, over all the jobs still
    // recorded. The order lets a test compare positions on paper. Each text is an element of its
    // own, so contains and count on the list match whole texts and not parts of them.
    static QStringList painetutTekstit()
    {
        QStringList tekstit;
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                tekstit << op.text;
        return tekstit;
    }

    // The margin example: salesperson MM's invoice of two rows whose gross
    // 186.00 is payable as 167.40 (factor 0.9).
    void mmnLasku()
    {
        const QString p = QStringLiteral("15.3.2005");
        lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 30.0);
        lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 20.0);
        // The two rows below come to 124 + 62 = 186 gross and 100 + 50 = 150 net. With 167.40
        // payable the factor is 167.40 / 186 = 0.9, so the net sales become 135. The purchases are
        // 2 * 30 + 1 * 20 = 80, which leaves a margin of 55.
        lisaaMyyjanLasku(QStringLiteral("L1"), QStringLiteral("1"), p, 167.40, QStringLiteral("MM"), 150);
        lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 2, 124, 0, 100, 24, 124);
        lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    }
};

// Four salespeople, each a different case of the spreading: MM with a discount, NN with nothing
// payable, XX with an unknown product and one invoice with no salesperson. The clipboard run
// checks the rows and the table left behind, the printer run the heading and the average margin.
TEST_F(Myyjatilastot, MarginPerSalespersonSpreadsTheAmountPayableAndPrintsTheAverageMargin)
{
    mmnLasku();
    const QString p = QStringLiteral("15.3.2005");
    // A zero invoice of products without a purchase price: factor 0.
    lisaaTuote(QStringLiteral("P3"), QStringLiteral("A"), QStringLiteral("Lahja"), vb::Variant::Null());
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 0, QStringLiteral("NN"));
    // The row holds 12.4 gross and 10 net, but the factor 0 / 12.4 turns both into 0. The
    // percentage then has a net of 0 to divide by, and the report shows it as 0.
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P3"), QStringLiteral("A"), 1, 12.4, 0, 10, 2.4, 12.4);
    // A product the card file does not know keeps its amounts, no margin.
    lisaaMyyjanLasku(QStringLiteral("L3"), QStringLiteral("3"), p, 99, QStringLiteral("XX"));
    // With 99 payable against a row of 12.4 the factor would be about 8. The expected line still
    // shows 12.4 and 10, with the margin empty and the percentage 0.
    lisaaRiviArvoin(QStringLiteral("L3"), p, QStringLiteral("X9"), QStringLiteral("A"), 1, 12.4, 0, 10, 2.4, 12.4);
    // Without a salesperson: a group with an empty name.
    lisaaMyyjanLasku(QStringLiteral("L4"), QStringLiteral("4"), p, 12.4, vb::Variant::Null());
    lisaaRiviArvoin(QStringLiteral("L4"), p, QStringLiteral("X9"), QStringLiteral("A"), 1, 12.4, 0, 10, 2.4, 12.4);

    ohjaaKate(QStringLiteral("optLeikepoydalle"));
    KatelaskelmaMyyjittainNyt();
    // Myyjä [Verollinen myynti] [Veroton myynti] Kate [Kate%]
    EXPECT_EQ(leikepoyta(), QStringList({"\t12,4\t10\t\t0", "MM\t167,4\t135\t55\t40,74", "NN\t0\t0\t0\t0",
                                         "XX\t12,4\t10\t\t0"}));
    // The result stays in the billing database, the row table goes.
    EXPECT_EQ(taulut(LaskutusTietokannanPolku), QStringList({"zzKateMyyjittain"}));

    // The second run starts with the result table of the first still in the billing database, so
    // it also shows that the leftover table does not stop a report.
    ohjaaKate(QStringLiteral("optKirjoittimelle"));
    KatelaskelmaMyyjittainNyt();
    const QStringList tekstit = painetutTekstit();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Katelaskelma myyjittäin")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyjä")));
    // The average is the whole margin over the whole net sales, not the mean of the percentages:
    // 55 / (135 + 0 + 10 + 10) = 35.48 %. The sales without a margin count in the divisor.
    const qsizetype keskikate = tekstit.indexOf(QStringLiteral("Keskikate: 35,48 %"));
    ASSERT_GE(keskikate, 0) << tekstit.join(u'|').toStdString();
    // XX is the last group by name, so the average has to come after it, at the end of the report.
    EXPECT_GT(keskikate, tekstit.indexOf(QStringLiteral("XX")));
    // The skip ends the test here, so it comes after the checks of rows and texts; they run on a
    // machine without pdftoppm too.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu: sivua ei piirretty";
    EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80,
        testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("myyja-katemyyjittain.png")))
                     .isNull());
}

TEST_F(Myyjatilastot, TheMarginExampleAloneGivesItsAverageMarginOnPaper)
{
    mmnLasku();
    ohjaaKate(QStringLiteral("optKirjoittimelle"));
    KatelaskelmaMyyjittainNyt();
    EXPECT_TRUE(painetutTekstit().contains(QStringLiteral("Keskikate: 40,74 %")));
}

// Each menu item is chosen twice, first without rights and then with them. The dialogs are only
// cancelled, so it is the link from item to dialog that is tested and not the reports.
TEST_F(Myyjatilastot, TheMenuReachesTheFourReportsAndAReducedRightsUserGetsNone)
{
    se_KytkeMyyjatilastot();
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    mmnLasku();
    const struct {
        const char* valikko;
        const char* dialogi;
    } tapaukset[] = {{"mnuTilastoKateMyyjittain", "frmTilastoKysy"},
                     {"mnuTilastoMyyjaLaskuittain", "frmTilastoMyyjaLaskuittain"},
                     {"mnuTilastoMyyjaTuotteittain", "frmTilastoMyyjaTuotteittain"},
                     {"mnuTilastoSuorituksetMyyjittain", "frmTilastoSuorituksetMyyjittain"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.valikko);
        auto* item = dynamic_cast<forms::MenuItem*>(lasku.control(QString::fromLatin1(t.valikko)));
        ASSERT_NE(item, nullptr);
        // Set before both choices, so that a dialog opened without rights is closed by the driver
        // and shows up in the count.
        forms::seams::setModalDriver(QString::fromLatin1(t.dialogi),
                                     [](forms::Form& f) { static_cast<TilastoDialogi&>(f).cmdPeruuta->press(); });
        // The list of shown dialogs grows through the whole loop, so each round compares with its
        // own starting count.
        const qsizetype ennen = forms::seams::modalShows().size();
        Kayttooikeus = 0;
        TilastotSallittu = 0;
        item->choose();
        EXPECT_EQ(forms::seams::modalShows().size(), ennen);
        // TilastotSallittu stays 0 here: Kayttooikeus -1 is enough by itself to open the dialog.
        Kayttooikeus = -1;
        item->choose();
        ASSERT_EQ(forms::seams::modalShows().size(), ennen + 1);
        EXPECT_EQ(forms::seams::modalShows().last(), QString::fromLatin1(t.dialogi));
    }
}

// The typed name is matched without regard to case and an asterisk stands for any ending, but #
// and [ are ordinary characters. In a Jet Like pattern # would match a digit, so a#1 would also
// find A51, and [x would be an unfinished character list. Here a#1 finds invoice 3 alone, and [x
// finds nothing and raises no error report.
TEST_F(Myyjatilastot, OneSalespersonIsFoundWhateverTheCaseAndNamesWithPatternCharactersMatchExactly)
{
    const QString p = QStringLiteral("15.3.2005");
    const struct {
        const char* myyja;
        const char* numero;
    } laskut[] = {{"MM", "1"}, {"mmx", "2"}, {"A#1", "3"}, {"A51", "4"}, {"O'Neil", "5"}};
    int i = 0;
    for (const auto& l : laskut) {
        ++i;
        lisaaMyyjanLasku(QStringLiteral("L%1").arg(i), QString::fromUtf8(l.numero), p, 10,
                         QString::fromUtf8(l.myyja), 10 * i);
    }
    const struct {
        const char* kirjoitettu;
        QStringList numerot;
    } tapaukset[] = {{"mm", {"1"}}, {"MM", {"1"}}, {"mm*", {"1", "2"}}, {"a#1", {"3"}},
                     {"o'neil", {"5"}}, {"[x", {}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu);
        ohjaaMyyja<frmTilastoMyyjaLaskuittain>(QString::fromUtf8(t.kirjoitettu), false,
                                              QStringLiteral("optLeikepoydalle"));
        // The case that finds nothing copies nothing, so without this the rows of the case before
        // it would be read as its result.
        forms::clipboardClear();
        if (t.numerot.isEmpty())
            forms::seams::expectMessage(EiRiveja);
        MyyjanMyyntiLaskuittainNyt();
        QStringList numerot;
        // The first column is the invoice number, which is enough to tell which salespeople were
        // matched.
        for (const QString& r : leikepoyta())
            numerot << r.section(u'\t', 0, 0);
        EXPECT_EQ(numerot, t.numerot);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// When every salesperson is printed, one without sales in the period is passed over with no job
// and no message. ZZ and the invoice without a salesperson are there for that: both are dated
// 2004, so only MM and O'Neil get a job.
TEST_F(Myyjatilastot, EverySalespersonOnPaperGivesOneJobEachAndPassesTheOthersSilently)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaMyyjanLasku(QStringLiteral("L1"), QStringLiteral("1"), p, 10, QStringLiteral("MM"), 10);
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 10, QStringLiteral("O'Neil"), 20);
    // Outside the period, and without a salesperson.
    lisaaMyyjanLasku(QStringLiteral("L3"), QStringLiteral("3"), QStringLiteral("1.1.2004"), 10,
                     QStringLiteral("ZZ"), 30);
    lisaaMyyjanLasku(QStringLiteral("L4"), QStringLiteral("4"), QStringLiteral("1.1.2004"), 10,
                     vb::Variant::Null(), 40);
    ohjaaMyyja<frmTilastoMyyjaLaskuittain>({}, true, QStringLiteral("optKirjoittimelle"));
    // Only the jobs of the report below are to be counted.
    printer::Printer().clearJobs();
    MyyjanMyyntiLaskuittainNyt();
    EXPECT_EQ(printer::Printer().jobs().size(), 2u);
    const QStringList tekstit = painetutTekstit();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyjä: MM")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyjä: O'Neil")));
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Myyjä: ZZ")));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(taulut(LaskutusTietokannanPolku).isEmpty());
}

// Per product, MM's sums are scaled by the same 0.9 as in the margin report. P1: net 100 becomes
// 90, less 2 * 30 is 30, or 15 apiece and 33.3 %. P2: net 50 becomes 45, less 20 is 25, or 55.6 %.
// The typed name is mm while the stored one is MM.
TEST_F(Myyjatilastot, TheProductReportSumsWithTheAmountPayableAndListsTheEmptySalespersonOnce)
{
    mmnLasku();
    const QString p = QStringLiteral("15.3.2005");
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 62, vb::Variant::Null());
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P2"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    lisaaMyyjanLasku(QStringLiteral("L3"), QStringLiteral("3"), p, 62, QStringLiteral("O'Neil"));
    lisaaRiviArvoin(QStringLiteral("L3"), p, QStringLiteral("X9"), QStringLiteral("B"), 1, 62, 0, 50, 12, 62);

    ohjaaMyyja<frmTilastoMyyjaTuotteittain>(QStringLiteral("mm"), false, QStringLiteral("optLeikepoydalle"));
    MyyjanMyyntiTuotteittainNyt();
    // Koodi Ryhmä Nimike Ostohinta [m kpl] [veroton yht] katePerKpl [kate yht] [kate%]; the
    // group and name are the invoice row's (the fixture's rows have no name).
    EXPECT_EQ(leikepoyta(), QStringList({"P1\tA\t\t30\t2\t90\t15\t30\t33,3",
                                         "P2\tA\t\t20\t1\t45\t25\t25\t55,6"}));
    EXPECT_TRUE(taulut(fe_TilastonTyokanta()).isEmpty());

    // Every salesperson: the invoice without one is the empty salesperson's.
    ohjaaMyyja<frmTilastoMyyjaTuotteittain>({}, true, QStringLiteral("optKirjoittimelle"));
    printer::Printer().clearJobs();
    MyyjanMyyntiTuotteittainNyt();
    // One job each for the empty salesperson, MM and O'Neil.
    EXPECT_EQ(printer::Printer().jobs().size(), 3u);
    const QStringList tekstit = painetutTekstit();
    // The count takes only texts equal to the bare heading, so the headings of MM and O'Neil do
    // not add to it.
    EXPECT_EQ(tekstit.count(QStringLiteral("Myyjä: ")), 1);
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyjä: MM")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyjä: O'Neil")));
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice without a salesperson stored with the empty text (as the text
// import stored it) and one stored Null (as invoice entry stores it) are
// the one empty salesperson; a row typed without a product number has none.
TEST_F(Myyjatilastot, EverySalespersonOnTheScreenShowsTheEmptySalespersonsRowsWithoutAProductNumberTogether)
{
    const QString p = QStringLiteral("15.3.2026");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 30.0);
    // The payable 248 equals the gross of the rows, 124 + 62 + 62, so the factor is 1 and the sums
    // below are those of the rows.
    lisaaMyyjanLasku(QStringLiteral("L1"), QStringLiteral("1"), p, 248, QString());
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 2, 124, 0, 100, 24, 124);
    for (int i = 0; i < 2; ++i)
        lisaaRiviArvoin(QStringLiteral("L1"), p, {}, {}, 1, 62, 0, 50, 12, 62);
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 62, vb::Variant::Null());
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    {
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The helper stores the missing product number as empty text. It is turned into Null, with
        // a name typed on the row, to get rows like those of invoice entry.
        k.Execute(QStringLiteral("UPDATE Tuoterivit SET Tuotenumero = Null, Tuoteryhmä = Null, "
                                 "Nimike = 'Asennustyö' WHERE Tuotenumero = ''"));
        k.Close();
    }

    // ohjaaMyyja ends its period in 2005 and these invoices are from 2026, so the dialog gets a
    // driver of its own.
    forms::seams::setModalDriver(forms::get<frmTilastoMyyjaTuotteittain>().name(), [](forms::Form& f) {
        auto& d = static_cast<frmTilastoMyyjaTuotteittain&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.1.2026"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2026"));
        d.optKaikkiMyyjat->setValue(true);
        d.optRuudulle->setValue(true);
        d.cmdTulosta->press();
    });
    MyyjanMyyntiTuotteittainNyt();
    // Puts the content of an error report into the test's output, where a plain check for an empty
    // list would only tell that there was one.
    for (const Virheraportti& r : raportit)
        ADD_FAILURE() << testtuki::raporttirivi(r).toStdString() << " " << r.numero << " " << r.kuvaus.toStdString();
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(ruutu->caption(), QStringLiteral("Myyjä "));
    forms::seams::screenshot(ruutu,
                             testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("myyja-tyhja-ruudulle.png")));
    // Koodi Ryhmä Nimike [m kpl] [veroton yht].
    jet::Recordset rs = jet::OpenDatabase(fe_TilastonTyokanta())
                            .OpenRecordset(QStringLiteral("SELECT Koodi, Ryhmä, Nimike, [m kpl], [veroton yht] "
                                                          "FROM zzTilasto3 ORDER BY Koodi"),
                                           jet::dbOpenSnapshot);
    QStringList rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int i = 0; i < 5; ++i)
            r << rs(i).Value().toStringOr(QStringLiteral("Null"));
        rivit << r.join(u'|');
    }
    rs.Close();
    // Sorting by Koodi puts Null first. The two rows without a number are one product, 2 pieces
    // and 50 + 50 = 100. P1 has 2 + 1 = 3 pieces and 100 + 50 = 150, one part from each invoice,
    // which shows that the empty text and Null were summed as one salesperson.
    EXPECT_EQ(rivit, QStringList({"Null|Null|Asennustyö|2|100", "P1|A|Null|3|150"}));
}

// The ledger row holds only the latest payment, so the period is tested against that date. L1,
// paid on 20.3.2005, is listed; L2, whose latest date is in 2006, and L3, which has no date, are
// left out.
TEST_F(Myyjatilastot, PaymentsAreListedByTheLatestPaymentDateInThePeriodWithItsAmount)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaMyyjanLasku(QStringLiteral("L1"), QStringLiteral("1"), p, 100, QStringLiteral("MM"));
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 100, QStringLiteral("MM"));
    lisaaMyyjanLasku(QStringLiteral("L3"), QStringLiteral("3"), p, 100, QStringLiteral("MM"));
    lisaaReskontraan(QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("20.3.2005"), 40);
    // Paid again after the period: the payment in the period does not show.
    lisaaReskontraan(QStringLiteral("L2"), QStringLiteral("2"), QStringLiteral("2.1.2006"), 60);
    lisaaReskontraan(QStringLiteral("L3"), QStringLiteral("3"), QString(), 0);

    ohjaaMyyja<frmTilastoSuorituksetMyyjittain>(QStringLiteral("mm"), false, QStringLiteral("optLeikepoydalle"),
                                                QStringLiteral("1.3.2005"));
    SuorituksetMyyjittainNyt();
    EXPECT_EQ(leikepoyta(), QStringList({"L1\tMM\t100\t1\t1.3.2005\t15.3.2005\t20.3.2005\t40"}));

    ohjaaMyyja<frmTilastoSuorituksetMyyjittain>({}, true, QStringLiteral("optKirjoittimelle"),
                                                QStringLiteral("1.3.2005"));
    SuorituksetMyyjittainNyt();
    const QStringList tekstit = painetutTekstit();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Suoritukset myyjän MM myynnistä")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Jakso: 1.3.2005 - 31.12.2005")));
}

// Amounts and pieces are summed on the screen, while a unit price, a margin apiece or a percentage
// has no meaningful sum and its place stays empty.
TEST_F(Myyjatilastot, TheScreenSumsTheColumnsThePaperSumsAndNotTheMarginPercent)
{
    mmnLasku();
    const QString p = QStringLiteral("15.3.2005");
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), p, 62, QStringLiteral("NN"));
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P2"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    ohjaaKate(QStringLiteral("optRuudulle"));
    // MM and NN together: 167.40 + 62 = 229.40 gross, 135 + 50 = 185 net, and a margin of 55 + 30
    // = 85, where NN's 30 is 50 less the purchase price 20.
    KatelaskelmaMyyjittainNyt();
    // Myyjä [Verollinen myynti] [Veroton myynti] Kate [Kate%]: "v;0.00;0.00;0.00;r".
    EXPECT_EQ(testtuki::ruudunSummat(), QStringList({"", "229,40", "185,00", "85,00", ""}));
    forms::seams::screenshot(forms::findForm(QStringLiteral("frmRuudulle")),
                             testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("myyja-kate-ruudulle.png")));

    // Koodi Ryhmä Nimike Ostohinta [m kpl] [veroton yht] katePerKpl [kate yht] [kate%]:
    // "v;v;v;r;.;0.00;r;0.00;y".
    ohjaaMyyja<frmTilastoMyyjaTuotteittain>(QStringLiteral("mm"), false, QStringLiteral("optRuudulle"));
    MyyjanMyyntiTuotteittainNyt();
    // MM's two products only: 2 + 1 pieces, 90 + 45 net and 30 + 25 margin. NN's row of P2 is not
    // in the sums.
    EXPECT_EQ(testtuki::ruudunSummat(), QStringList({"", "", "", "", "3,00", "135,00", "", "55,00", ""}));
    forms::seams::screenshot(forms::findForm(QStringLiteral("frmRuudulle")),
                             testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("myyja-tuotteet-ruudulle.png")));
    EXPECT_TRUE(raportit.isEmpty());
}

// Runs the three salesperson reports with different outputs and with one or every salesperson, and
// requires the same single message from each. Both invoices are dated before 1.1.2005 and paid
// after 31.12.2005, so the period leaves them out by either date.
TEST_F(Myyjatilastot, AReportThatFindsNothingSaysSoOnceWhateverTheOutput)
{
    // Nothing to find: both invoices, one without a salesperson and MM's,
    // are before the period and were paid after it.
    const QString vanha = QStringLiteral("15.12.2004");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 30.0);
    lisaaMyyjanLasku(QStringLiteral("L1"), QStringLiteral("1"), vanha, 62, vb::Variant::Null(), 50);
    lisaaRiviArvoin(QStringLiteral("L1"), vanha, QStringLiteral("P1"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    lisaaReskontraan(QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("2.1.2006"), 62);
    lisaaMyyjanLasku(QStringLiteral("L2"), QStringLiteral("2"), vanha, 62, QStringLiteral("MM"), 50);
    lisaaRiviArvoin(QStringLiteral("L2"), vanha, QStringLiteral("P1"), QStringLiteral("A"), 1, 62, 0, 50, 12, 62);
    lisaaReskontraan(QStringLiteral("L2"), QStringLiteral("2"), QStringLiteral("2.1.2006"), 62);

    const struct {
        const char* raportti;
        const char* myyja; // "" every salesperson
        const char* tulostus;
    } tapaukset[] = {
        {"laskuittain", "", "optKirjoittimelle"},   {"laskuittain", "", "optLevylle"},
        {"laskuittain", "mm", "optRuudulle"},       {"laskuittain", "zz", "optLeikepoydalle"},
        {"suoritukset", "", "optKirjoittimelle"},   {"suoritukset", "", "optLevylle"},
        {"suoritukset", "mm", "optRuudulle"},       {"suoritukset", "mm", "optLeikepoydalle"},
        {"tuotteittain", "", "optKirjoittimelle"},  {"tuotteittain", "zz", "optKirjoittimelle"},
        {"tuotteittain", "zz", "optLeikepoydalle"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.raportti) + " '" + t.myyja + "' " + t.tulostus);
        const QString myyja = QString::fromLatin1(t.myyja);
        const QString tulostus = QString::fromLatin1(t.tulostus);
        const bool kaikki = myyja.isEmpty();
        const QString raportti = QString::fromLatin1(t.raportti);
        // Jobs are cleared and the message boxes counted anew for each round, so that a failure
        // belongs to the case named in the trace.
        printer::Printer().clearJobs();
        const qsizetype ruutuja = forms::seams::shownBoxes().size();
        forms::seams::expectMessage(EiRiveja);
        if (raportti == QLatin1String("laskuittain")) {
            ohjaaMyyja<frmTilastoMyyjaLaskuittain>(myyja, kaikki, tulostus);
            MyyjanMyyntiLaskuittainNyt();
        } else if (raportti == QLatin1String("suoritukset")) {
            ohjaaMyyja<frmTilastoSuorituksetMyyjittain>(myyja, kaikki, tulostus);
            SuorituksetMyyjittainNyt();
        } else {
            ohjaaMyyja<frmTilastoMyyjaTuotteittain>(myyja, kaikki, tulostus);
            MyyjanMyyntiTuotteittainNyt();
        }
        const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
        // Exactly one box more: with every salesperson chosen the message comes once for the whole
        // report, not once for each salesperson passed over.
        ASSERT_EQ(ruudut.size(), ruutuja + 1);
        EXPECT_EQ(ruudut.last().prompt, EiRiveja);
        // The title is the same for the printer, the disk and the clipboard as it is for the
        // screen.
        EXPECT_EQ(ruudut.last().title, QStringLiteral("Tulostus ruudulle"));
        EXPECT_TRUE(printer::Printer().jobs().empty());
        // Nothing is begun before the rows are known to exist: no window even for optRuudulle, no
        // further dialog even for optLevylle, and no scratch table left in the billing database.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
        EXPECT_TRUE(forms::seams::dialogsShown().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(taulut(LaskutusTietokannanPolku).isEmpty());
    }
}

// Follows the scratch tables through three reports in a row. The screen output leaves its tables
// in place along with the window; the next report closes the window and removes the row table
// zzTilasto from the billing database, while the result table zzKateMyyjittain stays.
TEST_F(Myyjatilastot, TheScreenKeepsTheScratchTablesUntilTheNextReport)
{
    mmnLasku();
    ohjaaKate(QStringLiteral("optRuudulle"));
    KatelaskelmaMyyjittainNyt();
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    forms::seams::screenshot(
        ruutu, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("myyja-ruudulle.png")));
    EXPECT_EQ(taulut(LaskutusTietokannanPolku), QStringList({"zzKateMyyjittain", "zzTilasto"}));
    {
        // The amounts the rows were rescaled in and the margin columns are numbers.
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The column types are checked because a column made as text would sort and sum as text;
        // the salesperson's name is the one that has to be text.
        const jet::Fields kentat = k.TableDefs().Item(QStringLiteral("zzTilasto")).Fields();
        for (const char* nimi : {"brutto mk", "netto mk", "Ostohinta", "kate mk"})
            EXPECT_EQ(kentat.Item(QString::fromUtf8(nimi)).Type(), jet::dbDouble) << nimi;
        EXPECT_EQ(kentat.Item(QStringLiteral("Viitteemme")).Type(), jet::dbText);
        k.Close();
    }

    ohjaaMyyja<frmTilastoMyyjaTuotteittain>(QStringLiteral("mm"), false, QStringLiteral("optRuudulle"));
    MyyjanMyyntiTuotteittainNyt();
    // Looked up again, because the new report has put its own window in place of the one found
    // above.
    ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    // The caption shows the name as it was typed, mm, not as it is stored, MM.
    EXPECT_EQ(ruutu->caption(), QStringLiteral("Myyjä mm"));
    EXPECT_EQ(taulut(fe_TilastonTyokanta()), QStringList({"zzTilasto", "zzTilasto2", "zzTilasto3"}));

    ohjaaMyyja<frmTilastoMyyjaLaskuittain>(QStringLiteral("mm"), false, QStringLiteral("optLeikepoydalle"));
    MyyjanMyyntiLaskuittainNyt();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // The net sum is the invoice's own 150, not the 135 that the margin report gets by spreading
    // the amount payable.
    EXPECT_EQ(leikepoyta(), QStringList({"1\t15.3.2005\t100\tAsiakas Oy\t150"}));
    EXPECT_EQ(taulut(LaskutusTietokannanPolku), QStringList({"zzKateMyyjittain"}));
}

} // namespace
