// The extra rows of collective invoices: the dialog over lasklisa.tmp, its
// empty-gross question and its state in lasklisa.oma.

#include "orders/collective/frmLaskutuslisa.h"

#include "invoicing/entry/laskutesti.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/numbers.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

using namespace kolvek;
using namespace testtuki;

namespace {

// Comes up on OK when the extra rows are in use and one has no gross amount: Yes returns to the
// dialog, No accepts the rows as they are.
const QString Tyhjia = QStringLiteral(
    "Joillakin riveillä on tyhjiä brutto-sarakkeessa. Niihin kannattaa syöttää ko. tuoterivin summa. Haluatko "
    "palata syöttämään?");

// Shows the dialog with a driver in the user's place, then checks what outlives it: the cancel
// flag, the rows in the work database and the stored state.
class Laskutuslisa : public LaskuTesti {
protected:
    // The dialog shown modally; `ohjaus` works it while it shows.
    void nayta(std::function<void(frmLaskutuslisa&)> ohjaus)
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [ohjaus](forms::Form& f) {
            ohjaus(static_cast<frmLaskutuslisa&>(f));
        });
        // Cleared before each showing, so a -1 afterwards comes from this dialog and not from an
        // earlier one.
        Peruttu = 0;
        forms::get<frmLaskutuslisa>().Show(forms::vbModal);
    }

    static void lisaaRivi(const QString& nimike, const vb::Variant& brutto)
    {
        // The values go in as parameters, which lets a test pass Null for the gross amount. The
        // work database must exist by now, so the tests create it before calling this.
        jet::OpenDatabase(LaskutuslisaKanta())
            .Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, [brutto mk]) VALUES (?, ?)"), {nimike, brutto});
    }
};

TEST_F(Laskutuslisa, TheDialogMakesItsWorkDatabaseAndWidensTheNameAndAmountColumns)
{
    // Without this the check after the showing would not prove that the dialog made the database.
    ASSERT_FALSE(QFileInfo::exists(LaskutuslisaKanta()));
    double leveys[4] = {};
    nayta([&](frmLaskutuslisa& f) {
        EXPECT_EQ(f.caption(), "Laskutuslisä keräilylaskuihin");
        EXPECT_EQ(f.chkKaytetaan->caption(), "kirjoita joka laskuun seuraavat rivit:");
        EXPECT_EQ(f.grdTuoterivit->columnCount(), 15);
        int i = 0;
        // The fourth width kept is column 6, the amount, compared with column 0 once the dialog
        // has gone.
        for (int c : {0, 1, 2, 6})
            leveys[i++] = f.grdTuoterivit->Columns(c).width();
        // Column 3 keeps the plain width and serves as the yardstick: were it 100, column 0 would
        // be 150.
        EXPECT_DOUBLE_EQ(leveys[0], f.grdTuoterivit->Columns(3).width() * 1.5);
        const QString kansio = kuvaKansio(QStringLiteral("keraily"));
        if (!kansio.isEmpty())
            f.grab().save(kansio + QStringLiteral("frmLaskutuslisa.png"));
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(QFileInfo::exists(LaskutuslisaKanta()));
    EXPECT_EQ(Peruttu, -1);
    EXPECT_DOUBLE_EQ(leveys[3], leveys[0]);
}

// The amount columns are headed in the company's unit, as the row
// fields' unit word goes: a euro company's extra rows are not in markkas.
TEST_F(Laskutuslisa, TheAmountColumnsAreHeadedInTheCompanysUnit)
{
    const struct {
        const char* yksikko;
        QStringList otsikot;
    } tapaukset[] = {
        {"EURO",
         {"Nimike", "yhteensä euro", "ale %", "ale euro", "netto euro", "alv %", "alv euro", "brutto euro"}},
        {"mk", {"Nimike", "yhteensä mk", "ale %", "ale mk", "netto mk", "alv %", "alv mk", "brutto mk"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        // Set before the dialog is shown, as the headings are read while it is up. EURO is
        // expected in small letters, as in "netto euro".
        YrityksenRahayksikko = QString::fromUtf8(t.yksikko);
        nayta([&](frmLaskutuslisa& f) {
            QStringList otsikot;
            // Column 2 is the name and columns 7 and 10 are percentages; their headings stay the
            // same in both cases, the other five carry the unit.
            for (int c : {2, 6, 7, 8, 9, 10, 11, 12})
                otsikot << f.grdTuoterivit->Columns(c).caption();
            EXPECT_EQ(otsikot, t.otsikot);
            const QString kansio = kuvaKansio(QStringLiteral("keraily"));
            if (!kansio.isEmpty())
                f.grab().save(kansio + QStringLiteral("frmLaskutuslisa-") + QString::fromUtf8(t.yksikko)
                              + QStringLiteral(".png"));
            f.cmdPeruuta->press();
        });
    }
}

TEST_F(Laskutuslisa, AnEmptyGrossAmountIsAskedAboutAndTheStateIsKeptOnlyWhenAccepted)
{
    LuoLaskutuslisaApuTietokanta();
    lisaaRivi(QStringLiteral("Rahti"), vb::Variant::Null());
    // Counts passes beyond the first press, proving that the checks between the two presses were
    // run.
    int kierros = 0;
    // Answered in this order: the first OK gets Yes and stays in the dialog, the second gets No
    // and closes it.
    forms::seams::expectMessage(Tyhjia, forms::vbYes);
    forms::seams::expectMessage(Tyhjia, forms::vbNo);
    nayta([&](frmLaskutuslisa& f) {
        f.chkKaytetaan->setValue(1);
        f.cmdOK->press();   // Yes: back to typing
        ++kierros;
        EXPECT_TRUE(f.visible());
        // Being sent back to typing must not store the tick yet.
        EXPECT_FALSE(QFileInfo::exists(LaskutuslisaAsetukset()));
        f.cmdOK->press();   // No: accepted as it is
    });
    EXPECT_EQ(kierros, 1);
    EXPECT_EQ(Peruttu, 0);
    EXPECT_TRUE(LaskutuslisaKaytossa());
    EXPECT_EQ(forms::seams::shownBoxes().at(0).title, "Keräilylaskutus");

    // Unticked, the rows stay but nothing is asked.
    nayta([](frmLaskutuslisa& f) {
        f.chkKaytetaan->setValue(0);
        f.cmdOK->press();
    });
    EXPECT_FALSE(LaskutuslisaKaytossa());
    // The row with the empty gross is still there after two accepted showings.
    jet::Recordset rs = jet::OpenDatabase(LaskutuslisaKanta())
                            .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuoterivit"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs(0).Value().toDoubleOr(0), 1);
}

// Tab and Shift+Tab store the cell and go to the next or the previous
// column; Enter stays the dialog's "&OK".
TEST_F(Laskutuslisa, TabAndShiftTabStoreTheCellAndMoveCellToCell)
{
    LuoLaskutuslisaApuTietokanta();
    // A filled gross amount keeps the question away when Enter presses OK at the end.
    lisaaRivi(QStringLiteral("Rahti"), vb::Variant(10.0));
    struct Tapaus {
        const char* nappaimet;
        int sarakkeeseen;
        const char* nimike;
    };
    // Both cases start from column 2, so Tab ends in 3 and Shift+Tab in 1. Typing replaces the
    // cell: the second case leaves "b", not "ab".
    const Tapaus tapaukset[] = {{"a{TAB}", 3, "a"}, {"b+{TAB}", 1, "b"}};
    nayta([&](frmLaskutuslisa& f) {
        forms::DataGrid& g = *f.grdTuoterivit;
        // Turns null if the form is destroyed, so a key that closes the dialog is noticed before
        // the grid is touched again.
        QPointer<forms::Form> elossa(&f);
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(t.nappaimet);
            g.setFocus();
            g.setRow(0);
            g.setCol(2);   // Nimike
            forms::SendKeys(QString::fromUtf8(t.nappaimet), true);
            // Lets queued events run before the current cell is read.
            QApplication::processEvents();
            ASSERT_TRUE(elossa);
            EXPECT_EQ(g.row(), 0);
            EXPECT_EQ(g.col(), t.sarakkeeseen);
            // Writes the edited row out, so that the separate connection below can read it.
            g.Update();
            jet::Recordset rs = jet::OpenDatabase(LaskutuslisaKanta())
                                    .OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuoterivit"), jet::dbOpenSnapshot);
            EXPECT_EQ(vb::CStr(rs(0).Value()), QString::fromUtf8(t.nimike));
        }
        g.setFocus();
        forms::SendKeys(QStringLiteral("d{ENTER}"), true);
        // Closing may destroy the form or just hide it; either counts as closed.
        EXPECT_TRUE(!elossa || !elossa->visible());
    });
    EXPECT_EQ(Peruttu, 0);
}

TEST_F(Laskutuslisa, TheCloseBoxCancels)
{
    // No button is pressed here, yet the flag must end as it does after Cancel.
    nayta([](frmLaskutuslisa& f) { f.close(); });
    EXPECT_EQ(Peruttu, -1);
}

} // namespace
