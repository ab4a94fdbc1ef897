// The work files the program makes by a fixed name beside a user's files, in
// the company and program folders, each with a link to a file elsewhere,
// another name of a file elsewhere (a hard link) and a pipe standing at its
// name: the run does its work without a problem window, the file elsewhere
// stays byte for byte with its rights, nothing is made, written or removed
// beside it (a user's file of its name and ".lock" there stays as it was:
// a lock is taken beside the work file's name, never where a link there
// leads), and nothing is written into the pipe or waits on it. Where the name is a lock's name only (the work file being
// of the program's own name beside it), what stood there is left as it was;
// where the program keeps its file at the name, the name then holds a file
// of its own.

#include "uusiyritystesti.h"

#include "invoicing/deleting/vanhojenpoisto.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/header/avoimetlaskut.h"
#include "journals/database/paivakirjakanta.h"
#include "ledger/payments/suoritussarja.h"
#include "orders/contracts/yllapitolaskutus.h"
#include "payments/forecast/rahoitusennuste.h"
#include "payments/reader/ktltiedosto.h"
#include "payments/run/ktlajo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/counters/tilastontarkistus.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/korjaustyokalut.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/periods/reskontrakorjaus.h"
#include "statistics/sqlreports/sqlikkuna.h"
#include "support/linkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

class Tyotiedostot : public testtuki::UusiYritysTesti {
protected:
    void SetUp() override
    {
        UusiYritysTesti::SetUp();
        ASSERT_TRUE(muualla.isValid());
    }

    // A work file's name, the run that makes it and the boxes the run shows;
    // `korvataan`: the program keeps its file at the name.
    struct Tapaus {
        QString nimi;
        std::function<void()> ajo;
        bool korvataan = false;
    };

    QList<Tapaus> tapaukset()
    {
        const QString yritys = yritysKansio();
        const QString ohjelma = vb::withSlash(OhjelmaKansio);
        const QString kortisto = vb::resolvePath(asiakaskortisto());
        const QString paivakirja = yritys + QStringLiteral("pvk.mdb");
        return {
            {yritys + QStringLiteral("~pelapu.tmp"), [=] { se_PelastaTietokantaPaikallaan(kortisto); }},
            {yritys + QStringLiteral("~korjapu.tmp"), [=] { KorjaaTietokanta(vb::resolvePath(laskutuskanta())); }},
            {ohjelma + QStringLiteral("~korjapu.tmp"), [=] { se_TiivistaPaikallaan(kortisto); }},
            {fe_PaivakirjanTyotiedosto(paivakirja),
             [=] {
                 UusiPaivakirja pvk(paivakirja, LaskutuspaivakirjanTaulu);
                 pvk.korvaa();
             }},
            {ohjelma + QStringLiteral("~pois2.tmp"),
             [=] {
                 forms::seams::expectMessage(QStringLiteral("Valitsemallasi välillä ei ole poistettavia laskuja."),
                                             forms::vbOK);
                 HavitaVanhatLaskut(laskutuskanta(),
                                    {QStringLiteral("Laskunnumero"), QStringLiteral("990000"), QStringLiteral("990001")});
             }},
            {vb::folderPart(kortisto) + QFileInfo(kortisto).completeBaseName() + QStringLiteral(".tmp"),
             [=] { se_NimeaKortistonKentat(kortisto, QStringLiteral("Asiakkaat"), {}); }},
            {yritys + QStringLiteral("~sql") + laskutuskanta().right(3) + QStringLiteral(".tmp"),
             [=] { KentatMuistioon(laskutuskanta()); }, true},
            {yritys + QStringLiteral("lasklisa.tmp"), [] { LuoLaskutuslisaApuTietokanta(); }, true},
            {yritys + QStringLiteral("ktlapudb.tmp"),
             [] {
                 // The run holds the work database's lock from the bank's
                 // choice on.
                 forms::seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) {
                     f.control(QStringLiteral("cmdPeruuta"))->as<forms::CommandButton>()->Click();
                 });
                 AjaKTLnkirjausNyt();
                 forms::seams::clearModalDriver(QStringLiteral("frmValitsePankki"));
                 EXPECT_TRUE(LuoKTLapuDB());
             },
             true},
            {yritys + QStringLiteral("tiltark.tmp"),
             [this] {
                 KortistoTietokanta = vb::resolvePath(tuotekortisto());
                 LaskutusTietokannanPolku = vb::resolvePath(laskutuskanta());
                 // No product differs: the list has no rows.
                 forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."), forms::vbOK);
                 LuetteloiMyyntitilastonErot();
                 jet::CloseAllDatabases();
                 KortistoTietokanta.clear();
                 LaskutusTietokannanPolku.clear();
             },
             true},
            {yritys + QStringLiteral("~aiemkir.tmp"),
             [] {
                 AiemminKirjatutAloita();
                 EXPECT_TRUE(SarjaKaynnissa());
                 AiemminKirjatutLopeta();
             },
             true},
            {yritys + QStringLiteral("~rahenn.tmp"),
             [=] {
                 QString hylkays;
                 fe_Rahoitusennuste(laskutuskanta(), yritys + QStringLiteral("puuttuu.mdb"),
                                    EnnusteListaus::Laskuittain, &hylkays);
             },
             true},
            {yritys + QStringLiteral("~reskvir.tmp"),
             [] {
                 se_ReskvirRaportilla(QStringLiteral("varattu"), [](const QString& raportti) {
                     vb::writeLines(raportti, {QStringLiteral("48: virhe")});
                     return 1;
                 });
             },
             true},
            {vb::withSlash(vb::programFolder()) + QStringLiteral("yrlu0000.tmp"),
             [] {
                 EXPECT_FALSE(fe_LuoYritysluettelo({}).isEmpty());
                 se_VapautaYritysluettelo();
             },
             true},
            // Last: with invoice entry open, as the contract queue and the
            // count of open invoices need.
            {yritys + QStringLiteral("ypjono.txt.tmp"),
             [this] {
                 laskutukseen();
                 jono();
             }},
            {yritys + QStringLiteral("~lsresk.tmp"),
             [this] {
                 laskutukseen();
                 NaytaAsiakkaanAvoimetLaskut();
             }},
        };
    }

    void laskutukseen()
    {
        if (!laskutusAuki) {
            avaaYritys("l");
            laskutusAuki = true;
        }
    }

    // The queue of one maintenance contract written.
    void jono()
    {
        const QString kanta = yritysKansio() + QStringLiteral("sopimukset.db");
        if (!QFileInfo::exists(kanta)) {
            jet::Database db = jet::CreateDatabase(kanta, JetKieliasetus);
            db.Execute(QStringLiteral("CREATE TABLE osokone (avain DOUBLE, Nimi TEXT(50), YP_OHJ TEXT(255), YP_SOP_NRO "
                                      "TEXT(20), [Y-tunnus] TEXT(20), YP_PVM TEXT(20), YP_laskupoikkeus TEXT(50))"));
            db.Execute(QStringLiteral("INSERT INTO osokone VALUES (100, 'Aalto', 'A', 'S100', '123-100', '', '')"));
            db.Close();
            se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(AsetusYpTietokanta), kanta);
        }
        se_KytkeYllapitolaskutus();
        forms::seams::expectMessage(QStringLiteral("Tulostetaanko testiajo"), forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Tallennettu 1 laskua tiedostoon ") + YritysKansio
                                        + QStringLiteral("ypjono.txt"),
                                    forms::vbOK);
        QyYpLsNyt();
    }

    // Whatever stands at the name gone, without following it.
    static void pois(const QString& nimi)
    {
        const QByteArray n = QFile::encodeName(nimi);
        struct stat s = {};
        if (::lstat(n.constData(), &s) == 0)
            ::unlink(n.constData());
    }

    QTemporaryDir muualla;
    bool laskutusAuki = false;
};

TEST_F(Tyotiedostot, NothingStandingAtAWorkFilesNameIsWrittenThroughOrWaitedOn)
{
    const QString ulkona = muualla.path() + QStringLiteral("/ulkona.zeb");
    const QString ulkonaLukko = ulkona + QStringLiteral(".lock");
    const QByteArray alkuperainen("ulkopuolinen tiedosto 30 tavua");
    const QByteArray kayttajan("käyttäjän oma tiedosto, ei lukko");
    const QFile::Permissions oikeudet = QFile::ReadOwner | QFile::WriteOwner;
    for (const Tapaus& t : tapaukset()) {
        for (const char* laji : {"linkki", "kova linkki", "putki"}) {
            SCOPED_TRACE(t.nimi.toStdString() + " " + laji);
            jet::CloseAllDatabases();
            pois(t.nimi);
            kirjoitaTiedosto(ulkona, alkuperainen);
            kirjoitaTiedosto(ulkonaLukko, kayttajan);
            QFile::setPermissions(ulkona, oikeudet);
            const QFile::Permissions alussa = QFile::permissions(ulkona);
            const QByteArray n = QFile::encodeName(t.nimi);
            ASSERT_TRUE(testtuki::istuta(laji, ulkona, t.nimi));
            struct stat ennen = {};
            ASSERT_EQ(::lstat(n.constData(), &ennen), 0);
            // A reader held on the pipe: a write into it would not wait, and
            // shows below.
            const int putki = qstrcmp(laji, "putki") == 0 ? ::open(n.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;

            t.ajo();
            jet::CloseAllDatabases();

            EXPECT_TRUE(raportit.isEmpty()) << (raportit.isEmpty() ? std::string() : raportit.front().kuvaus.toStdString());
            raportit.clear();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(lueTiedosto(ulkona), alkuperainen);
            EXPECT_EQ(QFile::permissions(ulkona), alussa);
            EXPECT_EQ(lueTiedosto(ulkonaLukko), kayttajan);
            EXPECT_EQ(QDir(muualla.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList({QStringLiteral("ulkona.zeb"), QStringLiteral("ulkona.zeb.lock")}));
            if (putki >= 0) {
                char tavu = 0;
                EXPECT_LE(::read(putki, &tavu, 1), 0) << "written into the pipe";
                ::close(putki);
            }
            struct stat jalkeen = {};
            const bool on = ::lstat(n.constData(), &jalkeen) == 0;
            if (t.korvataan) {
                EXPECT_TRUE(vb::isPlainFile(t.nimi));
            } else {
                ASSERT_TRUE(on);
                EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
                EXPECT_EQ(jalkeen.st_mode, ennen.st_mode);
            }
            pois(t.nimi);
        }
    }
}

} // namespace
