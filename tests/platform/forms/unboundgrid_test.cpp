// The unbound grid over a form's own table of values, through the read and
// write events and the row-index bookmarks (" 0", " 1", ...) that the
// invoice header grids use: rows read, edits written back when the row is
// left, a write the form refuses, BeforeColUpdate refusing, locked columns,
// Refresh dropping an edit not yet written.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/unboundgrid.h"
#include "platform/runtime/error.h"

#include <QApplication>

namespace {

// The row's bookmark as the number-to-text conversion writes it.
vb::Variant KirjanmerkkiRivista(int i)
{
    // Non-negative numbers get a leading space where the sign would stand, so row 3 becomes " 3".
    // The tests compare bookmarks as text, so the space matters.
    return vb::Variant((i >= 0 ? QStringLiteral(" ") : QString()) + QString::number(i));
}

// Ots1Tiedot is the data behind the grid. The read handler copies it into the row buffer, the
// write handler stores a buffered row back through StoreUserData, and loki records the order in
// which the handlers ran.
class frmOtsikko : public forms::Form {
public:
    forms::UnboundGrid* grdOts1;
    forms::TextBox* txtAsno;
    QList<QList<vb::Variant>> Ots1Tiedot;
    QStringList loki;
    // Index of a row whose writes StoreUserData turns down. The default -1 matches no row, because
    // negative indexes are refused before the comparison matters.
    int hylattavaRivi = -1;

    frmOtsikko() : Form(QStringLiteral("frmOtsikko"))
    {
        setClientSize(4000, 2600);
        txtAsno = new forms::TextBox(this, "txtAsno");
        txtAsno->move(0, 0, 1000, 300);
        grdOts1 = new forms::UnboundGrid(this, "grdOts1");
        grdOts1->move(0, 400, 3200, 2100);
        grdOts1->setRecordSelectors(false);
        grdOts1->setColumnHeaders(false);
        grdOts1->addColumn(0).setWidth(1250);
        grdOts1->addColumn(1).setWidth(1700);
        // StoreUserData accepts column 0 as well as column 1, so this lock is what keeps typing
        // out of the captions.
        grdOts1->Columns(0).setLocked(true);
        // Five rows, each with its caption in column 0 and Null in column 1; the next lines fill
        // in the first two values.
        for (const char* otsikko : {"Laskun numero", "Päivämäärä", "Maksuehto", "Eräpäivä", "Viitenumero"})
            Ots1Tiedot.append({vb::Variant(QString::fromUtf8(otsikko)), vb::Variant::Null()});
        Ots1Tiedot[0][1] = vb::Variant("1001");
        Ots1Tiedot[1][1] = vb::Variant("1.2.2024");
        grdOts1->UnboundReadData.connect(this, &frmOtsikko::grdOts1_UnboundReadData);
        grdOts1->UnboundWriteData.connect(this, &frmOtsikko::grdOts1_UnboundWriteData);
        grdOts1->BeforeColUpdate.connect(this, &frmOtsikko::grdOts1_BeforeColUpdate);
        grdOts1->AfterColUpdate.connect(this, &frmOtsikko::grdOts1_AfterColUpdate);
        grdOts1->KeyPress += [this](int& ascii) {
            if (ascii == 13)
                loki << QStringLiteral("Enter");
        };
        grdOts1->LostFocus += [this] { loki << QStringLiteral("LostFocus"); };
    }

    int rivit() const { return int(Ots1Tiedot.size()); }

    int IndexFromBookmark(const vb::Variant& bookmark, bool takaperin) const
    {
        // Reading forward, Null stands for the position just before the first row: -1 plus a step
        // of 1 gives row 0.
        if (bookmark.isNull())
            return takaperin ? rivit() : -1;
        const int i = int(bookmark.toDouble());
        // An index outside the table becomes -2000 instead of -1, so that adding a step cannot
        // land on a real row. Bookmark " 7" plus 1 gives -1999, which is still no row, while -1
        // plus 1 would give row 0.
        return i >= 0 && i < rivit() ? i : -2000;
    }

    vb::Variant GetRelativeBookmark(const vb::Variant& bookmark, int siirto) const
    {
        const int i = IndexFromBookmark(bookmark, false) + siirto;
        // Stepping off the table gives Null, which ends the read loop: with five rows, " 4" plus 1
        // is 5 and there is no such row.
        return i >= 0 && i < rivit() ? KirjanmerkkiRivista(i) : vb::Variant::Null();
    }

    vb::Variant GetUserData(const vb::Variant& bookmark, int sarake) const
    {
        const int i = IndexFromBookmark(bookmark, false);
        // A Null bookmark arrives here as -1 and an unknown one as -2000, so both yield Null
        // before at() is reached with a bad index.
        if (i < 0 || i >= rivit() || sarake < 0 || sarake > 1)
            return vb::Variant::Null();
        return Ots1Tiedot.at(i).at(sarake);
    }

    bool StoreUserData(const vb::Variant& bookmark, int sarake, const vb::Variant& arvo)
    {
        const int i = IndexFromBookmark(bookmark, false);
        // Returning false leaves the table untouched, and the write handler turns it into a
        // refused write.
        if (i < 0 || i >= rivit() || sarake < 0 || sarake > 1 || i == hylattavaRivi)
            return false;
        Ots1Tiedot[i][sarake] = arvo;
        return true;
    }

private:
    void grdOts1_UnboundReadData(forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin)
    {
        // On entry RowCount is the number of rows the grid asks for. It is logged here because the
        // end of the handler overwrites it with the number delivered.
        loki << QStringLiteral("Read %1 from %2").arg(puskuri.RowCount()).arg(alku.toStringOr("Null"));
        const int suunta = takaperin ? -1 : 1;
        vb::Variant kirjanmerkki = alku;
        int luettu = 0;
        for (int r = 0; r < puskuri.RowCount(); ++r) {
            // The step comes before the read, so the starting row is not itself returned: from
            // Null the first row delivered is " 0", from " 1" it is " 2".
            kirjanmerkki = GetRelativeBookmark(kirjanmerkki, suunta);
            if (kirjanmerkki.isNull())
                break;
            for (int c = 0; c < puskuri.ColumnCount(); ++c)
                puskuri.setValue(r, c, GetUserData(kirjanmerkki, c));
            // The grid hands this bookmark back when it writes the row, and IndexFromBookmark
            // turns it into the table index again.
            puskuri.setBookmark(r, kirjanmerkki);
            ++luettu;
        }
        // Reports how many rows were really filled: a request for 50 against this table comes back
        // as 5.
        puskuri.setRowCount(luettu);
    }

    void grdOts1_UnboundWriteData(forms::RowBuffer& puskuri, const vb::Variant& kohta)
    {
        QStringList arvot;
        for (int c = 0; c < puskuri.ColumnCount(); ++c) {
            const vb::Variant v = puskuri.Value(0, c);
            arvot << v.toStringOr("Null");
            // Null marks a column that was not edited, so it is skipped and the stored value
            // stays. Editing column 1 of row 2 logs "Null|30 pv netto" and leaves the caption
            // alone.
            if (!v.isNull() && !StoreUserData(kohta, c, v)) {
                // A row count of zero tells the grid that the write was refused. Columns after the
                // refused one are not tried.
                puskuri.setRowCount(0);
                break;
            }
        }
        loki << QStringLiteral("Write '%1' %2").arg(kohta.toString(), arvot.join(QLatin1Char('|')));
    }

    void grdOts1_AfterColUpdate(int colIndex)
    {
        // The row is noted before Refresh so that the handler can return to it afterwards.
        const int rivi = grdOts1->row();
        loki << QStringLiteral("After %1 rivi %2").arg(colIndex).arg(rivi);
        // A payment-term code is looked up at once: the array takes the
        // term's text and the grid shows it again.
        if (colIndex == 1 && rivi == 2 && grdOts1->Columns(1).text().startsWith(QLatin1Char('#'))) {
            // The table must be changed before Refresh, which shows what the table holds at that
            // moment.
            Ots1Tiedot[2][1] = vb::Variant("30 vrk netto");
            Ots1Tiedot[3][1] = vb::Variant("1.3.2024");
            grdOts1->Refresh();
            grdOts1->setRow(rivi);
        }
    }

    void grdOts1_BeforeColUpdate(int colIndex, const vb::Variant&, int& cancel)
    {
        // Row 0, the invoice number: plain digits only.
        const QString teksti = grdOts1->text();
        // The parsed number is not needed, just whether parsing succeeded. On row 0 "1002" passes,
        // "01001" parses but is refused for its leading zero, and empty text fails to parse.
        bool numero = false;
        teksti.toLongLong(&numero);
        if (grdOts1->row() == 0 && colIndex == 1 && (!numero || teksti.startsWith(QLatin1Char('0'))))
            cancel = -1;
    }
};

class SidomatonRuudukko : public testtuki::LomakeTesti {
protected:
    frmOtsikko& avaa()
    {
        frmOtsikko& f = forms::get<frmOtsikko>();
        // As the array builders do: current cell set before any refresh.
        f.grdOts1->setRow(0);
        // Column 1 is the editable one, so keys sent by a test open an edit at once.
        f.grdOts1->setCol(1);
        f.Show();
        QApplication::processEvents();
        f.grdOts1->setFocus();
        // Drops the entries made while the form opened, so a test compares just what its own
        // actions caused.
        f.loki.clear();
        return f;
    }
};

TEST_F(SidomatonRuudukko, RowsAreReadWithTheirBookmarksStartingFromNull)
{
    frmOtsikko& f = forms::get<frmOtsikko>();
    forms::UnboundGrid* g = f.grdOts1;
    EXPECT_EQ(g->approxCount(), 5);
    // One request is enough: 5 rows delivered for 50 asked shows that the table has ended.
    EXPECT_EQ(f.loki, QStringList({"Read 50 from Null"}));
    EXPECT_EQ(g->rowBookmark(0).toString(), " 0");
    EXPECT_EQ(g->rowBookmark(4).toString(), " 4");
    EXPECT_TRUE(g->rowBookmark(5).isNull());
    EXPECT_EQ(g->Columns(0).cellText(vb::Variant(" 1")), "Päivämäärä");
    EXPECT_EQ(g->Columns(1).cellText(vb::Variant(" 1")), "1.2.2024");
    EXPECT_EQ(g->Columns(1).cellText(vb::Variant(" 2")), "");
    g->setBookmark(vb::Variant(" 3"));
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->Columns(0).text(), "Eräpäivä");
    EXPECT_EQ(forms::kindName(g->kind()), "DBGrid");
}

TEST_F(SidomatonRuudukko, AnEditedRowIsWrittenWhenTheGridLeavesTheRow)
{
    frmOtsikko& f = avaa();
    forms::UnboundGrid* g = f.grdOts1;
    forms::SendKeys("{DOWN}{DOWN}", true);
    forms::SendKeys("30 pv netto{ENTER}", true);
    // The key press is reported before the column update, and no Write entry exists yet because
    // the row has not been left.
    EXPECT_EQ(f.loki, QStringList({"Enter", "After 1 rivi 2"}));
    EXPECT_TRUE(f.Ots1Tiedot[2][1].isNull()) << "not written before the row is left";
    forms::SendKeys("{DOWN}", true);
    EXPECT_EQ(f.Ots1Tiedot[2][1].toString(), "30 pv netto");
    EXPECT_TRUE(f.loki.contains("Write ' 2' Null|30 pv netto")) << f.loki.join("; ").toStdString();
    EXPECT_EQ(g->row(), 3);

    // Leaving the grid writes the row too.
    forms::SendKeys("15.2.2024{ENTER}", true);
    f.txtAsno->setFocus();
    EXPECT_EQ(f.Ots1Tiedot[3][1].toString(), "15.2.2024");
    // LostFocus as the last entry shows that the row was written before the grid reported losing
    // focus.
    EXPECT_EQ(f.loki.last(), "LostFocus");
}

TEST_F(SidomatonRuudukko, TheFormCanRefuseAWriteAndTheRowShowsWhatItHolds)
{
    frmOtsikko& f = avaa();
    forms::UnboundGrid* g = f.grdOts1;
    f.hylattavaRivi = 4;
    g->setRow(4);
    forms::SendKeys("123{ENTER}", true);
    // Enter accepts the text into the cell; the refusal comes later, when setRow leaves the row
    // and the write handler runs.
    EXPECT_EQ(g->Columns(1).text(), "123");
    g->setRow(3);
    EXPECT_TRUE(f.Ots1Tiedot[4][1].isNull());
    EXPECT_EQ(g->Columns(1).cellText(vb::Variant(" 4")), "") << "the row shows what the form holds";
}

TEST_F(SidomatonRuudukko, BeforeColUpdateRefusesAnEditAndALockedColumnDoesNotOpen)
{
    frmOtsikko& f = avaa();
    forms::UnboundGrid* g = f.grdOts1;
    forms::SendKeys("01001{ENTER}", true);
    EXPECT_TRUE(g->editActive());
    // The refused text is gone and the stored number is back, with the cell still open. The next
    // keys replace that number, as the result is "1002" and not "10011002".
    EXPECT_EQ(g->text(), "1001");
    forms::SendKeys("1002{ENTER}{DOWN}", true);
    EXPECT_EQ(f.Ots1Tiedot[0][1].toString(), "1002");
    // Column 0 holds the captions: typing there edits nothing.
    g->setCol(0);
    forms::SendKeys("x", true);
    EXPECT_FALSE(g->editActive());
    // The {DOWN} above moved the grid to row 1, hence this caption.
    EXPECT_EQ(g->Columns(0).text(), "Päivämäärä");
}

TEST_F(SidomatonRuudukko, AHandlerThatRefreshesTheGridIsNotOverwrittenByTheTypedCell)
{
    frmOtsikko& f = avaa();
    forms::UnboundGrid* g = f.grdOts1;
    g->setRow(2);
    // On row 2 a leading # makes AfterColUpdate fill rows 2 and 3 of the table and refresh the
    // grid while the typed cell is still unwritten.
    forms::SendKeys("#3{ENTER}", true);
    EXPECT_FALSE(g->editActive());
    EXPECT_EQ(g->Columns(1).text(), "30 vrk netto");
    forms::SendKeys("{DOWN}", true);
    EXPECT_EQ(f.Ots1Tiedot[2][1].toString(), "30 vrk netto");
    EXPECT_EQ(g->Columns(1).text(), "1.3.2024");
    // Leaving the row wrote nothing, because the refresh had already discarded the typed "#3".
    EXPECT_TRUE(f.loki.filter("Write").isEmpty());
}

TEST_F(SidomatonRuudukko, RefreshDropsAnEditNotYetWrittenAndUpdateWritesAtOnce)
{
    frmOtsikko& f = avaa();
    forms::UnboundGrid* g = f.grdOts1;
    g->setRow(2);
    g->Columns(1).setText("#3");
    EXPECT_TRUE(g->dataChanged());
    // The form changes its table itself and shows it again.
    f.Ots1Tiedot[2][1] = vb::Variant("30 vrk netto");
    g->Refresh();
    EXPECT_FALSE(g->dataChanged());
    EXPECT_EQ(g->Columns(1).text(), "30 vrk netto");
    // Leaving the row is the real check: had the edit survived Refresh, "#3" would now be written
    // over the new text.
    g->setRow(3);
    EXPECT_EQ(f.Ots1Tiedot[2][1].toString(), "30 vrk netto");
    // Update writes the current row at once.
    g->Columns(1).setValue(vb::Variant("per 1.3.2024"));
    g->Update();
    EXPECT_EQ(f.Ots1Tiedot[3][1].toString(), "per 1.3.2024");
}

} // namespace
