// Invoice entry's file commands on real files: a new billing database and
// another one opened through the hidden menus, and the rebuild of a damaged
// one refusing two names of one file.

#include "invoicing/files/laskutustiedostot.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/laskutuskanta.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/folders.h"
#include "registers/cardfiles/kortistot.h"
#include "shell/settings/frmPerustiedot.h"
#include "support/laskutuskantatesti.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;
using namespace testtuki;

namespace {

// Runs the billing file commands against databases in two folders, the company folder and
// "toinen/" below it. Set-up binds the real functions to their hooks and puts card files in place.
// A test then queues the answers of the file dialogs, fires a menu's Click or calls the command
// directly, and checks the state left behind. That state is mostly shared: the path of the billing
// database, the company folder, the loaded windows and the collected error reports. Answers and
// expected messages have to be queued before the command runs, since it takes them while running.
class Laskutustiedostot : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        se_KytkeLaskutustiedostot();
        // These three hooks get the real functions, so the commands create actual databases and
        // the largest number is read from stored headers.
        LuoSaveTietokanta.aseta(LuoSaveTietokantaNyt);
        LuoTuoteriviApuTietokanta.aseta(LuoTuoteriviApuTietokantaNyt);
        SuurinLaskunnumero.aseta(SuurinLaskunnumeroNyt);
        toinen = yritysKansio() + QStringLiteral("toinen/");
        // The folder has to exist before the loop below creates databases in it.
        QDir().mkpath(toinen);
        // The rebuild test answers with relative names such as "firma.zeb", which lead to the
        // company folder only while it is the current directory.
        vb::ChDir(yritysKansio());
        // The card files the default settings name, in both company folders.
        for (const QString& kansio : {yritysKansio(), toinen}) {
            if (kansio == toinen)
                luoAsiakaskortisto(kansio + QStringLiteral("asiakas.zoc"));
            jet::Database t = jet::CreateDatabase(kansio + QStringLiteral("tuote.zup"), JetKieliasetus);
            t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
            t.Close();
        }
    }

    // The entries are hidden, so they cannot be chosen: the tests fire their
// Click as the menus would.

// The basic settings after a new database are closed unchanged.
    static void perustiedotSuljetaan()
    {
        // The driver acts when the modal form is shown, so it must be set before the command that
        // shows it. The cast relies on the driver being registered under that form's own name.
        forms::seams::setModalDriver(QStringLiteral("frmPerustiedot"), [](forms::Form& f) {
            static_cast<frmPerustiedot&>(f).cmdPeruuta->press();
        });
    }

    static QStringList ladatut()
    {
        // The names come in the order of this list, whatever order the windows were loaded in, so
        // the tests can compare with a fixed list.
        QStringList n;
        for (const char* nimi : {"frmLasku", "frmTuote", "frmAsiakas"})
            if (forms::findForm(QString::fromLatin1(nimi)))
                n << QString::fromLatin1(nimi);
        return n;
    }

    QString toinen;
};

TEST_F(Laskutustiedostot, NewBillingDatabaseIsMadeInTheChosenFolderWhichBecomesTheCompanyFolder)
{
    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    const QString uusi = toinen + QStringLiteral("uusi.zeb");
    forms::seams::nextFile(uusi);
    perustiedotSuljetaan();

    l.mnuTiedostoUusiLaskutus->Click();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LaskutusTietokannanPolku, uusi);
    EXPECT_EQ(YritysKansio, toinen);
    EXPECT_TRUE(QFileInfo::exists(toinen + QStringLiteral("perus.oma")));
    jet::Database db = jet::OpenDatabase(uusi);
    EXPECT_EQ(rakenne(db, QStringLiteral("Laskuotsikot")), LASKUOTSIKOT);
    db.Close();
    EXPECT_EQ(ladatut(), QStringList({"frmLasku", "frmTuote", "frmAsiakas"}));
    EXPECT_EQ(forms::seams::modalShows(), QStringList({"frmPerustiedot"}));
    // The default layout: the invoice over the whole width, the pick lists below it.
    frmLasku& uusiLasku = forms::get<frmLasku>();
    EXPECT_EQ(uusiLasku.left(), 0);
    EXPECT_EQ(uusiLasku.top(), 0);
    EXPECT_GT(forms::get<frmTuote>().top(), uusiLasku.top());
}

// A stored last number wins over the headers: with lsno.oma holding 77 the result is 77, and
// without the file it is 41, the number of the only header in the opened database.
TEST_F(Laskutustiedostot, OpeningTakesTheLastNumberFromTheFormerCompanyFolderOrElseTheLargestStored)
{
    const QString vanha = toinen + QStringLiteral("vanha.zeb");
    jet::Database db = luoLaskutuskanta(vanha);
    lisaaOtsikko(db, QStringLiteral("1"), QStringLiteral("41"));
    db.Close();
    for (const bool lsno : {true, false}) {
        SCOPED_TRACE(lsno);
        // The first round leaves the company folder pointing at "toinen/". Without this reset the
        // second round would not start from the folder where lsno.oma is looked for.
        YritysKansio = yritysKansio();
        vb::ChDir(yritysKansio());
        if (lsno)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "77\r\n");
        else
            QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        forms::get<frmLasku>().Show();
        forms::seams::nextFile(vanha);

        forms::get<frmLasku>().mnuTiedostoAvaaLaskutus->Click();

        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(ViimeisinLaskunnumero, lsno ? QStringLiteral("77") : QStringLiteral("41"));
        EXPECT_EQ(LaskutusTietokannanPolku, vanha);
        EXPECT_EQ(YritysKansio, toinen);
        EXPECT_EQ(ladatut(), QStringList({"frmLasku", "frmTuote", "frmAsiakas"}));
        // The default layout, as after a new one.
        EXPECT_EQ(forms::get<frmLasku>().left(), 0);
        EXPECT_EQ(forms::get<frmLasku>().top(), 0);
        EXPECT_GT(forms::get<frmTuote>().top(), 0);
        EXPECT_EQ(forms::get<frmTuote>().left(), 0);
        EXPECT_EQ(forms::get<frmAsiakas>().top(), forms::get<frmTuote>().top());
        EXPECT_GT(forms::get<frmAsiakas>().left(), 0);
    }
    // Covers both rounds: unlike making a new database, opening one does not bring up the basic
    // settings.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

TEST_F(Laskutustiedostot, ThePickListsHiddenMenusOpenADatabaseAsTheInvoiceWindowsDo)
{
    const QString vanha = toinen + QStringLiteral("vanha.zeb");
    luoLaskutuskanta(vanha).Close();
    // Only the product list is loaded beforehand, so the other two windows checked at the end must
    // come from the command.
    forms::get<frmTuote>().Show();
    forms::seams::nextFile(vanha);

    forms::get<frmTuote>().mnuAvaaLaskutus->Click();

    EXPECT_EQ(LaskutusTietokannanPolku, vanha);
    EXPECT_EQ(YritysKansio, toinen);
    EXPECT_EQ(ladatut(), QStringList({"frmLasku", "frmTuote", "frmAsiakas"}));
}

// Calls the command directly with no window loaded. The empty list of windows afterwards shows
// that a cancel ends it before any window is brought up.
TEST_F(Laskutustiedostot, ACancelledDialogLeavesTheDatabaseAsItWas)
{
    const QString ennen = LaskutusTietokannanPolku;
    forms::seams::nextCancel();

    UusiLaskutusNyt();

    EXPECT_EQ(LaskutusTietokannanPolku, ennen);
    EXPECT_TRUE(ladatut().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskutustiedostot, RebuildRefusesTwoNamesThatLeadToOneFile)
{
    const QString firma = yritysKansio() + QStringLiteral("firma.zeb");
    jet::Database db = luoLaskutuskanta(firma);
    lisaaOtsikko(db, QStringLiteral("1"), QStringLiteral("41"));
    db.Close();
    // The whole file is kept as bytes, so even a small write to the original during a refused
    // rebuild would show.
    const QByteArray ennen = lueTiedosto(firma);
    // Three ways to name the same file: by letter case alone, by a "./" prefix, and by a detour
    // through "toinen/" combined with other case. The detour needs that folder to exist.
    const struct {
        const char* vanha;
        const char* uusi;
    } tapaukset[] = {{"firma.zeb", "FIRMA.zeb"}, {"firma.zeb", "./firma.zeb"}, {"firma.zeb", "toinen/../FIRMA.ZEB"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.uusi);
        // Two dialogs are answered in order: first the damaged database, then the new one to
        // write.
        forms::seams::nextFile(QString::fromLatin1(t.vanha));
        forms::seams::nextFile(QString::fromLatin1(t.uusi));
        forms::seams::expectMessage(
            QStringLiteral("En voi tehdä uutta tietokantaa samannimiseksi kuin alkuperäinen tietokanta.\n"
                           "Syötä jokin muu nimi uudelle tietokannalle."));

        PelastaLaskutustietokanta();

        EXPECT_EQ(lueTiedosto(firma), ennen);
        // Meaningful only where the file system tells letter case apart, because firma.zeb itself
        // exists throughout. There it shows that no second file was begun.
        EXPECT_FALSE(QFileInfo::exists(yritysKansio() + QStringLiteral("FIRMA.zeb")));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskutustiedostot, RebuildCopiesEveryTableButTheScratchOnes)
{
    const QString firma = yritysKansio() + QStringLiteral("firma.zeb");
    jet::Database db = luoLaskutuskanta(firma);
    lisaaOtsikko(db, QStringLiteral("1"), QStringLiteral("41"));
    lisaaOtsikko(db, QStringLiteral("2"), QStringLiteral("42"));
    // A table added by hand beside those the helper creates: the copy must follow what the
    // database holds, not a fixed list of tables.
    db.Execute(QStringLiteral("CREATE TABLE Oma (Nimi TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO Oma (Nimi) VALUES ('a')"));
    db.Execute(QStringLiteral("CREATE TABLE zzTaulu (Nimi TEXT (255))"));
    // The expected names are read from the source while it is still open, and just zzTaulu is
    // taken out, so tables later added to the helper's database are covered too.
    const QStringList odotetut = [&] {
        QStringList t = taulut(db);
        t.removeAll(QStringLiteral("zzTaulu"));
        return t;
    }();
    db.Close();
    const QString uusi = toinen + QStringLiteral("pelastettu.zeb");
    forms::seams::nextFile(firma);
    forms::seams::nextFile(uusi);

    PelastaLaskutustietokanta();

    EXPECT_TRUE(raportit.isEmpty());
    jet::Database kopio = jet::OpenDatabase(uusi);
    QStringList saadut = taulut(kopio);
    // Both lists are sorted because the copy may hold its tables in another order.
    saadut.sort();
    QStringList odotus = odotetut;
    odotus.sort();
    EXPECT_EQ(saadut, odotus);
    // Equal table names would also pass with empty tables, so the rows are read back too: both
    // headers here, and the single row of Oma below.
    EXPECT_EQ(rivit(kopio, QStringLiteral("Laskuotsikot"), {QStringLiteral("Laskunnumero")}),
              QStringList({"41", "42"}));
    EXPECT_EQ(rivit(kopio, QStringLiteral("Oma"), {QStringLiteral("Nimi")}), QStringList({"a"}));
    kopio.Close();
}

} // namespace
