// The quick start from a billing database's path: the company and the
// database prepared as the company list and the period list would, then
// the phase of the word, compared exactly.

#include "shell/periods/pikakaynnistys.h"

#include "../companies/yritysluettelotesti.h"
#include "kirjoitusasut.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/companies/uusiyritys.h"
#include "shell/periods/kaynnistys.h"
#include "shell/startup/ohjelmakansio.h"
#include "support/putki.h"

#include <QFileInfo>

using namespace kolvek;

namespace {

// Runs Pikakaynnistys on a company folder built afresh for each test and checks how far the start
// gets. SetUp writes the company acme with a billing database and two card files, then puts hooks
// in place of the upgrades and the entry windows. Most of these hooks add a word to kulku, which
// so becomes the record of the start's steps in their order. The tests compare kulku, the session
// rows read by leimat, the global company and database paths, and whether frmMDI was opened. A
// test that needs another answer from a hook or expects a message box sets it before it calls the
// start.
class PikaKaynnistys : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        // The day that the first test finds in tulpvm.oma, 12.12.2026, comes from this clock, so
        // the two must be changed together.
        asetaKello(12, 12, 2026, 10);
        kansio = yritys(ohjelmaKansio(), QStringLiteral("acme"),
                        {QStringLiteral("NIMI = Acme Oy"), QStringLiteral("RAHAYKSIKKÖ = EURO"),
                         QStringLiteral("ASIAKKAAT = asiakas.mdb"), QStringLiteral("TUOTTEET = tuote.mdb")});
        tietokanta = kansio + QStringLiteral("2007.zeb");
        // Each file is closed as soon as it exists, because the start compacts them and a Jet
        // database can be compacted only while nobody has it open.
        for (const QString& polku : {tietokanta, kansio + QStringLiteral("asiakas.mdb"), kansio + QStringLiteral("tuote.mdb")})
            jet::CreateDatabase(polku, JetKieliasetus).Close();
        kirjoitaTiedosto(kansio + QStringLiteral("ketjunva.oma"), "optLahete = True\r\n");
        // Comes before the hooks are set, so that the replacements below are the ones in force
        // when a test begins.
        se_KytkeKaynnistimet();
        // The recording hooks capture this fixture and write to its kulku, so they may be called
        // only while the test is running.
        LisaaKentatAsiakaskortistoihin.aseta([this] { kulku << QStringLiteral("kortistot"); });
        LisaaKentatOtsikoihin.aseta([this] {
            // The path is read when the hook is called, which shows that the global was already
            // set by then, and in which spelling.
            kulku << QStringLiteral("otsikot ") + LaskutusTietokannanPolku;
            // True lets the start go on to the billing database's compaction; the test of an
            // upgrade that ends the program answers false instead.
            return true;
        });
        vml_AlustaVarastonmuutosloki.aseta([this] { kulku << QStringLiteral("loki"); });
        // Gets a word for each stage of a file's repair: a file that goes through adds
        // "tiivistetty" and then "tarkistettu".
        se_AsetaKorjauksenVaiheKuuntelija([this](const QString& vaihe) { kulku << vaihe; });
        AsetaSanat.aseta([](const QString&) {});
        SuurinLaskunnumero.aseta([] { return QStringLiteral("0"); });
        LuoTuoteriviApuTietokanta.aseta([] {});
        // Records the document type in place of opening windows, so "laskunsyöttö lähete" tells
        // both that entry was reached and with which type.
        NaytaLaskunSyotonIkkunat.aseta([this] { kulku << QStringLiteral("laskunsyöttö ") + AsiakirjaTyyppi; });
        LueTuoterivipaneelinPaikka.aseta([] {});
        KohdistaLaskuun.aseta([] {});
    }

    // Gives each row of the time stamp file as company|end. A row without an end time shows "-",
    // so "Acme Oy|-" is a session that has begun and not ended. The file is opened shared and
    // read-only, so that reading it leaves the stamps as they were.
    QStringList leimat() const
    {
        jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("aikleima.oma"), false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
        QStringList r;
        while (!rs.Eof()) {
            r << rs(QStringLiteral("Yritys")).Value().toStringOr() + u'|'
                     + rs(QStringLiteral("Päättyi")).Value().toStringOr(QStringLiteral("-"));
            rs.MoveNext();
        }
        db.Close();
        return r;
    }

    QString kansio;
    QString tietokanta;
    QStringList kulku;
};

TEST_F(PikaKaynnistys, InvoiceEntryStartsAfterTheCompanyAndTheDatabaseArePrepared)
{
    Pikakaynnistys(tietokanta, QStringLiteral("laskunsyöttö"));

    EXPECT_EQ(YritysKansio, kansio);
    EXPECT_EQ(fe_LueIniHiljaa(kansio + QStringLiteral("tulpvm.oma"), QString(), QStringLiteral("txtTulostuspaiva")),
              QStringLiteral("12.12.2026"));
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("sqlkysely1.oma")));
    EXPECT_EQ(leimat(), QStringList{QStringLiteral("Acme Oy|-")});
    EXPECT_EQ(YritysNimi, QStringLiteral("Acme Oy"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("EURO"));
    EXPECT_EQ(TyovaiheetKaytossa, -1);
    // Both card files, then the billing database, each compacted and checked.
    const QString k1 = QStringLiteral("tiivistetty"), k2 = QStringLiteral("tarkistettu");
    // Ten steps in a fixed order: the card files are upgraded once before either is compacted, the
    // billing database's headers are upgraded before its own compaction, and the stock change log
    // and invoice entry come after every file has been checked.
    EXPECT_EQ(kulku, (QStringList{QStringLiteral("kortistot"), k1, k2, k1, k2, QStringLiteral("otsikot ") + tietokanta, k1,
                                  k2, QStringLiteral("loki"), QStringLiteral("laskunsyöttö lähete")}));
    auto* paa = static_cast<frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
    ASSERT_NE(paa, nullptr);
    EXPECT_EQ(paa->caption(), QStringLiteral("KOLVEK LASKUTUS - Acme Oy"));
}

// The company's reminder letter still as the program shipped it earlier is
// brought up to date, as entering it from the company list does.
TEST_F(PikaKaynnistys, AQuickStartBringsALayoutTheProgramShippedEarlierUpToDate)
{
    kirjoitaTiedosto(kansio + QStringLiteral("maksumui.lom"), testtuki::aiempiMaksumuistutus());
    Pikakaynnistys(tietokanta, QStringLiteral("laskunsyöttö"));
    // The expected text is read from the program's resource folder, so a new shipped layout needs
    // no change here.
    EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("maksumui.lom")),
              lueTiedosto(fe_OhjelmanResurssikansio() + QStringLiteral("/maksumui.lom")));
}

// A path typed in other letters (the command line keeps what was typed):
// the program goes on with the disk's spelling, so that the locks and work
// files named after the database are the other workstations' names too.
TEST_F(PikaKaynnistys, APathTypedInOtherLettersGoesOnInTheDisksSpelling)
{
    // Only the last folder and the file change: a path ending in acme/2007.zeb is given as
    // ACME/2007.ZEB, with the folders above it left as they are.
    Pikakaynnistys(testtuki::isoinKirjaimin(kansio, QStringLiteral("2007.zeb")), QStringLiteral("laskunsyöttö"));

    EXPECT_EQ(YritysKansio, kansio);
    EXPECT_EQ(LaskutusTietokannanPolku, tietokanta);
    EXPECT_TRUE(kulku.contains(QStringLiteral("otsikot ") + tietokanta)) << kulku.join(u',').toStdString();
    EXPECT_EQ(kulku.last(), QStringLiteral("laskunsyöttö lähete"));
}

TEST_F(PikaKaynnistys, OnlyTheCardFilesThatExistAreCompacted)
{
    QFile::remove(kansio + QStringLiteral("tuote.mdb"));
    // The capital letter keeps invoice entry from starting, so only the preparation is measured.
    // Two files are left, the customer cards and the billing database, hence two compactions.
    Pikakaynnistys(tietokanta, QStringLiteral("Laskunsyöttö"));
    EXPECT_EQ(kulku.count(QStringLiteral("tiivistetty")), 2);
    // Compacting must not bring a missing card file into being.
    EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("tuote.mdb")));
}

TEST_F(PikaKaynnistys, AWordNotExactlyAPhasePreparesTheCompanyAndStartsNothing)
{
    // Fails the test if the phase is started at all, whatever the start does afterwards.
    KaynnistaLaskunSyotto.aseta([](const QString&) { ADD_FAILURE() << "laskunsyöttö"; });
    Pikakaynnistys(tietokanta, QStringLiteral("Laskunsyöttö"));
    EXPECT_EQ(kulku.last(), QStringLiteral("loki"));
    // The session is stamped even though no phase follows, since that belongs to preparing the
    // company.
    EXPECT_EQ(leimat(), QStringList{QStringLiteral("Acme Oy|-")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
}

TEST_F(PikaKaynnistys, AnUpgradeThatEndsTheProgramStopsTheStartThere)
{
    LisaaKentatOtsikoihin.aseta([this] {
        kulku << QStringLiteral("otsikot");
        return false;
    });
    Pikakaynnistys(tietokanta, QStringLiteral("laskunsyöttö"));
    // Cuts off the card files' steps and keeps everything from "otsikot" on. That it stands alone
    // proves that neither the billing database's compaction nor the log nor invoice entry came
    // after the refusal.
    EXPECT_EQ(kulku.mid(kulku.indexOf(QStringLiteral("otsikot"))), QStringList{"otsikot"});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
}

// A named pipe given as the billing database is refused at once, saying it
// is no file (opened, it would wait for a writer for good).
TEST_F(PikaKaynnistys, ANamedPipeGivenAsTheDatabaseIsRefusedAtOnce)
{
    testtuki::Putki putki(kansio + QStringLiteral("putki.zeb"));
    ASSERT_TRUE(putki.tehty());

    // Told as a database that does not open: in a box, in the layer's words.
    forms::seams::expectMessage(QStringLiteral("Laskutustietokantaa ei voi avata:\n'") + putki.polku()
                                + QStringLiteral("' ei ole tiedosto.\n\nTarkista tiedoston nimi ja kansio."));
    Pikakaynnistys(putki.polku(), QStringLiteral("laskunsyöttö"));

    // An expectation still pending would mean the box was never shown; the empty raportit below
    // tells that the refusal did not go through the error report as well.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    EXPECT_EQ(putki.paastetyt(), 0) << "the start opened the pipe and waited for a writer";
}

TEST_F(PikaKaynnistys, EachWordMapsToItsPhaseExactly)
{
    // The five words with a code are followed by near misses, which give an empty code: a capital
    // letter, o in place of ö, a leading space and no word at all.
    const struct {
        const char* sana;
        const char* koodi;
    } tapaukset[] = {
        {"asiakaskortisto", "a"}, {"tuotekortisto", "t"}, {"pikakortisto", "p"}, {"laskunsyöttö", "l"},
        {"myyntireskontra", "r"}, {"Laskunsyöttö", ""},   {"laskunsyotto", ""},  {" myyntireskontra", ""},
        {"", ""},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_PikakaynnistyksenKoodi(QString::fromUtf8(t.sana)), QString::fromUtf8(t.koodi)) << t.sana;
}

TEST_F(PikaKaynnistys, AReducedRightsUserIsRefusedTheLedger)
{
    // Set before the start, which must refuse the ledger without opening the main window or moving
    // Tyovaihe to "rs".
    Kayttooikeus = 0;
    forms::seams::expectMessage(QStringLiteral("Käyttöoikeutesi eivät riitä tähän työvaiheeseen."));
    Pikakaynnistys(tietokanta, QStringLiteral("myyntireskontra"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
    EXPECT_NE(Tyovaihe, QStringLiteral("rs"));
}

} // namespace
