// The diskette backup onto the removable medium: the packed copies, the info
// file of each diskette, a full or missing medium and the older form that
// asks for its destination.

#include "shell/backup/levykevarmuus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/backup/formVarmuuskopio.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <utility>
#include <optional>

using namespace kolvek;

namespace {

// The expected texts are spelled out in full here, while some expectations below give just the
// start of a prompt; a box is matched on that much.
const QString Lf = QStringLiteral("\n");
const QString Valmis = QStringLiteral("Varmuuskopiointi suoritettu.") + Lf
                       + QStringLiteral("Kirjoita levykkeen päälle päivämäärä ja järjestysnumero");
const QString Keskeytetty = QStringLiteral("Varmuuskopiointi keskeytetty.") + Lf
                            + QStringLiteral("Kaikkia tiedostoja ei ole varmuuskopioitu.");

// A database of the program with a table of `rivit` rows of `pituus`
// random letters each (random: the packed copy stays near its size).
void luoKanta(const QString& polku, int rivit, int pituus)
{
    // Some tests call this again for the tuote.zup that SetUp has made, so the old file goes first
    // and CREATE TABLE meets an empty database.
    QFile::remove(polku);
    jet::Database db = jet::CreateDatabase(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    db.Execute(QStringLiteral("CREATE TABLE Rivit (Teksti LONGTEXT)"));
    // A seed made from the sizes gives the same letters on each run: 20 rows of 40 seed 20 * 7919
    // + 40 = 158420. Two databases of equal sizes therefore hold the same rows, as asiakas.zoc and
    // tuote.zup do after SetUp.
    QRandomGenerator arpa(rivit * 7919 + pituus);
    for (int i = 0; i < rivit; ++i) {
        QString teksti;
        for (int j = 0; j < pituus; ++j)
            teksti += QChar(u'a' + static_cast<char16_t>(arpa.bounded(26)));
        db.Execute(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES (?)"), {vb::Variant(teksti)});
    }
    // Closed before returning, because the tests go on to treat the path as a plain file that is
    // packed and compared byte for byte.
    db.Close();
}

// Each test starts with a company folder of three databases and three text files, and a medium
// that is an ordinary folder. Expected boxes are queued before the run starts, since the run shows
// and answers them before it returns.
class Levykevarmuus : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // Day, month, year, hour, minute: the info file's TUNNISTE, date and time lines come from
        // this clock, so the tests can compare them as fixed text.
        asetaKello(5, 3, 2007, 10, 15);
        asetaYrityksenKansiot();
        YritysNimi = QStringLiteral("beta");
        ValittuTietokanta = yritysKansio() + QStringLiteral("2007.zeb");
        luoKanta(ValittuTietokanta, 20, 40);
        luoKanta(yritysKansio() + QStringLiteral("asiakas.zoc"), 10, 40);
        luoKanta(yritysKansio() + QStringLiteral("tuote.zup"), 10, 40);
        // The settings file names the customer and product databases by full path, so it has to be
        // built from this test's own company folder.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"),
                         (QStringLiteral("ASIAKKAAT = ") + yritysKansio() + QStringLiteral("asiakas.zoc\r\nTUOTTEET = ")
                          + yritysKansio() + QStringLiteral("tuote.zup\r\n"))
                             .toUtf8());
        // This file and lasku.lom reach the medium under their own names, unlike the databases,
        // whose packed copies end in an underscore.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("kursori.oma"), "asno\r\n");
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"), "LOMAKE\r\n");
    }

    // The path ends in a slash; callers append file names to it directly.
    QString levyke() const { return levykeKansio(); }
    // Sorted by name, so that a test can compare the whole content with one list and notice a file
    // too many as well as one missing.
    QStringList levykkeella() const { return QDir(levyke()).entryList(QDir::Files, QDir::Name); }
    QStringList tietoja() const { return vb::readLines(levyke() + QStringLiteral("tietoja.txt")); }
    void tyhjennaLevyke() const
    {
        // The list of names is taken once before the first removal, so deleting does not disturb
        // the loop. Subfolders are left alone.
        for (const QString& n : levykkeella())
            QFile::remove(levyke() + n);
    }
    // An older backup's info file on the medium.
    void vanhaVarmuuskopio()
    {
        // The identifier, 1.1.2006 8:00:00, differs from the one the test clock gives, so this
        // cannot pass for the current run's diskette. It has four lines where a finished run
        // writes six, which is how a test tells the two apart even though both end in
        // VIIMEINENLEVYKE = TRUE.
        kirjoitaTiedosto(levyke() + QStringLiteral("tietoja.txt"),
                         "HAKEMISTO = x\r\nTUNNISTE = 1.1.2006 8:00:00\r\nLEVYKE = 1\r\nVIIMEINENLEVYKE = TRUE\r\n");
    }
};

TEST_F(Levykevarmuus, AnEmptyMediumGetsThePackedFilesTheSettingsAndTheLastInfoFile)
{
    forms::seams::expectMessage(Valmis);
    TeeVarmuuskopioUusi(QStringLiteral("varoitaVanhasta"));

    // The packed copies are made beside their sources, with the last letter of the name replaced:
    // 2007.zeb becomes 2007.ze_. They stay there after the run.
    for (const char* n : {"2007.ze_", "asiakas.zo_", "tuote.zu_"})
        EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QString::fromLatin1(n))) << n;
    EXPECT_EQ(levykkeella(), (QStringList{QStringLiteral("2007.ze_"), QStringLiteral("asiakas.zo_"),
                                          QStringLiteral("kursori.oma"), QStringLiteral("lasku.lom"),
                                          QStringLiteral("perus.oma"), QStringLiteral("tietoja.txt"),
                                          QStringLiteral("tuote.zu_")}));
    EXPECT_EQ(tietoja(), (QStringList{QStringLiteral("HAKEMISTO = ") + yritysKansio(),
                                      QStringLiteral("TUNNISTE = 5.3.2007 10:15:00"),
                                      QStringLiteral("PÄIVÄMÄÄRÄ = 5.3.2007"), QStringLiteral("KELLONAIKA = 10:15:00"),
                                      QStringLiteral("LEVYKE = 1"), QStringLiteral("VIIMEINENLEVYKE = TRUE")}));
    // Counted in the raw bytes, because a list of lines does not show how they ended: six lines,
    // each closed by CRLF, the last one included.
    EXPECT_EQ(vb::readFileBytes(levyke() + QStringLiteral("tietoja.txt")).count("\r\n"), 6);
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbInformation);

    // Each packed copy is gzip that a standard tool unpacks to its source.
    if (QStandardPaths::findExecutable(QStringLiteral("gzip")).isEmpty())
        GTEST_SKIP() << "gzip is not installed";
    for (const auto& [pakattu, lahde] : {std::pair{"2007.ze_", "2007.zeb"}, std::pair{"asiakas.zo_", "asiakas.zoc"},
                                         std::pair{"tuote.zu_", "tuote.zup"}}) {
        QProcess gzip;
        // With -c the unpacked bytes go to standard output, so the file on the medium stays as it
        // is and its unusual suffix does not matter to gzip.
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), levyke() + QString::fromLatin1(pakattu)});
        // An assertion that stops the test, since the exit code and output mean nothing until the
        // process has ended.
        ASSERT_TRUE(gzip.waitForFinished(30000));
        EXPECT_EQ(gzip.exitCode(), 0) << pakattu;
        EXPECT_EQ(gzip.readAllStandardOutput(), lueTiedosto(yritysKansio() + QString::fromLatin1(lahde))) << pakattu;
    }
}

// An older backup on the medium: asked about unless the mode overwrites;
// No and then Cancel at the diskette change ends the run as if it never
// started.
TEST_F(Levykevarmuus, AnOlderBackupOnTheMediumIsAskedAboutUnlessTheModeOverwrites)
{
    const QString Vanha = QStringLiteral("Levykkeelle on jo tallennettu varmuuskopio.") + Lf
                          + QStringLiteral("Korvataanko vanha varmuuskopio?");
    // One run: the mode passed in, the answer to the overwrite question and whether the backup is
    // carried through to the end.
    struct Tapaus {
        const char* tapa;
        int vastaus; // 0: no question
        bool valmis;
    };
    for (const Tapaus t : {Tapaus{"ainapäälle", 0, true}, Tapaus{"varoitaVanhasta", forms::vbYes, true},
                           Tapaus{"varoitaVanhasta", forms::vbNo, false}}) {
        SCOPED_TRACE(std::string(t.tapa) + " " + std::to_string(t.vastaus));
        // The cases share one medium, so each begins by clearing what the case before it left
        // there.
        tyhjennaLevyke();
        vanhaVarmuuskopio();
        // A file of the older backup: never asked about after the overwrite was allowed.
        kirjoitaTiedosto(levyke() + QStringLiteral("perus.oma"), "vanha");
        // This permission is a global that outlives a run; without the reset, one case's consent
        // could silence the question the next case waits for.
        LevykeKorvausSallittu = 0;
        if (t.vastaus)
            forms::seams::expectMessage(Vanha, t.vastaus);
        if (t.valmis) {
            forms::seams::expectMessage(Valmis);
        } else {
            // After No, the run asks for another diskette, and Cancel there brings the closing
            // note. The two are queued in the order they appear.
            forms::seams::expectMessage(QStringLiteral("Vaihda asemaan uusi levyke"), forms::vbCancel);
            forms::seams::expectMessage(QStringLiteral("Varmuuskopiointi keskeytetty"));
        }
        TeeVarmuuskopioUusi(QString::fromUtf8(t.tapa));
        // An empty queue shows that each expected box really came up, which the file checks below
        // could not tell.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Zero in the cancelled case too: cancelling at the diskette change does not set this,
        // while cancelling at the full-diskette question does.
        EXPECT_EQ(Peruttu, 0);
        // Both sides are truth values: the old content must survive exactly when the run was not
        // carried through. In the third case the file still holds "vanha", so true is compared
        // with true.
        EXPECT_EQ(lueTiedosto(levyke() + QStringLiteral("perus.oma")) == "vanha", !t.valmis);
        // The last line alone proves nothing, as the older file ends the same way; the count of
        // six against its four decides.
        EXPECT_EQ(tietoja().last() == QStringLiteral("VIIMEINENLEVYKE = TRUE") && tietoja().size() == 6, t.valmis);
    }
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // The boxes of all three cases are in one list. The third case ends with the diskette change
    // and then the closing note, so the change question is second from the end, and the size check
    // guards that index.
    ASSERT_GE(laatikot.size(), 2);
    EXPECT_EQ(laatikot[laatikot.size() - 2].title, QStringLiteral("VAIHDA UUSI LEVYKE"));
}

// A medium that fills after two files: the partial third is removed; Yes
// with the medium emptied meanwhile makes it diskette 2 and copies the file
// from its start.
TEST_F(Levykevarmuus, AFullMediumAsksForANewDisketteAndCopiesTheFileAgainOntoIt)
{
    // The product file's packed copy does not fit, the two before it do.
    luoKanta(yritysKansio() + QStringLiteral("tuote.zup"), 200, 200);
    // The older backup is there for its question: by then the packing is done, so a limit set
    // while answering strikes the copying and not the packed files in the company folder.
    vanhaVarmuuskopio();
    // The limit holds for as long as the object lives. Being optional, it can begin in one box's
    // callback and end in another's. 200 rows of 200 random letters carry about 4.7 bits a letter,
    // some 23,500 bytes, which no packing brings under 16384; the other two databases hold 800 and
    // 400 letters.
    std::optional<testtuki::TiedostokokoRaja> taysi;
    const QString tuote = yritysKansio() + QStringLiteral("tuote.zu_");
    forms::seams::expectMessage(QStringLiteral("Levykkeelle on jo tallennettu varmuuskopio."), forms::vbYes,
                                [&] { taysi.emplace(16384); });
    const QString Taynna = QStringLiteral("Levyke on täynnä. Vaihda levyke.") + Lf + QStringLiteral("(tiedosto: ")
                           + tuote + QStringLiteral(", koko ");
    // The callback runs while the box is up, so it sees the medium as the failed copy left it: the
    // partial file is already gone.
    forms::seams::expectMessage(Taynna, forms::vbYes, [&] {
        EXPECT_EQ(levykkeella(), (QStringList{QStringLiteral("2007.ze_"), QStringLiteral("asiakas.zo_"),
                                              QStringLiteral("tietoja.txt")}));
        EXPECT_TRUE(tietoja().contains(QStringLiteral("LEVYKE = 1")));
        // Clearing the files plays the change of diskette. With tietoja.txt goes the identifier by
        // which the run would know its own diskette, so the next one is numbered 2. The limit is
        // lifted before Yes takes effect, or the second try would fail as well.
        tyhjennaLevyke();
        taysi.reset();
    });
    forms::seams::expectMessage(Valmis);
    TeeVarmuuskopioUusi(QStringLiteral("varoitaVanhasta"));

    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 3);
    EXPECT_EQ(laatikot[1].title, QStringLiteral("LEVYKE TÄYNNÄ"));
    EXPECT_EQ(laatikot[1].buttons, forms::vbYesNoCancel | forms::vbInformation);
    EXPECT_TRUE(laatikot[1].prompt.endsWith(QStringLiteral(" tavua)") + Lf + Lf + QStringLiteral("Kopioidaanko tiedosto ")
                                            + tuote + QStringLiteral(" uudelle levylle ?")));
    // The first four lines, folder, identifier, date and time, are skipped; the number and the
    // last-diskette mark are what the change affects.
    EXPECT_EQ(tietoja().mid(4), (QStringList{QStringLiteral("LEVYKE = 2"), QStringLiteral("VIIMEINENLEVYKE = TRUE")}));
    EXPECT_EQ(lueTiedosto(levyke() + QStringLiteral("tuote.zu_")), lueTiedosto(tuote));
    // The run goes on from the file that failed; those already on diskette 1 are not copied again.
    EXPECT_FALSE(levykkeella().contains(QStringLiteral("2007.ze_")));
}

// Yes with the same diskette still in: it is known by its identifier, keeps
// its number and the copy fails again; Cancel ends the run.
TEST_F(Levykevarmuus, YesWithoutChangingTheDisketteKeepsItsNumberAndCancelEndsTheRun)
{
    luoKanta(yritysKansio() + QStringLiteral("tuote.zup"), 200, 200);
    vanhaVarmuuskopio();
    std::optional<testtuki::TiedostokokoRaja> taysi;
    forms::seams::expectMessage(QStringLiteral("Levykkeelle on jo tallennettu varmuuskopio."), forms::vbYes,
                                [&] { taysi.emplace(16384); });
    // Nothing is cleared and the limit stays, so the same diskette is still in and the same file
    // fails a second time.
    forms::seams::expectMessage(QStringLiteral("Levyke on täynnä. Vaihda levyke."), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Levyke on täynnä. Vaihda levyke."), forms::vbCancel,
                                [&] { taysi.reset(); });
    forms::seams::expectMessage(Keskeytetty);
    TeeVarmuuskopioUusi(QStringLiteral("varoitaVanhasta"));

    // Cancel at the full-diskette question leaves -1 here, where cancelling at the diskette change
    // or at a missing medium leaves 0.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Huomautus"));
    // Number 1 with no last-diskette line after it: the Yes did not advance the number, and an
    // interrupted set is not marked as complete.
    EXPECT_EQ(tietoja().mid(4), QStringList{QStringLiteral("LEVYKE = 1")});
    EXPECT_FALSE(levykkeella().contains(QStringLiteral("tuote.zu_")));
}

// A file above a diskette's size that does not fit gets its own question;
// No passes it over with a note.
TEST_F(Levykevarmuus, AFileTooLargeForADisketteGetsItsOwnQuestion)
{
    // The bytes start uninitialized, so the loop must fill them all. 1500000 is above the 1474560
    // bytes of a 1.44 MB diskette.
    QByteArray suuri(1500000, Qt::Uninitialized);
    for (char& c : suuri)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString lahde = kirjoitaTiedosto(yritysKansio() + QStringLiteral("suuri.ze_"), suuri);
    // KopioiLevykkeelle is called directly here, without the run that would write the info file
    // first, so the test writes it for diskette 1 itself.
    TallennaVarmuuskopionTiedot(levyke(), 1, QStringLiteral("ainapäälle"));
    {
        // Below the file's 1500000 bytes, so the copy has to fail partway. The block ends the
        // limit before the checks.
        testtuki::TiedostokokoRaja taysi(1000000);
        forms::seams::expectMessage(QStringLiteral("Tiedosto: ") + lahde + QStringLiteral(", koko 1500000 tavua") + Lf
                                        + QStringLiteral("on (ehkä) liian suuri kopioitavaksi."),
                                    forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei varmuuskopioitu."));
        KopioiLevykkeelle(lahde, levyke());
    }
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("TIEDOSTO LIIAN SUURI KOPIOITAVAKSI LEVYKKEELLE"));
    // The partial copy was removed, and passing a file over does not count as cancelling.
    EXPECT_EQ(levykkeella(), QStringList{QStringLiteral("tietoja.txt")});
    EXPECT_EQ(Peruttu, 0);
}

// No medium: the info file's write gives the 71 question; Cancel ends the
// run with nothing written.
TEST_F(Levykevarmuus, NoMediumGivesTheNotReadyQuestion)
{
    // The folder is named but not created, which stands for an empty drive; the last check makes
    // sure that the run did not create it either.
    vb::setRemovableFolder(tilapaisKansio() + QStringLiteral("eilevyketta/"));
    forms::seams::expectMessage(QStringLiteral("Levykkeelle ei voi kirjoittaa.") + Lf + Lf
                                    + QStringLiteral("Tarkista että asemassa on tyhjä, formatoitu levy ja kokeile "
                                                     "sitten uudestaan.")
                                    + Lf,
                                forms::vbCancel);
    forms::seams::expectMessage(Keskeytetty);
    TeeVarmuuskopioUusi(QStringLiteral("varoitaVanhasta"));
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, vb::errorText(71));
    EXPECT_EQ(laatikot[0].buttons, forms::vbOKCancel | forms::vbInformation);
    EXPECT_EQ(Peruttu, 0);
    EXPECT_FALSE(QFileInfo::exists(tilapaisKansio() + QStringLiteral("eilevyketta")));
}

// A packing that fails ends the run with its report before anything goes
// onto the medium.
TEST_F(Levykevarmuus, AFailedPackingIsReportedBeforeAnythingGoesOntoTheMedium)
{
    // A folder already standing under the packed file's name makes writing that file fail,
    // whatever rights the user running the test has.
    QDir().mkpath(yritysKansio() + QStringLiteral("tuote.zu_"));
    TeeVarmuuskopioUusi(QStringLiteral("ainapäälle"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 9698);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("TeeVarmuuskopioUusi"));
    EXPECT_TRUE(levykkeella().isEmpty());
}

// The removable medium is the runtime's folder unless ohjelma.oma names one.
TEST_F(Levykevarmuus, TheMediumIsTheFolderOhjelmaOmaNamesOrTheRuntimes)
{
    EXPECT_EQ(fe_LevykeKohde(QStringLiteral("a:\\")), levyke());
    // The drive letter is taken in either case and replaced by the medium's folder, and the rest
    // becomes a subfolder with forward slashes. A path without the drive just gets its closing
    // slash.
    EXPECT_EQ(fe_LevykeKohde(QStringLiteral("A:\\Varmuus")), levyke() + QStringLiteral("Varmuus/"));
    EXPECT_EQ(fe_LevykeKohde(yritysKansio() + QStringLiteral("x")), yritysKansio() + QStringLiteral("x/"));
    const QString tikku = tilapaisKansio() + QStringLiteral("tikku/");
    // Written while the program runs: the next call must already follow the new setting.
    se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(AsetusLevykeasema), tikku);
    EXPECT_EQ(fe_Levykekansio(), tikku);
    EXPECT_EQ(fe_LevykeKohde(QStringLiteral("a:")), tikku);
}

// The older form asks for its destination; a folder gets the backup.
TEST_F(Levykevarmuus, TheOlderFormAsksForTheDestinationAndBacksUpIntoTheFolder)
{
    const QString kohde = tilapaisKansio() + QStringLiteral("kohde");
    QDir().mkpath(kohde);
    QString ohje;
    // The driver acts as the user once the modal form is open. The cast is unchecked and rests on
    // the form name given here.
    forms::seams::setModalDriver(QStringLiteral("formVarmuuskopio"), [&](forms::Form& f) {
        auto& d = static_cast<formVarmuuskopio&>(f);
        // Copied out while the form is open, so that the text can be checked after the call has
        // returned.
        ohje = d.lblOhje->caption();
        d.txtHakemisto->setText(kohde + u'/');
        d.cmdTee->press();
    });
    forms::seams::expectMessage(Valmis);
    TeeLevykevarmuuskopioKysyen(ValittuTietokanta);
    EXPECT_EQ(ohje, QStringLiteral("Varmuuskopioidaan yrityksen beta Laskutustietokanta ") + ValittuTietokanta);
    EXPECT_TRUE(QFileInfo::exists(kohde + QStringLiteral("/2007.ze_")));
    EXPECT_TRUE(QFileInfo::exists(kohde + QStringLiteral("/tietoja.txt")));

    // Cancelled: nothing runs.
    forms::seams::setModalDriver(QStringLiteral("formVarmuuskopio"), [](forms::Form& f) {
        static_cast<formVarmuuskopio&>(f).cmdPeruuta->press();
    });
    // The first half left this packed copy behind. Once it is removed, its absence after the
    // cancelled form shows that no packing was started.
    QFile::remove(yritysKansio() + QStringLiteral("2007.ze_"));
    TeeLevykevarmuuskopioKysyen2();
    EXPECT_FALSE(QFileInfo::exists(yritysKansio() + QStringLiteral("2007.ze_")));
}

} // namespace
