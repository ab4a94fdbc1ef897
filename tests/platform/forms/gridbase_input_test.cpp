// The grids' events as the program's handlers use them: the focus entering
// and leaving the whole grid (not its cell editor), key codes and the
// decimal-key rule with queued key sending, RowColChange with the row left,
// selecting rows by their record selectors, column resizing with Cancel,
// double clicks, and the pick-list grid's delete confirmation.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/format.h"
#include "support/hiiri.h"
#include "support/nappaimisto.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace {

// Shows real forms and drives their grids with sent keys, mouse clicks and header resizes, then
// checks the logged events, the grid's state and the stored records. The fixture writes a new
// eight-row table before each test, and avaa() binds frmTuote to it, parks the focus outside the
// grid and empties the log, so that loki holds just what the test causes. The handlers in frmTuote
// also act: they replace the decimal key, refuse one column's resize and ask before a delete. The
// Ctrl+Tab test uses MDI forms of its own on the same table.
const QString JetKieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

// The handlers append one string per event to loki, so a test can check the order and number of
// events as well as their arguments.
class frmTuote : public forms::Form {
public:
    forms::DataControl* datTuote;
    forms::PickListGrid* grdTuote;
    forms::TextBox* txtHaku;
    QStringList loki;
    // Set when the KeyDown handler sends keys itself. The next KeyDown clears it and returns
    // before the decimal test.
    bool erotinLahetetty = false;

    frmTuote() : Form(QStringLiteral("frmTuote"))
    {
        setClientSize(6000, 3000);
        txtHaku = new forms::TextBox(this, "txtHaku");
        txtHaku->move(0, 0, 1500, 300);
        datTuote = new forms::DataControl(this, "datTuote");
        datTuote->setVisible(false);
        grdTuote = new forms::PickListGrid(this, "grdTuote");
        grdTuote->move(0, 400, 6000, 2500);
        grdTuote->setDataSource(datTuote);
        grdTuote->setAllowDelete(true);
        grdTuote->GotFocus += [this] { loki << "GotFocus"; };
        grdTuote->LostFocus += [this] { loki << "LostFocus"; };
        grdTuote->KeyDown.connect(this, &frmTuote::grdTuote_KeyDown);
        grdTuote->KeyUp += [this](int& code, int shift) { loki << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift); };
        // Only whether the row left was Null or had a bookmark is logged, not which row it was.
        grdTuote->RowColChange += [this](const vb::Variant& lastRow, int lastCol) {
            loki << QStringLiteral("RowColChange %1 %2").arg(lastRow.isNull() ? "Null" : "bm").arg(lastCol);
        };
        // Logs the current row at the moment of the event, which shows whether the selection
        // changed before or after the row did.
        grdTuote->SelChange += [this](int&) { loki << QStringLiteral("SelChange %1").arg(grdTuote->row()); };
        grdTuote->DblClick += [this] { loki << QStringLiteral("DblClick %1").arg(grdTuote->Columns(0).text()); };
        grdTuote->ColResize += [this](int col, int& cancel) {
            loki << QStringLiteral("ColResize %1").arg(col);
            // Column 0 refuses a resize by the user and the other columns accept it, so one form
            // serves both cases.
            cancel = col == 0 ? -1 : 0;
        };
        grdTuote->BeforeDelete += [](int& cancel) {
            if (forms::MsgBox("Poistetaanko rivi?", forms::vbYesNo) == forms::vbNo)
                cancel = -1;
        };
    }

private:
    void grdTuote_KeyDown(int& keyCode, int shift)
    {
        // Logged before the early return, so the key that clears the flag is in the log too.
        loki << QStringLiteral("KeyDown %1 %2").arg(keyCode).arg(shift);
        // The decimal-key rule of the number columns.
        if (erotinLahetetty) {
            erotinLahetetty = false;
            return;
        }
        // Column 2 is Myyntihinta, the only DOUBLE column; in the text columns a period passes
        // unchanged.
        if ((keyCode == forms::vbKeyDecimal || keyCode == forms::vbKeyComma || keyCode == forms::vbKeyPeriod)
            && grdTuote->col() == 2) {
            erotinLahetetty = true;
            // A zero prints no digits in "###.###", which leaves the decimal separator alone. The
            // backspace takes away the typed character and the separator follows it: "12." becomes
            // "12" and then "12,".
            forms::SendKeys("{BS}" + vb::Format(0, "###.###"));
        }
    }
};

class RuudukonTapahtumat : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        // avaa() builds the same path again, so the file name must be changed in both places.
        jet::Database db = jet::CreateDatabase(yritysKansio() + "tuotteet.zup", JetKieli);
        db.Execute("CREATE TABLE Tuotteet (Tuotenumero TEXT (20), Nimike TEXT (50), Myyntihinta DOUBLE)");
        jet::Transaction t(db);
        // Row index r holds number 100 * (r + 1) as text and price r + 1: index 6 is "700", "Tuote
        // 7", 7. The tests rely on this and on the count of eight.
        for (int i = 1; i <= 8; ++i)
            db.Execute("INSERT INTO Tuotteet VALUES (?, ?, ?)",
                       {vb::Variant(QString::number(100 * i)), vb::Variant(QStringLiteral("Tuote %1").arg(i)),
                        vb::Variant(double(i))});
        t.Commit();
    }

    // Undoes SetUp in reverse: the message seams and the databases go first, the base class last.
    void TearDown() override
    {
        forms::seams::reset();
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    // Database name and record source must be set before Refresh, which opens by them. The focus
    // goes to txtHaku so that a later setFocus() on the grid is a real change of focus, and the
    // log is cleared last to drop the events of opening. The form belongs to the forms registry,
    // not to the caller.
    frmTuote& avaa()
    {
        frmTuote& f = forms::get<frmTuote>();
        f.datTuote->setDatabaseName(yritysKansio() + "tuotteet.zup");
        f.datTuote->setRecordSource("Tuotteet");
        f.datTuote->Refresh();
        f.Show();
        QApplication::processEvents();
        f.txtHaku->setFocus();
        f.loki.clear();
        return f;
    }

    // Clicks and header resizes are aimed at the Qt view inside the grid, since the grid's own
    // interface has no pixel positions to offer them.
    static QTableView* nakyma(forms::DataGrid* g) { return g->findChild<QTableView*>(); }

    // Offscreen activates a window only when asked; a grid without the
    // focus would not see the keys as its own.
    static void aktivoi(forms::Form& f)
    {
        testtuki::aktivoi(f.window());
    }
};

TEST_F(RuudukonTapahtumat, FocusEventsFireForTheWholeGridNotItsCellEditor)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    EXPECT_EQ(forms::kindName(g->kind()), "TDBGrid");
    g->setFocus();
    g->setCol(1);
    // Into the cell editor and out of it: no focus events.
    forms::SendKeys("Uusi{ENTER}{DOWN}x{ESC}", true);
    f.txtHaku->setFocus();
    // The filter keeps both event names, and comparing whole lists also proves the order and that
    // neither came twice.
    EXPECT_EQ(f.loki.filter("Focus"), QStringList({"GotFocus", "LostFocus"})) << f.loki.join("; ").toStdString();
    // The window goes while a cell is being typed into.
    g->setFocus();
    forms::SendKeys("kesken", true);
    // Makes sure that the editor is open, or discarding the forms next would not test the case.
    EXPECT_TRUE(g->editActive());
    forms::detail::discardAllForms();
}

TEST_F(RuudukonTapahtumat, KeyCodesReachTheHandlersAndAPeriodBecomesTheDecimalComma)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    g->setFocus();
    forms::SendKeys("{F7}+{ENTER}", true);
    EXPECT_TRUE(f.loki.contains("KeyDown 118 0"));
    EXPECT_TRUE(f.loki.contains("KeyUp 118 0"));
    EXPECT_TRUE(f.loki.contains("KeyDown 13 1"));

    // "." typed in the price column becomes the decimal comma.
    g->setCol(2);
    forms::SendKeys("12.", true);
    // Lets the keys sent by the handler arrive before the 5 is typed; otherwise the backspace
    // could take the wrong character.
    QApplication::processEvents();
    forms::SendKeys("5{ENTER}", true);
    EXPECT_EQ(g->Columns(2).text(), "12,5");
    // Writes the row, so that the next check reads the price from the record set and not from the
    // grid's cell.
    g->Update();
    EXPECT_EQ(f.datTuote->Recordset()("Myyntihinta").Value().toDouble(), 12.5);
    // In a text column the key is left alone.
    g->setCol(1);
    forms::SendKeys("A.B{ENTER}", true);
    EXPECT_EQ(g->Columns(1).text(), "A.B");
}

TEST_F(RuudukonTapahtumat, RowSelectorsSelectRowsACellClickClearsThemAndDeleteAsks)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    QTableView* v = nakyma(g);
    QWidget* valitsimet = v->verticalHeader()->viewport();
    // A point just inside the row's top left corner. The row selectors scroll with the table, so
    // the table's row position is valid in the header's viewport too.
    const auto rivinKohta = [&](int r) { return QPoint(4, v->rowViewportPosition(r) + 3); };

    testtuki::klikkaa(valitsimet, rivinKohta(2));
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->selBookmarks().Count(), 1);
    EXPECT_TRUE(f.loki.contains("RowColChange bm 0"));
    // SelChange comes after RowColChange and already sees the new row.
    EXPECT_EQ(f.loki.last(), "SelChange 2");
    testtuki::klikkaa(valitsimet, rivinKohta(4), Qt::ControlModifier);
    testtuki::klikkaa(valitsimet, rivinKohta(5), Qt::ControlModifier);
    EXPECT_EQ(g->selBookmarks().Count(), 3);
    // Bookmarks count from zero and here stand in the order 2, 4, 5, so index 1 is row 4.
    EXPECT_EQ(g->selBookmarks()(1).toString(), g->rowBookmark(4).toString());
    // Ctrl on a row already selected takes it out again, from three rows to two.
    testtuki::klikkaa(valitsimet, rivinKohta(4), Qt::ControlModifier);
    EXPECT_EQ(g->selBookmarks().Count(), 2);

    // A click on a cell drops the selection; a double click is DblClick.
    f.loki.clear();
    const QRect solu = v->visualRect(v->model()->index(6, 0));
    testtuki::klikkaa(v->viewport(), solu.center(), Qt::NoModifier, true);
    EXPECT_EQ(g->selBookmarks().Count(), 0);
    // The click is on row 6 but the log says 4: the selection is dropped while the row last
    // clicked is still current.
    EXPECT_EQ(f.loki.first(), "SelChange 4");
    EXPECT_EQ(f.loki.last(), "DblClick 700");

    // Deleting the selected rows asks first.
    g->selBookmarks().Add(g->rowBookmark(0));
    g->setFocus();
    // The answer must be registered before the key is sent, because the message box opens while
    // the key is handled.
    forms::seams::expectMessage("Poistetaanko rivi?", forms::vbNo);
    forms::SendKeys("{DEL}", true);
    EXPECT_EQ(g->approxCount(), 8);
    forms::seams::expectMessage("Poistetaanko rivi?", forms::vbYes);
    // The row is not selected again: answering No left the selection in place, so the second
    // Delete finds it.
    forms::SendKeys("{DEL}", true);
    EXPECT_EQ(g->approxCount(), 7);
    EXPECT_EQ(f.datTuote->Recordset().RecordCount(), 7);
}

TEST_F(RuudukonTapahtumat, AColumnResizeByTheUserCanBeCancelled)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    QHeaderView* h = nakyma(g)->horizontalHeader();
    g->Columns(1).setWidth(1500);
    EXPECT_TRUE(f.loki.filter("ColResize").isEmpty()) << "a width set from code is no resize";
    // Resizing the header section directly stands for the user's drag. 150 pixels at 15 twips each
    // give 2250.
    h->resizeSection(1, 150);
    EXPECT_EQ(g->Columns(1).width(), 2250);
    const double ennen = g->Columns(0).width();
    h->resizeSection(0, 40);
    EXPECT_EQ(g->Columns(0).width(), ennen) << "ColResize cancelled";
    // The cancel must restore the header on the screen as well as the width the grid reports.
    EXPECT_EQ(h->sectionSize(0), forms::pixels(qRound(ennen)));
    EXPECT_EQ(f.loki.filter("ColResize"), QStringList({"ColResize 1", "ColResize 0"}));
}

} // namespace

namespace {

TEST_F(RuudukonTapahtumat, TypingInACellRaisesChangeAndCodeDoesNot)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    int muutokset = 0;
    g->Change += [&] { ++muutokset; };
    g->setFocus();
    g->setCol(1);
    g->setText(QStringLiteral("koodista"));
    EXPECT_EQ(muutokset, 0);
    // Two characters typed, two Change events: one for each keystroke, not one for the stored
    // cell.
    forms::SendKeys("ab", true);
    EXPECT_EQ(muutokset, 2);
    // The Change handler refers to the local counter, so the form goes while the counter still
    // exists.
    forms::detail::discardAllForms();
}

} // namespace

namespace {

// A function key typed while a cell is being edited is not the editor's: it
// comes up to the grid's view, where it was handled already.
TEST_F(RuudukonTapahtumat, AKeyTheCellEditorLeavesReachesTheHandlersOnce)
{
    frmTuote& f = avaa();
    forms::PickListGrid* g = f.grdTuote;
    g->setFocus();
    g->setCol(1);
    forms::SendKeys("ab{F8}", true);
    EXPECT_TRUE(g->editActive());
    // Counts exact matches, so a key handled both in the editor and in the view would give 2.
    EXPECT_EQ(f.loki.count("KeyDown 119 0"), 1);
    EXPECT_EQ(f.loki.count("KeyUp 119 0"), 1);
    forms::detail::discardAllForms();
}

// A grid between two boxes in a child window of an MDI main window, which
// has another child to move to.
class frmMdiPaa : public forms::MdiForm {
public:
    frmMdiPaa() : MdiForm(QStringLiteral("frmMdiPaa")) {}
};

// The boxes are created on either side of the grid, so leaving it forwards and backwards ends in
// different controls.
class frmMdiLapsi : public forms::Form {
public:
    forms::TextBox* txtEnnen;
    forms::DataControl* datTuote;
    forms::DataGrid* grdTuote;
    forms::TextBox* txtJalkeen;
    // The name is a parameter so that a derived class can be a second form with the same controls.
    explicit frmMdiLapsi(const QString& nimi = QStringLiteral("frmMdiLapsi")) : Form(nimi)
    {
        setMdiChild(true);
        setClientSize(6000, 3600);
        txtEnnen = new forms::TextBox(this, "txtEnnen");
        txtEnnen->move(0, 0, 1500, 300);
        datTuote = new forms::DataControl(this, "datTuote");
        datTuote->setVisible(false);
        grdTuote = new forms::DataGrid(this, "grdTuote");
        grdTuote->move(0, 400, 6000, 2500);
        grdTuote->setDataSource(datTuote);
        txtJalkeen = new forms::TextBox(this, "txtJalkeen");
        txtJalkeen->move(0, 3000, 1500, 300);
    }
};

// A type of its own makes forms::get return a separate window. With just one child, Ctrl+Tab would
// have no other window to go to by mistake.
class frmMdiToinen : public frmMdiLapsi {
public:
    frmMdiToinen() : frmMdiLapsi(QStringLiteral("frmMdiToinen")) {}
};

TEST_F(RuudukonTapahtumat, CtrlTabLeavesTheGridAlsoInAnMdiWindowAndTheCellIsStored)
{
    // The main window is shown before its children, and the child under test last.
    forms::get<frmMdiPaa>().Show();
    forms::get<frmMdiToinen>().Show();
    frmMdiLapsi& f = forms::get<frmMdiLapsi>();
    f.datTuote->setDatabaseName(yritysKansio() + "tuotteet.zup");
    f.datTuote->setRecordSource("Tuotteet");
    f.datTuote->Refresh();
    f.Show();
    aktivoi(f);
    forms::DataGrid* g = f.grdTuote;

    g->setFocus();
    ASSERT_TRUE(g->hasFocus());
    g->setCol(1);
    // Ctrl+Tab is sent with the cell editor still open, so leaving the grid must also store
    // "Uusi".
    forms::SendKeys("Uusi^{TAB}", true);
    EXPECT_TRUE(f.txtJalkeen->hasFocus());
    EXPECT_EQ(f.datTuote->Recordset()("Nimike").Value().toString(), "Uusi");

    g->setFocus();
    forms::SendKeys("^+{TAB}", true);
    EXPECT_TRUE(f.txtEnnen->hasFocus());
    forms::detail::discardAllForms();
}

// A data-entry grid: Tab, Shift+Tab and Enter store the cell and move cell
// to cell and row to row; a cursor an event moved stays; without the
// setting Tab leaves the grid.
TEST_F(RuudukonTapahtumat, InADataEntryGridTabShiftTabAndEnterMoveCellToCell)
{
    frmTuote& f = avaa();
    aktivoi(f);
    forms::DataGrid* g = f.grdTuote;
    g->setAllowAddNew(true);
    g->setEntryNavigation(true);
    // Start cell, keys and expected cell. The cases share one grid and run in order: "Uusi" stays
    // in row 2 for the check below, and the last case adds a row, which moves the new-row line
    // from 8 to 9.
    const struct {
        const char* nimi;
        int rivi, sarake;
        const char* nappaimet;
        int uusiRivi, uusiSarake;
    } tapaukset[] = {
        {"Tab", 0, 0, "{TAB}", 0, 1},
        {"Tab from the row's end", 0, 2, "{TAB}", 1, 0},
        {"Shift+Tab", 1, 2, "+{TAB}", 1, 1},
        {"Shift+Tab from the row's start", 1, 0, "+{TAB}", 0, 2},
        {"Shift+Tab on the first row", 0, 0, "+{TAB}", 0, 0},
        {"Enter stores and moves on", 2, 1, "Uusi{ENTER}", 2, 2},
        {"Enter on the last row's end to the new-row line", 7, 2, "{ENTER}", 8, 0},
        {"Tab at the end of the new-row line not typed into", 8, 2, "{TAB}", 8, 2},
        {"Tab at the end of a typed new row writes it", 8, 2, "9{TAB}", 9, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        g->setFocus();
        g->setRow(t.rivi);
        g->setCol(t.sarake);
        forms::SendKeys(QString::fromLatin1(t.nappaimet), true);
        QApplication::processEvents();
        EXPECT_TRUE(g->hasFocus());
        EXPECT_EQ(g->row(), t.uusiRivi);
        EXPECT_EQ(g->col(), t.uusiSarake);
    }
    // Reads through a clone, so that these moves do not move the grid's own current row.
    jet::Recordset rs = f.datTuote->Recordset().Clone();
    rs.MoveLast();
    // Eight rows and the one typed; the Tab on the untouched new-row line wrote nothing.
    EXPECT_EQ(rs.RecordCount(), 9);
    EXPECT_EQ(rs("Myyntihinta").Value().toDouble(), 9);
    rs.MoveFirst();
    rs.Move(2);
    EXPECT_EQ(rs("Nimike").Value().toString(), "Uusi");

    // An event that moved the cursor while the cell was stored keeps it.
    g->AfterColUpdate += [g](int) { g->setCol(0); };
    g->setRow(1);
    g->setCol(1);
    forms::SendKeys("Toinen{TAB}", true);
    EXPECT_EQ(g->row(), 1);
    // Tab would have gone on to column 2. The handler's move to column 0 wins, and no further step
    // is added to it.
    EXPECT_EQ(g->col(), 0);

    g->setEntryNavigation(false);
    g->setCol(1);
    forms::SendKeys("{TAB}", true);
    EXPECT_FALSE(g->hasFocus());
}

} // namespace
