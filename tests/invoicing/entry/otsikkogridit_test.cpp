// The header grids' data exchange: bookmarks of row indexes, reads that stop
// at the array's row count, stores into the array and the refusals that
// cancel a grid's update.

#include "invoicing/entry/otsikkogridit.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/keys.h"
#include "laskutesti.h"

using namespace kolvek;

namespace {

class Otsikkogridit : public testtuki::LaskuTesti {};

// Doubles as the bookmark that names no row and as the empty value of a cell in the arrays.
const vb::Variant Null = vb::Variant::Null();

TEST_F(Otsikkogridit, BookmarksAreRowIndexesAsTextWithTheirSignBlank)
{
    // The text has a column for the sign: a blank for zero and above, a minus below, so 12 gives "
    // 12" and -1 gives "-1". The bookmarks written out in the tests below need that leading blank.
    EXPECT_EQ(KirjanmerkkiRivista(0).toString(), " 0");
    EXPECT_EQ(KirjanmerkkiRivista(12).toString(), " 12");
    EXPECT_EQ(KirjanmerkkiRivista(-1).toString(), "-1");
}

TEST_F(Otsikkogridit, IndexesAndRelativeBookmarksStayInsideTheRowCount)
{
    Ots2Tiedot = {{vb::Variant("Viitteenne"), Null}, {vb::Variant("Viitteemme"), Null}, {vb::Variant("Toimitus"), Null}};
    Ots2MR = 3;
    struct Tapaus {
        vb::Variant kirjanmerkki;
        bool takaperin;
        int indeksi;
    };
    // A Null bookmark stands just outside the rows on the side the reading starts from: -1 going
    // forward, 3 (the row count) going backward, so one step lands on row 0 or row 2. A bookmark
    // outside 0 to 2 gives -2000, far enough from the rows that a small step can't bring it back
    // in.
    const Tapaus tapaukset[] = {
        {Null, false, -1}, {Null, true, 3},  {vb::Variant(" 0"), false, 0}, {vb::Variant(" 2"), true, 2},
        {vb::Variant(" 3"), false, -2000}, {vb::Variant("-1"), false, -2000},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(IndexFromBookmarkOts2(t.kirjanmerkki, t.takaperin), t.indeksi) << t.kirjanmerkki.toStringOr("Null").toStdString();

    EXPECT_EQ(GetRelativeBookmarkOts2(Null, 1).toString(), " 0");
    EXPECT_EQ(GetRelativeBookmarkOts2(vb::Variant(" 1"), 1).toString(), " 2");
    EXPECT_TRUE(GetRelativeBookmarkOts2(vb::Variant(" 2"), 1).isNull());
    EXPECT_TRUE(GetRelativeBookmarkOts2(vb::Variant(" 0"), -1).isNull());
    // The row count decides, not the array's size.
    Ots2MR = 2;
    EXPECT_TRUE(GetRelativeBookmarkOts2(vb::Variant(" 1"), 1).isNull());
}

TEST_F(Otsikkogridit, CellsOutsideTheArrayReadAsNullAndRefuseStores)
{
    // One row of two columns, so row 1 and column 2 are the first indexes outside it.
    Ots4Tiedot = {{vb::Variant("Lisätieto 4"), vb::Variant("a")}};
    Ots4MR = 1;
    EXPECT_EQ(GetUserDataOts4(vb::Variant(" 0"), 0).toString(), "Lisätieto 4");
    EXPECT_EQ(GetUserDataOts4(vb::Variant(" 0"), 1).toString(), "a");
    EXPECT_TRUE(GetUserDataOts4(vb::Variant(" 0"), 2).isNull());
    EXPECT_TRUE(GetUserDataOts4(vb::Variant(" 1"), 1).isNull());
    EXPECT_TRUE(GetUserDataOts4(Null, 1).isNull());

    EXPECT_TRUE(StoreUserDataOts4(vb::Variant(" 0"), 1, vb::Variant("b")));
    EXPECT_EQ(Ots4Tiedot[0][1].toString(), "b");
    EXPECT_FALSE(StoreUserDataOts4(vb::Variant(" 1"), 1, vb::Variant("c")));
    EXPECT_FALSE(StoreUserDataOts4(vb::Variant(" 0"), 2, vb::Variant("c")));
    // A row count above the array's rows is no row to store into.
    Ots4MR = 3;
    // Row 2 is below the count of 3, yet the array holds only row 0. The count alone can't decide;
    // the array's own size has to be checked too.
    EXPECT_FALSE(StoreUserDataOts4(vb::Variant(" 2"), 1, vb::Variant("c")));
    EXPECT_TRUE(GetUserDataOts4(vb::Variant(" 2"), 1).isNull());
    // Refusals are told by the return value alone and leave no error report.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Otsikkogridit, EachGridReadsAndStoresItsOwnArray)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // The row count is the one expected once the form is shown; the last row, rivit - 1, is the
    // one read and edited.
    struct Gridi {
        forms::UnboundGrid* gridi;
        Otsikkotiedot* taulu;
        int rivit;
    };
    const Gridi gridit[] = {
        {lasku.grdLaskOs, &LaskOsTiedot, 5}, {lasku.grdToimOs, &ToimOsTiedot, 5}, {lasku.grdOts1, &Ots1Tiedot, 9},
        {lasku.grdOts2, &Ots2Tiedot, 3},     {lasku.grdOts3, &Ots3Tiedot, 3},     {lasku.grdOts4, &Ots4Tiedot, 3},
        {lasku.grdSummat, &SummaTiedot, 6},
    };
    for (const Gridi& g : gridit) {
        SCOPED_TRACE(g.gridi->name().toStdString());
        EXPECT_EQ(g.gridi->approxCount(), g.rivit);
        (*g.taulu)[g.rivit - 1][1] = vb::Variant("viimeinen");
        // The value went straight into the array, past the grid, so the grid is refreshed before
        // its cell is read.
        g.gridi->Refresh();
        EXPECT_EQ(g.gridi->Columns(1).cellText(KirjanmerkkiRivista(g.rivit - 1)), "viimeinen");

        g.gridi->setRow(g.rivit - 1);
        g.gridi->setCol(1);
        // From here the value travels the other way: text typed in the current cell reaches the
        // array through Update.
        g.gridi->Columns(1).setText(QStringLiteral("uusi"));
        g.gridi->Update();
        EXPECT_EQ((*g.taulu)[g.rivit - 1][1].toString(), "uusi");
        // Column 0 was not edited, so grid and array must still agree on it.
        EXPECT_EQ((*g.taulu)[g.rivit - 1][0].toString(), g.gridi->Columns(0).cellText(KirjanmerkkiRivista(g.rivit - 1)));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Otsikkogridit, ARefusedStoreCancelsTheGridsUpdate)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    Ots2Tiedot[2][1] = vb::Variant("Posti");
    lasku.grdOts2->Refresh();
    // The row count shrinks under the grid: its last row is no row to store.
    Ots2MR = 2;
    // The grid was not refreshed after the count changed, so it still lets its third row be edited
    // and the store is asked for " 2".
    lasku.grdOts2->setRow(2);
    lasku.grdOts2->setCol(1);
    lasku.grdOts2->Columns(1).setText(QStringLiteral("Matkahuolto"));
    lasku.grdOts2->Update();
    // A refusal has three effects: the array keeps its value, the edit is no longer pending and
    // the cell shows the old text again.
    EXPECT_EQ(Ots2Tiedot[2][1].toString(), "Posti");
    EXPECT_FALSE(lasku.grdOts2->dataChanged());
    EXPECT_EQ(lasku.grdOts2->Columns(1).cellText(vb::Variant(" 2")), "Posti");
}

} // namespace
