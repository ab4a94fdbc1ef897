// A data grid bound to a Data control over a real table: rows and formats
// shown, cell edits written when the grid leaves the row, new rows, deleted
// rows, BeforeColUpdate refusing an edit, Row counted from the first row
// shown, and the sum panels under the columns.

#include "lomaketesti.h"
#include "support/virheet.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/sumpanels.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QImage>

namespace {

const QString JetKieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

using testtuki::virhe;

// Test form whose handlers append each event to loki in the order it fires, so a test can compare
// whole sequences such as Reposition before RowColChange. The sum panel belongs to the form while
// the grid sits inside SSPanel1.
class frmTuotteet : public forms::Form {
public:
    forms::Panel* SSPanel1;
    forms::DataGrid* grdTuote;
    forms::DataControl* datTuote;
    forms::Panel* pnlHintaYht;
    QStringList loki;
    // While true, a letter typed in column 2 refuses the edit. Other columns take letters either
    // way.
    bool hylkaaKirjaimet = true;

    frmTuotteet() : Form(QStringLiteral("frmTuotteet"))
    {
        setCaption(QStringLiteral("Tuotteet"));
        setClientSize(7200, 3300);
        SSPanel1 = new forms::Panel(this, "SSPanel1");
        // The panel lies at the form's origin and the grid at the panel's, so column positions in
        // the grid can be compared directly with the left edge of pnlHintaYht, which is placed in
        // the form.
        SSPanel1->move(0, 0, 7200, 2700);
        grdTuote = new forms::DataGrid(SSPanel1, "grdTuote");
        grdTuote->move(0, 0, 7200, 2700);
        datTuote = new forms::DataControl(this, "datTuote");
        datTuote->move(0, 3000, 2400, 300);
        pnlHintaYht = new forms::Panel(this, "pnlHintaYht");
        grdTuote->setDataSource(datTuote);
        grdTuote->BeforeColUpdate.connect(this, &frmTuotteet::grdTuote_BeforeColUpdate);
        grdTuote->AfterColUpdate += [this](int c) { loki << QStringLiteral("After %1").arg(c); };
        grdTuote->AfterInsert += [this] { loki << QStringLiteral("AfterInsert"); };
        grdTuote->RowColChange += [this](const vb::Variant&, int) { loki << QStringLiteral("RowColChange"); };
        datTuote->Reposition += [this] { loki << QStringLiteral("Reposition"); };
    }

private:
    // Runs before a typed cell is stored. It logs column, old value and typed text first, so the
    // log shows "." itself and not the text copied in its place. A nonzero cancel refuses the
    // edit; leaving it untouched lets the edit through.
    void grdTuote_BeforeColUpdate(int colIndex, const vb::Variant& oldValue, int& cancel)
    {
        const QString teksti = grdTuote->text();
        loki << QStringLiteral("Before %1 %2 -> %3").arg(colIndex).arg(oldValue.toStringOr("Null"), teksti);
        // Ditto from the row above, as the program's registers do it.
        if (teksti.startsWith(QLatin1Char('.')) && grdTuote->row() > 0) {
            // text() reads the current cell, so the row has to move up for the read and back down
            // before setText, or the copy would land in the row above. With "." typed in row 1, it
            // reads "Ruuvi" from row 0 and puts it in row 1. Row 0 has nothing above it and is
            // excluded by the condition.
            grdTuote->setRow(grdTuote->row() - 1);
            const QString ylla = grdTuote->text();
            grdTuote->setRow(grdTuote->row() + 1);
            grdTuote->setText(ylla);
            return;
        }
        // Only letters refuse the edit, so "12x" is cancelled while "7,25" and an emptied cell
        // pass. A ditto copy has returned by now and is not checked.
        if (colIndex == 2 && hylkaaKirjaimet) {
            for (QChar ch : teksti) {
                if (ch.isLetter())
                    cancel = -1;
            }
        }
    }
};

class Tietoruudukko : public testtuki::LomakeTesti {
protected:
    QString tietokanta;

    void SetUp() override
    {
        LomakeTesti::SetUp();
        tietokanta = yritysKansio() + "tuotteet.zup";
        jet::Database db = jet::CreateDatabase(tietokanta, JetKieli);
        db.Execute("CREATE TABLE Tuotteet (Tuotenumero TEXT (20), Nimike TEXT (50), Myyntihinta DOUBLE)");
        db.Execute("INSERT INTO Tuotteet VALUES ('100', 'Ruuvi', 12.5)");
        db.Execute("INSERT INTO Tuotteet VALUES ('200', 'Mutteri', 3)");
        // The Null price lets the tests tell an empty number cell from a zero.
        db.Execute("INSERT INTO Tuotteet VALUES ('300', 'Aluslevy', NULL)");
        db.Close();
    }

    void TearDown() override
    {
        forms::seams::reset();
        // Runs after the seams are reset and before the base class tears down, so no connection
        // opened by the test or its Data control outlives the fixture.
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    // The table as another connection reads it now.
    QStringList taulu()
    {
        // Opening the file anew for each call means an edit still pending in the grid does not
        // appear here, only what has been written.
        jet::Database db = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = db.OpenRecordset("SELECT * FROM Tuotteet", jet::dbOpenSnapshot);
        QStringList rivit;
        while (!rs.Eof()) {
            // Null is spelled out as a word to keep it apart from an empty text. The price comes
            // without the grid's format: 12.5 reads "12,5" here but "12,50" in the grid.
            rivit << QStringLiteral("%1|%2|%3").arg(rs("Tuotenumero").Value().toStringOr("Null"),
                                                     rs("Nimike").Value().toStringOr("Null"),
                                                     rs("Myyntihinta").Value().toStringOr("Null"));
            rs.MoveNext();
        }
        return rivit;
    }

    // Binds the Data control to the table, shows the form and hands it over with the grid on the
    // first record. A test that changes the table beforehand must do so before calling this, since
    // Refresh is what loads the rows.
    frmTuotteet& avaa()
    {
        frmTuotteet& f = forms::get<frmTuotteet>();
        f.datTuote->setDatabaseName(tietokanta);
        f.datTuote->setRecordSource("Tuotteet");
        f.datTuote->Refresh();
        f.grdTuote->Columns(2).setNumberFormat("###########0.00");
        f.Show();
        QApplication::processEvents();
        // Loading and showing fire events of their own; clearing last leaves the log with only
        // what the test causes.
        f.loki.clear();
        return f;
    }

    // Reads the formatted text through the row's bookmark, so the current row stays where it is.
    static QString solu(forms::DataGrid* g, int rivi, int sarake)
    {
        return g->Columns(sarake).cellText(g->rowBookmark(rivi));
    }
};

TEST_F(Tietoruudukko, TheGridShowsRowsColumnsAndFormats)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    ASSERT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->Columns(0).caption(), "Tuotenumero");
    EXPECT_EQ(g->Columns(1).dataField(), "Nimike");
    EXPECT_EQ(g->approxCount(), 3);
    // The format's "0.00" gives two decimals and the comma comes from the locale: 12.5 shows as
    // "12,50" and 3 as "3,00", while Null shows as nothing.
    EXPECT_EQ(solu(g, 0, 2), "12,50");
    EXPECT_EQ(solu(g, 1, 2), "3,00");
    EXPECT_EQ(solu(g, 2, 2), "");
    EXPECT_EQ(g->row(), 0);
    EXPECT_EQ(g->Columns(1).text(), "Ruuvi");
    // The format touches only the shown text; value() still gives the number.
    EXPECT_EQ(g->Columns(2).value().toDouble(), 12.5);
    // The grid and the control walk know the controls by kind.
    EXPECT_EQ(forms::kindName(g->kind()), "DBGrid");
    EXPECT_EQ(forms::kindName(f.datTuote->kind()), "Data");
    EXPECT_EQ(f.control("grdTuote"), static_cast<forms::Control*>(g));
    g->setFocus();
    EXPECT_EQ(f.activeControl(), static_cast<forms::Control*>(g));
}

TEST_F(Tietoruudukko, AnEditIsWrittenWhenTheRowChanges)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    g->setFocus();
    // Moving to column 1 is what puts the first RowColChange in the log, ahead of the typing.
    g->setCol(1);
    // Enter stores the text in the grid's pending row, passing through BeforeColUpdate and
    // AfterColUpdate; the table is not touched until the row is left.
    forms::SendKeys("Pultti{ENTER}", true);
    EXPECT_EQ(f.loki, QStringList({"RowColChange", "Before 1 Ruuvi -> Pultti", "After 1"}));
    EXPECT_EQ(g->Columns(1).text(), "Pultti");
    EXPECT_TRUE(g->dataChanged());
    EXPECT_EQ(taulu().at(0), "100|Ruuvi|12,5") << "kirjoitetaan vasta rivin vaihtuessa";

    f.loki.clear();
    forms::SendKeys("{DOWN}", true);
    EXPECT_EQ(taulu().at(0), "100|Pultti|12,5");
    EXPECT_FALSE(g->dataChanged());
    // The grid's row is the record set's current record.
    EXPECT_EQ(f.datTuote->Recordset().AbsolutePosition(), 1);
    // The record set moves first and the grid reports its new row after it, so a RowColChange
    // handler already sees the new record.
    EXPECT_EQ(f.loki, QStringList({"Reposition", "RowColChange"}));

    // An emptied number cell stores Null; a comma number is a number.
    g->setCol(2);
    forms::SendKeys("{BS}{ENTER}", true);
    // Down left the grid on row 1, so it is the price of "200" that was emptied. Going up writes
    // that row.
    forms::SendKeys("{UP}", true);
    EXPECT_EQ(taulu().at(1), "200|Mutteri|Null");
    g->setRow(2);
    forms::SendKeys("7,25{ENTER}", true);
    // Update writes the pending row without leaving it, so no row change is needed here.
    g->Update();
    EXPECT_EQ(taulu().at(2), "300|Aluslevy|7,25");
    EXPECT_EQ(solu(g, 2, 2), "7,25");
}

TEST_F(Tietoruudukko, BeforeColUpdateRefusesAnEditAndTheCellStaysInEditing)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    g->setFocus();
    g->setCol(2);
    forms::SendKeys("12x{ENTER}", true);
    EXPECT_EQ(f.loki.filter("After").size(), 0);
    EXPECT_TRUE(g->editActive()) << "the cell stays in editing";
    // The editing text is the plain value, "12,5", and not the formatted "12,50".
    EXPECT_EQ(g->text(), "12,5") << "back at its stored value";
    EXPECT_EQ(taulu().at(0), "100|Ruuvi|12,5");
    // The stored value is selected: what is typed replaces it.
    forms::SendKeys("9{ENTER}{DOWN}", true);
    EXPECT_FALSE(g->editActive());
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(taulu().at(0), "100|Ruuvi|9");

    // The ditto rule of the registers: "." takes the cell of the row above.
    f.hylkaaKirjaimet = false;
    g->setCol(1);
    // The grid stands on row 1, so the handler copies "Ruuvi" from row 0 over "Mutteri", and Down
    // then writes it.
    forms::SendKeys(".{ENTER}{DOWN}", true);
    EXPECT_EQ(taulu().at(1), "200|Ruuvi|3");
}

TEST_F(Tietoruudukko, ANewRowIsAddedAndSelectedRowsAreDeleted)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    g->setAllowAddNew(true);
    g->setAllowDelete(true);
    g->setFocus();
    // The new-row line after the last row; the record set past its end.
    g->setRow(3);
    EXPECT_TRUE(g->bookmark().isNull());
    EXPECT_TRUE(f.datTuote->Recordset().Eof());
    forms::SendKeys("400{RIGHT}", true);
    g->setCol(1);
    forms::SendKeys("Niitti{ENTER}", true);
    // Both cells are stored but the new row is still pending; going up from it adds the record.
    EXPECT_EQ(taulu().size(), 3);
    forms::SendKeys("{UP}", true);
    ASSERT_EQ(taulu().size(), 4);
    EXPECT_EQ(taulu().at(3), "400|Niitti|Null");
    EXPECT_TRUE(f.loki.contains("AfterInsert"));
    EXPECT_EQ(g->approxCount(), 4);
    EXPECT_EQ(g->row(), 2);

    // Deleting the selected rows: BeforeDelete may refuse.
    int peru = -1;
    int poistettu = 0;
    g->BeforeDelete += [&](int& cancel) { cancel = peru; };
    g->AfterDelete += [&] { ++poistettu; };
    g->selBookmarks().Add(g->rowBookmark(0));
    g->selBookmarks().Add(g->rowBookmark(1));
    EXPECT_EQ(g->selBookmarks().Count(), 2);
    // The refusal keeps both records and the selection too: the second Del works without selecting
    // again.
    forms::SendKeys("{DEL}", true);
    EXPECT_EQ(taulu().size(), 4);
    peru = 0;
    forms::SendKeys("{DEL}", true);
    EXPECT_EQ(taulu(), QStringList({"300|Aluslevy|Null", "400|Niitti|Null"}));
    // Two records go but AfterDelete fires once, for the selection as a whole.
    EXPECT_EQ(poistettu, 1);
    EXPECT_EQ(g->selBookmarks().Count(), 0);
    EXPECT_EQ(g->approxCount(), 2);
}

TEST_F(Tietoruudukko, AnEmptyTableTakesARowFromTheNewRowLine)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    db.Execute("DELETE * FROM Tuotteet");
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    g->setAllowAddNew(true);
    EXPECT_EQ(g->approxCount(), 0);
    // With no records the new-row line is itself row 0.
    EXPECT_EQ(g->row(), 0);
    EXPECT_TRUE(g->bookmark().isNull());
    g->setFocus();
    forms::SendKeys("500{ENTER}", true);
    g->Update();
    EXPECT_EQ(taulu(), QStringList({"500|Null|Null"}));
    EXPECT_EQ(f.loki.filter("AfterInsert").size(), 1);
    // The grid stands on the new row, and so does the record set.
    EXPECT_EQ(g->bookmark().toString(), f.datTuote->Recordset().Bookmark());
    EXPECT_EQ(g->Columns(0).text(), "500");
}

TEST_F(Tietoruudukko, RowCountsFromTheFirstRowShown)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    jet::Transaction t(db);
    for (int i = 0; i < 60; ++i)
        db.Execute("INSERT INTO Tuotteet VALUES (?, 'Lisä', 1)", {vb::Variant(QString::number(1000 + i))});
    // Committed before the form opens, so that the Data control loads the added rows. Codes 1000
    // to 1059 join the three first records, 63 in all, with the last at position 62.
    t.Commit();
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    const int nakyy = g->visibleRows();
    // The table must be longer than the grid is high, or nothing below would scroll.
    ASSERT_GT(nakyy, 3);
    ASSERT_LT(nakyy, 60);
    // The record set moved from code: the grid follows and scrolls.
    f.datTuote->Recordset().MoveLast();
    EXPECT_EQ(g->bookmark().toString(), f.datTuote->Recordset().Bookmark());
    EXPECT_GT(g->topRow(), 0);
    // row() counts from the first row shown, so a record's position is topRow() plus row(): 62 for
    // the last one, wherever the scrolling stops.
    EXPECT_EQ(g->topRow() + g->row(), 62);
    EXPECT_EQ(g->Columns(0).text(), "1059");
    // Adding rows is not allowed here, so the last record is the last row and one step further
    // raises 6148.
    EXPECT_EQ(virhe([&] { g->setRow(g->row() + 1); }), 6148) << "no new-row line";
    g->setTopRow(10);
    EXPECT_EQ(g->topRow(), 10);
    g->setRow(0);
    // First row shown is 10 and row is 0, so the record set goes to position 10 + 0.
    EXPECT_EQ(f.datTuote->Recordset().AbsolutePosition(), 10);
    EXPECT_EQ(virhe([&] { g->setRow(-1); }), 6148);
    // The three columns are 0 to 2; a column out of range has its own error number, 6149.
    EXPECT_EQ(virhe([&] { g->setCol(3); }), 6149);
}

TEST_F(Tietoruudukko, RowsAreFoundByBookmarkAfterLoadsAddsAndDeletes)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    // Moves made through rs are moves of the Data control's own record set, which is why the grid
    // follows them.
    jet::Recordset rs = f.datTuote->Recordset();
    // Loaded again while the record set stands on its second record.
    rs.MoveNext();
    g->Refresh();
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->bookmark().toString(), rs.Bookmark());
    rs.MoveLast();
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->Columns(0).text(), "300");

    // A record added from code is the last row; a move finds it.
    rs.AddNew();
    rs("Tuotenumero").setValue(vb::Variant(QStringLiteral("400")));
    rs.Update();
    // The row count grows at Update, but the grid goes to the new row only with the MoveLast
    // below.
    EXPECT_EQ(g->approxCount(), 4);
    rs.MoveLast();
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->Columns(0).text(), "400");

    // A record deleted: the rows after it move up.
    rs.MoveFirst();
    rs.Delete();
    // "100" is gone and "200", "300" and "400" now stand in rows 0 to 2. A stale row index would
    // show up in the lookups that follow.
    EXPECT_EQ(g->approxCount(), 3);
    rs.MoveLast();
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->Columns(0).text(), "400");
    rs.MoveFirst();
    EXPECT_EQ(g->row(), 0);
    EXPECT_EQ(g->Columns(0).text(), "200");
    // The grid moves the record set by its rows.
    g->setRow(1);
    EXPECT_EQ(rs("Tuotenumero").Value().toString(), "300");
}

TEST_F(Tietoruudukko, SumPanelsFollowTheirColumns)
{
    frmTuotteet& f = avaa();
    forms::DataGrid* g = f.grdTuote;
    for (int c = 0; c < 3; ++c)
        g->Columns(c).setWidth(1500);
    forms::ColumnPanels paneelit(*g);
    // The band gives top and height; left edge and width come from the column each panel is
    // attached to.
    paneelit.setBand(2745, 270);
    paneelit.attach(2, f.pnlHintaYht);
    // Columns 0 and 1 stand before column 2, 1500 each, which makes 3000 from the margin.
    const int vasen = g->leftMargin() + 3000;
    EXPECT_EQ(g->columnLeft(2), vasen);
    EXPECT_NEAR(f.pnlHintaYht->left(), vasen, 15);
    EXPECT_EQ(f.pnlHintaYht->width(), 1500);
    EXPECT_EQ(f.pnlHintaYht->top(), 2745);
    // A column widened or hidden moves the panel with it.
    g->Columns(0).setWidth(2250);
    // Widening column 0 from 1500 to 2250 pushes column 2 right by 750.
    EXPECT_NEAR(f.pnlHintaYht->left(), vasen + 750, 15);
    g->Columns(2).setWidth(900);
    EXPECT_EQ(f.pnlHintaYht->width(), 900);
    g->Columns(2).setVisible(false);
    EXPECT_TRUE(f.pnlHintaYht->isHidden());
    EXPECT_EQ(g->columnLeft(2), -1);
    g->Columns(2).setVisible(true);
    EXPECT_FALSE(f.pnlHintaYht->isHidden());
    // Scrolled sideways: the first column shown and the panel follow.
    g->Columns(0).setWidth(6000);
    g->Columns(2).setWidth(6000);
    g->setLeftCol(1);

    EXPECT_EQ(g->leftCol(), 1);
    // With column 0 scrolled out, only column 1 and its 1500 stand before column 2.
    EXPECT_NEAR(f.pnlHintaYht->left(), g->leftMargin() + 1500, 15);
}

TEST_F(Tietoruudukko, ClosingTheDatabaseLeavesTheGridEmpty)
{
    frmTuotteet& f = avaa();
    // The database is closed under a bound grid; the Refresh after it must give an empty grid and
    // not an error.
    f.datTuote->Database().Close();
    f.grdTuote->Refresh();
    EXPECT_EQ(f.grdTuote->approxCount(), 0);
    // Released: no database name and no record source.
    f.datTuote->setDatabaseName({});
    f.datTuote->setRecordSource({});
    f.datTuote->Refresh();
    EXPECT_TRUE(f.datTuote->Recordset().isNothing());
    EXPECT_EQ(f.grdTuote->approxCount(), 0);
}

TEST_F(Tietoruudukko, AScreenshotOfTheGridCanBeTaken)
{
    frmTuotteet& f = avaa();
    f.datTuote->setCaption("tuotekortisto");
    f.grdTuote->Columns(0).setWidth(1200);
    f.grdTuote->Columns(1).setWidth(2400);
    f.grdTuote->Columns(2).setWidth(1500);
    f.grdTuote->Columns(2).setCaption("Myyntihinta euro");
    f.grdTuote->setAllowAddNew(true);
    f.grdTuote->selBookmarks().Add(f.grdTuote->rowBookmark(1));
    forms::ColumnPanels paneelit(*f.grdTuote);
    paneelit.setBand(2725, 275);
    f.pnlHintaYht->setCaption("15,50");
    f.pnlHintaYht->setAlignment(1);
    paneelit.attach(2, f.pnlHintaYht);
    // Lets waiting layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QString polku = tilapaisKansio() + "frmTuotteet.png";
    ASSERT_TRUE(forms::seams::screenshot(&f, polku));
    EXPECT_FALSE(QImage(polku).isNull());
    // When the variable names a folder, a copy of the picture is kept there; unset or empty, only
    // the temporary one is made.
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        QImage(polku).save(talteen + "/frmTuotteet.png");
}

} // namespace
