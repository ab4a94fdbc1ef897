// The work-phase launchers: invoice entry's state and document type, the
// quick card file's table list, and the rights the launchers enforce
// themselves.

#include "shell/periods/kaynnistys.h"

#include "../companies/yritysluettelotesti.h"
#include "platform/forms/containers.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shell/mainwindow/frmMDI.h"

#include <QDir>
#include <sqlite3.h>

using namespace kolvek;

namespace {

// Calls the work-phase launchers directly, without the period list or the choice window, and
// checks the global state, the main window and the order of the steps. SetUp connects the real
// launchers and then puts stubs in place of the steps they call; four of these write into kulku,
// so the order can be compared. The database path is set in SetUp, but the file comes into being
// when a test calls tietokantaTauluin, which has to happen before the launch. A launch leaves its
// results in globals such as Tyovaihe, AsiakirjaTyyppi and KortistoTietokanta, where the tests
// read them.
class Kaynnistimet : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        asetaKello(12, 12, 2026, 10);
        YritysKansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        YritysNimi = QStringLiteral("Acme Oy");
        // Given by hand, since no company is opened here; the quick card file shows it at the end
        // of its title.
        YrityksenRahayksikko = QStringLiteral("EURO");
        tietokanta = YritysKansio + QStringLiteral("2026.zeb");
        LaskutusTietokannanPolku = tietokanta;
        se_KytkeKaynnistimet();
        AsetaSanat.aseta([](const QString&) {});
        // A number unlike the one in the number file, so that a test can tell from the result
        // which source was used.
        SuurinLaskunnumero.aseta([] { return QStringLiteral("900"); });
        LuoTuoteriviApuTietokanta.aseta([this] { kulku << QStringLiteral("apu"); });
        NaytaLaskunSyotonIkkunat.aseta([this] { kulku << QStringLiteral("ikkunat"); });
        LueTuoterivipaneelinPaikka.aseta([this] { kulku << QStringLiteral("paneeli"); });
        KohdistaLaskuun.aseta([this] { kulku << QStringLiteral("kohdistus"); });
    }

    // Makes the database with the named tables. They get one column and no rows, because the tests
    // that use this look at the table names and at whether the file opens.
    void tietokantaTauluin(const QStringList& taulut)
    {
        jet::Database db = jet::CreateDatabase(tietokanta, JetKieliasetus);
        for (const QString& t : taulut)
            db.Execute(QStringLiteral("CREATE TABLE [") + t + QStringLiteral("] ([Nro] LONG)"));
        db.Close();
    }

    QString tietokanta;
    QStringList kulku;
};

TEST_F(Kaynnistimet, InvoiceEntryTakesTheLastNumberAndTheDocumentType)
{
    // The file says 117 and the stub 900, so the expected 117 shows that the file goes before the
    // database.
    kirjoitaTiedosto(YritysKansio + QStringLiteral("lsno.oma"), "117\r\n");
    // The first key is present but False, so the search goes on to the next one, which gives
    // "tilaus".
    kirjoitaTiedosto(YritysKansio + QStringLiteral("ketjunva.oma"), "optKuitti = False\r\noptTilaus = True\r\n");
    tietokantaTauluin({QStringLiteral("Laskuotsikot")});
    KaynnistaLaskunSyotto(tietokanta);

    auto* paa = static_cast<frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
    ASSERT_NE(paa, nullptr);
    EXPECT_EQ(paa->caption(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    EXPECT_EQ(vb::appTitle(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
    EXPECT_EQ(Tyovaihe, QStringLiteral("ls"));
    EXPECT_EQ(ViimeisinLaskunnumero, QStringLiteral("117"));
    EXPECT_EQ(AsiakirjaTyyppi, QStringLiteral("tilaus"));
    EXPECT_EQ(LaskutusTietokannanPolku, tietokanta);
    EXPECT_TRUE(NykyinenIstunto.startsWith(QStringLiteral("12.12.2026 ")));
    // The proposed invoice date is the day of the test clock.
    EXPECT_EQ(OletusLaskupaiva, QStringLiteral("12.12.2026"));
    EXPECT_EQ(kulku, (QStringList{QStringLiteral("apu"), QStringLiteral("ikkunat"), QStringLiteral("paneeli"),
                                  QStringLiteral("kohdistus")}));
    // The launcher also makes the company folder the current one. The slash is added before
    // comparing, since the company folder is kept with one at its end.
    EXPECT_EQ(vb::withSlash(vb::CurDir()), YritysKansio);
}

TEST_F(Kaynnistimet, WithoutTheNumberFileTheDatabasesLargestNumberIsTaken)
{
    // Neither the number file nor the document settings are written here, so both fallbacks are
    // seen: 900 from the database and "lasku" as the type.
    tietokantaTauluin({QStringLiteral("Laskuotsikot")});
    KaynnistaLaskunSyotto(tietokanta);
    EXPECT_EQ(ViimeisinLaskunnumero, QStringLiteral("900"));
    EXPECT_EQ(AsiakirjaTyyppi, QStringLiteral("lasku"));
}

// Reached from a phase menu after the file went: told in a box, and no
// number is proposed, from the number file or the database.
TEST_F(Kaynnistimet, InvoiceEntryOnADatabaseThatDoesNotOpenStopsBeforeAnyNumber)
{
    // With 117 ready to be read, an empty number afterwards proves that the launch stopped before
    // looking at the file. The database is left unmade on purpose, which is what the message
    // tells.
    kirjoitaTiedosto(YritysKansio + QStringLiteral("lsno.oma"), "117\r\n");
    forms::seams::expectMessage(QStringLiteral("Laskutustietokantaa ei voi avata:\nTiedostoa '") + tietokanta
                                + QStringLiteral("' ei löydy.\n\nTarkista tiedoston nimi ja kansio."));
    KaynnistaLaskunSyotto(tietokanta);
    EXPECT_EQ(ViimeisinLaskunnumero, QString());
    // None of the four recorded steps has run, so no entry window was opened on a database that is
    // not there.
    EXPECT_EQ(kulku, QStringList());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(raportit.isEmpty());
}

// The keys are tried in the order optKuitti, optTilaus, optLahete, and the first one that is True
// decides. With two of them True the earlier wins, an empty file gives "lasku", and a small "true"
// does not count.
TEST_F(Kaynnistimet, TheDocumentTypeFollowsTheFirstKeySetTrue)
{
    const struct {
        const char* sisalto;
        const char* tyyppi;
    } tapaukset[] = {
        {"", "lasku"},
        {"optKuitti = True\r\noptTilaus = True\r\n", "kuitti"},
        {"optKuitti = False\r\noptTilaus = True\r\noptLahete = True\r\n", "tilaus"},
        {"optLahete = True\r\n", "lähete"},
        {"optKuitti = true\r\n", "lasku"},
    };
    const QString polku = YritysKansio + QStringLiteral("ketjunva.oma");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sisalto);
        kirjoitaTiedosto(polku, t.sisalto);
        // Read as UTF-8 because of the "ä" in "lähete".
        EXPECT_EQ(fe_AsiakirjaTyyppi(polku), QString::fromUtf8(t.tyyppi));
    }
}

TEST_F(Kaynnistimet, TheWorkstationTwinOfTheSettingsFileDecidesWhenItExists)
{
    const QString oma = YritysKansio + QStringLiteral("ketjunva.oma");
    // The twin lies under the workstation folder at the company's full path; mid(1) drops the
    // leading slash so that the two can be joined.
    const QString kaksonen = asemaKansio() + YritysKansio.mid(1) + QStringLiteral("ketjunva.oma");
    // The twin has not been written yet, so the company's own file is named. The same call gives
    // another answer once the twin exists.
    EXPECT_EQ(fe_KetjunvaTiedosto(YritysKansio, asemaKansio()), oma);
    QDir().mkpath(asemaKansio() + YritysKansio.mid(1));
    kirjoitaTiedosto(kaksonen, "optKuitti = True\r\n");
    EXPECT_EQ(fe_KetjunvaTiedosto(YritysKansio, asemaKansio()), kaksonen);
    // A company inside the workstation folder has its own file only.
    const QString sisalla = asemaKansio() + QStringLiteral("yritys/");
    EXPECT_EQ(fe_KetjunvaTiedosto(sisalla, asemaKansio()), sisalla + QStringLiteral("ketjunva.oma"));

    // The launcher finds the workstation folder through this variable. It is removed right after
    // the launch, because the environment is shared by the whole process and would reach later
    // tests.
    qputenv("KOLVEK_ASEMA_C", asemaKansio().toLocal8Bit());
    tietokantaTauluin({QStringLiteral("Laskuotsikot")});
    KaynnistaLaskunSyotto(tietokanta);
    qunsetenv("KOLVEK_ASEMA_C");
    // Just the twin has been written, so "kuitti" can come from there alone; without it the type
    // would be "lasku".
    EXPECT_EQ(AsiakirjaTyyppi, QStringLiteral("kuitti"));
}

// Tells apart two things: both tables beginning with zz are left out of the choice, but zzRajattu
// alone is dropped from the database and zzMuu remains.
TEST_F(Kaynnistimet, TheQuickCardFileListsTheTablesAndDropsTheLeftFilteredSet)
{
    tietokantaTauluin({QStringLiteral("Asiakkaat"), QStringLiteral("Laskuotsikot"), QStringLiteral("zzRajattu"),
                       QStringLiteral("zzMuu")});
    QStringList taulut;
    QString valittu;
    NaytaAvaaTaulu.aseta([&](const QStringList& t, const QString& v) {
        taulut = t;
        valittu = v;
    });
    KaynnistaPikakortistoTasta();

    // Sorted because the order of the tables is not what is being checked.
    taulut.sort();
    EXPECT_EQ(taulut, (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("Laskuotsikot")}));
    EXPECT_EQ(valittu, QStringLiteral("Laskuotsikot"));
    EXPECT_EQ(KortistoTietokanta, tietokanta);
    EXPECT_EQ(KortistoTila, QStringLiteral("pika"));
    EXPECT_EQ(vb::appTitle(), QStringLiteral("KOLVEK KORTISTO - Acme Oy - EURO"));
    jet::Database db = jet::OpenDatabase(tietokanta, false, true);
    QStringList jaljella;
    for (int i = 0; i < db.TableDefs().Count(); ++i)
        jaljella << db.TableDefs().Item(i).Name();
    db.Close();
    EXPECT_FALSE(jaljella.contains(QStringLiteral("zzRajattu")));
    EXPECT_TRUE(jaljella.contains(QStringLiteral("zzMuu")));
}

// The same start, but the question about other programs is answered with yes, so the set must
// still be there afterwards.
TEST_F(Kaynnistimet, TheQuickCardFileKeepsAFilteredSetAnotherProgramShows)
{
    tietokantaTauluin({QStringLiteral("Laskuotsikot"), QStringLiteral("zzRajattu")});
    NaytaAvaaTaulu.aseta([](const QStringList&, const QString&) {});
    QStringList kysytyt;
    RajattuMuualla.aseta([&](const QString& kortisto) {
        kysytyt << kortisto;
        return true;
    });
    KaynnistaPikakortistoTasta();
    // Asked once, and with the path of the database whose set is about to be dropped.
    EXPECT_EQ(kysytyt, QStringList{tietokanta});
    jet::Database db = jet::OpenDatabase(tietokanta, false, true);
    QStringList jaljella;
    for (int i = 0; i < db.TableDefs().Count(); ++i)
        jaljella << db.TableDefs().Item(i).Name();
    db.Close();
    EXPECT_TRUE(jaljella.contains(QStringLiteral("zzRajattu")));
}

// Another program taking the set into use between the look and the drop
// would lose its window's table: the look is made holding the write lock.
TEST_F(Kaynnistimet, TheQuickCardFileAsksAboutOtherProgramsWhileHoldingTheWriteLock)
{
    tietokantaTauluin({QStringLiteral("Laskuotsikot"), QStringLiteral("zzRajattu")});
    NaytaAvaaTaulu.aseta([](const QStringList&, const QString&) {});
    // Three outcomes are kept apart: -1 if the question was not asked, 0 if the lock was free, and
    // 1 if it was held.
    int kirjoitusVarattu = -1;
    RajattuMuualla.aseta([&](const QString& kortisto) {
        sqlite3* toinen = nullptr;
        // A connection of its own straight through SQLite stands for the other program; one shared
        // with the launcher would not collide with its lock.
        sqlite3_open_v2(kortisto.toUtf8().constData(), &toinen, SQLITE_OPEN_READWRITE, nullptr);
        // BEGIN IMMEDIATE asks for the write lock at once and gives SQLITE_BUSY when another
        // connection holds it. No waiting time is set on this connection, so it answers without
        // delay.
        kirjoitusVarattu = sqlite3_exec(toinen, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        sqlite3_close(toinen);
        // Answering no lets the launcher go on to drop the table, which the loop below confirms.
        return false;
    });
    KaynnistaPikakortistoTasta();
    EXPECT_EQ(kirjoitusVarattu, 1);
    jet::Database db = jet::OpenDatabase(tietokanta, false, true);
    for (int i = 0; i < db.TableDefs().Count(); ++i)
        EXPECT_NE(db.TableDefs().Item(i).Name(), QStringLiteral("zzRajattu"));
    db.Close();
}

TEST_F(Kaynnistimet, AQuickCardFileWithoutTablesSaysSoAndOpensNothing)
{
    // The one table is the filtered set, which is not offered, so there is nothing to choose from.
    tietokantaTauluin({QStringLiteral("zzRajattu")});
    // Fails the test if the table choice is shown in spite of the message.
    NaytaAvaaTaulu.aseta([](const QStringList&, const QString&) { ADD_FAILURE() << "tauluvalinta"; });
    forms::seams::expectMessage(QStringLiteral("En voi avata. Tietokannassa ei tauluja."));
    KaynnistaPikakortistoTasta();
    // The card file's database stays unset, so the refusal comes before any state is changed.
    EXPECT_EQ(KortistoTietokanta, QString());
}

// Runs the customer file, the same file continued (-1), and the product file. Calls are logged in
// order: the words for the mode, then the card file taken into use, and for customers the call
// button as well.
TEST_F(Kaynnistimet, TheCardFilesOpenTheirTableInTheirOwnFrame)
{
    const struct {
        bool asiakas;
        int jatka;
        const char* otsikko;
        const char* taulu;
        const char* tila;
    } tapaukset[] = {
        {true, 0, "KOLVEK ASIAKASKORTISTO - Acme Oy", "Asiakkaat", "asiakas"},
        {true, -1, "KOLVEK ASIAKASKORTISTO - Acme Oy", "Asiakkaat", "asiakas"},
        {false, 0, "KOLVEK TUOTEKORTISTO - Acme Oy", "Tuotteet", "tuote"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.otsikko + std::to_string(t.jatka));
        QStringList kutsut;
        AsetaSanat.aseta([&](const QString& tila) { kutsut << QStringLiteral("sanat ") + tila; });
        // Notes the source table as it is when the card file is taken into use, which shows that
        // the launcher sets it beforehand.
        OtaKortistoKayttoon.aseta([&](int jatka) { kutsut << KortistoLahdetaulu + u' ' + QString::number(jatka); });
        NaytaSoitaPainike.aseta([&] { kutsut << QStringLiteral("soita"); });
        const QString polku = YritysKansio + QStringLiteral("kortisto.mdb");
        if (t.asiakas)
            KaynnistaAsiakaskortisto(polku, t.jatka);
        else
            KaynnistaTuotekortisto(polku, t.jatka);

        auto* paa = static_cast<frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
        ASSERT_NE(paa, nullptr);
        EXPECT_EQ(paa->caption(), QString::fromLatin1(t.otsikko));
        EXPECT_EQ(vb::appTitle(), QString::fromLatin1(t.otsikko));
        // The panel is shown when the start is a continuation, -1, and hidden otherwise.
        EXPECT_EQ(paa->pnlJatka->isHidden(), t.jatka != -1);
        EXPECT_EQ(KortistoTietokanta, polku);
        EXPECT_EQ(KortistoTila, QString::fromLatin1(t.tila));
        EXPECT_EQ(RaporttiKansio, OhjelmaKansio);
        QStringList odotettu{QStringLiteral("sanat ") + QString::fromLatin1(t.tila),
                             QString::fromLatin1(t.taulu) + u' ' + QString::number(t.jatka)};
        if (t.asiakas)
            odotettu << QStringLiteral("soita");
        EXPECT_EQ(kutsut, odotettu);
        OhjelmaJatkuu = -1;
        // The main window is unloaded so that the next case gets one made by its own launch.
        forms::Unload(paa);
    }
}

// The choice window hides these phases from such a user, but the launchers are called here without
// it, so each must check the rights itself.
TEST_F(Kaynnistimet, AReducedRightsUserIsRefusedTheLedgerAndTheQuickCardFilesHoweverReached)
{
    Kayttooikeus = 0;
    const std::function<void()> kaynnistykset[] = {
        [this] { KaynnistaReskontra(tietokanta); },
        [] { KaynnistaPikakortistoTasta(); },
        [] { KaynnistaPikakortistoValitusta(); },
    };
    for (const auto& kaynnista : kaynnistykset) {
        // Set to a known phase before each start; finding it unchanged shows that the refusal
        // comes before the launcher touches the state.
        Tyovaihe = QStringLiteral("ls");
        forms::seams::expectMessage(QStringLiteral("Käyttöoikeutesi eivät riitä tähän työvaiheeseen."));
        kaynnista();
        EXPECT_EQ(Tyovaihe, QStringLiteral("ls"));
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    }
}

} // namespace
