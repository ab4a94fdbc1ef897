// "Varmuuskopiointi": the first opening, the target panels, the copy of one
// period with the stamp let go of and found again, the choices kept, the
// refusals, the test and leave buttons, the files another program holds
// listed in loput.sh, the run-a-program method and the diskette method's
// hand-over.

#include "shell/backup/frmVarmuusYhteinen.h"

#include "../companies/yritysluettelotesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/unboundgrid.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/folders.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/backup/hakemistokopio.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kausiluettelo.h"
#include "support/kayttajanoikeudet.h"
#include "support/lapsiohjelma.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <linux/capability.h>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

using namespace kolvek;

namespace {

// Works the backup dialog on real files in temporary folders: a test writes company files and
// databases, presses a button through the modal driver, and then compares the target folder, the
// message boxes and the started programs. The fixed clock, 5 March 2007, makes the dated target
// foreseeable. The choices travel between openings in the file named by fe_VarmuusiTiedosto, and
// files that could not be copied are listed in a script named by fe_LoputTiedostonPolku. One test
// runs itself again as a second process to hold databases open. The last tests come in from the
// period list and split argument lines.
const QString Lomake = QStringLiteral("frmVarmuusYhteinen");

// Gives a company folder, a clock standing at 5 March 2007 10:15, and helpers that build databases
// and open the dialog. The expected target paths depend on that date.
class Varmuuskopiointi : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        asetaKello(5, 3, 2007, 10, 15);
    }
    void TearDown() override
    {
        forms::seams::clearModalDriver(Lomake);
        // The timeout is shared by all connections, and one test lowers it to 50. It is put back
        // here so that a failed assertion cannot leave the short value to later tests.
        jet::sql::Connection::setBusyTimeout(3000);
        OhjelmaTesti::TearDown();
    }

    // Makes a database with one row, creating its folder first. It is closed before the path is
    // returned, so this process does not hold the file when the backup comes to copy it.
    QString tietokanta(const QString& polku)
    {
        QDir().mkpath(QFileInfo(polku).path());
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('rivi')"));
        db.Close();
        return polku;
    }

    // The dialog on the database, the driver working it.
    void nayta(const QString& kanta, std::function<void(frmVarmuusYhteinen&)> ohjaus)
    {
        // The function is captured by value, because the driver stays set after nayta returns,
        // until it is replaced or cleared.
        forms::seams::setModalDriver(Lomake, [=](forms::Form& lomake) {
            ohjaus(static_cast<frmVarmuusYhteinen&>(lomake));
        });
        TeeVarmuuskopioNyt(kanta);
        // Objects left to deleteLater wait for an event loop. Posted deletions are carried out
        // here, so they do not pile up until the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString juuri() const { return asemaKansio() + QStringLiteral("varmuus"); }
    // The parts are root, date, program folder and company folder, which is the target of the
    // default choices. The closing slash lets file names be added directly.
    QString paivanKohde() const { return juuri() + QStringLiteral("/20070305/ohjelma/yritys/"); }
    QString kanta2007() const { return yritysKansio() + QStringLiteral("2007.zeb"); }

    static void kuva(frmVarmuusYhteinen& f, const QString& nimi)
    {
        // Pictures are taken just when a picture folder has been given; the tests do not depend on
        // them.
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("varmuus")); !k.isEmpty())
            forms::seams::screenshot(&f, k + nimi + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(Varmuuskopiointi, TheFirstOpeningCopiesThisCompanyIntoTheDateFolderUnderTheWorkstationsBackupFolder)
{
    tietokanta(kanta2007());
    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Varmuuskopiointi"));
        EXPECT_EQ(f.optLevykkeelle->caption(), QStringLiteral("Tämä laskutusaineisto &levykkeelle pakattuna a:-asemaan"));
        EXPECT_EQ(f.optTamaTilikausi->caption(), QStringLiteral("&Tämä laskutustietokanta"));
        // With no saved choices the dialog starts from the folder copy, this company and the full
        // date.
        EXPECT_TRUE(f.optKopioimallaHakemistoon->value());
        EXPECT_TRUE(f.optTamaYritys->value());
        EXPECT_TRUE(f.optHakeVVVVKKPP->value());
        // The choice for every Kolvek program exists but is hidden, so the user cannot pick it; a
        // later test sets it through the state file.
        EXPECT_FALSE(f.optKaikkiKolvekOhjelmat->visible());
        EXPECT_EQ(f.chkTallennaPalleKysymatta->value(), 0);
        EXPECT_EQ(f.txtVarmuuspuunPolku->text(), juuri());
        // For 5 March 2007 the folder name is 20070305 by the full date, 05 by the day, 03 by the
        // month, 0305 by month and day, and nothing at all for the direct target.
        EXPECT_EQ(f.lblHakeVVVVKKPP->caption(), juuri() + QStringLiteral("/20070305/ohjelma/yritys"));
        EXPECT_EQ(f.lblHakePP->caption(), juuri() + QStringLiteral("/05/ohjelma/yritys"));
        EXPECT_EQ(f.lblHakeKK->caption(), juuri() + QStringLiteral("/03/ohjelma/yritys"));
        EXPECT_EQ(f.lblHakeKKPP->caption(), juuri() + QStringLiteral("/0305/ohjelma/yritys"));
        EXPECT_EQ(f.lblHakeSuoraan->caption(), juuri() + QStringLiteral("/ohjelma/yritys"));
        // Only the folder copy's controls show.
        EXPECT_TRUE(f.txtVarmuuspuunPolku->visible());
        EXPECT_TRUE(f.fraMihin->visible());
        EXPECT_FALSE(f.txtOhjelma->visible());
        EXPECT_FALSE(f.chkTallennaPalleKysymatta->visible());
        kuva(f, QStringLiteral("frmVarmuusYhteinen-hakemistoon"));

        // Copying every company drops the company level from the target, since the whole program
        // folder is then copied.
        f.optKaikkiYritykset->setValue(true);
        EXPECT_EQ(f.lblHakeVVVVKKPP->caption(), juuri() + QStringLiteral("/20070305/ohjelma"));
        EXPECT_EQ(f.lblHakePP->caption(), juuri() + QStringLiteral("/05/ohjelma"));
        // The captions follow the root at once as the text changes, without leaving the field.
        f.txtVarmuuspuunPolku->setText(QStringLiteral("/x"));
        EXPECT_EQ(f.lblHakeSuoraan->caption(), QStringLiteral("/x/ohjelma"));

        // Another method swaps the panels: the overwrite box comes into view, and the root and the
        // choice of what to copy go away.
        f.optLevykkeelle->setValue(true);
        EXPECT_TRUE(f.chkTallennaPalleKysymatta->visible());
        EXPECT_FALSE(f.txtVarmuuspuunPolku->visible());
        EXPECT_FALSE(f.fraMita->visible());
        kuva(f, QStringLiteral("frmVarmuusYhteinen-levykkeelle"));
        // A click into the program field chooses its method.
        f.txtOhjelma->Click();
        EXPECT_TRUE(f.optSuorittamalla->value());
        EXPECT_TRUE(f.txtOhjelma->visible());
        EXPECT_TRUE(f.lblEsimerkki[2]->visible());
        EXPECT_FALSE(f.chkTallennaPalleKysymatta->visible());
        kuva(f, QStringLiteral("frmVarmuusYhteinen-suorittamalla"));
        // A click chooses the folder copy even though its field was hidden a moment ago by the
        // other method.
        f.txtVarmuuspuunPolku->Click();
        EXPECT_TRUE(f.optKopioimallaHakemistoon->value());
        // "C:\" is the workstation folder.
        f.cmdResurssienhallinta->press();
        f.cmdPoistu->press();
    });
    const QList<forms::seams::Started> alkaneet = forms::seams::started();
    ASSERT_EQ(alkaneet.size(), 1);
    EXPECT_EQ(alkaneet[0].kind, QStringLiteral("folder"));
    // Both sides are cleaned, so a closing slash or a doubled one makes no difference.
    EXPECT_EQ(QDir::cleanPath(alkaneet[0].target), QDir::cleanPath(asemaKansio()));
    // Leaving saves nothing.
    EXPECT_FALSE(QFileInfo::exists(fe_VarmuusiTiedosto()));
    // Shows that the driver was called from a modal show of this form.
    EXPECT_TRUE(forms::seams::modalShows().contains(Lomake));
}

TEST_F(Varmuuskopiointi, ThisDatabaseCopiesThePeriodTheSettingsTheStampAndTheSubfolderAndTheStampStaysOpen)
{
    // Two periods lie side by side, so that copying the chosen one can be told from copying them
    // both.
    tietokanta(yritysKansio() + QStringLiteral("2006.zeb"));
    tietokanta(kanta2007());
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "PERUS\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lomakkeet/lasku.lom"), "LOM");
    // A name with an apostrophe: the row is found again by its values.
    kirjoitaTiedosto(fe_AikaleimaTyontekijanNimitiedosto(), "O'Brien\r\n");
    YritysNimi = QStringLiteral("Acme Oy");
    OhjelmaKoodi = QStringLiteral("QZ");
    // Opens the stamp in the company folder, so the backup has to copy a database this very
    // session is using.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    ASSERT_FALSE(AikaleimaRs.isNothing());

    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        f.optTamaTilikausi->setValue(true);
        f.chkTallennaPalleKysymatta->setValue(1);
        // Belongs to the run-a-program method, which is not the chosen one. It is set to show that
        // fields of the other methods are saved as well.
        f.txtArgumentit->setText(QStringLiteral("varmuus.bat"));
        f.cmdTeeVarmuuskopio->press();
    });

    // The chosen period goes along with the settings, the subfolder and the stamp; the other
    // period, 2006, stays out.
    EXPECT_TRUE(QFileInfo::exists(paivanKohde() + QStringLiteral("2007.zeb")));
    EXPECT_FALSE(QFileInfo::exists(paivanKohde() + QStringLiteral("2006.zeb")));
    EXPECT_EQ(lueTiedosto(paivanKohde() + QStringLiteral("perus.oma")), QByteArray("PERUS\r\n"));
    EXPECT_EQ(lueTiedosto(paivanKohde() + QStringLiteral("lomakkeet/lasku.lom")), QByteArray("LOM"));
    EXPECT_TRUE(QFileInfo::exists(paivanKohde() + QStringLiteral("aikleima.oma")));
    EXPECT_TRUE(QFileInfo::exists(fe_VarmuusiTiedosto()));
    // Nothing was started, so no list of uncopied files was shown: the stamp was copied although
    // the session had it open before.
    EXPECT_TRUE(forms::seams::started().isEmpty());

    // The stamp stands on the session's row again: leaving ends that row.
    ASSERT_FALSE(AikaleimaRs.isNothing());
    // Writes the end of the session through the reopened recordset. Had it come back on another
    // row or on none, the check of the ended column below would fail.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    // The recordset is let go before its database, and both before the file is opened again for
    // reading.
    AikaleimaRs = jet::Recordset();
    AikaleimaTietokanta = jet::Database();
    jet::Database leimat = jet::OpenDatabase(yritysKansio() + QStringLiteral("aikleima.oma"));
    jet::Recordset rs = leimat.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    // The apostrophe would end a quoted text in a query, so this name tells whether the search by
    // values copes with it.
    EXPECT_EQ(rs(QStringLiteral("Tekijä")).Value().toString(), QStringLiteral("O'Brien"));
    EXPECT_FALSE(rs(QStringLiteral("Päättyi")).Value().isNull());
    leimat.Close();

    // Every choice comes back at the next opening.
    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        // These differ from the defaults of a first opening, so they can have come from the saved
        // file alone.
        EXPECT_TRUE(f.optTamaTilikausi->value());
        EXPECT_FALSE(f.optTamaYritys->value());
        EXPECT_TRUE(f.optHakeVVVVKKPP->value());
        EXPECT_EQ(f.chkTallennaPalleKysymatta->value(), 1);
        EXPECT_EQ(f.txtArgumentit->text(), QStringLiteral("varmuus.bat"));
        EXPECT_EQ(f.txtVarmuuspuunPolku->text(), juuri());
        f.cmdPoistu->press();
    });
}

TEST_F(Varmuuskopiointi, RefusedTargetsAreToldAndTheDialogStaysOpen)
{
    const QString levyke =
        QStringLiteral("Jos haluat tehdä varmuuskopion levykkeelle, valitse kohta 'Tämä laskutusaineisto levykkeelle "
                       "pakattuna a:-asemaan'");
    const QString itseensa = QStringLiteral("En voi tehdä varmuuskopiota niihin kansioihin");
    // The closing slash is taken off first; otherwise path() would give the program folder itself
    // and not its parent. With this root the direct target is the parent plus "ohjelma/yritys",
    // which is the company folder.
    const QString ohjelmanYla = QFileInfo(ohjelmaKansio().chopped(1)).path();
    // One case is the root typed, whether the direct target and every company are chosen, and the
    // message expected.
    struct Tapaus {
        QString juuri;
        bool suoraan;
        bool kaikki;
        QString viesti;
    } const tapaukset[] = {
        {QStringLiteral("   "), false, false, QStringLiteral("Syötä hakemisto, jonka alle varmuuskopio tehdään.")},
        {QStringLiteral("a:\\backup"), false, false, levyke},
        {QStringLiteral("A:"), false, false, levyke},
        {levykeKansio() + QStringLiteral("kopiot"), false, false, levyke},
        // The direct target is the company folder itself.
        {ohjelmanYla, true, false, itseensa},
        // A root inside the company folder: the date folder would be copied
        // into itself.
        {yritysKansio() + QStringLiteral("varmuus"), false, false, itseensa},
        // A root inside the program folder when every company is copied.
        {ohjelmaKansio() + QStringLiteral("varmuus"), false, true, itseensa},
    };
    // Each root is tried with both the backup and the test button, so the two have to share the
    // same refusals.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.juuri.toStdString());
        bool auki = false;
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
            f.txtVarmuuspuunPolku->setText(t.juuri);
            if (t.suoraan)
                f.optHakeSuoraan->setValue(true);
            if (t.kaikki)
                f.optKaikkiYritykset->setValue(true);
            forms::seams::expectMessage(t.viesti);
            f.cmdTeeVarmuuskopio->press();
            forms::seams::expectMessage(t.viesti);
            f.cmdTestaa->press();
            // Read before Poistu closes the dialog; both refused presses must have left it open
            // and visible.
            auki = f.isLoaded() && f.visible();
            f.cmdPoistu->press();
        });
        EXPECT_TRUE(auki);
        // Shows that the message came twice, once for each button.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // A refused target saves no choices either, not even through the test button.
        EXPECT_FALSE(QFileInfo::exists(fe_VarmuusiTiedosto()));
    }
    // A root that merely begins with the letter a is no diskette.
    QDir().mkpath(asemaKansio());
    // "arkisto" is a relative root and is resolved from the current folder, so that is moved to
    // the workstation folder, which must exist first.
    vb::ChDir(asemaKansio());
    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        f.txtVarmuuspuunPolku->setText(QStringLiteral("arkisto"));
        f.optHakeSuoraan->setValue(true);
        f.cmdTeeVarmuuskopio->press();
    });
    // The root begins with the letter of the diskette drive but has no colon after it, and the
    // copy is made.
    EXPECT_TRUE(QFileInfo(asemaKansio() + QStringLiteral("arkisto/ohjelma/yritys")).isDir());
}

TEST_F(Varmuuskopiointi, EveryKolvekProgramChosenByTheStateFileCopiesTheFoldersOfTheCustomersFilesAndTheProgramFolder)
{
    // The task-tracking program's customers name the files of each program.
    jet::Database kanta = jet::CreateDatabase(kanta2007(), JetKieliasetus);
    // File paths are read from Tiedosto1 to T7, whose names do not follow one pattern. Muuta is a
    // column outside them.
    kanta.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Tiedosto1 TEXT(255), "
                                 "Tiedosto2 TEXT(255), Tiedosto3 TEXT(255), T4 TEXT(255), T5 TEXT(255), "
                                 "T6 TEXT(255), T7 TEXT(255), Muuta TEXT(255))"));
    const QString muut = tilapaisKansio() + QStringLiteral("muut/");
    kirjoitaTiedosto(muut + QStringLiteral("Kirjanpito/kp.dat"), "kp");
    kirjoitaTiedosto(muut + QStringLiteral("Palkat/palkka.dat"), "palkka");
    // Row 1 names two folders. Palkat/x does not exist, but its folder still counts; the blank and
    // Null values are passed over, and the path in Muuta must not be followed.
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (1, 'a', ?, ?, '  ', Null, Null, Null, Null, '/ei/kopioida/x')"),
                  {vb::Variant(muut + QStringLiteral("Kirjanpito/kp.dat")), vb::Variant(muut + QStringLiteral("Palkat/x"))});
    // Row 2 names Kirjanpito again, through another file and with a leading blank. The blank has
    // to be trimmed and the folder taken once.
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (2, 'b', ?, Null, Null, Null, Null, Null, Null, Null)"),
                  {vb::Variant(QStringLiteral(" ") + muut + QStringLiteral("Kirjanpito/toinen.dat"))});
    kanta.Close();
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("ohjelma.oma"), "OHJELMA");
    // The option is not visible in the dialog, so the state file is the way to have it chosen.
    kirjoitaTiedosto(fe_VarmuusiTiedosto(), "optKaikkiKolvekOhjelmat = True\r\n");

    const QString kysymys = QStringLiteral("Kaikkien Kolvek-ohjelmien aineistojen kopionti saattaa kestää melko kauan.");
    // No comes first, while the target does not exist yet: its absence then shows that nothing was
    // copied. Yes then runs from the same state.
    for (const int vastaus : {forms::vbNo, forms::vbYes}) {
        forms::seams::expectMessage(kysymys, vastaus);
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
            EXPECT_TRUE(f.optKaikkiKolvekOhjelmat->value());
            EXPECT_FALSE(f.optKaikkiKolvekOhjelmat->visible());
            // With every program chosen both the program and the company level fall away, and the
            // target ends at the date.
            EXPECT_EQ(f.lblHakeVVVVKKPP->caption(), juuri() + QStringLiteral("/20070305"));
            f.cmdTeeVarmuuskopio->press();
            // After No the dialog is still loaded and has to be left by hand; after Yes it has
            // closed itself.
            if (f.isLoaded())
                f.cmdPoistu->press();
        });
        const QString kohde = juuri() + QStringLiteral("/20070305/");
        // One check serves both rounds: the dated folder exists exactly when the answer was Yes.
        EXPECT_EQ(QFileInfo::exists(kohde), vastaus == forms::vbYes);
    }
    const QString kohde = juuri() + QStringLiteral("/20070305/");
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("Kirjanpito/kp.dat")), QByteArray("kp"));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("Palkat/palkka.dat")), QByteArray("palkka"));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("ohjelma/ohjelma.oma")), QByteArray("OHJELMA"));
    // The complete list shows that nothing came from the Muuta path. By default QDir sorts by name
    // ignoring case, which puts "ohjelma" between the two capitalised names.
    EXPECT_EQ(QDir(kohde).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Kirjanpito"), QStringLiteral("ohjelma"), QStringLiteral("Palkat")}));
    jet::Database kansiot = jet::OpenDatabase(ohjelmaKansio() + QStringLiteral("~astkans.tmp"));
    jet::Recordset rs = kansiot.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Ohjelmakansiot"));
    // Three usable paths over two customers come down to two folders, Kirjanpito and Palkat.
    EXPECT_EQ(rs(0).Value().toDouble(), 2.0);
    kansiot.Close();
}

// The guard knew only the program folder: a target in a folder of another
// program, which the run copies too, copied the backup into itself.
TEST_F(Varmuuskopiointi, EveryKolvekProgramRefusesATargetInAnyFolderItCopiesBeforeCopyingAnything)
{
    jet::Database kanta = jet::CreateDatabase(kanta2007(), JetKieliasetus);
    kanta.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Tiedosto1 TEXT(255), "
                                 "Tiedosto2 TEXT(255), Tiedosto3 TEXT(255), T4 TEXT(255), T5 TEXT(255), "
                                 "T6 TEXT(255), T7 TEXT(255), Muuta TEXT(255))"));
    const QString muut = tilapaisKansio() + QStringLiteral("muut/");
    kirjoitaTiedosto(muut + QStringLiteral("Kirjanpito/kp.dat"), "kp");
    kirjoitaTiedosto(muut + QStringLiteral("Palkat/palkka.dat"), "palkka");
    // The second folder is put in T7, the last of the columns, to show that the guard looks that
    // far.
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (1, 'a', ?, Null, Null, Null, Null, Null, ?, Null)"),
                  {vb::Variant(muut + QStringLiteral("Kirjanpito/kp.dat")),
                   vb::Variant(muut + QStringLiteral("Palkat/palkka.dat"))});
    kanta.Close();
    kirjoitaTiedosto(fe_VarmuusiTiedosto(), "optKaikkiKolvekOhjelmat = True\r\n");

    const QString kysymys = QStringLiteral("Kaikkien Kolvek-ohjelmien aineistojen kopionti saattaa kestää melko kauan.");
    const QString itseensa = QStringLiteral("En voi tehdä varmuuskopiota niihin kansioihin");
    // The third case is the direct target under the common parent: for Kirjanpito the target is
    // then "muut/Kirjanpito", the very folder being copied.
    const struct {
        QString juuri;
        bool suoraan;
    } tapaukset[] = {
        // Inside the first program's folder, and its last one's.
        {muut + QStringLiteral("Kirjanpito/varmuus"), false},
        {muut + QStringLiteral("Palkat"), false},
        // Directly under their common folder: each would be copied onto itself.
        {muut.chopped(1), true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.juuri.toStdString());
        bool auki = false;
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
            f.txtVarmuuspuunPolku->setText(t.juuri);
            if (t.suoraan)
                f.optHakeSuoraan->setValue(true);
            // The question about the long run comes first and the refusal after Yes, all within
            // the one press.
            forms::seams::expectMessage(kysymys, forms::vbYes);
            forms::seams::expectMessage(itseensa);
            f.cmdTeeVarmuuskopio->press();
            auki = f.isLoaded() && f.visible();
            f.cmdPoistu->press();
        });
        EXPECT_TRUE(auki);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Both source folders are compared whole. Even the one that does not hold the target must
        // be untouched, so the check has to come before the first copy.
        EXPECT_EQ(QDir(muut + QStringLiteral("Kirjanpito")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("kp.dat")});
        EXPECT_EQ(QDir(muut + QStringLiteral("Palkat")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("palkka.dat")});
        // A refused run leaves no folder list behind in the program folder.
        EXPECT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("~astkans.tmp")));
    }
    // The refusals were told in message boxes; no error report came from them.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Varmuuskopiointi, TheTestButtonSavesTheChoicesEvenWhenTheCopyFailsAndStaysOpen)
{
    // Gives the company folder something to copy.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "x");
    // The root is a file: no folder can be made under it.
    const QString este = kirjoitaTiedosto(asemaKansio() + QStringLiteral("este"), "x");
    bool auki = false;
    // A failed copy is told in one box that lists what was left out; the test button does not
    // close the dialog after it.
    forms::seams::expectMessage(QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia"));
    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        f.txtVarmuuspuunPolku->setText(este);
        f.cmdTestaa->press();
        auki = f.isLoaded() && f.visible();
        f.cmdPoistu->press();
    });
    EXPECT_TRUE(auki);
    // The folder that could not be made is named, not a problem window.
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(forms::seams::shownBoxes()[0].prompt.contains(
        QStringLiteral("Kansiota ") + este + QStringLiteral("/20070305/ohjelma/yritys ei voitu tehdä")))
        << forms::seams::shownBoxes()[0].prompt.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    // The choices are saved although the copy failed. A line of the file is the control's name, "
    // = " and its value, here the root in UTF-8.
    EXPECT_TRUE(lueTiedosto(fe_VarmuusiTiedosto()).contains("txtVarmuuspuunPolku = " + este.toUtf8()));
}

// The other workstation: holds the databases named in the variable
// exclusively until the parent lets it go.
TEST_F(Varmuuskopiointi, DatabasesAnotherProgramHoldsAndUnreadableFilesAreListedInAScriptThatCopiesThemLater)
{
    // The test program is started a second time with these variables set, and that process takes
    // this branch in the same test. In the normal run the variable is empty and the branch is
    // passed over.
    const QString pidettavat = qEnvironmentVariable("KOLVEK_VARMUUS_PIDA");
    if (!pidettavat.isEmpty()) {
        const QString kansio = qEnvironmentVariable("KOLVEK_VARMUUS_KANSIO");
        QList<jet::Database> pidetyt;
        // The second argument opens the database exclusively, so the parent's backup cannot read
        // it.
        for (const QString& nimi : pidettavat.split(u'|'))
            pidetyt << jet::OpenDatabase(kansio + nimi, true);
        // Made after all the databases are open, so the parent does not begin its backup too
        // early.
        QFile(kansio + QStringLiteral("pidetaan")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(testtuki::odotaTiedostoa(kansio + QStringLiteral("paastetaan")));
        for (jet::Database& db : pidetyt)
            db.Close();
        // The child stops here and must not run the parent's half of the test.
        return;
    }

    // The name holds blanks, both kinds of quote, an ampersand and a redirection sign. In the
    // script the shell would act on them if the path were not quoted properly.
    const QString hankala = QStringLiteral("asiakas & \"x\" 'y' > z.zoc");
    tietokanta(yritysKansio() + hankala);
    tietokanta(yritysKansio() + QStringLiteral("tuote.zuc"));
    // Held by the child like the two others, but expected neither in the copy nor in the script: a
    // .tmp file is not part of the backup.
    tietokanta(yritysKansio() + QStringLiteral("työ.tmp"));
    tietokanta(kanta2007());
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "x");
    // Root may read any file: the unreadable one is made only for others.
    const bool lukukielto = geteuid() != 0;
    const QString suljettu = kirjoitaTiedosto(yritysKansio() + QStringLiteral("suljettu.txt"), "salainen");
    if (lukukielto)
        QFile::setPermissions(suljettu, QFileDevice::Permissions());

    // The child gets the held names joined with "|", a sign that is in none of them, and the
    // folder they lie in.
    auto toinen = testtuki::kaynnistaLapsi(
        testtuki::tamaTesti(), {{QStringLiteral("KOLVEK_VARMUUS_PIDA"), hankala + QStringLiteral("|tuote.zuc|työ.tmp")},
                                {QStringLiteral("KOLVEK_VARMUUS_KANSIO"), yritysKansio()}});
    ASSERT_TRUE(testtuki::odotaTiedostoa(yritysKansio() + QStringLiteral("pidetaan")));
    // Shortens the wait on each held database, which will not be let go until this backup is over.
    // TearDown puts the longer time back.
    jet::sql::Connection::setBusyTimeout(50);

    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) { f.cmdTeeVarmuuskopio->press(); });

    const QString loput = fe_LoputTiedostonPolku();
    const QList<forms::seams::Started> alkaneet = forms::seams::started();
    ASSERT_EQ(alkaneet.size(), 1);
    // The list of uncopied files is opened for the user to read; it is not run by the program.
    EXPECT_EQ(alkaneet[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(alkaneet[0].target, loput);
    const auto cp = [&](const QString& nimi) {
        // Inside single quotes the shell takes everything literally except the quote itself. Each
        // one becomes '\'' which closes the text, adds a quote and opens it again: it's turns into
        // 'it'\''s'.
        const auto lainaus = [](QString p) { return u'\'' + p.replace(u'\'', QStringLiteral("'\\''")) + u'\''; };
        return QStringLiteral("cp ") + lainaus(yritysKansio() + nimi) + u' ' + lainaus(paivanKohde() + nimi);
    };
    // Comment lines come first, so the file can be run as it stands, and then one cp line for each
    // file in order of name: asiakas, suljettu, tuote.
    QStringList odotetut{
        QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"),
        QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Kolvek-ohjelman"),
        QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston"),
        QStringLiteral("# ") + loput,
        cp(hankala),
    };
    if (lukukielto)
        odotetut << cp(QStringLiteral("suljettu.txt"));
    odotetut << cp(QStringLiteral("tuote.zuc"));
    EXPECT_EQ(QString::fromUtf8(lueTiedosto(loput)), odotetut.join(u'\n') + u'\n');
    // Two held databases, and the unreadable file as a third when the test is not run as root.
    EXPECT_EQ(LoputAvattu, lukukielto ? 3 : 2);
    EXPECT_TRUE(QFileInfo::exists(paivanKohde() + QStringLiteral("2007.zeb")));
    EXPECT_FALSE(QFileInfo::exists(paivanKohde() + hankala));
    // A held file is listed and not left half copied in the target; the .tmp file is absent from
    // both places.
    EXPECT_FALSE(QFileInfo::exists(paivanKohde() + QStringLiteral("työ.tmp")));

    // Once the holder has let go, the script copies what was left.
    QFile(yritysKansio() + QStringLiteral("paastetaan")).open(QIODevice::WriteOnly);
    // The child must have ended before the script runs, so that no lock is left on the databases.
    testtuki::odotaLoppuun(*toinen);
    // The script's cp reads as the same user, so the right to read has to be given back first.
    if (lukukielto)
        QFile::setPermissions(suljettu, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess sh;
    sh.start(QStringLiteral("sh"), {loput});
    ASSERT_TRUE(sh.waitForFinished(30000));
    // The script must end without an error; what it said is printed if it did not.
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    // The copies are compared byte by byte, which shows that the script's quoting led to the right
    // files.
    EXPECT_EQ(lueTiedosto(paivanKohde() + hankala), lueTiedosto(yritysKansio() + hankala));
    EXPECT_EQ(lueTiedosto(paivanKohde() + QStringLiteral("tuote.zuc")),
              lueTiedosto(yritysKansio() + QStringLiteral("tuote.zuc")));
    if (lukukielto) {
        EXPECT_EQ(lueTiedosto(paivanKohde() + QStringLiteral("suljettu.txt")), QByteArray("salainen"));
    }
}

// Through the window: a company with names of 240 and 255 bytes among its
// card files (a card file of 240, a layout of 255) is copied whole, nothing
// left for the script.
TEST_F(Varmuuskopiointi, ACompanyWithTheLongestNamesIsCopiedWholeThroughTheWindow)
{
    tietokanta(kanta2007());
    tietokanta(yritysKansio() + QStringLiteral("tuote.zup"));
    // 236 letters and ".zup" make 240 bytes.
    tietokanta(yritysKansio() + QString(236, u'q') + QStringLiteral(".zup"));
    // 251 letters and a four-byte ending make 255, the usual limit for one name on Linux file
    // systems. A temporary name made by adding anything to it would no longer fit. One such name
    // lies in a subfolder as well.
    const QStringList tekstit{QString(251, u'p') + QStringLiteral(".lom"), QStringLiteral("tilaus.lom"),
                              QStringLiteral("ali/") + QString(251, u'r') + QStringLiteral(".oma"),
                              QStringLiteral("sqlkysely1.oma")};
    // The content of a file is its own name, so two files mixed up in the copy would be noticed.
    for (const QString& n : tekstit)
        kirjoitaTiedosto(yritysKansio() + n, n.toUtf8());

    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) { f.cmdTeeVarmuuskopio->press(); });

    for (const QString& n : tekstit)
        EXPECT_EQ(lueTiedosto(paivanKohde() + n), n.toUtf8()) << n.toStdString();
    EXPECT_EQ(lueTiedosto(paivanKohde() + QStringLiteral("tuote.zup")),
              lueTiedosto(yritysKansio() + QStringLiteral("tuote.zup")));
    EXPECT_EQ(lueTiedosto(paivanKohde() + QString(236, u'q') + QStringLiteral(".zup")),
              lueTiedosto(yritysKansio() + QString(236, u'q') + QStringLiteral(".zup")));
    EXPECT_TRUE(forms::seams::started().isEmpty());
    // No file was left over for the script.
    EXPECT_EQ(LoputAvattu, 0);
}

// Through the window into a sticky backup folder holding another user's
// earlier copy: theirs written in place, the one this user may not write
// named with its owner in a box and in the script shown after it, and the
// files after it copied.
TEST_F(Varmuuskopiointi, ABackupOverAnotherUsersCopyWritesTheirFilesInPlaceAndNamesTheOneItMayNotWrite)
{
    // Giving files to another user needs root, so the test is skipped for others.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    // The company's files carry new contents and the target older ones. The "ö.txt" is missing
    // from the target; it is there to show that new files are still copied after the one that
    // fails.
    tietokanta(kanta2007());
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("a.txt"), "uusi a");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("suljettu.txt"), "uusi s");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ö.txt"), "uusi ö");
    const QString kohde = paivanKohde();
    kirjoitaTiedosto(kohde + QStringLiteral("a.txt"), "vanha a");
    kirjoitaTiedosto(kohde + QStringLiteral("suljettu.txt"), "vanha s");
    tietokanta(kohde + QStringLiteral("2007.zeb"));
    {
        jet::Database vanha = jet::OpenDatabase(kohde + QStringLiteral("2007.zeb"));
        // The earlier copy gets a second row, so the row count at the end tells the old database
        // from the new one.
        vanha.Execute(QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('vanha')"));
        vanha.Close();
    }
    // The other user's files can be written by anyone, except "suljettu.txt" with 0644. The empty
    // name stands for the target folder itself, which gets 01777: anyone may add files, but the
    // sticky bit keeps others from removing or renaming its owner's.
    for (const auto& [nimi, oikeudet] : {std::pair{"a.txt", 0666}, {"suljettu.txt", 0644}, {"2007.zeb", 0666}, {"", 01777}}) {
        const QByteArray polku = QFile::encodeName(kohde + QString::fromUtf8(nimi));
        ASSERT_EQ(::chown(polku.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(polku.constData(), mode_t(oikeudet)), 0);
    }
    forms::seams::expectMessage(QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia"));
    {
        // The changed rights are kept to the block with the backup; the ownership and modes above
        // had to be set with root's own rights.
        testtuki::KayttajanOikeudet oikeudet({CAP_FOWNER, CAP_CHOWN});
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) { f.cmdTeeVarmuuskopio->press(); });
    }

    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 1);
    // The prompt has to give both the file's path and its owner's name, so the user knows whom to
    // ask.
    EXPECT_TRUE(ruudut[0].prompt.contains(kohde + QStringLiteral("suljettu.txt' on toisen käyttäjän (nobody)")))
        << ruudut[0].prompt.toStdString();
    const QList<forms::seams::Started> alkaneet = forms::seams::started();
    ASSERT_EQ(alkaneet.size(), 1);
    EXPECT_EQ(alkaneet[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(alkaneet[0].target, fe_LoputTiedostonPolku());
    // The three contents show the three ways: an existing file written over, one refused and left
    // as it was, and a new file made.
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("a.txt")), QByteArray("uusi a"));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("suljettu.txt")), QByteArray("vanha s"));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("ö.txt")), QByteArray("uusi ö"));
    for (const char* nimi : {"a.txt", "suljettu.txt", "2007.zeb"}) {
        const QFileInfo tieto(kohde + QString::fromUtf8(nimi));
        // The owner is unchanged, so the file was written in place. One deleted and made anew
        // would belong to the user who ran the backup.
        EXPECT_EQ(tieto.ownerId(), testtuki::Nobody) << nimi;
    }
    struct stat a {};
    ASSERT_EQ(::stat(QFile::encodeName(kohde + QStringLiteral("a.txt")).constData(), &a), 0);
    // The mask leaves out the file type and keeps the permission bits. Still 0666, so writing did
    // not change the mode either.
    EXPECT_EQ(a.st_mode & 07777, 0666u);
    // The other user's earlier database holds the period's one row now.
    jet::Database kopio = jet::OpenDatabase(kohde + QStringLiteral("2007.zeb"), false, true);
    // The older copy had two rows, "rivi" and "vanha"; one row means that the new database
    // replaced the contents and was not added to them.
    EXPECT_EQ(kopio.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Rivit"))(0).Value().toDoubleOr(-1), 1.0);
    kopio.Close();
}

TEST_F(Varmuuskopiointi, RunningAProgramStartsTheScriptOfTheArgumentsAndTellsOfOneThatCannotBeStarted)
{
    // The blank in the name makes the quotes around it necessary: without them it would split into
    // two arguments.
    const QString skripti = kirjoitaTiedosto(asemaKansio() + QStringLiteral("oma kopio.sh"), "#!/bin/sh\nexit 0\n");
    // The script is to be started as a program by itself, so it needs the right to be executed.
    QFile::setPermissions(skripti, QFile::permissions(skripti) | QFileDevice::ExeOwner);
    // With the program field empty, the first argument is what gets started, by its full path or
    // by a bare name found in the workstation folder. With "sh" in the field, the quoted "echo a
    // b" stays one argument with both its blanks. The last two cases name programs that do not
    // exist.
    struct Tapaus {
        QString ohjelma;
        QString argumentit;
        QString kohde;                // started; "" when told instead
        QStringList annetut;
    } const tapaukset[] = {
        {QString(), u'"' + skripti + u'"', skripti, {}},
        {QString(), QStringLiteral("\"oma kopio.sh\""), skripti, {}},
        {QStringLiteral("sh"), QStringLiteral("-c \"echo a  b\" x"), QStringLiteral("sh"),
         {QStringLiteral("-c"), QStringLiteral("echo a  b"), QStringLiteral("x")}},
        {QStringLiteral("/ei/ole/ohjelma"), QString(), QString(), {}},
        {QString(), QStringLiteral("ei-ole.sh"), QString(), {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE((t.ohjelma + u'|' + t.argumentit).toStdString());
        // The list of starts grows over the cases, so its length is noted here and just the part
        // after it is looked at.
        const qsizetype ennen = forms::seams::started().size();
        // The message names the program field, or the arguments when that field is empty.
        if (t.kohde.isEmpty())
            forms::seams::expectMessage(QStringLiteral("Varmuuskopiointia ei voitu käynnistää: ") +
                                        (t.ohjelma.isEmpty() ? t.argumentit : t.ohjelma));
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
            f.optSuorittamalla->setValue(true);
            f.txtOhjelma->setText(t.ohjelma);
            f.txtArgumentit->setText(t.argumentit);
            // The test button leaves the dialog open whether or not the program started, so it is
            // left by hand afterwards.
            f.cmdTestaa->press();
            f.cmdPoistu->press();
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const QList<forms::seams::Started> alkaneet = forms::seams::started().mid(ennen);
        if (t.kohde.isEmpty()) {
            EXPECT_TRUE(alkaneet.isEmpty());
            // Nothing was started, so there is no first element to read.
            continue;
        }
        ASSERT_EQ(alkaneet.size(), 1);
        EXPECT_EQ(alkaneet[0].kind, QStringLiteral("program"));
        EXPECT_EQ(alkaneet[0].target, t.kohde);
        EXPECT_EQ(alkaneet[0].arguments, t.annetut);
    }
}

TEST_F(Varmuuskopiointi, TheDisketteMethodHandsItsOverwriteModeToTheDisketteBackup)
{
    QStringList tavat;
    // The hook is given a function that notes the mode, so no diskette backup is made.
    TeeLevykevarmuuskopio.aseta([&](const QString& tapa) {
        tavat << tapa;
        // At the hand-over no stamp recordset may be open in the company folder.
        EXPECT_TRUE(AikaleimaRs.isNothing());
    });
    // Box clear gives "varoitaVanhasta", box ticked gives "ainapäälle"; the two rounds follow that
    // order.
    for (const int kysymatta : {0, 1})
        nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
            f.optLevykkeelle->setValue(true);
            // The folder copy's root is not looked at.
            f.txtVarmuuspuunPolku->setText(QString());
            f.chkTallennaPalleKysymatta->setValue(kysymatta);
            f.cmdTeeVarmuuskopio->press();
        });
    EXPECT_EQ(tavat, (QStringList{QStringLiteral("varoitaVanhasta"), QStringLiteral("ainapäälle")}));
}

TEST_F(Varmuuskopiointi, TheBrowseButtonsAskWithTheirTitlesAndACancelLeavesTheField)
{
    nayta(kanta2007(), [&](frmVarmuusYhteinen& f) {
        // The dialog picks a file, but the folder is what counts: "Kopiot/varmuus.kop" puts
        // "Kopiot" in the field, and the captions follow.
        forms::seams::nextFile(asemaKansio() + QStringLiteral("Kopiot/varmuus.kop"));
        f.cmdSelaaVarmuuspuunPolku->press();
        EXPECT_EQ(f.txtVarmuuspuunPolku->text(), asemaKansio() + QStringLiteral("Kopiot"));
        EXPECT_EQ(f.lblHakeSuoraan->caption(), asemaKansio() + QStringLiteral("Kopiot/ohjelma/yritys"));
        // A cancelled dialog must leave the earlier path in place and not empty the field.
        forms::seams::nextCancel();
        f.cmdSelaaVarmuuspuunPolku->press();
        EXPECT_EQ(f.txtVarmuuspuunPolku->text(), asemaKansio() + QStringLiteral("Kopiot"));
        f.optSuorittamalla->setValue(true);
        forms::seams::nextFile(QStringLiteral("/usr/bin/Ohjelma"));
        f.cmdSelaaOhjelma->press();
        EXPECT_EQ(f.txtOhjelma->text(), QStringLiteral("/usr/bin/Ohjelma"));
        // An earlier value is put in first, because the next dialog takes its starting folder
        // "/tmp" and its file name "vanha.sh" from it.
        f.txtArgumentit->setText(QStringLiteral("/tmp/vanha.sh"));
        forms::seams::nextFile(QStringLiteral("/tmp/Kopioi.sh"));
        f.cmdSelaaTiedosto->press();
        EXPECT_EQ(f.txtArgumentit->text(), QStringLiteral("/tmp/Kopioi.sh"));
        f.cmdPoistu->press();
    });
    const QList<forms::seams::DialogShown> kysytyt = forms::seams::dialogsShown();
    // The cancelled dialog counts too: 0 and 1 asked for the path, 2 for the program and 3 for the
    // file.
    ASSERT_EQ(kysytyt.size(), 4);
    EXPECT_EQ(kysytyt[0].title, QStringLiteral("Valitse varmuuskopion polku"));
    EXPECT_EQ(kysytyt[0].filter, QStringLiteral("Kaikki tisedostot (*.*)|*.*||"));
    EXPECT_EQ(kysytyt[0].fileName, QStringLiteral("varmuus.kop"));
    EXPECT_EQ(kysytyt[0].flags, 4);
    EXPECT_EQ(kysytyt[2].title, QStringLiteral("Valitse suoritettava ohjelma"));
    // A program here has no extension: none is added to the chosen name.
    EXPECT_EQ(kysytyt[2].defaultExt, QString());
    EXPECT_EQ(kysytyt[2].filter, QStringLiteral("Ohjelmat (*.exe)|*.exe|Kaikki tiedostot (*.*)|*.*||"));
    EXPECT_EQ(kysytyt[2].flags, 4100);
    EXPECT_EQ(kysytyt[3].title, QStringLiteral("Valitse tiedosto"));
    EXPECT_EQ(kysytyt[3].initDir, QStringLiteral("/tmp"));
    EXPECT_EQ(kysytyt[3].fileName, QStringLiteral("vanha.sh"));
    EXPECT_EQ(kysytyt[3].filter, QStringLiteral("Kaikki tiedostot (*.*)|*.*||"));
}

namespace {

// The period list as the program wires it: its backup item shows the dialog.
class KausiluettelonVarmuuskopio : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        asetaKello(5, 3, 2007, 10, 15);
        kansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        YritysKansio = kansio;
        YritysNimi = QStringLiteral("Acme Oy");
        // The menu item of the period list reaches the backup through this hook; without it the
        // dialog tested here would not open.
        TeeVarmuuskopio.aseta(&TeeVarmuuskopioNyt);
    }
    void TearDown() override
    {
        forms::seams::clearModalDriver(Lomake);
        YritysluetteloTesti::TearDown();
    }

    // Makes a period with one invoice dated in its year, taken from the first four letters of the
    // name: "2007.zeb" gives 1.1.2007.
    QString laskutus(const QString& nimi)
    {
        const QString polku = kansio + nimi;
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot ([Laskunnumero] LONG, [Päivämäärä] TEXT(20))"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (1, '1.1.") + nimi.left(4) + "')");
        db.Close();
        return polku;
    }

    QString kansio;
};

} // namespace

TEST_F(KausiluettelonVarmuuskopio, TheBackupItemCopiesTheSelectedPeriodWithTheCompanysOtherFiles)
{
    laskutus(QStringLiteral("2006.zeb"));
    const QString valittu = laskutus(QStringLiteral("2007.zeb"));
    kirjoitaTiedosto(kansio + QStringLiteral("ali/muistio.txt"), "muistio");
    NaytaKausiluettelo(QString());
    frmVuodet& f = forms::get<frmVuodet>();
    // The order of the rows is not assumed. With two periods, rows 0 and 1 are tried until the
    // wanted one is selected, and the assertion after the loop catches the case where neither was.
    for (int i = 0; f.valittuTietokanta() != valittu && i < 2; ++i)
        f.grdVuodet->setRow(i);
    ASSERT_EQ(f.valittuTietokanta(), valittu);

    const QString juuri = asemaKansio() + QStringLiteral("varmuus");
    // This fixture's program folder has a name of its own, so it is read from the path. The
    // closing slash is taken off first, or fileName() would be empty.
    const QString ohjelma = QFileInfo(OhjelmaKansio.chopped(1)).fileName();
    const QString kohde = juuri + QStringLiteral("/20070305/") + ohjelma + QStringLiteral("/acme/");
    forms::seams::setModalDriver(Lomake, [&](forms::Form& lomake) {
        auto& d = static_cast<frmVarmuusYhteinen&>(lomake);
        // The item has passed on the period selected in the list, not just any database of the
        // company.
        EXPECT_EQ(ValittuTietokanta, valittu);
        EXPECT_EQ(d.lblHakeVVVVKKPP->caption() + u'/', kohde);
        EXPECT_EQ(d.lblHakePP->caption(), juuri + QStringLiteral("/05/") + ohjelma + QStringLiteral("/acme"));
        // Tries the target without the company level first and then settles on the single period,
        // so the company level has to come back for the copy.
        d.optKaikkiYritykset->setValue(true);
        EXPECT_EQ(d.lblHakeVVVVKKPP->caption(), juuri + QStringLiteral("/20070305/") + ohjelma);
        d.optTamaTilikausi->setValue(true);
        d.cmdTeeVarmuuskopio->press();
    });
    // The dialog is shown and closed within this call, so the driver above has run when it
    // returns.
    f.mnuTiedostoTeeVarmuus->choose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(forms::seams::modalShows().contains(Lomake));
    EXPECT_TRUE(QFileInfo::exists(kohde + QStringLiteral("2007.zeb")));
    // The unselected period stays out, while the settings and the subfolder go along with the
    // selected one.
    EXPECT_FALSE(QFileInfo::exists(kohde + QStringLiteral("2006.zeb")));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("perus.oma")), lueTiedosto(kansio + QStringLiteral("perus.oma")));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("ali/muistio.txt")), QByteArray("muistio"));
    // Here the saved choices are looked for by their plain name in the program folder.
    EXPECT_TRUE(QFileInfo::exists(OhjelmaKansio + QStringLiteral("varmuusi.oma")));
}

TEST(Argumenttilista, BlanksSeparateAndDoubleQuotesGroup)
{
    // Quotes group even in the middle of a word: a"b c"d is the one argument "ab cd". An empty
    // pair gives one empty argument, whereas a line of blanks gives none. Backslashes, single
    // quotes and shell signs are ordinary letters, so "& > ' ;" is four arguments.
    struct {
        const char* teksti;
        QStringList lista;
    } const tapaukset[] = {
        {"", {}},
        {"  ", {}},
        {"/k kopioi.bat", {"/k", "kopioi.bat"}},
        {"  a   b  ", {"a", "b"}},
        {"\"C:\\Program Files\\x.exe\" -q", {"C:\\Program Files\\x.exe", "-q"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"& > ' ;", {"&", ">", "'", ";"}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_Argumenttilista(QString::fromUtf8(t.teksti)), t.lista) << t.teksti;
}
