// Sales through the customer: the purchases and the margin of one customer
// by product, one product's sales by customer, and the customer's recent
// rows on screen and on paper with a page limit.

#include "statistics/customers/asiakastilastot.h"

#include "../tilastotesti.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "statistics/dialogs/frmTilastoAsRivit.h"
#include "statistics/dialogs/frmTilastoAsTuotteittain.h"
#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"
#include "support/pdfapu.h"
#include "support/ruudunsummat.h"

using namespace kolvek;

namespace {

// What the dialog of a report gets.
struct Kysely {
    QString asno = QStringLiteral("100");
    // The name of an option button in the dialog. valitse looks the control up by it and casts
    // without a check, so it must name an option button that all the driven dialogs used with it
    // have.
    QString tulostus = QStringLiteral("optLeikepoydalle");
    QString ryhma;  // "" = kaikki
    QString tuote;  // the product report: "tuotenro" with this, else the group
    // Null and empty differ here: null asks for no page limit at all, while "" chooses the limit
    // option and leaves its box empty.
    QString sivua;  // recent purchases: "Kirjoittimelle enintään" when given
};

class Asiakastilastot : public testtuki::TilastoTesti {
protected:
    void SetUp() override
    {
        TilastoTesti::SetUp();
        // The margin reports are to count from the net and not from the gross, so the choice is on
        // disk before a report runs.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }

    void lisaaAsiakas(const QString& numero, const QString& nimi)
    {
        // The database is opened and closed within the call, so the helper holds nothing open when
        // a report starts.
        jet::Database k = jet::OpenDatabase(asiakaskortisto());
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), {numero, nimi});
        k.Close();
    }
    // A row of a customer's invoice; VAT 24 % on the net.
    void rivi(const QString& asno, const QString& lsnro, const QString& paiva, const QString& tuote, double maara,
              double netto, const QString& ryhma = QStringLiteral("A"))
    {
        // One net amount gives the other sums: a net of 100 is stored with a total of 100, no
        // discount, VAT 24 and gross 124. The invoice identifier is the number with T in front, so
        // rows given the same number belong to one invoice.
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The values go in as parameters, so a customer number with an apostrophe needs no
        // quoting. Columns not named here, such as [a-hinta] and [ale %], are left unset; the test
        // of the sums fills them itself.
        k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                 "Tuotenumero, Tuoteryhmä, Nimike, Määrä, [yhteensä mk], [ale mk], [netto mk], "
                                 "[alv mk], [brutto mk]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                  {QStringLiteral("T") + lsnro, lsnro, paiva, asno, tuote, ryhma, QStringLiteral("Rivi ") + tuote,
                   maara, netto, netto, netto * 0.24, netto * 1.24});
        k.Close();
    }
    // Customer 100 bought P1 (4 pieces, net 100.00) and P2 (3, net 10.00).
    void asiakkaan100Ostot()
    {
        // The last argument is the purchase price: 20 for P1, and 0 for P2, whose whole net is
        // therefore margin.
        lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
        lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 0.0);
        rivi(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("15.3.2005"), QStringLiteral("P1"), 4, 100);
        rivi(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("15.3.2005"), QStringLiteral("P2"), 3, 10);
        // Another customer and another year stay out.
        rivi(QStringLiteral("200"), QStringLiteral("2"), QStringLiteral("15.3.2005"), QStringLiteral("P1"), 9, 900);
        // Either stray row would show clearly: P1 would have 13 pieces and a net of 1000 instead
        // of 4 and 100.
        rivi(QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("15.3.2004"), QStringLiteral("P1"), 9, 900);
    }

    // The part the three dialogs share. The period is the whole of 2005, so rows that a test dates
    // to 2004 must stay out.
    static void valitse(TilastoDialogi& d, const Kysely& k)
    {
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        static_cast<forms::OptionButton*>(d.control(k.tulostus))->setValue(true);
    }
    // Sets an answer for all three dialogs, so the caller needn't know which one its report opens.
    // It must be called before the report, because the dialog is answered while the report runs.
    // The query is captured by value: the drivers outlive this call, and a reference could point
    // to a query that is gone.
    static void ohjaa(const Kysely& k)
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsTuotteittain"), [k](forms::Form& f) {
            auto& d = static_cast<frmTilastoAsTuotteittain&>(f);
            valitse(d, k);
            d.txtAsno->setText(k.asno);
            (k.ryhma.isEmpty() ? d.optKaikki : d.optTuoteryhma)->setValue(true);
            d.txtTuoteryhma->setText(k.ryhma);
            d.cmdTulosta->press();
        });
        forms::seams::setModalDriver(QStringLiteral("frmTilastoTuAsiakkaittain"), [k](forms::Form& f) {
            auto& d = static_cast<frmTilastoTuAsiakkaittain&>(f);
            valitse(d, k);
            (k.tuote.isEmpty() ? d.optTuoteryhma : d.optTuote)->setValue(true);
            // Both boxes are filled whichever option is chosen, with an empty text too, so that
            // text from an earlier run of the dialog can't count.
            d.txtTuotenumero->setText(k.tuote);
            d.txtTuoteryhma->setText(k.ryhma);
            d.cmdTulosta->press();
        });
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsRivit"), [k](forms::Form& f) {
            auto& d = static_cast<frmTilastoAsRivit&>(f);
            valitse(d, k);
            d.txtAsno->setText(k.asno);
            // Tested with isNull and not isEmpty, so that "" still chooses the limit with no
            // number in the box. It comes after valitse, which has already chosen an output.
            if (!k.sivua.isNull())
                d.optEnintaan->setValue(true);
            d.txtSivua->setText(k.sivua);
            d.cmdTulosta->press();
        });
    }
    // The base's driver is for another dialog and stays unused.
    QStringList leikepoydalle(void (*raportti)(), const Kysely& k = Kysely())
    {
        // The answers must be in place before aja starts the report. The rows come back as texts
        // with tabs between the columns.
        ohjaa(k);
        return aja(raportti);
    }
    // Runs a report to the printer and gives the printed texts in the order they were drawn, so a
    // test can compare their positions. The query is a copy because the output may be changed
    // below. Without a page limit the printer option is always chosen; with one, the caller's own
    // choice stays.
    QStringList paperille(void (*raportti)(), Kysely k = Kysely())
    {
        if (k.sivua.isNull())
            k.tulostus = QStringLiteral("optKirjoittimelle");
        ohjaa(k);
        // The printer object is shared by the whole program, so the previous report's operations
        // would otherwise be counted in this one.
        printer::Printer().clearRecording();
        raportti();
        QStringList tekstit;
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                tekstit << op.text;
        return tekstit;
    }
    // The last printout's first page as a picture to look at.
    static void piirra(const QString& png)
    {
        // The picture needs the separate pdftoppm tool. Where it isn't found the step is left out
        // and the test can still pass.
        if (pdfapu::pdftoppmLoytyy()) {
            EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80, png).isNull());
        }
    }
    static int viimeinenSivu()
    {
        // The highest page number among the recorded operations, or 0 when nothing was printed. It
        // concerns the latest paperille call, which clears the recording first.
        int sivu = 0;
        for (const auto& op : printer::Printer().recorded())
            sivu = std::max(sivu, op.page);
        return sivu;
    }
    static QStringList sarake(const QStringList& rivit, int i)
    {
        // Columns are counted from 0. A row with too few columns gives an empty text and is not
        // dropped, so the result has as many items as there are rows.
        QStringList s;
        for (const QString& r : rivit)
            s << r.section(u'\t', i, i);
        return s;
    }
};

TEST_F(Asiakastilastot, MarginByProductOfOneCustomerGivesMarginPerUnitPercentAndTheAverageOnPaper)
{
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Oy Asiakas Ab"));
    // P1: a net of 100 less 4 pieces at 20 leaves a margin of 20, which is 5 per piece and 20 % of
    // the net. P2 cost nothing, so its margin is the whole 10, or 3,33 per piece and 100 %.
    asiakkaan100Ostot();
    // Koodi Ryhmä Nimike Ostohinta [alv %] [m kpl] [veroton yht] katePerKpl [kate yht] [kate%]
    EXPECT_EQ(leikepoydalle(&AsiakkaanKateTuotteittainNyt),
              QStringList({"P1\tA\tKynä\t20\t24\t4\t100\t5\t20\t20", "P2\tA\tPaperi\t0\t24\t3\t10\t3,33\t10\t100"}));
    // The clipboard output must leave no work tables behind in the product database.
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    // The same dialog also serves the report of purchases by product, so its caption has to follow
    // the report being run.
    EXPECT_EQ(forms::get<frmTilastoAsTuotteittain>().caption(), QStringLiteral("Asiakkaan kate tuotteittain"));

    const QStringList tekstit = paperille(&AsiakkaanKateTuotteittainNyt);
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakkaan kate tuotteittain")));
    const qsizetype asiakas = tekstit.indexOf(QStringLiteral("Asiakas: 100  Oy Asiakas Ab"));
    // The average is weighted by the sales: margins of 20 + 10 over a net of 110 make 27,27 %. The
    // plain mean of 20 % and 100 % would be 60 %.
    const qsizetype keskikate = tekstit.indexOf(QStringLiteral("Keskikate: 27,27 %"));
    ASSERT_GE(asiakas, 0);
    ASSERT_GE(keskikate, 0);
    EXPECT_GT(keskikate, tekstit.lastIndexOf(QStringLiteral("Paperi")));
    // Width 0 leaves [alv %] out.
    EXPECT_FALSE(tekstit.contains(QStringLiteral("alv %")));
    piirra(testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51asiakas-katepaperi.png")));
}

TEST_F(Asiakastilastot, TheCustomerNumberIsComparedAsTypedAndACustomerWithoutACardHasAnEmptyName)
{
    asiakkaan100Ostot();
    lisaaTuote(QStringLiteral("P3"), QStringLiteral("B"), QStringLiteral("Nide"), 1.0);
    // Read as a pattern, this number would also cover customers 100 and 1'2, and P1 and P2 would
    // come along with P3.
    rivi(QStringLiteral("1*"), QStringLiteral("4"), QStringLiteral("15.3.2005"), QStringLiteral("P3"), 1, 5, "B");
    // The apostrophe would end a quoted text in SQL too early if the report joined the number to
    // its query as it stands.
    rivi(QStringLiteral("1'2"), QStringLiteral("5"), QStringLiteral("15.3.2005"), QStringLiteral("P3"), 2, 6, "B");
    struct Tapaus {
        const char* asno;
        const char* ryhma;
        QStringList koodit;
    };
    // 1?0 would find customer 100 if it were taken as a pattern, so it must give nothing. Customer
    // 100 with group B is empty too, because P3 of that group was sold only to the other two.
    const Tapaus tapaukset[] = {
        {"100", "", {"P1", "P2"}},
        {"1*", "", {"P3"}},
        {"1?0", "", {}},
        {"1'2", "", {"P3"}},
        {"100", "A", {"P1", "P2"}},
        {"100", "B", {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.asno) + " / " + t.ryhma);
        Kysely k;
        k.asno = QString::fromUtf8(t.asno);
        k.ryhma = QString::fromUtf8(t.ryhma);
        // The message box has to be announced before the report runs, since it comes up during the
        // run.
        if (t.koodit.isEmpty())
            forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
        const QStringList rivit = leikepoydalle(&AsiakkaanOstotTuotteittainNyt, k);
        EXPECT_EQ(sarake(rivit, 0), t.koodit);
    }
    // Koodi Ryhmä Nimike [ost kpl] Yksikkö [a-hinta] yhteensä ale [veroton yht] [alv%] vero [veroll yht]
    EXPECT_EQ(leikepoydalle(&AsiakkaanOstotTuotteittainNyt).value(0),
              QStringLiteral("P1\tA\tKynä\t4\tkpl\t50\t100\t0\t100\t24\t24\t124"));
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());

    Kysely k;
    k.ryhma = QStringLiteral("A");
    const QStringList tekstit = paperille(&AsiakkaanOstotTuotteittainNyt, k);
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakkaan ostot tuotteittain")));
    // No card was added for customer 100. The two spaces before the comma are where the name would
    // stand.
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakas: 100  , Tuoteryhmä: A")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("ost kpl")));
    // The unit is a column of the clipboard rows, as kpl above shows, but the paper leaves it out.
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Yksikkö")));
}

TEST_F(Asiakastilastot, ACustomerWithoutRowsGetsTheMarginReportsOwnMessageAndTheOutputsInTheOthers)
{
    asiakkaan100Ostot();
    Kysely k;
    k.asno = QStringLiteral("999");
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
    EXPECT_TRUE(leikepoydalle(&AsiakkaanKateTuotteittainNyt, k).isEmpty());
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_TRUE(leikepoydalle(&AsiakkaanOstotTuotteittainNyt, k).isEmpty());
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_TRUE(leikepoydalle(&AsiakkaanViimeaikaisetOstotNyt, k).isEmpty());
    // One box for each report, so none of them shows a second message after its own.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 3);
}

TEST_F(Asiakastilastot, ProductSalesByCustomerGivesTheNetUnitPriceAndNamesFromTheCustomerCards)
{
    lisaaTuote(QStringLiteral("100"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0);
    lisaaAsiakas(QStringLiteral("A1"), QStringLiteral("Eka Oy"));
    lisaaAsiakas(QStringLiteral("A2"), QStringLiteral("Toka Oy"));
    const QString p = QStringLiteral("15.3.2005");
    rivi(QStringLiteral("A1"), QStringLiteral("1"), p, QStringLiteral("100"), 1, 40);
    rivi(QStringLiteral("A1"), QStringLiteral("2"), p, QStringLiteral("100"), 2, 60);
    // With a quantity of 0 there is no unit price to count, so the field must be empty while the
    // sums 5 and 6,2 still show.
    rivi(QStringLiteral("A2"), QStringLiteral("3"), p, QStringLiteral("100"), 0, 5);
    // X9 has no customer card. The row must stay in the report with an empty name and not drop
    // out.
    rivi(QStringLiteral("X9"), QStringLiteral("4"), p, QStringLiteral("100"), 1, 7);
    // Products 101 and 1000 must stay out when 100 is asked for but come in with 10*. Product 200
    // belongs to neither.
    rivi(QStringLiteral("A1"), QStringLiteral("5"), p, QStringLiteral("101"), 1, 11);
    rivi(QStringLiteral("A2"), QStringLiteral("6"), p, QStringLiteral("1000"), 1, 13);
    rivi(QStringLiteral("A2"), QStringLiteral("7"), p, QStringLiteral("200"), 1, 17);
    Kysely k;
    k.tuote = QStringLiteral("100");
    // A1 bought 1 + 2 pieces for 40 + 60, so the row has 3 pieces, a net of 100, a unit price of
    // 33,33 and a gross of 124.
    QStringList rivit = leikepoydalle(&TuotteenMyyntiAsiakkaittainNyt, k);
    // Sorted because this test doesn't concern the order of the customers.
    rivit.sort();
    // asno [as nimi] [ost kpl] [veroton k-hinta] [veroton yht] [veroll yht]
    EXPECT_EQ(rivit, QStringList({"A1\tEka Oy\t3\t33,33\t100\t124", "A2\tToka Oy\t0\t\t5\t6,2",
                                  "X9\t\t1\t7\t7\t8,68"}));
    const QString asiakaskanta = asiakaskortisto();
    EXPECT_TRUE(taulut(asiakaskanta).isEmpty());

    // In the product number * does work as a pattern: A1 gets 100 + 11 = 111, A2 gets 5 + 13 = 18
    // and X9 stays at 7.
    k.tuote = QStringLiteral("10*");
    rivit = leikepoydalle(&TuotteenMyyntiAsiakkaittainNyt, k);
    rivit.sort();
    EXPECT_EQ(sarake(rivit, 4), QStringList({"111", "18", "7"}));

    k.tuote.clear();
    // The rows have the group as a capital A, so all three customers are found only if letter case
    // doesn't matter.
    k.ryhma = QStringLiteral("a");
    EXPECT_EQ(leikepoydalle(&TuotteenMyyntiAsiakkaittainNyt, k).size(), 3);

    struct Rivi {
        const char* tuote;
        const char* ryhma;
        const char* kolmas;
    };
    // The product's name follows an exact number only. A pattern may cover many products, so after
    // 10* there are just the two spaces.
    for (const Rivi& r : {Rivi{"10*", "", "Tuote: 10*  "}, Rivi{"100", "", "Tuote: 100  Kynä"},
                          Rivi{"", "A*", "Tuoteryhmä: A*"}}) {
        Kysely pk;
        pk.tuote = QString::fromUtf8(r.tuote);
        pk.ryhma = QString::fromUtf8(r.ryhma);
        const QStringList tekstit = paperille(&TuotteenMyyntiAsiakkaittainNyt, pk);
        EXPECT_TRUE(tekstit.contains(QStringLiteral("Tuotteen myynti asiakkaittain")));
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(r.kolmas))) << r.kolmas;
        EXPECT_TRUE(tekstit.contains(QStringLiteral("veroton k-hinta")));
    }
    piirra(testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51asiakas-tuotepaperi.png")));
}

TEST_F(Asiakastilastot, TheScreenKeepsTheTablesOfItsReportUntilTheNextReport)
{
    lisaaAsiakas(QStringLiteral("A1"), QStringLiteral("Eka Oy"));
    rivi(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("15.3.2005"), QStringLiteral("100"), 1, 40);
    Kysely k;
    k.tuote = QStringLiteral("100");
    k.tulostus = QStringLiteral("optRuudulle");
    leikepoydalle(&TuotteenMyyntiAsiakkaittainNyt, k);
    ASSERT_NE(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // Both work tables must remain as long as the report is on the screen. The next report closes
    // the window and removes them, which the checks below show.
    EXPECT_EQ(taulut(asiakaskortisto()), QStringList({"zzTilasto", "zzTilasto2"}));
    k.tulostus = QStringLiteral("optLeikepoydalle");
    EXPECT_EQ(leikepoydalle(&TuotteenMyyntiAsiakkaittainNyt, k).size(), 1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    EXPECT_TRUE(taulut(asiakaskortisto()).isEmpty());
}

TEST_F(Asiakastilastot, RecentPurchasesAreNewestFirstAndTheHigherInvoiceNumberFirstOnOneDay)
{
    rivi(QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("2.2.2005"), QStringLiteral("P1"), 1, 1);
    // Invoices 9 and 10 share a day. Compared as texts 9 would be the higher, so 10 coming first
    // shows that the numbers are compared as numbers.
    rivi(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2.2.2005"), QStringLiteral("P1"), 1, 2);
    rivi(QStringLiteral("100"), QStringLiteral("8"), QStringLiteral("11.1.2005"), QStringLiteral("P1"), 1, 3);
    // The dates also tell real dates from texts: as a text 2.2.2005 would be the latest, but
    // 1.12.2005 has to lead.
    rivi(QStringLiteral("100"), QStringLiteral("11"), QStringLiteral("1.12.2005"), QStringLiteral("P1"), 1, 4);
    rivi(QStringLiteral("200"), QStringLiteral("12"), QStringLiteral("1.6.2005"), QStringLiteral("P1"), 1, 5);
    rivi(QStringLiteral("100"), QStringLiteral("13"), QStringLiteral("1.6.2004"), QStringLiteral("P1"), 1, 6);
    const QStringList rivit = leikepoydalle(&AsiakkaanViimeaikaisetOstotNyt);
    EXPECT_EQ(sarake(rivit, 2), QStringList({"11", "10", "9", "8"}));

    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Oy Asiakas Ab"));
    const QStringList tekstit = paperille(&AsiakkaanViimeaikaisetOstotNyt);
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakkaan viimeaikaiset ostot")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakas: 100  Oy Asiakas Ab")));
    for (const char* otsikko : {"lsnro", "pvm", "koodi", "ryhmä", "nimike", "määrä", "a-hinta", "yhteensä", "ale %",
                                "ale", "netto", "brutto"})
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(otsikko))) << otsikko;
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Istunto")));
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Yksikkö")));
    piirra(testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51asiakas-rivipaperi.png")));
}

TEST_F(Asiakastilastot, RecentPurchasesOnScreenHideTheKeysWidenTheNameAndNameTheCurrency)
{
    for (int i = 0; i < 3; ++i)
        rivi(QStringLiteral("100"), QString::number(i + 1), QStringLiteral("2.2.2005"), QStringLiteral("P1"), 1, 10);
    // The same set as the plain filler shows it, for the widths.
    QList<double> perus;
    {
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Recordset rs = k.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
        se_RsRuudulle(rs);
        frmRuudulle& r = forms::get<frmRuudulle>();
        for (int i = 0; i < r.grdRuudulle->columnCount(); ++i)
            perus << r.grdRuudulle->Columns(i).width();
        // Closed so that the loop below starts with no screen window open from this measuring.
        forms::Unload(&r);
    }
    struct Yritys {
        const char* yksikko;
        const char* loppu;
    };
    for (const Yritys& y : {Yritys{"EURO", " euro"}, Yritys{"MK", " mk"}}) {
        SCOPED_TRACE(y.yksikko);
        // The currency unit is a program-wide variable, so it is set before the report that builds
        // its captions from it.
        YrityksenRahayksikko = QString::fromUtf8(y.yksikko);
        Kysely k;
        k.tulostus = QStringLiteral("optRuudulle");
        leikepoydalle(&AsiakkaanViimeaikaisetOstotNyt, k);
        auto* ikkuna = dynamic_cast<frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
        ASSERT_NE(ikkuna, nullptr);
        EXPECT_EQ(ikkuna->windowState(), forms::vbMaximized);
        forms::DataGrid& g = *ikkuna->grdRuudulle;
        // An ASSERT, because the widths below are read from perus by column number and would run
        // past its end if there were fewer of them.
        ASSERT_EQ(g.columnCount(), perus.size());
        QStringList piilossa;
        QStringList rahat;
        for (int i = 0; i < g.columnCount(); ++i) {
            if (!g.Columns(i).visible())
                piilossa << g.Columns(i).caption();
            if (g.Columns(i).caption().endsWith(QString::fromUtf8(y.loppu)))
                rahat << g.Columns(i).caption();
        }
        EXPECT_EQ(piilossa, QStringList({"Istunto", "Laskuntunniste", "Asiakasnumero", "Yksikkö"}));
        // As many as the [... mk] amounts that rivi stores: total, discount, net, VAT and gross.
        EXPECT_EQ(rahat.size(), 5) << rahat.join(u',').toStdString();
        // Hidden columns count in the numbering: 7 is the item name, 2 the invoice number and 17
        // the gross. The name becomes 3.6 times as wide as in the plain filler, the other two 1.2
        // times.
        EXPECT_DOUBLE_EQ(g.Columns(7).width(), perus.at(7) * 3.6);
        EXPECT_DOUBLE_EQ(g.Columns(2).width(), perus.at(2) * 1.2);
        EXPECT_DOUBLE_EQ(g.Columns(17).width(), perus.at(17) * 1.2);
        if (QByteArray(y.yksikko) == "EURO")
            forms::seams::screenshot(
                ikkuna, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51asiakas-ruudulle.png")));
    }
}

TEST_F(Asiakastilastot, RecentPurchasesOnScreenSumTheAmountsButNotTheQuantityThePriceOrThePercentages)
{
    for (int i = 0; i < 2; ++i)
        rivi(QStringLiteral("100"), QString::number(i + 1), QStringLiteral("2.2.2005"), QStringLiteral("P1"), 2, 10);
    // Each row: 2 pieces at 6,25, 20 % off, 24 % VAT.
    jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
    // There is no WHERE, so both rows change. For each, 2 × 6,25 = 12,50 less 20 % (2,50) leaves
    // the net of 10 that rivi stored, with VAT 2,40 and gross 12,40. Over two rows the sums are
    // 25,00, 5,00, 20,00, 4,80 and 24,80.
    k.Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 6.25, [yhteensä mk] = 12.5, [ale %] = 20, "
                             "[ale mk] = 2.5, [alv %] = 24"));
    k.Close();
    Kysely q;
    q.tulostus = QStringLiteral("optRuudulle");
    leikepoydalle(&AsiakkaanViimeaikaisetOstotNyt, q);
    // Istunto Laskuntunniste lsnro pvm Asiakasnumero koodi ryhmä nimike määrä Yksikkö a-hinta yhteensä
    // [ale %] ale netto [alv %] [alv mk] brutto kp-tili Järjestys
    EXPECT_EQ(testtuki::ruudunSummat(), QStringList({"", "", "", "", "", "", "", "", "", "", "", "25,00", "",
                                                     "5,00", "20,00", "", "4,80", "24,80", "", ""}));
    forms::seams::screenshot(forms::findForm(QStringLiteral("frmRuudulle")),
                             testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("viimeaikaiset-summat.png")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asiakastilastot, APageLimitStopsThePrintoutAfterThatPageAndIsThenCleared)
{
    for (int i = 0; i < 150; ++i)
        rivi(QStringLiteral("100"), QString::number(1001 + i), QStringLiteral("2.2.2005"), QStringLiteral("P1"), 1, 1);
    Kysely k;
    k.tulostus = QStringLiteral("optEnintaan");
    // With a null limit paperille replaces the option set above with the plain printer, so this
    // run gives the page count of the whole list.
    k.sivua = QString();
    paperille(&AsiakkaanViimeaikaisetOstotNyt, k);
    const int kaikki = viimeinenSivu();
    // With fewer than three pages a limit of 2 would cut nothing off and the cases below would
    // prove nothing.
    ASSERT_GE(kaikki, 3);
    struct Tapaus {
        const char* sivua;
        int sivuja;
    };
    // Decimals are dropped and not rounded, so 2,7 stops after page 2. An empty box and 0 both
    // mean the whole list.
    for (const Tapaus& t : {Tapaus{"2", 2}, Tapaus{"2,7", 2}, Tapaus{"", kaikki}, Tapaus{"0", kaikki}}) {
        SCOPED_TRACE(t.sivua);
        k.sivua = QString::fromUtf8(t.sivua);
        const QStringList tekstit = paperille(&AsiakkaanViimeaikaisetOstotNyt, k);
        EXPECT_EQ(viimeinenSivu(), t.sivuja);
        // The limit is a program-wide variable. Left in force, it would cut the next printout
        // short as well.
        EXPECT_EQ(TilastonSivuraja, 0);
        // Newest first: the highest invoice number leads, the lowest ends
        // only the whole list.
        EXPECT_TRUE(tekstit.contains(QStringLiteral("1150")));
        // The invoices run from 1001 to 1150, so 1001 is the last row and is missing whenever the
        // limit has stopped the printing.
        EXPECT_EQ(tekstit.contains(QStringLiteral("1001")), t.sivuja == kaikki);
    }
}

TEST_F(Asiakastilastot, AReducedRightsUserGetsNoneOfTheFour)
{
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    // The dialogs get their answers even though none should open: if one did, it would be answered
    // and then seen in modalShows.
    ohjaa(Kysely());
    AsiakkaanOstotTuotteittainNyt();
    AsiakkaanKateTuotteittainNyt();
    TuotteenMyyntiAsiakkaittainNyt();
    AsiakkaanViimeaikaisetOstotNyt();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

} // namespace
