/*
 * Checks how the report window places its sum boxes under the columns of a grid bound to a real
 * one-row table. tayta fills and shows the window; a test then changes a column or the window's
 * size and measures the boxes with sarakkeenAlla. The boxes are laid out again on a window resize
 * and on the grid's ColResize, and the two differ when a box is missing: only ColResize leaves a
 * report in raportit. Pending events must be processed after a size change before positions are
 * read.
 */
#include "shared/printing/frmRuudulle.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/jet/database.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// A report window filled as its filler does: a text column and two Double
// columns, a sum box per column.
class RaporttiIkkunaTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("raportti.tmp"),
                                 QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE R (Nimi TEXT(20), Myynti DOUBLE, Kate DOUBLE, Lkm LONG)"));
        db.Execute(QStringLiteral("INSERT INTO R VALUES ('A', 1, 2, 3)"));
        forms::get<testtuki::frmMDI>().Show();
    }
    void TearDown() override
    {
        db.Close();
        OhjelmaTesti::TearDown();
    }
    frmRuudulle& tayta(int laatikoita = 4)
    {
        frmRuudulle& f = forms::get<frmRuudulle>();
        f.datRuudulle->setRecordset(db.OpenRecordset(QStringLiteral("R")));
        f.grdRuudulle->ReBind();
        // Box 0 exists without loading, so the loop starts at 1. With laatikoita = 2 the window
        // has boxes 0 and 1 against four grid columns.
        for (int i = 1; i < laatikoita; ++i)
            f.lblSumma.load(i);
        for (int i = 0; i < laatikoita; ++i)
            f.lblSumma(i)->setVisible(i == 1 || i == 2);
        for (int i = 0; i < 4; ++i)
            f.grdRuudulle->Columns(i).setWidth(1500);
        f.Show();
        f.move(0, 0, 9000, 5000);
        QApplication::processEvents();
        return f;
    }
    static void sarakkeenAlla(frmRuudulle& f, int i, int vasen)
    {
        // Controls stand on whole pixels of 15 twips.
        EXPECT_NEAR(f.lblSumma(i)->left(), vasen, 15) << i;
        EXPECT_NEAR(f.lblSumma(i)->width(), f.grdRuudulle->Columns(i).width(), 15) << i;
        // The tops lie 350 twips above the bottom edge, inside the 400-twip strip the panel leaves
        // free.
        EXPECT_NEAR(f.lblSumma(i)->top(), f.scaleHeight() - 350, 15) << i;
    }

    jet::Database db;
};

} // namespace

TEST_F(RaporttiIkkunaTesti, TheWindowIsAChildWithTheGridOverAllButTheStripAtTheBottom)
{
    frmRuudulle& f = tayta();
    EXPECT_TRUE(f.isMdiChild());
    EXPECT_EQ(f.caption(), "Tuloste ruudulle");
    EXPECT_FALSE(f.hasMenus());
    EXPECT_EQ(f.datRuudulle->connectString(), "Access 2000;");
    EXPECT_EQ(f.grdRuudulle->dataSource(), f.datRuudulle);
    EXPECT_NEAR(f.SSPanel1->height(), f.scaleHeight() - 400, 15);
    EXPECT_NEAR(f.SSPanel1->width(), f.scaleWidth(), 15);
    // Expected left edges are 320, 1820, 3320 and 4820. Boxes 0 and 3 are hidden but still get
    // their places.
    for (int i = 0; i < 4; ++i)
        sarakkeenAlla(f, i, 320 + 1500 * i);
    EXPECT_FALSE(f.lblSumma(0)->visible()) << "the layout shows no box the filler hid";
    EXPECT_TRUE(f.lblSumma(1)->visible());
}

TEST_F(RaporttiIkkunaTesti, WideningAColumnMovesTheBoxesRightOfIt)
{
    frmRuudulle& f = tayta();
    f.grdRuudulle->Columns(1).setWidth(2400);
    int cancel = 0;
    f.grdRuudulle->ColResize(1, cancel);
    // Column 1 still starts at 1820; the next ones follow at 1820 + 2400 = 4220 and 4220 + 1500 =
    // 5720.
    sarakkeenAlla(f, 1, 1820);
    sarakkeenAlla(f, 2, 4220);
    sarakkeenAlla(f, 3, 5720);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RaporttiIkkunaTesti, AHiddenColumnsBoxStaysHiddenAndTheBoxesRightOfItCloseUp)
{
    frmRuudulle& f = tayta();
    f.grdRuudulle->Columns(1).setVisible(false);
    f.setWidth(f.width() + 300);   // the resize lays them out
    QApplication::processEvents();
    EXPECT_FALSE(f.lblSumma(1)->visible());
    // Column 2 takes over the hidden column's start at 1820, and column 3 follows at 3320.
    sarakkeenAlla(f, 2, 1820);
    sarakkeenAlla(f, 3, 3320);
}

TEST_F(RaporttiIkkunaTesti, AWindowOfAtMost400TwipsLeavesThePanelAsItWas)
{
    frmRuudulle& f = tayta();
    const int korkeus = f.SSPanel1->height();
    // At 390 twips the panel's usual height would be 390 - 400 = -10, so the old height has to
    // stay.
    f.setClientSize(9000, 390);
    QApplication::processEvents();
    EXPECT_EQ(f.SSPanel1->height(), korkeus);
}

TEST_F(RaporttiIkkunaTesti, AColumnWithoutASumBoxEndsTheLayoutSilentlyExceptInTheColumnResize)
{
    frmRuudulle& f = tayta(2);
    f.setWidth(f.width() + 600);
    QApplication::processEvents();
    EXPECT_TRUE(raportit.isEmpty());
    // Box 1 was placed before the layout stopped at column 2, the first without a box.
    sarakkeenAlla(f, 1, 1820);

    int cancel = 0;
    f.grdRuudulle->ColResize(0, cancel);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "8204|frmRuudulle|grdRuudulle_ColResize");
    EXPECT_EQ(raportit.front().numero, 340);
}
