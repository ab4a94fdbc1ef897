// "Haun tulos": the hit window of invoice entry's searches.

#include "invoicing/rows/frmLsHakutulos.h"

#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/raportit.h"
#include "tuoteritesti.h"

using namespace kolvek;

namespace {

// Starts each test from a search that has hits, so that the window opens with rows in its grid.
class Hakutulos : public testtuki::TuoteriviTesti {
protected:
    // F8 in the name column over three screws and a nut.
    frmLsHakutulos& haeRuuvit()
    {
        // The nut is there to be left out: the search for "ruuvi" must find three of the four
        // products.
        luoTuotekortisto({{"R1", "Ruuvi 1", 1.0}, {"R2", "Ruuvi 2", 2.0}, {"R3", "Ruuvi 3", 3.0}, {"M1", "Mutteri"}},
                         false);
        frmLasku& lasku = avaa();
        // The column decides which field is searched, and column 2 is the name, so it is chosen
        // before the keys are sent.
        lasku.grdTuoterivit->setCol(2);
        kirjoita(QStringLiteral("ruuvi{F8}"));
        return forms::get<frmLsHakutulos>();
    }
};

TEST_F(Hakutulos, ResizingKeepsTheButtonRowAndGivesTheGridTheRest)
{
    frmLsHakutulos& f = haeRuuvit();
    EXPECT_EQ(f.grdHakutulos->approxCount(), 3);
    EXPECT_EQ(f.grdHakutulos->columnCount(), 10);
    EXPECT_EQ(f.cmdNaytaKaikkiSarat->caption(), "Näytä kaikki sarakkeet");
    f.setClientSize(9000, 3000);
    forms::seams::screenshot(
        &f, testtuki::kuvaPolku(QStringLiteral("tuoterivit"), QStringLiteral("i18t_frmLsHakutulos.png")));
    // Narrower but taller than the size before, so both directions change. Of 4500 in height the
    // button row keeps 500 and the panel gets 4000, with the full width of 7500.
    f.setClientSize(7500, 4500);
    EXPECT_NEAR(f.SSPanel1->top(), 500, 15);
    EXPECT_NEAR(f.SSPanel1->width(), 7500, 15);
    EXPECT_NEAR(f.SSPanel1->height(), 4000, 15);
}

TEST_F(Hakutulos, WidthsGoToTheContextsFileAndShowAllBringsHiddenColumnsBack)
{
    frmLsHakutulos& f = haeRuuvit();
    f.grdHakutulos->Columns(4).setVisible(false);
    f.grdHakutulos->Columns(1).setWidth(2000);
    // Called straight from the test, so the file can be checked without closing the window. Its
    // name depends on the search's context, as the end of the test shows with another one.
    se_TallennaGridLeveydet(f, HakutuloksenLeveystiedosto());
    const QString tiedosto = QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("levlshak.oma")));
    EXPECT_TRUE(tiedosto.contains(QStringLiteral("LEVEYS1 = 2000"))) << tiedosto.toStdString();
    EXPECT_TRUE(tiedosto.contains(QStringLiteral("NÄKYY4 = -1"))) << tiedosto.toStdString();
    f.cmdNaytaKaikkiSarat->Click();
    EXPECT_TRUE(f.grdHakutulos->Columns(4).visible());
    HakuKonteksti = QStringLiteral("lask.os.");
    EXPECT_EQ(HakutuloksenLeveystiedosto(), yritysKansio() + QStringLiteral("lsasha.oma"));
}

TEST_F(Hakutulos, ADoubleClickHandsTheHitToTheSideTheSearchWasFor)
{
    frmLsHakutulos& f = haeRuuvit();
    QStringList otetut;
    // Both sides get a hook that only notes its call, so the list shows which side was served and
    // in what order.
    HakutulosLaskOsGridiin.aseta([&] {
        otetut << QStringLiteral("lask ") + f.datHakutulos->Recordset()(QStringLiteral("Tuotenumero")).Value().toString();
        // The mark is up only while the hit is being handed over: -1 inside the hook, 0 again once
        // the double click is done.
        EXPECT_EQ(HakutulosKasittelyssa, -1);
    });
    HakutulosToimOsGridiin.aseta([&] { otetut << QStringLiteral("toim"); });
    // The hit taken is the current record, here the third, R3.
    f.datHakutulos->Recordset().MoveLast();
    HakuKonteksti = QStringLiteral("lask.os.");
    f.grdHakutulos->DblClick();
    EXPECT_FALSE(f.visible());
    // The double click also saved the column widths, in the file of the context set just before
    // it.
    EXPECT_TRUE(fe_OnkoTiedosto(yritysKansio() + QStringLiteral("lsasha.oma")));
    // The first double click hid the window, so it is shown again for the second.
    f.Show();
    HakuKonteksti = QStringLiteral("toim.os.");
    f.grdHakutulos->DblClick();
    EXPECT_EQ(otetut, (QStringList{"lask R3", "toim"}));
    EXPECT_EQ(HakutulosKasittelyssa, 0);
}

TEST_F(Hakutulos, ALetterWithoutAHitIsReported)
{
    frmLsHakutulos& f = haeRuuvit();
    f.grdHakutulos->setFocus();
    QApplication::processEvents();
    // In SendKeys the caret stands for Ctrl, so this is Ctrl+D. It goes to the grid, which was
    // given the focus above.
    kirjoita(QStringLiteral("^d"));
    // Must hold before the first report is read on the next line.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "5003|frmLsHakutulos|grdHakutulos_KeyUp");
    // The search text stays in the row it was typed into.
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"ruuvi"});
}

} // namespace
