// The invoiced-list window on record sources of its own: the sum panels
// under the Double columns, what stops the summing, and the menus.

#include "ledger/views/frmLaskutetut.h"

#include "laskutetuttesti.h"
#include "ledger/views/laskutetut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/recording.h"
#include "shared/state/koukut.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QDir>

using namespace kolvek;

namespace {

// Fixture for the invoiced-list window. avaa() opens it over an SQL text chosen by the test, so a
// case can pick just the columns whose summing it checks; cases that need the list's own period
// and heading go through NaytaLaskutetut() instead. lisaa() and raportit come from the base
// fixture.
class LaskutetutIkkuna : public testtuki::LaskutetutTesti {
protected:
    // A new window over the SQL text, its sums asked for as the list does.
    frmLaskutetut& avaa(const QString& sql)
    {
        // A new instance for each call, so a test can hold two windows of this class at once, as
        // the closing test does.
        frmLaskutetut* ikkuna = forms::newInstance<frmLaskutetut>();
        ikkuna->dat->setDatabaseName(LaskutusTietokannanPolku);
        ikkuna->dat->setRecordSource(sql);
        // The order matters: the rows are read from the source set above, then the grid is bound
        // to them, and only then are the sums asked for, because the panels follow the grid's
        // columns.
        ikkuna->dat->Refresh();
        ikkuna->grid->ReBind();
        ikkuna->lblSummat->setCaption(QStringLiteral("2"));
        ikkuna->Show();
        return *ikkuna;
    }

    static QList<bool> nakyvat(frmLaskutetut& ikkuna)
    {
        QList<bool> tulos;
        // The flags come in index order, so place n of the result answers for grid column n.
        for (int i : ikkuna.pnlSumma.indexes())
            tulos << ikkuna.pnlSumma(i)->visible();
        return tulos;
    }
};

TEST_F(LaskutetutIkkuna, AListWithoutDoubleColumnsShowsNoPanels)
{
    // The row has an amount of 100, so the lack of panels below comes from the chosen columns and
    // not from an empty table.
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}});
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Asiakasnumero, Laskunnumero FROM Reskontra"));
    // Loaded and shown are separate things: both columns have got a panel, and both panels are
    // hidden.
    EXPECT_TRUE(ikkuna.paneelitLadattu());
    EXPECT_EQ(nakyvat(ikkuna), (QList<bool>{false, false}));
}

TEST_F(LaskutetutIkkuna, AnEmptyListShowsZeroUnderEveryDoubleColumn)
{
    // No row is inserted here. The panels must therefore be chosen by the column's type, since
    // there are no values to judge by, and their sums stay at the starting zero.
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, [Laskutettu mk], [Avoinna mk] FROM Reskontra"));
    EXPECT_EQ(nakyvat(ikkuna), (QList<bool>{false, true, true}));
    EXPECT_EQ(ikkuna.pnlSumma(1)->caption().trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(ikkuna.pnlSumma(2)->caption().trimmed(), QStringLiteral("0,00"));
}

TEST_F(LaskutetutIkkuna, PanelsStandUnderTheirColumnsAndFollowAResizeAndAHiddenColumn)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}});
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, Asiakasnumero, [Laskutettu mk] FROM Reskontra"));
    forms::DataGrid& g = *ikkuna.grid;
    // The expected left edge is worked out anew at each call from the current widths, so the same
    // expression serves before and after the resize. The panel of column 2 starts past columns 0
    // and 1.
    const auto vasen = [&] { return g.left() + 260 + qRound(g.Columns(0).width()) + qRound(g.Columns(1).width()); };
    forms::Panel& p = *ikkuna.pnlSumma(2);
    // Twips stand on whole pixels of 15.
    EXPECT_NEAR(p.left(), vasen(), 15);
    EXPECT_NEAR(p.width(), qRound(g.Columns(2).width()) - 10, 15);
    EXPECT_NEAR(p.top(), g.top() + g.height() + 30, 15);

    g.Columns(0).setWidth(2400);
    int peru = 0;
    // The resize event is raised by hand after the width is set, so the placing runs at a known
    // point before the checks.
    g.ColResize(0, peru);
    EXPECT_NEAR(p.left(), vasen(), 15);
    // A floor that doesn't depend on vasen(): column 0 alone is now 2400 wide, so a panel under
    // column 2 has to lie beyond that.
    EXPECT_GT(p.left(), 2400);

    g.Columns(2).setVisible(false);
    // The event names column 0 although column 2 was hidden: the handler has to go through all the
    // panels, not just those of the column it is told about.
    g.ColResize(0, peru);
    EXPECT_FALSE(p.visible());
}

TEST_F(LaskutetutIkkuna, ANullInASummedColumnEndsTheSummingSilentlyAndKeepsTheSumsMadeSoFar)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}, {"1", "10", "2", "1.2.2025", "15.2.2025", "20"}});
    // Columns are summed from left to right. The first gives 100 + 20 = 120,00; the second meets a
    // Null on invoice 2 and ends the work; the third holds the same amounts as the first but is
    // not reached, so its caption stays empty like the second's.
    frmLaskutetut& ikkuna = avaa(QStringLiteral(
        "SELECT [Laskutettu mk], IIf(Laskunnumero = '2', Null, [Laskutettu mk]) AS Puolet, [Laskutettu mk] AS Taas "
        "FROM Reskontra"));
    EXPECT_EQ(ikkuna.pnlSumma(0)->caption().trimmed(), QStringLiteral("120,00"));
    EXPECT_EQ(ikkuna.pnlSumma(1)->caption(), QString());
    EXPECT_EQ(ikkuna.pnlSumma(2)->caption(), QString());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskutetutIkkuna, SummingAgainLoadsNoPanelTwiceAndTakesTheRowsAsTheyAreNow)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}});
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, [Laskutettu mk] FROM Reskontra"));
    EXPECT_EQ(ikkuna.pnlSumma(1)->caption().trimmed(), QStringLiteral("100,00"));
    // The row goes into the table while the window is open. Refresh brings it into the window's
    // rows, and the menu item then sums from the start: 100 + 20 = 120, not 100 + 120.
    lisaa({{"1", "10", "2", "1.2.2025", "15.2.2025", "20"}});
    ikkuna.dat->Refresh();
    ikkuna.mnuLaskeSummat->choose();
    // One panel for each of the two columns, as after the first summing.
    EXPECT_EQ(ikkuna.pnlSumma.count(), 2);
    EXPECT_EQ(ikkuna.pnlSumma(1)->caption().trimmed(), QStringLiteral("120,00"));
}

TEST_F(LaskutetutIkkuna, AResizedWindowKeepsTheSumBandUnderTheGrid)
{
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, [Laskutettu mk] FROM Reskontra"));
    ikkuna.setClientSize(9000, 6000);
    forms::DataGrid& g = *ikkuna.grid;
    // The grid gives up 300 at the bottom of the window for the sum band, and the panels start 30
    // below the grid, inside that band.
    EXPECT_NEAR(g.height(), ikkuna.scaleHeight() - g.top() - 300, 15);
    EXPECT_NEAR(g.width(), ikkuna.scaleWidth() - g.left(), 15);
    EXPECT_NEAR(ikkuna.pnlSumma(1)->top(), g.top() + g.height() + 30, 15);
}

TEST_F(LaskutetutIkkuna, TheMenusHaveTheirItemsWithTheHiddenPanelItem)
{
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero FROM Reskontra"));
    QStringList puu;
    for (const forms::MenuItem* m : ikkuna.topMenus()) {
        QStringList osat;
        // A hidden item is marked in the text, so the comparison covers visibility along with
        // names, captions and order.
        for (const forms::MenuItem* e : m->items())
            osat << e->name() + u'=' + e->caption() + (e->visible() ? QString() : QStringLiteral(" (piilossa)"));
        puu << m->caption() + u'[' + osat.join(QStringLiteral(", ")) + u']';
    }
    EXPECT_EQ(puu, (QStringList{
                       QStringLiteral("&Tiedosto[mnuSulje=&Sulje]"),
                       QStringLiteral("T&ulosta[mnuPaperille=&Paperille ..., mnuLeikepoydalle=&Leikepöydälle]"),
                       QStringLiteral("&Muokkaa[mnuEtsi=&Etsi, mnuJarjesta=&Järjestä ..., mnuPnlN=Paneelit näkyviin "
                                      "(piilossa), mnuLaskeSummat=Laske summat, mnuAvaaSarat=&Näytä kaikki sarat]"),
                       QStringLiteral("&Ohje[mnuohje=&Ohje, mnuTietoja=&Tietoja]")}));
}

TEST_F(LaskutetutIkkuna, ClipboardLeavesTheListPastItsLastRow)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}, {"1", "10", "2", "1.2.2025", "15.2.2025", "20"}});
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, [Laskutettu mk] FROM Reskontra"));
    ikkuna.mnuLeikepoydalle->choose();
    EXPECT_TRUE(ikkuna.dat->Recordset().Eof());
    // Only the second row can give this text: the first holds 1 and 100. Finding it shows that the
    // copying reached the last row.
    EXPECT_TRUE(forms::clipboardGetText().contains(QStringLiteral("20"))) << forms::clipboardGetText().toStdString();
}

TEST_F(LaskutetutIkkuna, SearchHandsTheListsOwnRecordSetToTheCommonSearch)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}});
    frmLaskutetut& ikkuna = avaa(QStringLiteral("SELECT Laskunnumero, [Laskutettu mk] FROM Reskontra"));
    int kutsut = 0;
    // The hook stands in for the common search and runs inside choose(), so it sees the shared
    // search variables just as the menu item has set them.
    rsEtsi.aseta([&] {
        ++kutsut;
        EXPECT_EQ(HakuKonteksti, QStringLiteral("laskutus"));
        EXPECT_EQ(vb::CStr(KortistoRs.Fields().Item(0).Value()), QStringLiteral("1"));
    });
    ikkuna.mnuEtsi->choose();
    // The checks inside the hook prove nothing if it isn't called, so the calls are counted as
    // well.
    EXPECT_EQ(kutsut, 1);
}

// The list has no ledger identifier: the hit is found by all its values.
TEST_F(LaskutetutIkkuna, AChosenSearchHitBecomesTheListsCurrentRow)
{
    // Invoices 2 and 3 have the same amount and dates, so those values alone could not tell the
    // hit from its neighbour.
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"},
           {"1", "20", "2", "1.2.2025", "15.2.2025", "20"},
           {"1", "30", "3", "1.2.2025", "15.2.2025", "20"}});
    frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
    // An empty hook keeps the search itself away, while the menu item still prepares the state
    // that SiirryHakutulokseen() works from.
    rsEtsi.aseta([] {});
    ikkuna.mnuEtsi->choose();
    // A clone has a position of its own. Moving it to the second row leaves the list where it was,
    // so the move seen below is the work of SiirryHakutulokseen().
    jet::Recordset osuma = ikkuna.dat->Recordset().Clone();
    osuma.MoveFirst();
    osuma.MoveNext();
    SiirryHakutulokseen(osuma);
    EXPECT_EQ(vb::CStr(ikkuna.dat->Recordset().Fields().Item(QStringLiteral("Laskunnumero")).Value()),
              QStringLiteral("2"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskutetutIkkuna, CloseUnloadsOnlyThisWindow)
{
    frmLaskutetut& eka = avaa(QStringLiteral("SELECT Laskunnumero FROM Reskontra"));
    frmLaskutetut& toka = avaa(QStringLiteral("SELECT Laskunnumero FROM Reskontra"));
    toka.mnuSulje->choose();
    EXPECT_TRUE(eka.visible());
    // Both windows have the same class, so they are told apart by address and not by form name.
    EXPECT_EQ(forms::loadedForms().count(&eka), 1);
    EXPECT_EQ(forms::loadedForms().count(static_cast<forms::Form*>(&toka)), 0);
}

TEST_F(LaskutetutIkkuna, PrintingHeadsTheAmountWithTheUnitWordOnlyInAEuroCompany)
{
    lisaa({{"1", "10", "1", "1.2.2025", "15.2.2025", "100"}});
    const struct {
        const char* yksikko;
        const char* otsikko;
    } tapaukset[] = {{"EURO", "Laskutettu euro"}, {"mk", "Laskutettu mk"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        // Set before the window is opened, so that opening and printing both see the unit of this
        // round.
        YrityksenRahayksikko = QString::fromLatin1(t.yksikko);
        frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
        // The title is the same in both rounds. Without the clearing, the second round could find
        // the title drawn by the first.
        printer::Printer().clearRecording();
        ikkuna.mnuPaperille->choose();
        QStringList tekstit;
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                tekstit << op.text;
        EXPECT_TRUE(tekstit.contains(QStringLiteral("Laskutus ajalta 1.2.2025 - 28.2.2025"))) << tekstit.join(u'|').toStdString();
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(t.otsikko))) << tekstit.join(u'|').toStdString();
        const QString kuvat = testtuki::kuvaKansio(QStringLiteral("laskutetut"));
        // QDir::Time puts the newest file first, so first() is the page just printed even when the
        // folder holds the earlier round's PDF.
        const QStringList pdft = QDir(pdfKansio()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (!kuvat.isEmpty() && !pdft.isEmpty())
            pdfapu::renderoi(pdfKansio() + pdft.first(), 1, 80,
                             kuvat + QStringLiteral("paperille-") + QString::fromLatin1(t.yksikko) + QStringLiteral(".png"));
    }
}

} // namespace
