/*
 * Checks that the places and states of child windows survive a trip through a text file of "name =
 * value" lines. A test typically shows some windows, places them, saves, moves them away and reads
 * the file back. One pair of routines handles the main window's children together and takes a bare
 * file name; the other handles a single window and takes a full path. The fixture sets the company
 * folder and shows the main window before a child is opened. A problem appears as a message box,
 * which a test announces with expectMessage before the call that raises it.
 */
#include "shared/settings/ikkunapaikat.h"

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "support/asetustesti.h"
#include "support/testilomakkeet.h"

using namespace kolvek;

namespace {

using testtuki::frmErillinen;
using testtuki::frmLapsi;
using testtuki::frmMDI;

// The three children differ only in name, and the name is what starts each of their keys in the
// file, as in "frmLasku.Height".
class frmLasku : public frmLapsi {
public:
    frmLasku() : frmLapsi(QStringLiteral("frmLasku")) {}
};
class frmTuote : public frmLapsi {
public:
    frmTuote() : frmLapsi(QStringLiteral("frmTuote")) {}
};
class frmAsiakas : public frmLapsi {
public:
    frmAsiakas() : frmLapsi(QStringLiteral("frmAsiakas")) {}
};
class Ikkunapaikat : public testtuki::AsetusTesti {
protected:
    void SetUp() override
    {
        AsetusTesti::SetUp();
        // The routines for all children get no folder in the call, so this has to be set before
        // one of them runs.
        YritysKansio = yritysKansio();
        frmMDI& paa = forms::get<frmMDI>();
        // Wide enough for the children placed below: the furthest right edge is 150 + 7500 = 7650
        // twips, the lowest 300 + 6000 = 6300.
        paa.setClientSize(15000, 11000);
        paa.Show();
    }
    // The four measures in twips, to the nearest pixel.
    static void odotaMitat(forms::Form& f, int vasen, int yla, int leveys, int korkeus)
    {
        SCOPED_TRACE(f.name().toStdString());
        // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so a left edge of 150 passes from
        // 135 to 165.
        EXPECT_NEAR(f.left(), vasen, 15);
        EXPECT_NEAR(f.top(), yla, 15);
        EXPECT_NEAR(f.width(), leveys, 15);
        EXPECT_NEAR(f.height(), korkeus, 15);
    }
};

TEST_F(Ikkunapaikat, ChildWindowsComeBackToTheirPlacesAndStates)
{
    frmLasku& lasku = forms::get<frmLasku>();
    frmTuote& tuote = forms::get<frmTuote>();
    frmAsiakas& asiakas = forms::get<frmAsiakas>();
    // Open during the save, so that its absence from the file shows it was passed over and not
    // merely closed.
    forms::get<frmErillinen>().Show();
    lasku.Show();
    tuote.Show();
    asiakas.Show();
    lasku.move(150, 300, 7500, 6000);
    tuote.move(3000, 1500, 4500, 3000);
    asiakas.move(600, 450, 6000, 4500);
    // The active child maximised (activating another would maximise that
    // one too, as the main window's children always did).
    asiakas.setWindowState(forms::vbMaximized);

    se_TallennaIkkunoidenPaikat("lsmdikk.oma");
    const QByteArray tiedosto = lue(polku("lsmdikk.oma"));
    EXPECT_TRUE(tiedosto.startsWith("frmLasku.WindowState = 0\r\nfrmLasku.Height = 6000\r\nfrmLasku.Left = 150\r\n"
                                    "frmLasku.Top = 300\r\nfrmLasku.Width = 7500\r\nfrmTuote.WindowState = 0\r\n"))
        << tiedosto.toStdString();
    EXPECT_EQ(tiedosto.count("\r\n"), 15); // five lines for each child, none for the other window
    EXPECT_FALSE(tiedosto.contains("frmErillinen"));
    EXPECT_FALSE(tiedosto.contains("frmMDI"));
    EXPECT_TRUE(tiedosto.contains("frmAsiakas.WindowState = 2\r\n"));

    // Moved and resized meanwhile, then read back.
    lasku.move(0, 0, 3000, 3000);
    // Minimised here but saved as normal, so the reader has to restore the state as well as the
    // measures.
    tuote.setWindowState(forms::vbMinimized);
    asiakas.setWindowState(forms::vbNormal);
    asiakas.move(0, 0, 3000, 3000);
    asiakas.Show();
    se_LueIkkunoidenPaikat("lsmdikk.oma");
    odotaMitat(lasku, 150, 300, 7500, 6000);
    EXPECT_EQ(tuote.windowState(), forms::vbNormal);
    odotaMitat(tuote, 3000, 1500, 4500, 3000);
    EXPECT_EQ(lasku.windowState(), forms::vbNormal);
    EXPECT_EQ(asiakas.windowState(), forms::vbMaximized);
    // Reading goes through several windows, yet the one that was active must still be so at the
    // end.
    EXPECT_EQ(forms::MdiForm::instance()->activeChild(), &asiakas);
    // Its normal place came back first: the measures it was saved with.
    asiakas.setWindowState(forms::vbNormal);
    // A maximised window's measures are compared with what the file holds, not with the 600, 450,
    // 6000 and 4500 given above, so the test doesn't fix which measures are saved for it.
    auto mitta = [&](const char* avain) { return fe_LueIni(polku("lsmdikk.oma"), {}, avain).toInt(); };
    odotaMitat(asiakas, mitta("frmAsiakas.Left"), mitta("frmAsiakas.Top"), mitta("frmAsiakas.Width"),
               mitta("frmAsiakas.Height"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Ikkunapaikat, AMissingFileOrWindowChangesNothing)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    lasku.move(300, 300, 4500, 3000);
    // Nothing has written this file: the read must end quietly and leave the window where it is.
    se_LueIkkunoidenPaikat("akmdikk.oma");
    odotaMitat(lasku, 300, 300, 4500, 3000);

    // Only a window that isn't open here is named, and with two of its five lines. Neither moves
    // the open window or raises a box.
    kirjoita(polku("tkmdikk.oma"), "frmTuote.WindowState = 0\r\nfrmTuote.Height = 6000\r\n");
    se_LueIkkunoidenPaikat("tkmdikk.oma");
    odotaMitat(lasku, 300, 300, 4500, 3000);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Ikkunapaikat, IncompleteLinesAreShownAsAProblemAndEndTheReading)
{
    frmLasku& lasku = forms::get<frmLasku>();
    frmTuote& tuote = forms::get<frmTuote>();
    lasku.Show();
    tuote.Show();
    lasku.move(300, 300, 4500, 3000);
    tuote.move(600, 600, 4500, 3000);
    // The first window has a height but no state, which stops the read there. The second has all
    // five lines, with measures unlike its present ones, so it would visibly move if the reader
    // went on.
    kirjoita(polku("lsmdikk.oma"), "frmLasku.Height = 6000\r\nfrmTuote.WindowState = 0\r\nfrmTuote.Height = 3000\r\n"
                                   "frmTuote.Left = 0\r\nfrmTuote.Top = 0\r\nfrmTuote.Width = 3000\r\n");
    forms::seams::expectMessage("Virhe:13\n");
    se_LueIkkunoidenPaikat("lsmdikk.oma");
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Pulma ikkunoiden paikkoja luettaessa");
    odotaMitat(tuote, 600, 600, 4500, 3000); // not reached
}

TEST_F(Ikkunapaikat, OneWindowsPlaceIsSavedAndReadByItsFullPath)
{
    frmAsiakas& asiakas = forms::get<frmAsiakas>();
    asiakas.Show();
    asiakas.move(450, 750, 6000, 4500);
    const QString tiedosto = ohjelmaKansio() + "asikk.oma";
    se_TallennaIkkunanPaikka(asiakas, tiedosto);
    EXPECT_EQ(lue(tiedosto), "frmAsiakas.WindowState = 0\r\nfrmAsiakas.Height = 4500\r\nfrmAsiakas.Left = 450\r\n"
                             "frmAsiakas.Top = 750\r\nfrmAsiakas.Width = 6000\r\n");
    asiakas.move(0, 0, 1500, 1500);
    se_LueIkkunanPaikka(asiakas, tiedosto);
    odotaMitat(asiakas, 450, 750, 6000, 4500);
    // With no file the window keeps the place just restored.
    se_LueIkkunanPaikka(asiakas, ohjelmaKansio() + "puuttuu.oma");
    odotaMitat(asiakas, 450, 750, 6000, 4500);

    // A file that cannot be written is a problem shown to the user.
    forms::seams::expectMessage("Virhe:76");
    // The folders "ei/ole" don't exist, so the file can't be created; 76 is Visual Basic's "Path
    // not found".
    se_TallennaIkkunanPaikka(asiakas, ohjelmaKansio() + "ei/ole/asikk.oma");
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Pulma ikkunan paikan tallennuksessa");
}

// The places are not written over a file whose last read failed, by any
// reader, until it reads whole again: the windows stand where the program
// put them, not where the file says. A file removed meanwhile is written
// anew.
TEST_F(Ikkunapaikat, APlacesFileWhoseReadFailedIsNotWrittenOverUntilItReadsWholeAgain)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    lasku.move(300, 300, 4500, 3000);
    // The literal is split because a hex escape takes in every hex digit after it: joined, the "f"
    // of "frmLasku" would become part of the last escape.
    const QByteArray lukukelvoton = "\xEF\xBB\xBF" "frmLasku.Height = 6000\x01\r\n";
    const QString kaikki = polku("lsmdikk.oma");
    const QString yksi = ohjelmaKansio() + "asikk.oma";
    kirjoita(kaikki, lukukelvoton);
    kirjoita(yksi, lukukelvoton);

    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + kaikki + QStringLiteral(" ei voi lukea.\n"));
    se_LueIkkunoidenPaikat("lsmdikk.oma");
    odotaMitat(lasku, 300, 300, 4500, 3000);
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + yksi + QStringLiteral(" ei voi lukea.\n"));
    se_LueIkkunanPaikka(lasku, yksi);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 2);
    // Two rounds, since a first refused save must not clear the way for the second. The box count
    // after the loop shows that refusing is silent.
    for (int kerta = 0; kerta < 2; ++kerta) {
        se_TallennaIkkunoidenPaikat("lsmdikk.oma");
        se_TallennaIkkunanPaikka(lasku, yksi);
    }
    EXPECT_EQ(lue(kaikki), lukukelvoton);
    EXPECT_EQ(lue(yksi), lukukelvoton);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);

    // Mended and read whole: written as ever. Removed: written anew.
    kirjoita(kaikki, "frmTuote.Height = 3000\r\n");
    // This whole read is what lifts the refusal, so it must come before the save. The file has no
    // line for the open window, whose height of 3000 is still its own.
    se_LueIkkunoidenPaikat("lsmdikk.oma");
    se_TallennaIkkunoidenPaikat("lsmdikk.oma");
    EXPECT_TRUE(lue(kaikki).startsWith("frmLasku.WindowState = 0\r\nfrmLasku.Height = 3000\r\n"))
        << lue(kaikki).toStdString();
    // No read comes between the removal and the save: with the file gone there is nothing left to
    // protect.
    QFile::remove(yksi);
    se_TallennaIkkunanPaikka(lasku, yksi);
    EXPECT_TRUE(lue(yksi).startsWith("frmLasku.WindowState = 0\r\n")) << lue(yksi).toStdString();
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
}

} // namespace
