/*
 * Checks the file and folder helpers on real files: finding, making, deleting, copying and listing
 * them, and splitting a path into its parts. yritysKansio is the current folder at the start,
 * while asemaKansio and levykeKansio stand for the drives C: and A:, so a test can name one file
 * by a DOS path or by its path on the disk. Depending on the helper, a failure is told by the
 * return value, a message box or a row in raportit, and the tests fix which of these it is.
 */
#include "shared/system/tiedostot.h"

#include "jarjestelmatesti.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"

#include <QFileInfo>

using namespace kolvek;

namespace {

class Tiedostot : public testtuki::JarjestelmaTesti {};

TEST_F(Tiedostot, TheFileCheckFindsOnlyVisibleFilesInAnyLetterCase)
{
    // The files are picked to tell near cases apart: a hidden one, one inside a folder whose own
    // path must give false, and one on C: reached by a DOS path. Lasku.txt is in the company
    // folder only, so "A:\lasku.txt" must not find it.
    tyhja(yritysKansio() + "Lasku.txt");
    tyhja(yritysKansio() + "tammi.zeb");
    tyhja(yritysKansio() + ".piilo");
    tyhja(asemaKansio() + "kolvekts/ttnimi.oma");
    tyhja(yritysKansio() + "alakansio/sisalla.txt");

    const struct {
        QString polku;
        bool odotus;
    } tapaukset[] = {
        {"", false},
        {yritysKansio() + "Lasku.txt", true},
        {yritysKansio() + "LASKU.TXT", true},                // case-insensitive resolution
        {"lasku.txt", true},                                   // relative to the current folder
        {"*.zeb", true},
        {"*.ZOC", false},
        {yritysKansio() + "alakansio", false},
        {yritysKansio() + "alakansio/", false},                // a folder, though it holds files
        {yritysKansio() + "alakansio\\", false},
        {yritysKansio(), false},
        {"C:\\KOLVEKTS\\", false},
        {"c:", false},
        {yritysKansio() + "alakansio/*.*", true},             // its files by a pattern
        {yritysKansio() + ".piilo", false},
        {"C:\\KOLVEKTS\\TTNIMI.OMA", true},                    // the workstation's own disk
        {"c:/kolvekts/ttnimi.oma", true},
        {"A:\\lasku.txt", false},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_OnkoTiedosto(t.polku), t.odotus) << t.polku.toStdString();
}

TEST_F(Tiedostot, TheFolderCheckWorksWithOrWithoutTheEndSeparator)
{
    QDir().mkpath(yritysKansio() + "Vuosi2024");
    for (const QString& p : {yritysKansio() + "Vuosi2024", yritysKansio() + "Vuosi2024/",
                             yritysKansio() + "vuosi2024\\", ohjelmaKansio()})
        EXPECT_TRUE(fe_OnkoHakemisto(p)) << p.toStdString();
    // The root of a drive counts as a folder only once it holds something, so this check has to
    // come before jotain.txt is made. The same goes for the diskette drive below, with and without
    // the backslash.
    EXPECT_FALSE(fe_OnkoHakemisto("C:\\")); // the root of an empty drive
    tyhja(asemaKansio() + "jotain.txt");
    EXPECT_TRUE(fe_OnkoHakemisto("C:\\"));
    EXPECT_TRUE(fe_OnkoHakemisto("c:"));
    for (const QString& p : {QString(), yritysKansio() + "puuttuu", yritysKansio() + "puuttuu/",
                             QString("A:\\"), QString("a:")})
        EXPECT_FALSE(fe_OnkoHakemisto(p)) << p.toStdString(); // an empty diskette drive too
    tyhja(levykeKansio() + "tietoja.txt");
    EXPECT_TRUE(fe_OnkoHakemisto("A:\\"));
}

// The argument is changed in place: "uusi/" comes back as "uusi". Only the last level is made, so
// "ei/ole/" fails because "ei" is missing. Both failures are told by the return value alone and
// leave no report.
TEST_F(Tiedostot, MakingAFolderDropsTheEndSeparatorAndFailsForAnExistingOne)
{
    QString uusi = yritysKansio() + "uusi/";
    EXPECT_TRUE(fe_LuoHakemisto(uusi));
    EXPECT_EQ(uusi, yritysKansio() + "uusi");
    EXPECT_TRUE(QFileInfo(uusi).isDir());
    EXPECT_FALSE(fe_LuoHakemisto(uusi));
    QString syva = yritysKansio() + "ei/ole/";
    EXPECT_FALSE(fe_LuoHakemisto(syva));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostot, MakingAFullPathCreatesTheMissingLevelsFromTheOutermost)
{
    se_LuoKokoPolku("c:\\a\\b\\c\\");
    EXPECT_TRUE(QFileInfo(asemaKansio() + "a/b/c").isDir());
    // An existing path: nothing to do, nothing reported.
    se_LuoKokoPolku(asemaKansio() + "a/b");
    // The levels that exist are found in any letter case, so only d is made, inside a/b, and no
    // second tree A/B appears beside it.
    se_LuoKokoPolku(asemaKansio() + "A/B/d");
    EXPECT_TRUE(QFileInfo(asemaKansio() + "a/b/d").isDir());
    EXPECT_EQ(vb::CurDir(), yritysKansio());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostot, MakingAFullPathOnAMissingDriveCreatesNothingAndReports)
{
    const QString q = vb::driveFolder(u'Q');
    se_LuoKokoPolku("q:\\a\\b");
    EXPECT_FALSE(QFileInfo::exists(q));
    // One row is expected for the whole call, though two levels are missing.
    EXPECT_EQ(raporttirivit(), QStringList{"4988|euroyht2|se_LuoKokoPolku"});
}

// A file that is not there counts as deleted and gives true. A failure gives false with or without
// the second argument; a 1 there only keeps the message box away.
TEST_F(Tiedostot, DeletingAFileTellsOfAFailureUnlessAskedToBeQuiet)
{
    EXPECT_TRUE(fe_PoistaTiedosto(yritysKansio() + "puuttuu.txt"));

    const QString poistuva = tyhja(yritysKansio() + "Poistuva.tmp");
    EXPECT_TRUE(fe_PoistaTiedosto(yritysKansio() + "poistuva.tmp"));
    EXPECT_FALSE(QFileInfo::exists(poistuva));

    const QString suojattu = tyhja(yritysKansio() + "suojattu.txt");
    vb::setReadOnly(suojattu, true);
    // Only the beginning of the message is expected here, since the reason follows it; the error
    // number at its end, "(75)", is checked separately below.
    forms::seams::expectMessage("Tiedoston " + suojattu + " poistaminen ei onnistunut\nsyy:");
    EXPECT_FALSE(fe_PoistaTiedosto(suojattu));
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    const auto ruutu = forms::seams::shownBoxes().first();
    EXPECT_EQ(ruutu.title, "TIEDOSTON POISTO EI ONNISTU");
    EXPECT_TRUE(ruutu.prompt.endsWith("(75)")) << ruutu.prompt.toStdString();
    EXPECT_EQ(ruutu.buttons, forms::vbExclamation);

    EXPECT_FALSE(fe_PoistaTiedosto(suojattu, 1)); // quietly
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(suojattu));
    // The protection is taken off again so that it does not stand in the way of removing the file.
    vb::setReadOnly(suojattu, false);
}

TEST_F(Tiedostot, DeletingAFolderRemovesOnlyAnEmptyOneAndLeavesItsParentCurrent)
{
    QDir().mkpath(yritysKansio() + "tyhja");
    QDir().mkpath(yritysKansio() + "taysi");
    tyhja(yritysKansio() + "taysi/x.txt");

    EXPECT_FALSE(fe_PoistaHakemisto(yritysKansio() + "taysi"));
    EXPECT_FALSE(fe_PoistaHakemisto(yritysKansio() + "puuttuu"));
    EXPECT_TRUE(fe_PoistaHakemisto(yritysKansio() + "TYHJA"));
    EXPECT_FALSE(QFileInfo::exists(yritysKansio() + "tyhja"));
    EXPECT_EQ(vb::CurDir(), yritysKansio());

    // The first deletion could not show a move, as the parent was the current folder already. Here
    // the current folder goes from the company folder to C:\vanha, so after such a call a relative
    // name no longer means a file in the company folder.
    QDir().mkpath(asemaKansio() + "vanha/sisin");
    EXPECT_TRUE(fe_PoistaHakemisto("c:\\vanha\\sisin\\"));
    EXPECT_EQ(vb::CurDir(), asemaKansio() + "vanha/");
}

// fe_PolunHakemistoOsa and fe_PolunNimiOsa split at the colon too and together give back the whole
// path: "a:lasku.txt" becomes "a:" and "lasku.txt". fe_PaljasTiedosto and fe_PaljasHakemisto split
// at the last separator and drop it, so there the same path is all name and no folder, and "c:\"
// gives the folder "c:".
TEST_F(Tiedostot, APathSplitsIntoItsFolderNameAndExtensionParts)
{
    const struct {
        QString polku, paljasTiedosto, paljasHakemisto, nimiOsa, hakemistoOsa, eiext;
    } tapaukset[] = {
        {"c:\\firma\\lasku.txt", "lasku.txt", "c:\\firma", "lasku.txt", "c:\\firma\\", "c:\\firma\\lasku"},
        {"a:lasku.txt", "a:lasku.txt", "", "lasku.txt", "a:", "a:lasku"},
        {"lasku.txt", "lasku.txt", "", "lasku.txt", "", "lasku"},
        {"c:\\", "", "c:", "", "c:\\", "c:\\"},
        {"c:\\a.b\\c", "c", "c:\\a.b", "c", "c:\\a.b\\", "c:\\a"},
        {"/home/k/Yritys/perus.oma", "perus.oma", "/home/k/Yritys", "perus.oma", "/home/k/Yritys/",
         "/home/k/Yritys/perus"},
        {"", "", "", "", "", ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        EXPECT_EQ(fe_PaljasTiedosto(t.polku), t.paljasTiedosto);
        EXPECT_EQ(fe_PaljasHakemisto(t.polku), t.paljasHakemisto);
        EXPECT_EQ(fe_PolunNimiOsa(t.polku), t.nimiOsa);
        EXPECT_EQ(fe_PolunHakemistoOsa(t.polku), t.hakemistoOsa);
        EXPECT_EQ(fe_eiext(t.polku), t.eiext);
    }
}

TEST_F(Tiedostot, TheSizeAndAccessChecksNeverFail)
{
    const QString tiedosto = kirjoitaTiedosto(yritysKansio() + "Kuusi.txt", "123456");
    EXPECT_EQ(fe_TiedostonKoko(yritysKansio() + "kuusi.TXT"), 6.0);
    // A missing file and a folder both give 0, so the size alone does not tell them from an empty
    // file.
    EXPECT_EQ(fe_TiedostonKoko(yritysKansio() + "puuttuu"), 0.0);
    EXPECT_EQ(fe_TiedostonKoko(yritysKansio()), 0.0);
    EXPECT_TRUE(fe_VoikoAvata(tiedosto));
    EXPECT_FALSE(fe_VoikoAvata(yritysKansio()));
    EXPECT_FALSE(fe_VoikoAvata(yritysKansio() + "puuttuu"));

    EXPECT_TRUE(fe_VoikoSiirtyaHakemistoon("C:\\"));
    EXPECT_TRUE(fe_VoikoSiirtyaHakemistoon(ohjelmaKansio()));
    EXPECT_FALSE(fe_VoikoSiirtyaHakemistoon(yritysKansio() + "puuttuu"));
    EXPECT_FALSE(fe_VoikoSiirtyaHakemistoon(tiedosto));
    EXPECT_EQ(vb::CurDir(), yritysKansio());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostot, CopiesReplaceTheTargetAndReportTheirFailures)
{
    const QString lahde = kirjoitaTiedosto(yritysKansio() + "perus.oma", "NIMI = Oy\r\n");
    const QString kohde = kirjoitaTiedosto(asemaKansio() + "perus.oma", "vanha");
    // The target is found in another letter case and replaced, so the old file has the new content
    // and no PERUS.OMA is looked for beside it.
    se_KopioiTiedosto(lahde, "C:\\PERUS.OMA");
    EXPECT_EQ(lueTiedosto(kohde), "NIMI = Oy\r\n");

    se_KopioiTiedosto(yritysKansio() + "puuttuu.oma", kohde);
    se_KopioiTiedosto2(lahde, kohde, false);
    // The source gets a new content first; without it the target would already match, and the copy
    // allowed by true could not be told from the one refused by false.
    kirjoitaTiedosto(lahde, "uusi");
    se_KopioiTiedosto2(lahde, kohde, true);
    EXPECT_EQ(lueTiedosto(kohde), "uusi");
    EXPECT_EQ(raporttirivit(),
              (QStringList{"2003|euro:se_KopioiTiedosto|" + yritysKansio() + "puuttuu.oma->" + kohde,
                           "2346|euro:se_KopioiTiedosto2|" + lahde + "->" + kohde}));
}

// With false an existing target is kept and the call gives false. The reports carry the name and
// number of se_KopioiTiedosto2 for both failures, and the successful copy at the end adds no third
// one.
TEST_F(Tiedostot, TheCheckedCopyTellsWhetherTheCopyWasMade)
{
    const QString lahde = kirjoitaTiedosto(yritysKansio() + "perus.oma", "uusi");
    const QString kohde = kirjoitaTiedosto(asemaKansio() + "perus.oma", "vanha");

    EXPECT_FALSE(fe_OnnistuikoKopioiTiedosto2(lahde, kohde, false));
    EXPECT_EQ(lueTiedosto(kohde), "vanha");
    EXPECT_FALSE(fe_OnnistuikoKopioiTiedosto2(yritysKansio() + "puuttuu.oma", kohde, true));
    EXPECT_EQ(raporttirivit(), (QStringList{"2346|euro:se_KopioiTiedosto2|" + lahde + "->" + kohde,
                                            "2346|euro:se_KopioiTiedosto2|" + yritysKansio() + "puuttuu.oma->"
                                                + kohde}));
    EXPECT_TRUE(fe_OnnistuikoKopioiTiedosto2(lahde, kohde, true));
    EXPECT_EQ(lueTiedosto(kohde), "uusi");
    EXPECT_EQ(raportit.size(), 2);
}

TEST_F(Tiedostot, AFolderCopyTakesOnlyPlainFiles)
{
    const QString lahde = yritysKansio() + "lahde";
    // Each file has its own name as its content, so a copy can be checked for having come from the
    // right file.
    for (const char* n : {"perus.oma", "Tammi.ZEB", "kirjanp.zyn", "kirjanp.ZY_", "lukko.ldb", "tase.zam"})
        kirjoitaTiedosto(lahde + "/" + n, n);
    tyhja(lahde + "/.piilo");
    tyhja(lahde + "/ala/sisalla.txt");

    const QString kohde = asemaKansio() + "kohde";
    // The target folder is made first because the copy does not make it, as the last part of the
    // test shows.
    QDir().mkpath(kohde);
    se_KopioiHakemisto(lahde, kohde);
    EXPECT_EQ(nimet(kohde),
              (QStringList{"Tammi.ZEB", "kirjanp.ZY_", "kirjanp.zyn", "lukko.ldb", "perus.oma", "tase.zam"}));
    EXPECT_EQ(lueTiedosto(kohde + "/Tammi.ZEB"), "Tammi.ZEB");

    const QString kohde2 = asemaKansio() + "kohde2";
    QDir().mkpath(kohde2);
    // This form leaves out kirjanp.zyn, kirjanp.ZY_, lukko.ldb and tase.zam, in either letter case
    // of the extension, so two of the six files remain.
    se_KopioiHakemistoZyn(lahde, kohde2);
    EXPECT_EQ(nimet(kohde2), (QStringList{"Tammi.ZEB", "perus.oma"}));
    EXPECT_TRUE(raportit.isEmpty());

    // Into a missing folder: one report per file, nothing copied.
    se_KopioiHakemisto(lahde, asemaKansio() + "puuttuu");
    EXPECT_EQ(raportit.size(), 6);
    for (const auto& r : raportit)
        EXPECT_EQ(r.kutsurivi, 2003);
    EXPECT_FALSE(QFileInfo::exists(asemaKansio() + "puuttuu"));
}

TEST_F(Tiedostot, DirGivesEachNameOnceDespiteNestedChecks)
{
    for (const char* n : {"2023.zeb", "2024.ZEB", "2025.zeb", "muu.zoc"})
        tyhja(yritysKansio() + n);
    QStringList saadut;
    // A pattern starts a search and gives its first name; "" gives the next one, and "" comes back
    // when the names run out. The file checks inside the loop, one of them with a pattern of its
    // own, must not disturb the search that is under way.
    for (QString nimi = fe_dir("*.zeb"); !nimi.isEmpty(); nimi = fe_dir("")) {
        saadut << nimi;
        EXPECT_TRUE(fe_OnkoTiedosto(nimi));
        EXPECT_TRUE(fe_OnkoTiedosto("*.zoc"));
    }
    EXPECT_EQ(saadut, (QStringList{"2023.zeb", "2024.ZEB", "2025.zeb"}));
    EXPECT_EQ(fe_dir(""), "");
    // No match empties the kept list.
    EXPECT_EQ(fe_dir("*.zeb"), "2023.zeb");
    // Two names of the search before are still to come here. A search that finds nothing replaces
    // it, so the next "" gives "" and not 2024.ZEB.
    EXPECT_EQ(fe_dir("*.puuttuu"), "");
    EXPECT_EQ(fe_dir(""), "");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
