// The invoice entry window: its controls by name and place, and the
// document its load sets up.

#include "invoicing/entry/frmLasku.h"

#include "invoicing/totals/summat.h"
#include "laskutesti.h"
#include "platform/forms/containers.h"
#include "platform/forms/seams.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QFontMetricsF>

using namespace kolvek;

namespace {

// Each test gets the window through forms::get, which already runs its load; Show then makes it
// visible. The tests read results from controls by name and from the globals that the load fills,
// so whatever the load depends on has to be set before the first get.
class Laskuikkuna : public testtuki::LaskuTesti {};

TEST_F(Laskuikkuna, LoadsWithItsControlsInTheirDesignedPlaces)
{
    // get returns a reference to a form that the forms registry holds, so the test neither creates
    // nor deletes the window.
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    EXPECT_EQ(lasku.caption(), "Laskun syöttö");
    struct Paikka {
        const char* nimi;
        int vasen, yla, leveys, korkeus;
    };
    // Each row is a control's name, then left, top, width and height. The figures are in the
    // form's own units, the ones left() and top() return, not in Qt pixels.
    const Paikka paikat[] = {
        {"txtAsno", 315, 420, 840, 300},        {"txtToimAsno", 315, 1875, 855, 300},
        {"pnlLaskOs", 1275, 60, 3555, 1470},    {"pnlToimOs", 1290, 1650, 3555, 1470},
        {"pnlOts1", 4950, 60, 3000, 2205},      {"pnlOts2", 4950, 2355, 3000, 765},
        {"pnlOts3", 1815, 3240, 3000, 765},     {"pnlOts4", 4950, 3240, 3000, 765},
        {"pnlSummat", 8040, 60, 2550, 1485},    {"SSFrame1", 8025, 1605, 2490, 885},
        {"lblAvoimet", 8190, 3465, 4605, 465},  {"cmdTyhjennaLaskOs", 765, 795, 405, 345},
        {"cmdVieAs", 90, 1200, 1080, 315},      {"Label2", 285, 1650, 960, 255},
        {"cmdTyhjennaToimOs", 765, 2265, 405, 345}, {"cmdTilaustenkasittelysta", 45, 2670, 1125, 450},
        {"cmdTulosta", 8175, 2550, 1020, 375},  {"cmdOmalomake", 9285, 2550, 1095, 375},
        {"cmdTallenna", 8175, 2985, 1020, 375}, {"cmdAvaa", 9285, 2985, 1095, 375},
        {"lblAsiakkaanMuistio1", 10800, 120, 2145, 255}, {"cmdTallennaMuistio1", 11235, 420, 2745, 330},
        {"Label4", 6015, 4140, 2595, 270},
        {"lblRivi", 8715, 4125, 1335, 255},
    };
    for (const Paikka& p : paikat) {
        SCOPED_TRACE(p.nimi);
        // Lookup is by the designed name, as a string, so renaming a control breaks this table
        // even when the member itself still compiles.
        forms::Control* c = lasku.control(QString::fromLatin1(p.nimi));
        // ASSERT, not EXPECT: the four reads below go through c, and a missing control must end
        // the test here instead of being dereferenced as null.
        ASSERT_NE(c, nullptr);
        // A slack of 15 units each way absorbs rounding in the placement: a left of 315 passes
        // from 300 to 330.
        EXPECT_NEAR(c->left(), p.vasen, 15);
        EXPECT_NEAR(c->top(), p.yla, 15);
        EXPECT_NEAR(c->width(), p.leveys, 15);
        EXPECT_NEAR(c->height(), p.korkeus, 15);
    }
    // These names are checked for existence only, so their places may change without touching this
    // test.
    for (const char* nimi : {"grdLaskOs", "grdToimOs", "grdOts1", "grdOts2", "grdOts3", "grdOts4", "grdSummat",
                             "optLasku", "optKuitti", "optTilaus", "optLahete", "grdTuoterivit", "datTuoterivit",
                             "pnlMaaraYht", "pnlYhtMkYht", "pnlAleMkYht", "pnlNtoMkYht", "pnlAlvMkYht",
                             "pnlLoppusumma"})
        EXPECT_NE(lasku.control(QString::fromLatin1(nimi)), nullptr) << nimi;
    EXPECT_EQ(lasku.grdOts1->form(), &lasku);
    // A name such as cmdHaeYpRivit(1) picks one element of a control array by its index. The
    // ampersands belong to the stored caption, where they mark the access key, and the run of
    // spaces in "Tilausten-   käsittelystä" counts too.
    const std::pair<const char*, const char*> tekstit[] = {
        {"Label1", "&As.no"},
        {"Label2", "Toim. &asno"},
        {"cmdTyhjennaLaskOs", "&X"},
        {"cmdTyhjennaToimOs", "X"},
        {"cmdVieAs", "vie kortistoon"},
        {"cmdTilaustenkasittelysta", "Tilausten-   käsittelystä"},
        {"Label4", "F7 = Siirry uuden tuoterivin alkuun"},
        {"Label3", "F8 = Haku tuotenumeron alun tai tuoteryhmän tai nimikkeen osan perusteella"},
        {"cmdTulosta", "Tulo&sta"},
        {"cmdTulostaVr", "Tulosta vastarahassa"},
        {"cmdOmalomake", "Omalomake..."},
        {"cmdAvaa", "&Avaa..."},
        {"cmdTallenna", "Talle&nna"},
        {"cmdHaeYpRivit(0)", "HaeYp"},
        {"cmdHaeYpRivit(1)", "HaeYp"},
    };
    for (const auto& [nimi, teksti] : tekstit) {
        forms::Control* c = lasku.control(QString::fromLatin1(nimi));
        ASSERT_NE(c, nullptr) << nimi;
        // as gives null for a control that is not a command button; labels therefore take the
        // second branch, where the default value is their caption.
        const QString otsikko =
            c->as<forms::CommandButton>() ? c->as<forms::CommandButton>()->caption() : c->defaultValue();
        // fromUtf8, because several captions hold ä or ö; the control names are plain ASCII and
        // can go through fromLatin1.
        EXPECT_EQ(otsikko, QString::fromUtf8(teksti)) << nimi;
    }
    for (const char* nimi : {"datSaveOts", "datSaveRivit", "datSaveALV", "datSaveResk", "datLaskenta",
                             "CommonDialog1"})
        EXPECT_NE(lasku.control(QString::fromLatin1(nimi)), nullptr) << nimi;
    // The cash-register print has no place on the window.
    EXPECT_FALSE(lasku.cmdTulostaVr->visible());
    EXPECT_TRUE(lasku.optTilaus->visible());
    EXPECT_TRUE(lasku.optLahete->visible());
    EXPECT_TRUE(lasku.cmdTilaustenkasittelysta->visible());
}

TEST_F(Laskuikkuna, LoadShowsTheNewHeaderArraysInTheirGrids)
{
    // The date must be in place before get, because the load copies it into the header array that
    // grdOts1 shows.
    OletusLaskupaiva = QStringLiteral("3.2.2025");
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // Ots1MR is the row count of the array behind grdOts1, so the grid on the next line has to
    // report the same 9 rows.
    EXPECT_EQ(Ots1MR, 9);
    EXPECT_EQ(lasku.grdOts1->approxCount(), 9);
    // Rows are addressed by a bookmark, a string with a leading space before a row number counted
    // from 0: " 1" is the second row. Column 0 holds the caption and column 1 the value.
    EXPECT_EQ(lasku.grdOts1->Columns(0).cellText(vb::Variant(" 1")), "Päivämäärä");
    EXPECT_EQ(lasku.grdOts1->Columns(1).cellText(vb::Variant(" 1")), "3.2.2025");
    EXPECT_EQ(lasku.grdOts1->Columns(1).cellText(vb::Variant(" 2")), "14 vrk netto");
    EXPECT_EQ(lasku.grdLaskOs->approxCount(), 5);
    EXPECT_EQ(lasku.grdSummat->approxCount(), 6);
    EXPECT_EQ(lasku.grdOts3->Columns(0).cellText(vb::Variant(" 0")), "Lisätieto 1");
    // The six extra fields are split three and three over two grids, so row 2 of grdOts4 is field
    // 3 + 2 + 1 = 6.
    EXPECT_EQ(lasku.grdOts4->Columns(0).cellText(vb::Variant(" 2")), "Lisätieto 6");
    EXPECT_EQ(lasku.grdTuoterivit->columnCount(), 15);
    EXPECT_TRUE(lasku.optLasku->value());
}

TEST_F(Laskuikkuna, TheSumPanelsShowTheirWholeSumUpToTenMillionAtTheDefaultColumnWidths)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // Queued events are run first, so that widths and captions are read after the pending layout
    // work.
    QApplication::processEvents();
    // The quantity's sum is the plain number, the others money.
    const struct {
        double summa;
        const char* teksti;
        const char* maara;
    } tapaukset[] = {
        {37037.90, "37037,90", "37037,9"},         {46482.57, "46482,57", "46482,57"},
        {9444.67, "9444,67", "9444,67"},           {9999999.99, "9999999,99", "9999999,99"},
        {-9999999.99, "-9999999,99", "-9999999,99"}, {12.5, "12,50", "12,5"},
    };
    // The number beside each panel is the grid column it totals and whose width it must follow.
    // Column 3 is the quantity, which the loop uses to pick the expected text.
    const std::pair<forms::Panel*, int> paneelit[] = {
        {lasku.pnlMaaraYht, 3}, {lasku.pnlYhtMkYht, 6}, {lasku.pnlAleMkYht, 8},
        {lasku.pnlNtoMkYht, 9}, {lasku.pnlAlvMkYht, 11}, {lasku.pnlLoppusumma, 12},
    };
    // The database is taken from the data control itself, so the rows written here are in the one
    // the grid reads.
    jet::Database kanta = lasku.datTuoterivit->Database();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        // Emptying the table leaves one row per case, so each panel's total is exactly that row's
        // value.
        kanta.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], "
                                     "[brutto mk]) VALUES (?, ?, ?, ?, ?, ?)"),
                      {t.summa, t.summa, t.summa, t.summa, t.summa, t.summa});
        // The order matters: Refresh makes the data control read the new row, LaskeSummat then
        // works out the totals, and the events after it bring the panels up to date.
        lasku.datTuoterivit->Refresh();
        LaskeSummat();
        QApplication::processEvents();
        for (const auto& [paneeli, sarake] : paneelit) {
            SCOPED_TRACE(paneeli->name().toStdString());
            // The default columns are shown; the panel stands under its own.
            ASSERT_TRUE(paneeli->visible());
            EXPECT_NEAR(paneeli->width(), lasku.grdTuoterivit->Columns(sarake).width(), 15);
            // The line above would also pass if panel and column were both wrong; this one pins
            // the default width itself.
            EXPECT_NEAR(paneeli->width(), 645, 15);
            EXPECT_EQ(paneeli->caption(), QString::fromLatin1(sarake == 3 ? t.maara : t.teksti));
            // shownCaption is what is really drawn, which may be shortened; equality with caption
            // means that no digit was cut.
            EXPECT_EQ(paneeli->shownCaption(), paneeli->caption());
            // Measured with captionFont, the type actually used for drawing, and against
            // captionRect, the room left for the text, not the whole panel.
            EXPECT_LE(QFontMetricsF(paneeli->captionFont()).horizontalAdvance(paneeli->caption()),
                      paneeli->captionRect().width());
            // Only a sum too wide for the panel's own type is drawn smaller.
            if (qAbs(t.summa) < 100) {
                // Of the six cases only 12.5 gets here. For the larger sums either size of type is
                // accepted, as long as the text fits.
                EXPECT_EQ(paneeli->captionFont(), paneeli->font());
            }
        }
    }
    EXPECT_TRUE(raportit.isEmpty());

    // An invoice of a few rows in the thousands, as a user sees it.
    kanta.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
    kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [yhteensä mk], [ale %], "
                                 "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk]) VALUES "
                                 "('Kattoremontti', 1, 46482.57, 46482.57, 20, 9296.51, 37186.06, 0, 0, 37186.06)"));
    // The two gross amounts add up to the widest positive sum tried above: 37186.06 + 9962813.93 =
    // 9999999.99.
    kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [yhteensä mk], [ale %], "
                                 "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk]) VALUES "
                                 "('Urakka', 3, 2646165.72, 7938497.16, 0, 0, 7938497.16, 25.5, 2024316.77, "
                                 "9962813.93)"));
    lasku.datTuoterivit->Refresh();
    LaskeSummat();
    QApplication::processEvents();
    EXPECT_EQ(lasku.pnlLoppusumma->shownCaption(), "9999999,99");
    // An empty folder name means that no pictures are wanted, and the screenshot is skipped.
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("laskuikkuna")); !k.isEmpty())
        forms::seams::screenshot(&forms::get<testtuki::frmMDI>(), k + QStringLiteral("summaluukut.png"));

    // A column the user narrowed past what even the smaller type holds:
    // the sum is cut at its start, shown as cut.
    lasku.grdTuoterivit->Columns(12).setWidth(300);
    QApplication::processEvents();
    const QString naytetty = lasku.pnlLoppusumma->shownCaption();
    // 0x2026 is the ellipsis character. With mid(1) it is dropped, and what remains must be the
    // tail of the full sum, as "99,99" is of "9999999,99".
    EXPECT_TRUE(naytetty.startsWith(QChar(0x2026))) << naytetty.toStdString();
    EXPECT_TRUE(QStringLiteral("9999999,99").endsWith(naytetty.mid(1))) << naytetty.toStdString();
}

} // namespace
