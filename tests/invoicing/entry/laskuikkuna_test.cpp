// The frame of the invoice entry window: what its load sets beside the
// document, the layout on resizing and dragging, the sum panels, the files
// of column widths and of the row panel's place, the keys, the focus bevels,
// the change flag and the close.

#include "invoicing/entry/laskuikkuna.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuvalikot.h"
#include "laskutesti.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

using namespace kolvek;

namespace {

// Each test writes the settings and card files it needs first and opens the window afterwards,
// because the load reads them. Measures are in twips, and the tolerance of 15 in the comparisons
// is one pixel at 96 dots per inch, so rounding between pixels and twips does not fail a test.
class Laskuikkunan : public testtuki::LaskuTesti {
protected:
    // Shows the form before sizing it and then lets the event queue run, so the resize layout is
    // done when the caller starts to compare positions. The default size fits inside the 15000 by
    // 10000 main window that the fixture opens.
    frmLasku& avaa(int leveys = 13500, int korkeus = 7500)
    {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.Show();
        lasku.setClientSize(leveys, korkeus);
        QApplication::processEvents();
        return lasku;
    }

    // The rows of the document, in the work database the grid shows.
    void lisaaRivit(int maara)
    {
        // The fixture has already made this work database, so rows are only added here. The tests
        // call this before the window is opened. Row i gets the number 100 * i, the name "Tuote i"
        // and the quantity i, so the second row is 200, "Tuote 2", 2.
        jet::Database rivit = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        for (int i = 1; i <= maara; ++i)
            rivit.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä) VALUES (?, ?, ?)"),
                          {vb::Variant(QString::number(100 * i)), vb::Variant(QStringLiteral("Tuote %1").arg(i)),
                           vb::Variant(double(i))});
        rivit.Close();
    }

    // A customer card file of the newer layout: 46 columns, the memo
    // column at index 41 under the name given.
    void luoMuistiollinenKortisto(const QString& muistio)
    {
        // The fixture has already made the narrow card file under the same path, and the new one
        // is to take its place.
        QFile::remove(asiakaskortisto());
        QStringList sarakkeet;
        // The parentheses keep the choice of the name apart from the type: column 41 becomes the
        // given name and the others Kentta0 to Kentta45, each followed by TEXT (255).
        for (int i = 0; i < 46; ++i)
            sarakkeet << (i == 41 ? muistio : QStringLiteral("Kentta%1").arg(i)) + QStringLiteral(" TEXT (255)");
        jet::Database kanta = jet::CreateDatabase(asiakaskortisto(), JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Asiakkaat (") + sarakkeet.join(QStringLiteral(", ")) +
                      QStringLiteral(")"));
        // Maksuehdot went with the removed file and is made again, here with a single term.
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
        kanta.Close();
    }

    // The left edge of a column of the row grid on the window, in twips.
    static int sarakkeenVasen(frmLasku& lasku, int sarake)
    {
        forms::DataGrid& g = *lasku.grdTuoterivit;
        // The grid and the sum panels have different parents, so the edge goes from grid pixels
        // through screen coordinates to the client area. Only then can it be compared with a
        // panel's left.
        const QPoint p = lasku.client()->mapFromGlobal(g.mapToGlobal(QPoint(forms::pixels(g.columnLeft(sarake)), 0)));
        return forms::twips(p.x());
    }

    QList<forms::Panel*> summat(frmLasku& l)
    {
        // The panels come in the order of the grid columns they belong to: 3, 6, 8, 9, 11 and 12.
        return {l.pnlMaaraYht, l.pnlYhtMkYht, l.pnlAleMkYht, l.pnlNtoMkYht, l.pnlAlvMkYht, l.pnlLoppusumma};
    }
};

TEST_F(Laskuikkunan, MemoCaptionsCarryTheNameOfTheMemoColumn)
{
    // The captions are built from the column's name in the card file, so the file has to exist
    // before the window loads.
    luoMuistiollinenKortisto(QStringLiteral("Huomautukset"));
    frmLasku& lasku = avaa();
    EXPECT_EQ(lasku.cmdTallennaMuistio1->caption(), "Tallenna Huomautukset-kenttään");
    EXPECT_EQ(lasku.lblAsiakkaanMuistio1->caption(), "Asiakkaan Huomautukset:");
    EXPECT_TRUE(lasku.txtAsiakkaanMuistio1->visible());
    lasku.client()->grab().save(
        testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("laskun_syotto_muistio.png")));
}

// The narrow file has four columns, so there is no memo column to show. Label1 is checked as well,
// to tell that the hiding stops at the memo controls.
TEST_F(Laskuikkunan, MemoControlsAreHiddenWithoutTheMemoColumns)
{
    // The fixture's card file has the old, narrow layout.
    frmLasku& lasku = avaa();
    EXPECT_FALSE(lasku.txtAsiakkaanMuistio1->visible());
    EXPECT_FALSE(lasku.cmdTallennaMuistio1->visible());
    EXPECT_FALSE(lasku.lblAsiakkaanMuistio1->visible());
    EXPECT_TRUE(lasku.Label1->visible());
}

TEST_F(Laskuikkunan, CompactLayoutRaisesTheRowsUnderTheHeader)
{
    // The setting is read at load. With the two extra header panels hidden, the row panel starts
    // at 3700 instead of its usual 4410, and the labels above it rise to 3440.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasots34.oma"), "chkPiilota = 1\r\n");
    frmLasku& lasku = avaa();
    EXPECT_FALSE(lasku.pnlOts3->visible());
    EXPECT_FALSE(lasku.pnlOts4->visible());
    for (forms::Label* l : {lasku.Label3, lasku.Label4, lasku.lblRivi})
        EXPECT_NEAR(l->top(), 3440, 15) << l->name().toStdString();
    EXPECT_NEAR(lasku.pnlTuoterivit->top(), 3700, 15);
    lasku.client()->grab().save(
        testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("laskun_syotto_tiivis.png")));
}

TEST_F(Laskuikkunan, TabOrderPutsTheDeliveryCustomerAfterTheBillingOneWhenSet)
{
    struct Tapaus {
        const char* tiedosto;
        int toimAsno, toimOs;
    };
    // A file with 0 and a missing file must give the same late places, 36 and 37. Only the value 1
    // brings the delivery customer right behind the billing one, to 2 and 3.
    const Tapaus tapaukset[] = {{"chkToimOs = 1\r\n", 2, 3}, {"chkToimOs = 0\r\n", 36, 37}, {nullptr, 36, 37}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto ? t.tiedosto : "no file");
        // The file of the round before would still be there in the last case, which needs it
        // missing.
        QFile::remove(yritysKansio() + QStringLiteral("maartab.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("maartab.oma"), t.tiedosto);
        frmLasku& lasku = avaa();
        EXPECT_EQ(lasku.txtToimAsno->tabIndex(), t.toimAsno);
        EXPECT_EQ(lasku.grdToimOs->tabIndex(), t.toimOs);
        if (t.toimAsno == 2) {
            // Tab from the billing customer's number goes to the delivery customer's.
            lasku.txtAsno->setFocus();
            forms::SendKeys(QStringLiteral("{TAB}"), true);
            EXPECT_TRUE(lasku.txtToimAsno->hasFocus());
        }
        // The tab order is set at load, so the next round needs a window loaded afresh. The search
        // by name confirms that the old one is gone.
        ASSERT_TRUE(forms::Unload(lasku));
        ASSERT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
    }
}

TEST_F(Laskuikkunan, InstallationFlagsShowTheMaintenanceContractButtons)
{
    for (int lippu : {0, -1}) {
        // Set before the window is opened, since the load decides what shows. The flag is -1 when
        // on, and both buttons of the array follow it.
        YpLaskutus = lippu;
        frmLasku& lasku = avaa();
        EXPECT_EQ(lasku.cmdHaeYpRivit(0)->visible(), lippu == -1);
        EXPECT_EQ(lasku.cmdHaeYpRivit(1)->visible(), lippu == -1);
        ASSERT_TRUE(forms::Unload(lasku));
        ASSERT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
    }
}

TEST_F(Laskuikkunan, ResizingGivesTheRowsTheRestAndTheSumsTheStripBelow)
{
    frmLasku& lasku = avaa(12000, 9000);
    EXPECT_EQ(lasku.pnlTuoterivit->left(), 0);
    EXPECT_NEAR(lasku.pnlTuoterivit->width(), 12000, 15);
    // The rows take what is left between their top at 4410 and the 300 twips kept for the sums:
    // 9000 - 300 - 4410 = 4290.
    EXPECT_NEAR(lasku.pnlTuoterivit->height(), 9000 - 300 - 4410, 15);
    for (forms::Panel* p : summat(lasku)) {
        EXPECT_NEAR(p->top(), 9000 - 300, 15) << p->name().toStdString();
        EXPECT_NEAR(p->height(), 275, 15) << p->name().toStdString();
    }
    lasku.client()->grab().save(
        testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("laskun_syotto.png")));
}

TEST_F(Laskuikkunan, TooLowAWindowFoldsTheRowsAndSumsAwayUntilItGrows)
{
    // Here the rows would get 4500 - 300 - 4410 = -210 twips. A negative height is taken as zero,
    // and the sum panels fold away with the rows. At 8000 the same sum gives 3290 and both come
    // back.
    frmLasku& lasku = avaa(12000, 4500);
    EXPECT_EQ(lasku.pnlTuoterivit->height(), 0);
    for (forms::Panel* p : summat(lasku))
        EXPECT_EQ(p->height(), 0) << p->name().toStdString();
    lasku.setClientSize(12000, 8000);
    QApplication::processEvents();
    EXPECT_NEAR(lasku.pnlTuoterivit->height(), 8000 - 300 - 4410, 15);
    for (forms::Panel* p : summat(lasku))
        EXPECT_NEAR(p->height(), 275, 15) << p->name().toStdString();
}

TEST_F(Laskuikkunan, ANarrowWindowKeepsTheMemoBoxWidth)
{
    luoMuistiollinenKortisto(QStringLiteral("Muistio1"));
    frmLasku& lasku = avaa(13500, 7500);
    const int leveampi = lasku.txtAsiakkaanMuistio1->width();
    // The memo box starts at 10680 and leaves 200 at the right, counted from the form's whole
    // width and not from its client area.
    EXPECT_NEAR(leveampi, lasku.width() - 10680 - 200, 15);
    lasku.setWidth(9000);
    QApplication::processEvents();
    // Makes sure the window really became too narrow: at 9000 the sum would be 9000 - 10680 - 200
    // = -1880, and the box must then keep the width it had.
    ASSERT_LT(lasku.width(), 10680 + 200);
    EXPECT_EQ(lasku.txtAsiakkaanMuistio1->width(), leveampi);
}

TEST_F(Laskuikkunan, SumPanelsStandUnderTheirColumnsAlsoWhenOneBeforeIsHidden)
{
    frmLasku& lasku = avaa();
    const std::pair<forms::Panel*, int> paikat[] = {{lasku.pnlMaaraYht, 3}, {lasku.pnlYhtMkYht, 6},
                                                    {lasku.pnlAleMkYht, 8}, {lasku.pnlNtoMkYht, 9},
                                                    {lasku.pnlAlvMkYht, 11}, {lasku.pnlLoppusumma, 12}};
    // Column 1 lies before all the summed columns, so hiding it shifts every one of them. A layout
    // that added up the widths of hidden columns too would put the panels too far right.
    lasku.grdTuoterivit->Columns(1).setVisible(false);
    QApplication::processEvents();
    for (const auto& [paneeli, sarake] : paikat) {
        SCOPED_TRACE(paneeli->name().toStdString());
        EXPECT_NEAR(paneeli->left(), sarakkeenVasen(lasku, sarake), 15);
        EXPECT_NEAR(paneeli->width(), lasku.grdTuoterivit->Columns(sarake).width(), 15);
    }
}

TEST_F(Laskuikkunan, ScrollingTheRowGridRightMovesTheSumsLeft)
{
    // The window is narrower than usual so that the grid has something to scroll.
    frmLasku& lasku = avaa(7000, 7500);
    forms::DataGrid& g = *lasku.grdTuoterivit;
    const int ennen = lasku.pnlAlvMkYht->left();
    g.setLeftCol(2);
    QApplication::processEvents();
    // If the grid did not accept the new left column, the comparison below would say nothing about
    // the panels. With columns 0 and 1 scrolled out, the panel moves left by the sum of their
    // widths.
    ASSERT_EQ(g.leftCol(), 2);
    EXPECT_NEAR(lasku.pnlAlvMkYht->left(), ennen - g.Columns(0).width() - g.Columns(1).width(), 15);
}

TEST_F(Laskuikkunan, ResizingARowColumnRewritesTheScreenColumnFile)
{
    frmLasku& lasku = avaa();
    forms::DataGrid& g = *lasku.grdTuoterivit;
    g.Columns(5).setVisible(false);
    QHeaderView* otsikot = g.findChild<QTableView*>()->horizontalHeader();
    // The header section is resized in pixels, which reaches the window in the same way as a drag
    // by the user.
    otsikot->resizeSection(3, 100);
    QApplication::processEvents();
    const QStringList rivit = vb::readLines(yritysKansio() + QStringLiteral("saratruu.oma"));
    ASSERT_EQ(rivit.size(), 28);
    EXPECT_EQ(rivit.at(0), "LEVEYS0 = 645.1654");
    EXPECT_EQ(rivit.at(1), "NÄKYY0 = 0");
    EXPECT_EQ(rivit.at(6), QStringLiteral("LEVEYS3 = %1").arg(forms::twips(100)));
    EXPECT_EQ(rivit.at(11), "NÄKYY5 = -1");
    EXPECT_EQ(rivit.at(27), "NÄKYY13 = 0");
    // The panel of that column follows it.
    EXPECT_NEAR(lasku.pnlMaaraYht->width(), forms::twips(100), 15);
}

TEST_F(Laskuikkunan, DropsMoveTheRowPanelsTopAndKeepItsBottom)
{
    frmLasku& lasku = avaa();
    forms::Panel& rivit = *lasku.pnlTuoterivit;
    // At the default height this is 7500 - 300 = 7200, and each drop has to leave it there: the
    // panel grows or shrinks only from its top.
    const int alaraja = rivit.top() + rivit.height();
    struct Tapaus {
        forms::Control* kohde;
        double y;
        int yla; // the top afterwards; -1 for unchanged
    };
    // Without a target y counts from the window itself. On a control its own top is added, and
    // that of its container if it has one: 2355 - 15 + 100 = 2440 for the grid, and 420 + 10 = 430
    // for the number field, which stands straight on the window.
    const Tapaus tapaukset[] = {
        {nullptr, 3000, 3000},
        // On a grid inside its panel: the grid's and the panel's tops count.
        {lasku.grdOts2, 100, 2355 - 15 + 100},
        {lasku.optKuitti, 40, 1605 + 500 + 40},
        {lasku.txtAsno, 10, 430},
        // Below the panel's own bottom: it would have no height.
        {nullptr, double(alaraja + 100), -1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.y);
        // Puts the panel back to 4410 with the same bottom, so a case does not start from where
        // the last drop left it.
        rivit.move(0, 4410, rivit.width(), alaraja - 4410);
        lasku.TuoteriviVedossa = true;
        PudotaTuoterivipaneeli(lasku, t.kohde, t.y);
        EXPECT_NEAR(rivit.top(), t.yla < 0 ? 4410 : t.yla, 15);
        EXPECT_NEAR(rivit.top() + rivit.height(), alaraja, 15);
        // A refused drop has to end the drag as well, or the next drop of something else would
        // move the panel.
        EXPECT_FALSE(lasku.TuoteriviVedossa);
    }
    // Without a drag of the panel a drop does nothing.
    PudotaTuoterivipaneeli(lasku, nullptr, 3000);
    EXPECT_EQ(rivit.top(), 4410);
}

TEST_F(Laskuikkunan, DraggingThePanelsEdgeOntoAGridDropsItThere)
{
    frmLasku& lasku = avaa();
    forms::Panel& rivit = *lasku.pnlTuoterivit;
    const int alaraja = rivit.top() + rivit.height();
    QWidget* paneeli = rivit.widget();
    const QPoint reuna(forms::pixels(2000), 1);
    const QPoint kohde = lasku.grdOts2->mapToGlobal(QPoint(20, 10));
    // The press is one pixel below the panel's upper edge, which is where a drag of the panel
    // starts.
    QMouseEvent painallus(QEvent::MouseButtonPress, QPointF(reuna), QPointF(paneeli->mapToGlobal(reuna)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(paneeli, &painallus);
    // Qt sends the release to the widget that took the press, so the event goes to the panel
    // although the pointer is over the grid. The local point is therefore above the panel, with a
    // negative y, and the drop target has to be found from the global one.
    const QPointF paikalla(paneeli->mapFromGlobal(kohde));
    QMouseEvent irti(QEvent::MouseButtonRelease, paikalla, QPointF(kohde), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(paneeli, &irti);
    const int odotettu = forms::twips(lasku.client()->mapFromGlobal(kohde).y());
    EXPECT_NEAR(rivit.top(), odotettu, 15);
    EXPECT_EQ(rivit.top() + rivit.height(), alaraja);
}

TEST_F(Laskuikkunan, RowPanelPlaceIsKeptInTheCompanyFolder)
{
    frmLasku& lasku = avaa();
    const QString polku = yritysKansio() + QStringLiteral("lstrko.oma");
    // Zero, text that is no number and a missing file all leave the panel at 4410.
    for (const char* sisalto : {"0", "abc", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(sisalto ? sisalto : "missing");
        QFile::remove(polku);
        if (sisalto)
            kirjoitaTiedosto(polku, QByteArray(sisalto) + "\r\n");
        LueTuoterivipaneelinPaikkaNyt();
        EXPECT_EQ(lasku.pnlTuoterivit->top(), 4410);
    }
    // Written and read back while another folder is current.
    const QString ennen = vb::CurDir();
    // The file must be found by the company folder's path and not by the current folder, so
    // another folder is made current during the write and the read.
    vb::ChDir(tilapaisKansio());
    lasku.pnlTuoterivit->setTop(3900);
    TallennaTuoterivipaneelinPaikkaNyt();
    EXPECT_EQ(fe_LueYksiRivi(polku), "3900");
    // Moves the panel away from the saved place, so that only the read can bring 3900 back. The
    // read also stretches the height from 2790 to 3300, which keeps the bottom at 7200.
    lasku.pnlTuoterivit->setTop(4410);
    LueTuoterivipaneelinPaikkaNyt();
    vb::ChDir(ennen);
    EXPECT_EQ(lasku.pnlTuoterivit->top(), 3900);
    EXPECT_NEAR(lasku.pnlTuoterivit->top() + lasku.pnlTuoterivit->height(), 7500 - 300, 15);
}

// The column widths and the row panel's place are not written over a file
// whose read failed: the window shows the defaults, not what the file
// holds. The failure is told once: by the read that reports it, or by the
// first write of a read that keeps quiet. A file read whole again is
// written as ever.
TEST_F(Laskuikkunan, TheColumnWidthsAndThePanelsPlaceAreNotWrittenOverAFileThatCouldNotBeRead)
{
    const QString ruutu = yritysKansio() + QStringLiteral("saratruu.oma");
    const QString paikka = yritysKansio() + QStringLiteral("lstrko.oma");
    // Looks like a width setting, but reading it fails. The comparisons further down are made byte
    // for byte against this value.
    const QByteArray lukukelvoton = "\xEF\xBB\xBFLEVEYS0 = 900\x01\r\n";
    kirjoitaTiedosto(ruutu, lukukelvoton);
    kirjoitaTiedosto(paikka, lukukelvoton);
    // Has to be registered before the window is opened, since the load is what reads the column
    // file.
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + ruutu + QStringLiteral(" ei voi lukea.\n"));
    frmLasku& lasku = avaa();
    ASSERT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Widths: the read told it, the writes keep quiet.
    QHeaderView* otsikot = lasku.grdTuoterivit->findChild<QTableView*>()->horizontalHeader();
    otsikot->resizeSection(3, 100);
    QApplication::processEvents();
    KaikkiSarakkeetNakyviin(lasku);
    // Both the resize and the showing of all columns would normally rewrite the file. Its bytes
    // are unchanged and there is still a single message.
    EXPECT_EQ(lueTiedosto(ruutu), lukukelvoton);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);

    // The panel's place: its read keeps quiet, the first write tells.
    LueTuoterivipaneelinPaikkaNyt();
    EXPECT_EQ(lasku.pnlTuoterivit->top(), 4410);
    lasku.pnlTuoterivit->setTop(3900);
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + paikka + QStringLiteral(" ei voi lukea.\n"));
    // Two saves in a row with one expected message: the second one must stay silent, which the
    // count of two boxes for the whole test confirms.
    TallennaTuoterivipaneelinPaikkaNyt();
    TallennaTuoterivipaneelinPaikkaNyt();
    ASSERT_EQ(forms::seams::shownBoxes().size(), 2);
    EXPECT_TRUE(forms::seams::shownBoxes()[1].prompt.endsWith(
        QStringLiteral("\n\nIkkunoiden asettelua ei tallenneta tiedostoon ennen kuin sen voi taas lukea. Korjaa "
                       "tiedosto tai palauta se varmuuskopiosta.")))
        << forms::seams::shownBoxes()[1].prompt.toStdString();
    EXPECT_EQ(lueTiedosto(paikka), lukukelvoton);
    EXPECT_TRUE(raportit.isEmpty());

    // Read whole again: written as ever.
    kirjoitaTiedosto(paikka, "4000\r\n");
    LueTuoterivipaneelinPaikkaNyt();
    lasku.pnlTuoterivit->setTop(3900);
    TallennaTuoterivipaneelinPaikkaNyt();
    EXPECT_EQ(fe_LueYksiRivi(paikka), "3900");
    kirjoitaTiedosto(ruutu, "LEVEYS0 = 900\r\n");
    // This look-up reads the mended column file again, and the save after it writes all 28 lines.
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("LEVEYS0")), 900.0);
    TallennaSaraleveydet();
    EXPECT_EQ(vb::readLines(ruutu).size(), 28);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
}

TEST_F(Laskuikkunan, F7GoesToTheNewRowAndShiftEnterOnlyInTheRowGrid)
{
    lisaaRivit(3);
    frmLasku& lasku = avaa();
    forms::DataGrid& g = *lasku.grdTuoterivit;
    ASSERT_EQ(g.approxCount(), 3);

    lasku.txtAsno->setFocus();
    forms::SendKeys(QStringLiteral("+{ENTER}"), true);
    // There it is the customer look-up's Enter, which ends in the address grid.
    EXPECT_FALSE(g.hasFocus());

    // F7 works from the customer number field, outside the grid. A null bookmark means that the
    // current line is the empty one for a new row.
    forms::SendKeys(QStringLiteral("{F7}"), true);
    EXPECT_TRUE(g.hasFocus());
    EXPECT_TRUE(g.bookmark().isNull()) << "not on the new-row line";
    EXPECT_EQ(g.col(), 0);

    // Starts away from both the new row and column 0, so that each of the two moves has to happen.
    g.setRow(0);
    g.setCol(2);
    forms::SendKeys(QStringLiteral("+{ENTER}"), true);
    EXPECT_TRUE(g.bookmark().isNull()) << "not on the new-row line";
    EXPECT_EQ(g.col(), 0);
}

TEST_F(Laskuikkunan, F2EditsTheCellWithItsTextAndTheCaretAtTheEnd)
{
    lisaaRivit(1);
    frmLasku& lasku = avaa();
    forms::DataGrid& g = *lasku.grdTuoterivit;
    g.setFocus();
    g.setRow(0);
    g.setCol(2);
    forms::SendKeys(QStringLiteral("{F2}"), true);
    ASSERT_TRUE(g.editActive());
    EXPECT_EQ(g.text(), "Tuote 1");
    auto* muokkain = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(muokkain, nullptr);
    // The caret stands after the seventh character and nothing is selected, so typing adds to the
    // text and does not replace it.
    EXPECT_EQ(muokkain->cursorPosition(), QStringLiteral("Tuote 1").size());
    EXPECT_FALSE(muokkain->hasSelectedText());
}

TEST_F(Laskuikkunan, FocusedAreasShowRaised)
{
    frmLasku& lasku = avaa();
    lasku.grdOts1->setFocus();
    EXPECT_EQ(lasku.pnlOts1->bevelOuter(), forms::Panel::bvRaised);
    lasku.grdTuoterivit->setFocus();
    EXPECT_EQ(lasku.pnlOts1->bevelOuter(), forms::Panel::bvInset);
    EXPECT_EQ(lasku.pnlTuoterivit->bevelOuter(), forms::Panel::bvRaised);
    // The number field is outside both panels, so the row panel has to sink when it loses the
    // focus, not only when another panel rises.
    lasku.txtAsno->setFocus();
    EXPECT_EQ(lasku.pnlTuoterivit->bevelOuter(), forms::Panel::bvInset);
}

TEST_F(Laskuikkunan, ChangesMarkTheDocumentAndAnEmptiedCustomerEmptiesTheMemo)
{
    luoMuistiollinenKortisto(QStringLiteral("Muistio1"));
    frmLasku& lasku = avaa();
    LaskuaMuutettu = 0;
    lasku.grdOts2->setFocus();
    lasku.grdOts2->setRow(0);
    lasku.grdOts2->setCol(1);
    forms::SendKeys(QStringLiteral("Matti"), true);
    EXPECT_EQ(LaskuaMuutettu, -1);

    LaskuaMuutettu = 0;
    lasku.txtAsno->setText(QStringLiteral("1001"));
    EXPECT_EQ(LaskuaMuutettu, -1);
    lasku.txtAsiakkaanMuistio1->setText(QStringLiteral("Soita ensin"));
    // Changing one number to another keeps the memo text. Only an emptied number clears it.
    lasku.txtAsno->setText(QStringLiteral("1002"));
    EXPECT_EQ(lasku.txtAsiakkaanMuistio1->text(), "Soita ensin");
    lasku.txtAsno->setText(QString());
    EXPECT_EQ(lasku.txtAsiakkaanMuistio1->text(), "");

    LaskuaMuutettu = 0;
    lasku.txtToimAsno->setText(QStringLiteral("7"));
    EXPECT_EQ(LaskuaMuutettu, -1);
}

TEST_F(Laskuikkunan, AClickOnAnAddressGridTakesTheFocusUnlessAHitIsBeingTaken)
{
    frmLasku& lasku = avaa();
    for (int kasittelyssa : {-1, 0}) {
        SCOPED_TRACE(kasittelyssa);
        HakutulosKasittelyssa = kasittelyssa;
        lasku.txtAsno->setFocus();
        // The handler is called directly, and the focus is first put back on the number field so
        // that both rounds start alike. With the flag at -1 the click must leave the focus where
        // it is.
        lasku.grdToimOs->MouseDown(1, 0, 100.0, 100.0);
        EXPECT_EQ(lasku.grdToimOs->hasFocus(), kasittelyssa == 0);
    }
}

TEST_F(Laskuikkunan, ClosingAsksAboutAnUnsavedDocumentAndIsNeverRefused)
{
    int kysytty = 0;
    TarkistaTallennus.aseta([&] { ++kysytty; });
    for (int muutettu : {0, -1}) {
        SCOPED_TRACE(muutettu);
        frmLasku& lasku = avaa();
        LaskuaMuutettu = muutettu;
        // Cleared after the window is open, so that only a question asked by the close is counted.
        kysytty = 0;
        EXPECT_TRUE(forms::Unload(lasku, forms::vbFormControlMenu));
        EXPECT_EQ(kysytty, muutettu == -1 ? 1 : 0);
    }
}

TEST_F(Laskuikkunan, TheLoadFillsTheHookOfTheRowPanelsPlace)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lstrko.oma"), "3300\r\n");
    frmLasku& lasku = avaa();
    // Fills the hook, so the next call goes through it and not straight to the reading function.
    // The 3300 in the file differs from the default 4410, which tells that its value was used.
    se_KytkeLaskuikkuna();
    EXPECT_TRUE(LueTuoterivipaneelinPaikka());
    EXPECT_EQ(lasku.pnlTuoterivit->top(), 3300);
}

} // namespace
