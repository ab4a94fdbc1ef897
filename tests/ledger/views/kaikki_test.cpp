// The live-table views driven from the ledger's main window: every row, a
// customer's rows and an invoice's rows over the ledger itself, their
// columns, captions and widths, a failed build, the refresh after a write,
// and their two list printouts. KOLVEK_KUVAT=<folder> keeps the windows
// and a printed page in <folder>/kaikki/.

#include "ledger/views/kaikki.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/lists/korstulosta.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmAsKaikki.h"
#include "ledger/views/frmKaikki.h"
#include "ledger/views/frmLaskunTapahtumat.h"
#include "ledger/views/nakymatesti.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "shared/values/valuutta.h"
#include "support/pdfapu.h"

#include <QApplication>
#include <QMenu>
#include <QFile>

using namespace kolvek;

namespace {

// Fixture for the three live windows. rivi() and perusrivit() fill the ledger, vastaaAsiakas()
// answers the customer dialog, and sarake() and otsikot() read back what a window shows. The main
// window is opened by the test itself with nayta(), and only where the case needs it.
class Kaikki : public testtuki::AvoimetTesti {
protected:
    // The unit is set to EURO because most headings checked below depend on it; a case that needs
    // another unit sets it before opening its window.
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        YrityksenRahayksikko = QStringLiteral("EURO");
        YritysNimi = QStringLiteral("Kolvek Testi Oy");
        se_KytkeKaikki();
    }

    void TearDown() override
    {
        // Windows left open by a test are unloaded before the base is taken down. findForm() only
        // looks a form up, so a window the test didn't open is passed over and not loaded here.
        for (const char* nimi : {"frmKaikki", "frmAsKaikki", "frmLaskunTapahtumat"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        AvoimetTesti::TearDown();
    }

    // A ledger row of an invoice (identifier `lt`) and its state.
    void rivi(const QString& lt, const QString& tunniste, const QString& tila, const QString& asno,
              const QString& numero, double laskutettu, double avoinna)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The dates and the address are the same on all rows, and the name is made from the
        // customer number, as in "Asiakas 10". The values are bound as parameters, so a number
        // such as O'Neil goes in as it is.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, "
                                     "Reskontratunniste, Tila, Asiakasnumero, "
                                     "Laskunnumero, [Laskun pvm], Eräpäivä, "
                                     "[Laskutettu mk], [Avoinna mk], "
                                     "[Asiakkaan nimi], [Asiakkaan osoite]) "
                                     "VALUES (?, ?, ?, ?, ?, '1.3.2025', "
                                     "'15.3.2025', ?, ?, ?, 'Tie 1')"),
                      {lt, tunniste, tila, asno, numero, laskutettu, avoinna, QStringLiteral("Asiakas ") + asno});
        kanta.Close();
    }

    // The ledger of the cases: three invoices whose identifiers sort
    // otherwise as text, one paid in two instalments, and an advance.
    void perusrivit()
    {
        rivi(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("10"),
             QStringLiteral("1009"), 90, 90);
        // The two rows of invoice 10 share the invoice identifier and differ in their own: 10
        // leaves 60 open and 11 leaves 20. They are what the history view has to bring together.
        rivi(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("20"),
             QStringLiteral("1010"), 100, 60);
        rivi(QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("20"),
             QStringLiteral("1010"), 100, 20);
        // The advance has invoice identifier 0, nothing invoiced and a negative open amount, so it
        // sorts last and lowers the total of the open column.
        rivi(QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("10"),
             QStringLiteral("ENSU"), 0, -50);
        // The quote in the customer number is there for the queries: it would end a text literal
        // early if it weren't doubled or bound.
        rivi(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("O'Neil"),
             QStringLiteral("1002"), 20, 20);
    }

    // A column of the window's rows in their order, read from a clone.
    static QStringList sarake(const ElavaIkkuna& ikkuna, const char* kentta)
    {
        // Reading through a clone leaves the window's current row alone, so this can be called in
        // the middle of a case that checks the current row.
        jet::Recordset rs = ikkuna.data->Recordset().Clone();
        QStringList tulos;
        // MoveFirst raises an error on a record set without rows, so an empty window is answered
        // here.
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            tulos << vb::CStr(rs.Fields().Item(QString::fromUtf8(kentta)).Value());
            rs.MoveNext();
        }
        return tulos;
    }

    static QStringList otsikot(const forms::DataGrid& gridi)
    {
        QStringList tulos;
        for (int i = 0; i < gridi.columnCount(); ++i)
            tulos << gridi.Columns(i).caption();
        return tulos;
    }

    // The customer dialog answered with `asno` (or cancelled), what it was
    // shown with kept.
    void vastaaAsiakas(const QString& asno, QStringList* nahty = nullptr)
    {
        // The driver runs later, when the dialog opens, so `asno` is captured as a copy. `nahty`
        // is a copied pointer: the caller's list must still exist when the dialog is shown.
        forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [=, this](forms::Form& f) {
            auto& kysy = static_cast<frmKysyAsno&>(f);
            // What the dialog proposes has to be read before the answer below overwrites it.
            if (nahty) {
                *nahty << kysy.caption() << kysy.txtAsno->text() << kysy.txtNimi->text();
                kuva(kysy, QStringLiteral("frmKysyAsno"));
            }
            kysy.txtAsno->setText(asno);
            // The dialog's result travels in the shared Peruttu: -1 for cancelled, 0 for accepted.
            // An empty customer number thus means that the user cancelled.
            Peruttu = asno.isEmpty() ? -1 : 0;
            // Hiding ends the modal wait but keeps the form loaded, so the typed number can still
            // be read from it.
            kysy.Hide();
        });
    }

    void kuva(forms::Form& ikkuna, const QString& nimi)
    {
        // No pictures are taken unless a picture folder has been given.
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("kaikki")); !k.isEmpty())
            ikkuna.grab().save(k + nimi + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(Kaikki, AllRowsListTheHighestInvoiceFirstAndTheAdvanceLastWithEveryColumn)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    paa.mnuNaytaKaikki->choose();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Kaikki reskontratapahtumat"));
    // Val's order, not the text's ("9" > "10" > "2" as text).
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste"), (QStringList{"10", "10", "9", "2", "0"}));
    EXPECT_EQ(sarake(ikkuna, "Laskunnumero").last(), QStringLiteral("ENSU"));

    // Every column of the table in its stored order, the amounts headed
    // with the unit word.
    QStringList odotetut;
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    // The expected headings are read from the table itself, so a column added to the ledger is
    // covered without a change here.
    const jet::Fields kentat = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot).Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        odotetut << kentat.Item(i).Name();
    kanta.Close();
    // Applies the heading rule to the field names: an ending mk, in either case, gives way to
    // euro. "Laskutettu mk" loses its last two letters and becomes "Laskutettu euro"; names
    // without that ending stay as they are.
    for (QString& o : odotetut)
        if (o.toLower().endsWith(QLatin1String("mk")))
            o = o.left(o.size() - 2) + QStringLiteral("euro");
    EXPECT_EQ(otsikot(*ikkuna.grdKaikki), odotetut);
    EXPECT_TRUE(odotetut.contains(QStringLiteral("Laskutettu euro")));
    EXPECT_TRUE(odotetut.contains(QStringLiteral("Kassa-euro")));
    // Only the caption is changed for the unit. The column is still bound by the field's own name,
    // which other code uses to find it.
    EXPECT_EQ(ikkuna.grdKaikki->Columns(1).dataField(), QStringLiteral("Laskuntunniste"));
    kuva(ikkuna, QStringLiteral("frmKaikki"));
    // The child's menu stands in the main frame's menu bar.
    kuva(forms::get<testtuki::frmMDI>(), QStringLiteral("frmKaikki-runko"));
}

TEST_F(Kaikki, AmountColumnsCarryTheCompanysUnitWord)
{
    rivi(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1001"),
         10, 10);
    for (const auto& [yksikko, otsikko] : {std::pair{"EURO", "Laskutettu euro"}, std::pair{"mk", "Laskutettu mk"}}) {
        // The unit goes in before the window is built, since that is when the headings are made.
        YrityksenRahayksikko = QString::fromLatin1(yksikko);
        NaytaKaikkiReskontratapahtumatNyt();
        const QStringList o = otsikot(*forms::get<frmKaikki>().grdKaikki);
        EXPECT_TRUE(o.contains(QString::fromUtf8(otsikko))) << yksikko;
        // Unloaded so that the second round builds its window afresh, with the other unit.
        forms::Unload(forms::get<frmKaikki>());
    }
}

TEST_F(Kaikki, AnInvoicePaidInTwoInstalmentsShowsBothRowsInItsHistory)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    jet::Recordset avoimet = paa.datAvoimetLaskut->Recordset();
    // The record set is the main window's own, not a clone: finding the row here makes it the
    // current one, and the menu item takes the invoice from it.
    avoimet.FindFirst(QStringLiteral("zLaskuntunniste = '10'"));
    ASSERT_FALSE(avoimet.NoMatch());
    paa.mnuNaytaLaskunTapahtumat->choose();
    frmLaskunTapahtumat& ikkuna = forms::get<frmLaskunTapahtumat>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Laskun 1010 tapahtumat"));
    QStringList tunnisteet = sarake(ikkuna, "Reskontratunniste");
    // Which of the two instalments comes first isn't the matter of this case, so the identifiers
    // are sorted before comparing.
    tunnisteet.sort();
    EXPECT_EQ(tunnisteet, (QStringList{"10", "11"}));
    EXPECT_TRUE(otsikot(*ikkuna.grdLaskunTapahtumat).contains(QStringLiteral("Avoinna euro")));
    // It has no list printout.
    EXPECT_EQ(ikkuna.mnuTulosta, nullptr);
    kuva(ikkuna, QStringLiteral("frmLaskunTapahtumat"));
}

// Values from rows and from the keyboard reach the query only quoted.
TEST_F(Kaikki, AQuoteInAnIdentifierOrACustomerNumberOnlyMatchesItself)
{
    perusrivit();
    // Pasted between quotes as it is, this identifier would turn the condition into '5' OR '1' =
    // '1', which holds for all the rows. Properly quoted it matches row 50 alone.
    rivi(QStringLiteral("5' OR '1' = '1"), QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("30"),
         QStringLiteral("1050"), 5, 5);
    NaytaLaskunTapahtumatNyt(QStringLiteral("5' OR '1' = '1"), QStringLiteral("1050"));
    EXPECT_EQ(sarake(forms::get<frmLaskunTapahtumat>(), "Reskontratunniste"), QStringList{"50"});

    // The customer view looks to the main window for its proposal, so that window is opened first;
    // the invoice history above gets its values as arguments and does without.
    nayta();
    vastaaAsiakas(QStringLiteral("O'Neil"));
    NaytaAsKaikkiNyt();
    EXPECT_EQ(sarake(forms::get<frmAsKaikki>(), "Reskontratunniste"), QStringList{"2"});
}

TEST_F(Kaikki, CustomerViewAsksAFreshDialogProposingTheCurrentRowsCustomer)
{
    perusrivit();
    frmAvoimetLaskut& paa = nayta();
    jet::Recordset avoimet = paa.datAvoimetLaskut->Recordset();
    // Row 9 belongs to customer 10, which is the number the dialog must propose.
    avoimet.FindFirst(QStringLiteral("zReskontratunniste = '9'"));
    // A name left in the dialog by an earlier use goes with it.
    forms::get<frmKysyAsno>().txtNimi->setText(QStringLiteral("vanha haku"));
    QStringList nahty;
    vastaaAsiakas(QStringLiteral("20"), &nahty);
    paa.mnuNaytaAsKaikki->choose();
    // Caption, proposed number and name, in the order the driver stored them. The empty name shows
    // that the text left in the earlier dialog is gone.
    EXPECT_EQ(nahty,
              (QStringList{QStringLiteral("Näytä asiakkaan reskontratapahtumat"), QStringLiteral("10"), QString()}));
    frmAsKaikki& ikkuna = forms::get<frmAsKaikki>();
    ASSERT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Asiakkaan 20 reskontratapahtumat"));
    // The answer 20 decides, not the proposed 10: both rows are those of customer 20.
    EXPECT_EQ(sarake(ikkuna, "Reskontratunniste"), (QStringList{"10", "11"}));
    EXPECT_EQ(AsKaikkiOtsikkoNyt(), QStringLiteral("Asiakkaan 20 reskontratapahtumat"));
    kuva(ikkuna, QStringLiteral("frmAsKaikki"));
}

TEST_F(Kaikki, CancelledCustomerChoiceOpensNoWindow)
{
    perusrivit();
    nayta();
    // An empty answer makes the driver set Peruttu to -1.
    vastaaAsiakas(QString());
    NaytaAsKaikkiNyt();
    // findForm() is used because it only looks; forms::get() would itself load the window that
    // must not be there.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsKaikki")), nullptr);
    EXPECT_TRUE(raportit.isEmpty());
}

// An empty ledger has no row to take the customer from: none is proposed.
TEST_F(Kaikki, CustomerViewWithoutACurrentRowAsksWithoutAProposal)
{
    // The main window is open but has no rows, which differs from having no main window at all.
    nayta();
    QStringList nahty;
    vastaaAsiakas(QString(), &nahty);
    NaytaAsKaikkiNyt();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(nahty, QStringList({"Näytä asiakkaan reskontratapahtumat", "", ""}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsKaikki")), nullptr);
}

// Each window keeps the widths the user left in its own file.
TEST_F(Kaikki, WidthsSetByHandComeBackFromTheWindowsOwnFile)
{
    perusrivit();
    nayta();
    const struct {
        const char* ikkuna;
        const char* tiedosto;
        // Opens the window of the case. It is called twice in a round, and the customer case sets
        // its dialog answer anew both times.
        std::function<void()> avaa;
    } tapaukset[] = {
        {"frmKaikki", "levmrkai.oma", [] { NaytaKaikkiReskontratapahtumatNyt(); }},
        {"frmAsKaikki", "levmrask.oma",
         [this] {
             vastaaAsiakas(QStringLiteral("10"));
             NaytaAsKaikkiNyt();
         }},
        {"frmLaskunTapahtumat", "levmrlat.oma",
         [] { NaytaLaskunTapahtumatNyt(QStringLiteral("10"), QStringLiteral("1010")); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ikkuna);
        const QString nimi = QString::fromLatin1(t.ikkuna);
        t.avaa();
        // The shared base class gives the grid under one name, so a single loop can handle all
        // three windows.
        auto* ikkuna = dynamic_cast<ElavaIkkuna*>(forms::findForm(nimi));
        ASSERT_TRUE(ikkuna);
        // One width and one visibility are changed, as a user would; nothing in the test saves
        // them. The file checked below has to come from the unloading.
        ikkuna->gridi->Columns(4).setWidth(2500);
        ikkuna->gridi->Columns(0).setVisible(false);
        forms::Unload(ikkuna);
        EXPECT_TRUE(QFile::exists(yritysKansio() + QString::fromLatin1(t.tiedosto)));

        t.avaa();
        // The earlier pointer belongs to the window just unloaded, so the new one has to be looked
        // up.
        ikkuna = dynamic_cast<ElavaIkkuna*>(forms::findForm(nimi));
        ASSERT_TRUE(ikkuna);
        // Widths settle on whole pixels, so the 2500 comes back with a small difference.
        EXPECT_NEAR(ikkuna->gridi->Columns(4).width(), 2500, 20);
        EXPECT_FALSE(ikkuna->gridi->Columns(0).visible());
        // A column that wasn't touched must stay visible, or restoring could be hiding more than
        // the user did.
        EXPECT_TRUE(ikkuna->gridi->Columns(5).visible());
        forms::Unload(ikkuna);
    }
}

// A failed build reports its call site, shows no window and leaves the
// width file the user's widths are in as it was.
TEST_F(Kaikki, AFailedBuildReportsItsCallSiteAndLeavesNoWindowNorWidthFileTouched)
{
    perusrivit();
    nayta();
    const struct {
        // The expected report: error number, module and procedure.
        const char* rivi;
        const char* ikkuna;
        const char* tiedosto;
        std::function<void()> avaa;
    } tapaukset[] = {
        {"331|RsNayta|NaytaKaikkiReskontratapahtumat", "frmKaikki", "levmrkai.oma",
         [] { NaytaKaikkiReskontratapahtumatNyt(); }},
        {"325|RsNayta|NaytaAsKaikki", "frmAsKaikki", "levmrask.oma",
         [this] {
             vastaaAsiakas(QStringLiteral("10"));
             NaytaAsKaikkiNyt();
         }},
        {"332|RsNayta|NaytaLaskunTapahtumat", "frmLaskunTapahtumat", "levmrlat.oma",
         [] { NaytaLaskunTapahtumatNyt(QStringLiteral("10"), QStringLiteral("1010")); }},
    };
    const QString oikea = ReskontraTietokanta;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ikkuna);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(t.tiedosto);
        // The file gets known contents before the build. A half-built window that saved its widths
        // on its way out would overwrite them, and the comparison at the end would show it.
        kirjoitaTiedosto(tiedosto, "LEVEYS0 = 777\r\nNÄKYY0 = 0\r\n");
        // The path points to a database that doesn't exist only while the window is being opened.
        // It is put back at once, before any check can leave the test.
        ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
        t.avaa();
        ReskontraTietokanta = oikea;
        // This has to stop the test when it fails, because the next line reads the first report.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QString::fromLatin1(t.rivi));
        // Emptied so that the next round can again expect exactly one report.
        raportit.clear();
        EXPECT_EQ(forms::findForm(QString::fromLatin1(t.ikkuna)), nullptr);
        EXPECT_EQ(lueTiedosto(tiedosto), QByteArray("LEVEYS0 = 777\r\nNÄKYY0 = 0\r\n"));
    }
}

// The windows read Val's order down the index on ValKey; a row without an
// invoice identifier (a Null an older import left), on which Val raises,
// comes last instead of failing them, on opening and on reading again.
TEST_F(Kaikki, ARowWithoutAnInvoiceIdentifierComesLastInTheAllRowsWindows)
{
    perusrivit();
    nayta();
    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste"), (QStringList{"10", "10", "9", "2", "0"}));
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    // The insert leaves out the invoice identifier, which makes it Null. The customer is 20, so
    // the row belongs in the customer's window too.
    kanta.Execute(
        QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Tila, Asiakasnumero) VALUES ('40', '1', '20')"));
    kanta.Close();
    // By row identifier: 10 and 11 are invoice 10, then invoices 9 and 2, then 12 with invoice
    // identifier 0, and the Null row after even that.
    const QStringList odotus = {"10", "11", "9", "2", "12", "40"};
    // Reading again in an open window and building a new one are both tried, since either could
    // fail on the Null row.
    UudistaKaikkiTapahtumatNyt();
    EXPECT_EQ(sarake(ikkuna, "Reskontratunniste"), odotus);
    forms::Unload(&ikkuna);
    NaytaKaikkiReskontratapahtumatNyt();
    ASSERT_NE(forms::findForm(QStringLiteral("frmKaikki")), nullptr);
    EXPECT_EQ(sarake(forms::get<frmKaikki>(), "Reskontratunniste"), odotus);
    vastaaAsiakas(QStringLiteral("20"));
    NaytaAsKaikkiNyt();
    ASSERT_NE(forms::findForm(QStringLiteral("frmAsKaikki")), nullptr);
    // Customer 20 has the two instalments of invoice 10 and the new row, which comes last here as
    // well.
    EXPECT_EQ(sarake(forms::get<frmAsKaikki>(), "Reskontratunniste"), (QStringList{"10", "11", "40"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Ledger rows are edited in the grid: Tab and Shift+Tab store the cell and
// go to the next or the previous column; Enter stores it and goes on as Tab.
TEST_F(Kaikki, TabShiftTabAndEnterStoreTheCellAndMoveCellToCell)
{
    perusrivit();
    nayta();
    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    forms::DataGrid& g = *ikkuna.grdKaikki;
    int nimi = 0;
    // Looked up by field name because the headings change with the unit.
    while (nimi < g.columnCount() && g.Columns(nimi).dataField() != QStringLiteral("Asiakkaan nimi"))
        ++nimi;
    // Stops the test both when the column isn't found, as the count is then reached, and when it
    // is the last one, which would leave Tab no column to go to.
    ASSERT_LT(nimi, g.columnCount() - 1);
    struct Tapaus {
        const char* nappaimet;
        int siirto;
        const char* arvo;
    };
    // In SendKeys notation a plus sign holds Shift for the key after it, so the second case types
    // b and presses Shift+Tab, ending one column to the left.
    const Tapaus tapaukset[] = {{"a{TAB}", 1, "a"}, {"b+{TAB}", -1, "b"}, {"c{ENTER}", 1, "c"}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nappaimet);
        g.setFocus();
        g.setRow(0);
        g.setCol(nimi);
        forms::SendKeys(QString::fromUtf8(t.nappaimet), true);
        // Lets events still in the queue run before the position is read.
        QApplication::processEvents();
        EXPECT_EQ(g.row(), 0);
        EXPECT_EQ(g.col(), nimi + t.siirto);
        // Moving inside the row stores the cell but not yet the record. Update writes the row, and
        // only then can sarake() see the value through its clone.
        g.Update();
        // All rounds type into the same cell, so finding just the last letter also shows that
        // typing replaces the old contents.
        EXPECT_EQ(sarake(ikkuna, "Asiakkaan nimi").first(), QString::fromUtf8(t.arvo));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kaikki, RefreshAfterAWriteRereadsTheOpenAllRowsWindowOnly)
{
    perusrivit();
    nayta();
    // With no window open the refresh must do nothing; in particular it must not load one.
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKaikki")), nullptr);

    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& ikkuna = forms::get<frmKaikki>();
    rivi(QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1030"),
         30, 30);
    // Still five rows: the open window doesn't pick up a row written through another connection
    // until it is told to read again.
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste").size(), 5);
    UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
    // The very same window has to remain. Unloading and rebuilding it would show the new row too,
    // but would lose the user's place.
    ASSERT_EQ(forms::findForm(QStringLiteral("frmKaikki")), &ikkuna);
    // 30 is now the highest invoice identifier, so the new row comes first.
    EXPECT_EQ(sarake(ikkuna, "Laskuntunniste").first(), QStringLiteral("30"));
    EXPECT_EQ(forms::activeForm(), &ikkuna);
    EXPECT_TRUE(raportit.isEmpty());
}

// The two lists ("T&ulosta" › "&Luettelo") print the rows the window
// shows, the chosen columns only, without moving the window's row.
TEST_F(Kaikki, TheAllRowsListPrintsItsColumnsAndTotalsAndTheCustomersListNoTotals)
{
    perusrivit();
    nayta();
    NaytaKaikkiReskontratapahtumatNyt();
    frmKaikki& kaikki = forms::get<frmKaikki>();
    jet::Recordset rs = kaikki.datKaikki->Recordset();
    // Makes a row other than the first current, so that a printing which moved the window's row
    // would be noticed.
    rs.FindFirst(QStringLiteral("Reskontratunniste = '2'"));
    ASSERT_EQ(kaikki.mnuTulosta->caption(), QStringLiteral("T&ulosta"));
    ASSERT_EQ(kaikki.mnuTulostaLuettelo->caption(), QStringLiteral("&Luettelo"));
    kaikki.mnuTulostaLuettelo->choose();
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(vb::CStr(kaikki.datKaikki->Recordset().Fields().Item(QStringLiteral("Reskontratunniste")).Value()),
              QStringLiteral("2"));

    printer::PrinterObject& p = printer::Printer();
    ASSERT_EQ(p.jobs().size(), 1u);
    // Gives the first drawing of a text, or nothing. A value used for a position check must
    // therefore appear first in the column it is meant for.
    const auto teksti = [&](const QString& t) {
        const auto osumat = p.recordedText(t);
        return osumat.empty() ? std::optional<printer::RecordedOp>() : std::optional(osumat.front());
    };
    ASSERT_TRUE(teksti(QStringLiteral("Reskontratapahtumien luettelo")));
    // The printed columns at their places (a gap of 0.2 after each); the
    // others not at all.
    const QStringList painetut = [&] {
        QStringList l;
        for (const auto& op : p.recorded())
            if (op.kind == printer::RecordedOp::Text)
                l << op.text;
        return l;
    }();
    const struct {
        const char* arvo;
        double x;
    } paikat[] = {{"7", 2.9}, {"20", 3.6}, {"1009", 4.8}, {"1.3.2025", 9.2}, {"Asiakas O'Neil", 18.0}};
    for (const auto& s : paikat) {
        const auto op = teksti(QString::fromUtf8(s.arvo));
        ASSERT_TRUE(op) << s.arvo;
        EXPECT_NEAR(op->x, s.x, 1e-6) << s.arvo;
    }
    EXPECT_FALSE(painetut.contains(QStringLiteral("Kassa-euro")));
    EXPECT_FALSE(painetut.contains(QStringLiteral("Asiakkaan osoite")));
    EXPECT_FALSE(painetut.contains(QStringLiteral("Tie 1")));
    // The totals of the invoiced and open amounts: 90+100+100+0+20,
    // 90+60+20-50+20.
    EXPECT_TRUE(teksti(QStringLiteral("310.00")) || teksti(QStringLiteral("310,00")));
    EXPECT_TRUE(teksti(QStringLiteral("140.00")) || teksti(QStringLiteral("140,00")));
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("kaikki")); !k.isEmpty())
        pdfapu::renderoi(p.lastOutputFile(), 1, 80, k + QStringLiteral("kaikki-luettelo.png"));

    vastaaAsiakas(QStringLiteral("20"));
    NaytaAsKaikkiNyt();
    // The recording goes on from the first list. Its length here marks where the second list's
    // texts begin, so the checks below don't read the first one's.
    const size_t ennen = p.recorded().size();
    forms::get<frmAsKaikki>().mnuTulostaLuettelo->choose();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p.jobs().size(), 2u);
    QStringList toinen;
    for (size_t i = ennen; i < p.recorded().size(); ++i)
        if (p.recorded()[i].kind == printer::RecordedOp::Text)
            toinen << p.recorded()[i].text;
    EXPECT_TRUE(toinen.contains(QStringLiteral("Asiakkaan 20 reskontratapahtumat")));
    // The heading in the unit word, cut to its column.
    EXPECT_FALSE(toinen.filter(QStringLiteral("Laskutettu e")).isEmpty());
    EXPECT_TRUE(toinen.filter(QStringLiteral("Laskutettu mk")).isEmpty());
    // 100 + 100 would be the invoiced total of customer 20's two rows, had totals been printed.
    EXPECT_FALSE(toinen.contains(QStringLiteral("200.00")) || toinen.contains(QStringLiteral("200,00")));
}

TEST_F(Kaikki, AListOfAWindowNotOpenIsReportedUnderItsMember)
{
    // Neither window has been opened in this test, so both lists have no rows to take and must end
    // in a report.
    ReskontratapahtumienLuetteloPaperille();
    AsReskontratapahtumienLuetteloPaperille();
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_TRUE(testtuki::raporttirivi(raportit[0])
                    .startsWith(QStringLiteral("297|KoRsTulosta|ReskontratapahtumienLuetteloPaperille")));
    EXPECT_TRUE(testtuki::raporttirivi(raportit[1])
                    .startsWith(QStringLiteral("298|KoRsTulosta|AsReskontratapahtumienLuetteloPaperille")));
    EXPECT_TRUE(printer::Printer().jobs().empty());
}

// --- The live windows' menus and frmKaikki's editing ---

namespace {

const char* const Vaiheet = "mnuTyovaiheAsiakaskortisto=&Asiakaskortisto | mnuTyovaiheTuotekortisto=&Tuotekortisto | "
                            "mnuTyovaiheLaskunsyotto=&Laskunsyöttö | mnuTyovaihePika=&Pikakortisto["
                            "mnuPikakortistoTasta=&Tästä laskutustietokannasta... | "
                            "mnuPikakortistoValitusta=&Valitusta tietokannasta...]";

// Adds to the fixture what editing needs: typing into the grid, reading the ledger past the
// window, and counting the re-queries. Set-up, rows and window readers come from Kaikki.
class Elava : public Kaikki {
protected:
    // Fills the ledger and opens the all-rows window without the main window. Call it once in a
    // test: a second call would insert the same rows again.
    frmKaikki& kaikki()
    {
        perusrivit();
        NaytaKaikkiReskontratapahtumatNyt();
        frmKaikki& f = forms::get<frmKaikki>();
        QApplication::processEvents();
        return f;
    }

    // The grid column headed with the field's name.
    static int sarakeNro(const forms::DataGrid& g, const QString& kentta)
    {
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.Columns(i).dataField() == kentta)
                return i;
        // A field that isn't in the grid gives -1, so a test must check the number before using it
        // as a column.
        return -1;
    }

    // Types into a cell of the grid and writes the row.
    static void kirjoita(forms::DataGrid& g, int rivi, int sarake, const QString& teksti)
    {
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        // The text is read as SendKeys notation, where signs such as a plus or a brace act as keys
        // and not as characters. Enter stores the cell, and Update then writes the row.
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        g.Update();
    }

    // A field of one ledger row as another connection reads it.
    QString kentta(const QString& reskontratunniste, const char* nimi)
    {
        // A connection of its own shows only what has really been written to the ledger, not a
        // change still waiting in the grid.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = '")
                                                    + reskontratunniste + u'\'',
                                                jet::dbOpenSnapshot);
        // Three cases are kept apart: no such row, a field that is Null, and an empty text, which
        // comes back as it is.
        const QString t = rs.Eof() ? QStringLiteral("<ei riviä>") : rs(QString::fromUtf8(nimi)).Value().toStringOr(QStringLiteral("Null"));
        kanta.Close();
        return t;
    }

    static QString nykyinen(const frmKaikki& f)
    {
        // Reads the window's record set itself and not a clone, since the position is what is
        // being asked for.
        return vb::CStr(f.datKaikki->Recordset()(QStringLiteral("Reskontratunniste")).Value());
    }

    // The window and its "&Muokkaa" menu as pictures.
    void kuvat(forms::Form& ikkuna, forms::MenuItem& muokkaa, const QString& nimi)
    {
        kuva(ikkuna, nimi);
        const QString k = testtuki::kuvaKansio(QStringLiteral("kaikki"));
        // The menu is drawn without being opened, so it is first given the size its items need.
        if (QMenu* m = muokkaa.action()->menu(); m && !k.isEmpty()) {
            m->adjustSize();
            m->grab().save(k + nimi + QStringLiteral("-muokkaa.png"));
        }
    }

    // Counts the re-queries of frmKaikki.
    int uudistuksia = 0;
    void laskeUudistukset()
    {
        // The hook counts and then calls the real re-query, so the window behaves as usual while
        // it is being watched.
        UudistaKaikkiTapahtumat.aseta([this] {
            ++uudistuksia;
            UudistaKaikkiTapahtumatNyt();
        });
    }
};

} // namespace

TEST_F(Elava, EachLiveWindowCarriesTheMenusOfItsTable)
{
    // Set before the window is opened, as this decides whether the work-phase menu is shown.
    TyovaiheetKaytossa = 0;
    frmKaikki& k = kaikki();
    kuvat(k, *k.mnuMuokkaa, QStringLiteral("frmKaikki-valikot"));
    EXPECT_EQ(testtuki::ylimmatValikot(k), QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "&Näytä", "Työ&vaihe",
                                                        "&Yritys", "&Ikkuna", "&Ohje"}));
    EXPECT_EQ(testtuki::valikkopuu(*k.mnuTiedosto),
              QStringLiteral("mnuTiedostoAvaa=&Avaa reskontra... | mnuTiedostoLopeta=&Lopeta"));
    EXPECT_EQ(testtuki::valikkopuu(*k.mnuMuokkaa),
              QStringLiteral("mnuEtsi=&Etsi ... | mnuAakkosta=&Järjestä .. | mnuEurolaskin=E&urolaskin... | - | "
                             "mnuKopioiLeikepoydalle=K&opioi leikepöydälle | - | "
                             "mnuMuokkaaKorjaaTapahtumaa=&Korjaa tapahtumaa... | mnuMuokkaaLisaa=&Lisää["
                             "mnuMuokkaaLisaaLasku=&Lasku käsin... | mnuMuokkaaLisaaEnsu=&Ennakkosuoritus... | "
                             "mnuMuokkaaLisaaTapahtuma=&Reskontratapahtuma...] | mnuMuokkaaPoista=&Poista["
                             "mnuMuokkaaPoistaTapahtuma=&Reskontratapahtuma... | "
                             "mnuMuokkaaPoistaLasku=Koko &lasku...] | - | mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    EXPECT_EQ(testtuki::valikkopuu(*k.mnuTulosta), QStringLiteral("mnuTulostaLuettelo=&Luettelo"));
    EXPECT_EQ(testtuki::valikkopuu(*k.mnuNayta), QStringLiteral("mnuNaytaLaskunTapahtumat=&Laskun tapahtumat"));
    EXPECT_EQ(testtuki::valikkopuu(*k.mnuTyovaihe), QString::fromUtf8(Vaiheet));
    EXPECT_FALSE(k.mnuTyovaihe->visible());
    EXPECT_FALSE(k.mnuYritys->visible());

    // The customer window asks for its customer through the main window, so that one is opened
    // only now.
    nayta();
    vastaaAsiakas(QStringLiteral("10"));
    NaytaAsKaikkiNyt();
    frmAsKaikki& a = forms::get<frmAsKaikki>();
    kuvat(a, *a.mnuMuokkaa, QStringLiteral("frmAsKaikki-valikot"));
    EXPECT_EQ(testtuki::ylimmatValikot(a), QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "Työ&vaihe", "&Yritys",
                                                        "&Ikkuna", "&Ohje"}));
    EXPECT_EQ(testtuki::valikkopuu(*a.mnuTiedosto), QStringLiteral("mnuTiedostoLopeta=&Lopeta"));
    EXPECT_EQ(testtuki::valikkopuu(*a.mnuMuokkaa),
              QStringLiteral("mnuEtsi=&Etsi ... | mnuAakkosta=&Järjestä ... | mnuEurolaskin=E&urolaskin... | - | "
                             "mnuKopioiLeikepoydalle=&Kopioi leikepöydälle | - | "
                             "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    EXPECT_EQ(testtuki::valikkopuu(*a.mnuTulosta), QStringLiteral("mnuTulostaLuettelo=&Luettelo"));
    EXPECT_FALSE(a.mnuTyovaihe->visible());

    NaytaLaskunTapahtumatNyt(QStringLiteral("10"), QStringLiteral("1010"));
    frmLaskunTapahtumat& l = forms::get<frmLaskunTapahtumat>();
    kuvat(l, *l.mnuMuokkaa, QStringLiteral("frmLaskunTapahtumat-valikot"));
    EXPECT_EQ(testtuki::ylimmatValikot(l), QStringList({"&Tiedosto", "&Muokkaa", "Työ&vaihe", "&Yritys", "&Ikkuna",
                                                        "&Ohje"}));
    EXPECT_EQ(testtuki::valikkopuu(*l.mnuMuokkaa),
              QStringLiteral("mnuEurolaskin=&Eurolaskin... | - | mnuKopioiLeikepoydalle=&Kopioi leikepöydälle | - | "
                             "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    // Its two menus keep their design visibility.
    EXPECT_TRUE(l.mnuTyovaihe->visible());
    EXPECT_TRUE(l.mnuYritys->visible());

    // The customer window's calculator item does nothing; the others call it.
    int laskimia = 0;
    // One hook serves all three windows, so a call from the customer window would show as a count
    // above zero.
    se_Eurolaskin.aseta([&] { ++laskimia; });
    a.mnuEurolaskin->choose();
    EXPECT_EQ(laskimia, 0);
    k.mnuEurolaskin->choose();
    l.mnuEurolaskin->choose();
    EXPECT_EQ(laskimia, 2);
    // The search works on the window's own rows under its own word.
    QStringList haut;
    // Notes the search word and the number of rows handed over. All five rows come from the first
    // window; the second has the two of customer 10, rows 9 and 12.
    rsEtsi.aseta([&] { haut << HakuKonteksti + u'/' + QString::number(KortistoRs.Clone().RecordCount()); });
    k.mnuEtsi->choose();
    a.mnuEtsi->choose();
    EXPECT_EQ(haut, QStringList({"rsKaikki/5", "rsaskaik/2"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Elava, DittoInTheAllRowsGridCopiesTheCellAboveIntoTheLedgerRowAndTheFirstRowGetsNothing)
{
    frmKaikki& f = kaikki();
    forms::DataGrid& g = *f.grdKaikki;
    const int viite = sarakeNro(g, QStringLiteral("Viitenumero"));
    ASSERT_GE(viite, 0);
    // Taken once before the typing, so a grid row can be matched to its ledger row by identifier.
    const QStringList tunnisteet = sarake(f, "Reskontratunniste");
    kirjoita(g, 0, viite, QStringLiteral("1730"));
    EXPECT_EQ(kentta(tunnisteet[0], "Viitenumero"), QStringLiteral("1730"));
    // A lone period stands for the value above, so the second row gets 1730 from the first.
    kirjoita(g, 1, viite, QStringLiteral("."));
    EXPECT_EQ(kentta(tunnisteet[1], "Viitenumero"), QStringLiteral("1730"));
    // The comma is a ditto mark too, but the first row has nothing above it. The cell ends up
    // empty, and the 1730 typed earlier is gone.
    kirjoita(g, 0, viite, QStringLiteral(","));
    EXPECT_EQ(kentta(tunnisteet[0], "Viitenumero"), QString());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Elava, DeleteKeyAsksOnlyWithRowsSelectedAndNoKeepsThem)
{
    frmKaikki& f = kaikki();
    forms::DataGrid& g = *f.grdKaikki;
    const QStringList tunnisteet = sarake(f, "Reskontratunniste");
    g.setFocus();
    // Row 1 is current but not selected. That must not be enough for the key to ask anything.
    g.setRow(1);
    forms::SendKeys(QStringLiteral("{DEL}"), true);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(sarake(f, "Reskontratunniste"), tunnisteet);

    // Selects the second and third rows, identifiers 11 and 9. The selection is made once and has
    // to outlast the first answer, since the second key press relies on it.
    g.selBookmarks().Add(g.rowBookmark(1));
    g.selBookmarks().Add(g.rowBookmark(2));
    forms::seams::expectMessage(QStringLiteral("Haluatko poistaa rivin?"), forms::vbNo);
    forms::SendKeys(QStringLiteral("{DEL}"), true);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Rivin poisto"));
    // With the second button as default, pressing Enter by reflex answers No.
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo + forms::vbDefaultButton2);
    EXPECT_NE(kentta(tunnisteet[1], "Reskontratunniste"), QStringLiteral("<ei riviä>"));

    forms::seams::expectMessage(QStringLiteral("Haluatko poistaa rivin?"), forms::vbYes);
    forms::SendKeys(QStringLiteral("{DEL}"), true);
    // Yes removes both selected rows after a single question, and the row after them stays.
    EXPECT_EQ(kentta(tunnisteet[1], "Reskontratunniste"), QStringLiteral("<ei riviä>"));
    EXPECT_EQ(kentta(tunnisteet[2], "Reskontratunniste"), QStringLiteral("<ei riviä>"));
    EXPECT_EQ(kentta(tunnisteet[3], "Reskontratunniste"), tunnisteet[3]);
    // Both announced questions have been asked; one that never came would still be waiting here.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Elava, EditingAndAddingRereadTheRowsAndMakeTheRowCurrentInTheSameColumn)
{
    frmKaikki& f = kaikki();
    laskeUudistukset();
    // Each hook writes what its dialog would and says where the new row is.
    auto lisaaRivi = [this](const QString& tunniste) {
        rivi(QStringLiteral("30"), tunniste, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1030"), 5, 5);
    };
    // Plays the editing dialog: writes a new state to the row it is given and reports acceptance
    // through Peruttu, by which the window decides whether to read again.
    MuutaTietoja.aseta([](const QString& tunniste) {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3' WHERE Reskontratunniste = ?"), {tunniste});
        kanta.Close();
        Peruttu = 0;
    });
    LisaaLaskuKasin.aseta([&] {
        lisaaRivi(QStringLiteral("40"));
        LisattyReskontratunniste = QStringLiteral("40");
        Peruttu = 0;
    });
    KirjaaEnnakkosuoritus.aseta([&] {
        lisaaRivi(QStringLiteral("41"));
        LisattyReskontratunniste = QStringLiteral("41");
        Peruttu = 0;
    });
    LisaaTapahtuma.aseta([&] {
        lisaaRivi(QStringLiteral("42"));
        // This hook gives the new row in a different variable from the two above, so the window
        // has to read the one that belongs to the menu item.
        LisattyTapahtumatunniste = QStringLiteral("42");
        Peruttu = 0;
    });
    const struct {
        const char* kuvaus;
        // The menu item that starts the case.
        forms::MenuItem* kohta;
        // Identifier of the row that must be current afterwards.
        const char* odotettu;
    } tapaukset[] = {
        {"hand invoice", f.mnuMuokkaaLisaaLasku, "40"},
        {"advance", f.mnuMuokkaaLisaaEnsu, "41"},
        {"ledger row", f.mnuMuokkaaLisaaTapahtuma, "42"},
    };
    int sarakeNyt = 3;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        f.grdKaikki->setRow(4);
        // The column differs in each round, 4, 5 and 6, so a fixed column could not pass for a
        // remembered one.
        f.grdKaikki->setCol(++sarakeNyt);
        const int ennen = uudistuksia;
        t.kohta->choose();
        // Exactly one re-query for an added row.
        EXPECT_EQ(uudistuksia, ennen + 1);
        EXPECT_EQ(nykyinen(f), QString::fromLatin1(t.odotettu));
        EXPECT_EQ(f.grdKaikki->col(), sarakeNyt);
    }

    // The edit: the row's identifier to MuutaTietoja, the row found again.
    f.grdKaikki->setRow(4);
    f.grdKaikki->setCol(2);
    const QString muokattu = nykyinen(f);
    f.mnuMuokkaaKorjaaTapahtumaa->choose();
    EXPECT_EQ(nykyinen(f), muokattu);
    EXPECT_EQ(f.grdKaikki->col(), 2);
    EXPECT_EQ(vb::CStr(f.datKaikki->Recordset()(QStringLiteral("Tila")).Value()), QStringLiteral("3"));

    // Cancelled: nothing re-read.
    const int ennen = uudistuksia;
    // The hooks now write nothing and report -1, as a cancelled dialog does.
    MuutaTietoja.aseta([](const QString&) { Peruttu = -1; });
    LisaaTapahtuma.aseta([] { Peruttu = -1; });
    f.mnuMuokkaaKorjaaTapahtumaa->choose();
    f.mnuMuokkaaLisaaTapahtuma->choose();
    EXPECT_EQ(uudistuksia, ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Elava, DeletingTheRowAsksAndMovesOnAndTheWholeInvoiceGoesThroughPoistaLasku)
{
    frmKaikki& f = kaikki();
    laskeUudistukset();
    const QStringList tunnisteet = sarake(f, "Reskontratunniste");
    // Row 1 is the second instalment of invoice 10, identifier 11.
    f.grdKaikki->setRow(1);
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa tapahtuman?"), forms::vbNo);
    f.mnuMuokkaaPoistaTapahtuma->choose();
    EXPECT_EQ(kentta(tunnisteet[1], "Reskontratunniste"), tunnisteet[1]);

    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa tapahtuman?"), forms::vbYes);
    f.mnuMuokkaaPoistaTapahtuma->choose();
    EXPECT_EQ(kentta(tunnisteet[1], "Reskontratunniste"), QStringLiteral("<ei riviä>"));
    // The row that followed the deleted one becomes current, so the user stays at the same place
    // in the list.
    EXPECT_EQ(nykyinen(f), tunnisteet[2]);
    // The other ledger windows are not refreshed.
    EXPECT_EQ(uudistuksia, 0);

    QStringList poistot;
    // The hook only notes its arguments and deletes nothing, so the check is about what the window
    // passes on.
    PoistaLasku.aseta([&](const vb::Variant& lasku, const vb::Variant& tunniste) {
        poistot << vb::CStr(lasku) + u'/' + vb::CStr(tunniste);
    });
    // Row 12 is the advance with invoice identifier 0, so the two arguments differ and their order
    // can be seen in "0/12".
    f.datKaikki->Recordset().FindFirst(QStringLiteral("Reskontratunniste = '12'"));
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbNo);
    f.mnuMuokkaaPoistaLasku->choose();
    EXPECT_TRUE(poistot.isEmpty());
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYes);
    f.mnuMuokkaaPoistaLasku->choose();
    EXPECT_EQ(poistot, QStringList({"0/12"}));
    // The window reads again once after the accepted deletion; the refused one caused no re-query.
    EXPECT_EQ(uudistuksia, 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Elava, InvoiceHistoryFromTheAllRowsWindowTakesTheRowsOwnColumns)
{
    frmKaikki& f = kaikki();
    QStringList kutsut;
    NaytaLaskunTapahtumat.aseta([&](const vb::Variant& lasku, const vb::Variant& numero) {
        kutsut << vb::CStr(lasku) + u'/' + vb::CStr(numero);
    });
    // Here the fields have the ledger's own names, without the z in front that the main window's
    // list uses. Row 9 gives invoice identifier 9 and number 1009.
    f.datKaikki->Recordset().FindFirst(QStringLiteral("Reskontratunniste = '9'"));
    f.mnuNaytaLaskunTapahtumat->choose();
    EXPECT_EQ(kutsut, QStringList({"9/1009"}));
    EXPECT_TRUE(raportit.isEmpty());
}
