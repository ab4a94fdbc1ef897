#include "shared/settings/asetustiedostot.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"
#include "support/asetustesti.h"
#include "support/kayttajanoikeudet.h"
#include "support/kilpailijanodotus.h"
#include "support/lapsiohjelma.h"
#include "support/lukkokilpa.h"
#include "support/lukonodotus.h"
#include "support/saumat.h"
#include "support/testilomakkeet.h"
#include "support/tiedostokoko.h"

#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace kolvek;

namespace {

class Asetustiedostot : public testtuki::AsetusTesti {};

// This test program again with only the one test of this file, for the
// tests that need a second program.
std::unique_ptr<QProcess> kaynnistaLapsi(const char* testi, const QList<std::pair<QString, QString>>& muuttujat)
{
    return testtuki::kaynnistaLapsi(QStringLiteral("Asetustiedostot.") + QString::fromLatin1(testi), muuttujat);
}

using testtuki::odotaLoppuun;

struct Luku {
    const char* sisalto;
    const char* avain;
    const char* odotettu;
};

TEST_F(Asetustiedostot, BothReadersFindAKeyTheSameWay)
{
    const Luku tapaukset[] = {
        {"Nimi = Oy Esimerkki Ab\r\n", "nimi", "Oy Esimerkki Ab"},
        {"Nimi = Oy Esimerkki Ab\r\n", " Nimi ", "Oy Esimerkki Ab"},
        {"Nimi = Oy Esimerkki Ab\r\n", "Nim", ""},
        {"Nimi=Oy\r\n", "Nimi", ""},
        {"A = \r\nA = 5\r\n", "A", ""},
        {"B = 1\r\nA = 5\r\n", "a", "5"},
        {"B =   arvo  \r\n", "B", "arvo"},
        {"X = 1\nY = 2\n", "Y", "2"},               // LF line ends too
        {"Yhti\xF6 = \xC4\xE4ni\r\n", "YHTI\xC3\x96", "\xC3\x84\xC3\xA4ni"}, // code page 1252
        {"\x8A\xC4 = 1\r\n", "\xC5\xA1\xC3\xA4", "1"}, // Š and Ä by their small letters
        {"\x9F = 2\r\n", "\xC3\xBF", "2"},                // Ÿ by ÿ
        {"\xB5 = 3\r\n", "\xCE\x9C", ""},                 // micro sign is no Greek Mu
        {"SS = 4\r\n", "\xC3\x9F", ""},                     // ß is one letter, not two
        {"", "A", ""},
    };
    const QString p = polku(QStringLiteral("perus.oma"));
    for (const Luku& t : tapaukset) {
        kirjoita(p, QByteArray(t.sisalto));
        const QString avain = QString::fromUtf8(t.avain);
        EXPECT_EQ(fe_LueIni(p, {}, avain), QString::fromUtf8(t.odotettu)) << t.sisalto << " / " << t.avain;
        EXPECT_EQ(fe_LueIniHiljaa(p, {}, avain), QString::fromUtf8(t.odotettu)) << t.sisalto;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asetustiedostot, AMissingFileReadsAsEmptyWithoutAReport)
{
    const QString p = polku(QStringLiteral("eiole.oma"));
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("A")), QString());
    EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("A")), QString());
    EXPECT_EQ(fe_LueYksiRivi(p), QString());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_FALSE(QFile::exists(p));
}

// A batch run keeps what it read of a settings file until it ends, unless
// this program writes the file; outside a run every read is fresh.
TEST_F(Asetustiedostot, ABatchRunReadsASettingOnceUntilItsEndOrItsOwnWrite)
{
    const QString p = polku(QStringLiteral("tilatapa.oma"));
    const QString avain = QStringLiteral("optNetto");
    const auto muualla = [&](const char* arvo) { kirjoita(p, QByteArray("optNetto = ") + arvo + "\r\n"); };
    muualla("True");
    MuistaAjonAsetukset(true);
    // Not a run: the memory is not used.
    muualla("False");
    EXPECT_EQ(fe_LueIniAjossa(p, avain), QStringLiteral("False"));
    EraAjoKaynnissa = -1;
    EXPECT_EQ(fe_LueIniAjossa(p, avain), QStringLiteral("False"));
    muualla("True");
    EXPECT_EQ(fe_LueIniAjossa(p, avain), QStringLiteral("False"));
    se_IniKirjoita(p, {}, avain, QStringLiteral("Ehkä"));
    EXPECT_EQ(fe_LueIniAjossa(p, avain), QStringLiteral("Ehkä"));
    MuistaAjonAsetukset(false);
    muualla("True");
    EXPECT_EQ(fe_LueIniAjossa(p, avain), QStringLiteral("True"));
    EraAjoKaynnissa = 0;
    EXPECT_TRUE(raportit.isEmpty());
}

struct Kirjoitus {
    const char* ennen; // nullptr: no file
    const char* avain;
    const char* arvo;
    const char* jalkeen;
};

TEST_F(Asetustiedostot, WritingAKeyReplacesItsFirstMatchOrAppendsIt)
{
    const Kirjoitus tapaukset[] = {
        {"B = 1\r\nA = 5\r\nC = 3\r\n", "A", "7", "B = 1\r\nA = 7\r\nC = 3\r\n"},
        {nullptr, "A", "7", "A = 7\r\n"},
        {"", "A", "7", "A = 7\r\n"},
        {"B = 1", "A", "7", "B = 1\r\nA = 7\r\n"},            // last line without its line end
        {"A = 1\r\nA = 2\r\n", "A", "7", "A = 7\r\nA = 2\r\n"}, // only the first match
        {"Nimi=Oy\r\n", "Nimi", "Ab", "Nimi=Oy\r\nNimi = Ab\r\n"},
        // The key is matched as the readers match it: case ignored, blanks
        // around the key dropped.
        {"a = 5\r\nB = 1\r\n", "A", "7", "A = 7\r\nB = 1\r\n"},
        {"B = 1\r\nA = 5\r\n", " A ", "7", "B = 1\r\nA = 7\r\n"},
        {"A = 5\r\n", "A", "", "A = \r\n"},
        {"A = 5\r\n", "N\xC3\xA4ytt\xC3\xB6", "\xE2\x82\xAC\xC3\x96", "A = 5\r\nN\xE4ytt\xF6 = \x80\xD6\r\n"},
    };
    const QString p = polku(QStringLiteral("kysytulo.oma"));
    for (const Kirjoitus& t : tapaukset) {
        QFile::remove(p);
        if (t.ennen)
            kirjoita(p, QByteArray(t.ennen));
        const QString avain = QString::fromUtf8(t.avain);
        const QString arvo = QString::fromUtf8(t.arvo);
        se_IniKirjoita(p, {}, avain, arvo);
        EXPECT_EQ(lue(p), QByteArray(t.jalkeen)) << (t.ennen ? t.ennen : "(no file)") << " / " << t.avain;
        EXPECT_EQ(fe_LueIni(p, {}, avain), vb::Trim(arvo)) << t.avain;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asetustiedostot, WritingNeitherLeavesNorNeedsFilesOfFixedHelperNames)
{
    // Fixed helper names in the folders must not stand in the way, and
    // nothing may be left behind.
    QDir().mkpath(tilapaisKansio() + QStringLiteral("~inikirj.tmp"));
    QDir().mkpath(yritysKansio() + QStringLiteral("~inikirj.tmp"));
    const QStringList tilapaisEnnen = nimet(tilapaisKansio());
    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "A = 1\r\n");
    const QStringList yritysEnnen = nimet(yritysKansio());

    se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("2"), tilapaisKansio());
    se_IniKirjoita(p, {}, QStringLiteral("B"), QStringLiteral("3"));
    se_KirjoitaYksiRivi(polku(QStringLiteral("lsno.oma")), QStringLiteral("1001"));

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(lue(p), QByteArray("A = 2\r\nB = 3\r\n"));
    EXPECT_EQ(nimet(tilapaisKansio()), tilapaisEnnen);
    QStringList odotetut = yritysEnnen + QStringList{QStringLiteral("lsno.oma")};
    odotetut.sort();
    EXPECT_EQ(nimet(yritysKansio()), odotetut);
}

TEST_F(Asetustiedostot, AFailedWriteLeavesTheOldFileWhole)
{
    // A settings file larger than what the file system still accepts: the
    // rewrite fails part-way, as on a full disk.
    QByteArray vanha;
    for (int i = 0; i < 2000; ++i)
        vanha += QByteArray("Avain") + QByteArray::number(i) + " = arvo\r\n";
    const QString p = polku(QStringLiteral("perus.oma"));
    const QString y = polku(QStringLiteral("vasmarg.oma"));
    kirjoita(p, vanha);
    kirjoita(y, vanha);
    QStringList ennen = nimet(yritysKansio()) + QStringList{QStringLiteral("lsno.oma")};
    ennen.sort();
    {
        testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(vanha.size() / 2));
        se_IniKirjoita(p, {}, QStringLiteral("Avain0"), QStringLiteral("uusi"));
        se_KirjoitaYksiRivi(y, QString(vanha.size(), u'x'));
    }
    // A small file: the failure comes only when the last buffer is written.
    const QString n = polku(QStringLiteral("lsno.oma"));
    kirjoita(n, "1001\r\n");
    {
        testtuki::TiedostokokoRaja raja(64);
        se_KirjoitaYksiRivi(n, QString(200, u'9'));
    }
    EXPECT_EQ(lue(p), vanha);
    EXPECT_EQ(lue(y), vanha);
    EXPECT_EQ(lue(n), QByteArray("1001\r\n"));
    EXPECT_EQ(nimet(yritysKansio()), ennen);
    ASSERT_EQ(raportit.size(), 1); // the one-value writer never reports
    EXPECT_EQ(raportit[0].kutsurivi, 2001);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("se_IniKirjoita"));
}

TEST_F(Asetustiedostot, FailedAppendLeavesTheOldFileWhole)
{
    // A large file fails while the new contents are written, a small one
    // only at the last buffer; either way nothing of the new line lands.
    struct Tapaus {
        int riveja;
        rlim_t yli; // bytes the file system still takes beyond the old file
    };
    const Tapaus tapaukset[] = {{2000, 10}, {2, 5}};
    const QString p = polku(QStringLiteral("aikaleimat.oma"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.riveja);
        QByteArray vanha;
        for (int i = 0; i < t.riveja; ++i)
            vanha += QByteArray("rivi") + QByteArray::number(i) + "\r\n";
        kirjoita(p, vanha);
        const QStringList ennen = nimet(yritysKansio());
        {
            testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(vanha.size()) + t.yli);
            se_LisaaYksiRivi(p, QString(200, u'x'));
        }
        EXPECT_EQ(lue(p), vanha);
        EXPECT_EQ(nimet(yritysKansio()), ennen);
        // With room again the line goes in whole.
        se_LisaaYksiRivi(p, QStringLiteral("uusi"));
        EXPECT_EQ(lue(p), vanha + "uusi\r\n");
    }
    EXPECT_TRUE(raportit.isEmpty()); // the appender never reports
}

// A's values hold a letter 1252 lacks, B's 1252's own beside a dialog's
// break: the file changes its encoding under the two, and keeps every letter.
TEST_F(Asetustiedostot, TwoProgramsWritingOneFileKeepEachOthersKeys)
{
    constexpr int Kpl = 200;
    const auto arvo = [](const QString& tunnus, int i) {
        return (tunnus == QLatin1String("A") ? QStringLiteral("\u03bf") : QStringLiteral("\u00d6\u00bf")) +
               QString::number(i);
    };
    const QString lapsenTunnus = qEnvironmentVariable("KOLVEK_KIRJOITTAJA");
    if (!lapsenTunnus.isEmpty()) {
        // A child: tell the parent it is ready, wait for the other child so
        // that the two really write at the same time, then write.
        testtuki::odotaKilpailijaaKuormassa();
        const QString kansio = qEnvironmentVariable("KOLVEK_KIRJOITUSKANSIO");
        QFile(kansio + lapsenTunnus + QStringLiteral(".valmis")).open(QIODevice::WriteOnly);
        const QDeadlineTimer loppu(60000);
        while (!(QFile::exists(kansio + QStringLiteral("A.valmis")) && QFile::exists(kansio + QStringLiteral("B.valmis")))) {
            ASSERT_FALSE(loppu.hasExpired());
            QThread::msleep(1);
        }
        for (int i = 0; i < Kpl; ++i) {
            const QString n = lapsenTunnus + QString::number(i);
            se_IniKirjoita(kansio + QStringLiteral("perus.oma"), {}, n, arvo(lapsenTunnus, i));
            se_LisaaYksiRivi(kansio + QStringLiteral("loki.oma"), n + arvo(lapsenTunnus, i));
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    const QString kansio = yritysKansio();
    std::vector<std::unique_ptr<QProcess>> lapset;
    for (const QString& tunnus : {QStringLiteral("A"), QStringLiteral("B")})
        lapset.push_back(kaynnistaLapsi("TwoProgramsWritingOneFileKeepEachOthersKeys",
                                        {{QStringLiteral("KOLVEK_KIRJOITTAJA"), tunnus},
                                         {QStringLiteral("KOLVEK_KIRJOITUSKANSIO"), kansio}}));
    for (auto& lapsi : lapset)
        odotaLoppuun(*lapsi);

    QStringList avaimet, rivit;
    for (const QString& tunnus : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (int i = 0; i < Kpl; ++i) {
            avaimet << tunnus + QString::number(i) + QStringLiteral(" = ") + arvo(tunnus, i);
            rivit << tunnus + QString::number(i) + arvo(tunnus, i);
        }
    }
    avaimet.sort();
    rivit.sort();
    QStringList ini = fe_AsetustiedostonRivit(kansio + QStringLiteral("perus.oma"));
    QStringList loki = fe_AsetustiedostonRivit(kansio + QStringLiteral("loki.oma"));
    ini.sort();
    loki.sort();
    EXPECT_EQ(ini, avaimet);
    EXPECT_EQ(loki, rivit);
    EXPECT_EQ(nimet(kansio), (QStringList{QStringLiteral("A.valmis"), QStringLiteral("B.valmis"),
                                          QStringLiteral("loki.oma"), QStringLiteral("perus.oma")}));
}

TEST_F(Asetustiedostot, LockThatCannotBeHadIsAnErrorTheCallerSees)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "A = 1\r\n");
    QLockFile toinen(p + QStringLiteral(".lock"));
    ASSERT_TRUE(toinen.tryLock(0));
    int numero = 0;
    se_AsetaLukonOdotus(50); // the fixture puts the program's own back
    se_IniKirjoita(p, {}, QStringLiteral("B"), QStringLiteral("2"));
    se_KirjoitaYksiRivi(p, QStringLiteral("x"));
    se_LisaaYksiRivi(p, QStringLiteral("x"));
    try {
        KorvaaTiedostoRiveilla(p, {QStringLiteral("x")});
    } catch (const vb::Error& e) {
        numero = e.number();
    }
    toinen.unlock();
    EXPECT_EQ(numero, 70);
    EXPECT_EQ(lue(p), QByteArray("A = 1\r\n"));
    ASSERT_EQ(raportit.size(), 3);
    const std::pair<int, const char*> odotetut[] = {{2001, "se_IniKirjoita"}, {0, "se_KirjoitaYksiRivi"},
                                                    {0, "se_LisaaYksiRivi"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(raportit[i].kutsurivi, odotetut[i].first);
        EXPECT_EQ(raportit[i].rutiini, QString::fromLatin1(odotetut[i].second));
        EXPECT_EQ(raportit[i].numero, 70);
        EXPECT_TRUE(raportit[i].kuvaus.contains(p)) << raportit[i].kuvaus.toStdString();
    }
}

// Another workstation writing the file: the writer's wait for its lock is
// shown in the main window's title under the hourglass, the windows kept
// painted, and both put back whether the lock comes free or the wait
// gives up.
TEST_F(Asetustiedostot, AWaitForAnotherWorkstationsWriteIsShownAndPutBackWhicheverWayItEnds)
{
    if (const QString pidettava = testtuki::Lukonpitaja::lapsena(); !pidettava.isEmpty()) {
        Kirjoituslukko lukko(pidettava);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "A = 1\r\n");
    const QString otsikko = QStringLiteral("KOLVEK LASKUTUS");
    auto& paa = forms::get<testtuki::frmMDI>();
    paa.setCaption(otsikko);
    paa.Show();
    for (const bool vapautuu : {true, false}) {
        SCOPED_TRACE(vapautuu ? "the lock comes free" : "the wait gives up");
        testtuki::Lukonpitaja toinen(p);
        ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
        se_AsetaLukonOdotus(vapautuu ? 120000 : 3000);
        int numero = 0;
        {
            testtuki::Odotusnakyma nakyma(paa, [&] {
                if (vapautuu)
                    toinen.paasta();
            });
            try {
                KorvaaTiedostoRiveilla(p, {QStringLiteral("A = 2")});
            } catch (const vb::Error& e) {
                numero = e.number();
            }
            EXPECT_TRUE(nakyma.ennallaan(otsikko));
            EXPECT_EQ(nakyma.otsikko, QStringLiteral("Odotetaan, että toinen työasema vapauttaa tiedoston perus.oma…"));
            EXPECT_EQ(nakyma.osoitin, Qt::WaitCursor);
            EXPECT_GT(nakyma.maalauksia, 0) << "painted inside the wait";
        }
        EXPECT_EQ(numero, vapautuu ? 0 : 70);
        toinen.loppuun();
    }
    EXPECT_EQ(lue(p), QByteArray("A = 2\r\n"));
}

// A lock file nobody holds is taken at once, however fresh; a fresh lock
// file of another machine and an empty one were once let be for seconds.
TEST_F(Asetustiedostot, ALockLeftBehindIsTakenOverHoweverFresh)
{
    const QString jatettava = qEnvironmentVariable("KOLVEK_JATA_LUKKO");
    if (!jatettava.isEmpty()) {
        // A child that ends while holding the lock, as a program that crashed.
        auto* lukko = new QLockFile(jatettava);
        ASSERT_TRUE(lukko->tryLock(0));
        std::_Exit(0);
    }

    // An empty lock is one whose program stopped between making the file
    // and writing itself into it.
    enum Jattaja { PaattynytOhjelma, ToinenKone, KeskenTehty };
    struct Tapaus {
        const char* nimi;
        Jattaja jattaja;
        int ikaSekunteina;
    };
    const Tapaus tapaukset[] = {
        {"program ended on this machine", PaattynytOhjelma, 0},
        {"old lock from another machine", ToinenKone, 60},
        {"fresh lock from another machine", ToinenKone, 0},
        {"empty lock left seconds ago", KeskenTehty, 5},
        {"empty lock left just now", KeskenTehty, 0},
    };
    const QString p = polku(QStringLiteral("perus.oma"));
    const QString lukko = p + QStringLiteral(".lock");
    // At once: the writer does not wait at all.
    se_AsetaLukonOdotus(0);
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita(p, "A = 1\r\n");
        if (t.jattaja == ToinenKone) {
            kirjoita(lukko, "4000000\nkolvek\ntoinen-kone.example\n");
        } else if (t.jattaja == KeskenTehty) {
            kirjoita(lukko, "");
        } else {
            auto lapsi = kaynnistaLapsi("ALockLeftBehindIsTakenOverHoweverFresh",
                                        {{QStringLiteral("KOLVEK_JATA_LUKKO"), lukko}});
            odotaLoppuun(*lapsi);
        }
        ASSERT_TRUE(QFile::exists(lukko));
        QFile f(lukko);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-t.ikaSekunteina),
                                  QFileDevice::FileModificationTime));
        f.close();

        se_IniKirjoita(p, {}, QStringLiteral("B"), QStringLiteral("2"));
        EXPECT_EQ(lue(p), QByteArray("A = 1\r\nB = 2\r\n"));
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        EXPECT_FALSE(QFile::exists(lukko));
    }
}

// Six programs add one to a number in a settings file over and over, each
// under the file's lock from its read to its write, with the lock file an
// hour old, as a workstation's clock behind makes it; now and then one is
// killed. Every addition told done is there: none is lost to another
// program's write over it. A kill may leave one done but not told.
TEST_F(Asetustiedostot, AdditionsOfSixProgramsToldDoneAreAllThereThoughTheLockFileIsOldAndSomeAreKilled)
{
    using testtuki::LukkoKilpa;
    if (LukkoKilpa::lapsena()) {
        ASSERT_TRUE(LukkoKilpa::lahtoon());
        se_AsetaLukonOdotus(120000);
        const QString p = LukkoKilpa::kansio() + QStringLiteral("kilpa.oma");
        while (LukkoKilpa::jatkuu()) {
            {
                Kirjoituslukko lukko(p);
                const timespec tunti = {::time(nullptr) - 3600, 0};
                const timespec ajat[2] = {tunti, tunti};
                ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p + QStringLiteral(".lock")).constData(), ajat, 0), 0);
                const int luku = fe_LueIniHiljaa(p, {}, QStringLiteral("N")).toInt();
                // A while between the read and the write, at times longer
                // than the others' pause between tries.
                QThread::msleep(QRandomGenerator::global()->bounded(15));
                lukko.korvaa({QStringLiteral("N = ") + QString::number(luku + 1)});
            }
            LukkoKilpa::kirjaa("lisatty " + LukkoKilpa::nimi().toLatin1());
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    const QString p = polku(QStringLiteral("kilpa.oma"));
    testtuki::LukkoKilpa kilpa(yritysKansio());
    const int riveja = testtuki::kierrokset(1) * 600;
    const int tapettuja = kilpa.aja(riveja, 100);
    const qsizetype kerrottuja = kilpa.loki().size();
    EXPECT_GE(kerrottuja, riveja);
    EXPECT_GT(tapettuja, 0);
    const int luku = fe_LueIni(p, {}, QStringLiteral("N")).toInt();
    EXPECT_GE(luku, kerrottuja) << "additions told done were lost";
    EXPECT_LE(luku, kerrottuja + tapettuja);
    EXPECT_TRUE(raportit.isEmpty());
}

// Every writer of a settings file, each writing "A = 2" into it.
struct Kirjoittaja {
    const char* nimi;
    std::function<void(const QString&)> kirjoita;
};
const Kirjoittaja Kirjoittajat[] = {
    {"se_IniKirjoita", [](const QString& p) { se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("2")); }},
    {"se_KirjoitaYksiRivi", [](const QString& p) { se_KirjoitaYksiRivi(p, QStringLiteral("A = 2")); }},
    {"se_LisaaYksiRivi", [](const QString& p) { se_LisaaYksiRivi(p, QStringLiteral("A = 2")); }},
    {"KorvaaTiedostoRiveilla", [](const QString& p) { KorvaaTiedostoRiveilla(p, {QStringLiteral("A = 2")}); }},
    {"Kirjoituslukko", [](const QString& p) { Kirjoituslukko(p).korvaa({QStringLiteral("A = 2")}); }},
};

// A writer killed between writing its work file and the replace leaves the
// work file beside the settings file. The next write of the file removes
// such, under the file's lock, and nothing else: the files a user keeps
// beside it, whatever their names ("perus.oma.backup" was taken for a work
// file once and deleted), a link, and another file's work file stay.
TEST_F(Asetustiedostot, AWriteRemovesOnlyTheWorkFilesAKilledWriterOfTheSameFileLeft)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    const QStringList jaanteet = {QStringLiteral("~perus.oma.kolvek-ab12cd34.tmp"),
                                  QStringLiteral("~perus.oma.kolvek-00000000.tmp")};
    const QStringList kayttajan = {
        QStringLiteral("perus.oma.backup"),  QStringLiteral("perus.oma.vanhat"),
        QStringLiteral("perus.oma.KOPIOT"),  QStringLiteral("perus.oma.mrjBYM"),
        QStringLiteral("perus.oma.jGWzuc"),  QStringLiteral("perus.oma.kopio1"),
        QStringLiteral("perus.oma.vanha"),   QStringLiteral("perus.omamrjBYMx"),
        QStringLiteral("~perus.oma.tmp"),    QStringLiteral("~perus.oma.kolvek-AB12CD34.tmp"),
        QStringLiteral("~perus.oma.kolvek-ab12cd3.tmp"), QStringLiteral("~perus.oma.kolvek-ab12cd34.tmp.1"),
        QStringLiteral("~muu.oma.kolvek-ab12cd34.tmp"),  QStringLiteral("muu.oma"),
    };
    // A link by a work file's name is no work file of this program's.
    const QString linkki = QStringLiteral("~perus.oma.kolvek-zzzz9999.tmp");
    for (const Kirjoittaja& k : Kirjoittajat) {
        SCOPED_TRACE(k.nimi);
        kirjoita(p, "A = 1\r\n");
        for (const QString& nimi : kayttajan)
            kirjoita(polku(nimi), "x");
        QFile::remove(polku(linkki));
        ASSERT_TRUE(QFile::link(polku(QStringLiteral("muu.oma")), polku(linkki)));
        const QStringList ennen = nimet(yritysKansio());
        for (const QString& nimi : jaanteet)
            kirjoita(polku(nimi), "A = 3\r\n");

        k.kirjoita(p);
        EXPECT_TRUE(lue(p).contains("A = 2\r\n")) << lue(p).toStdString();
        EXPECT_EQ(nimet(yritysKansio()), ennen);
        for (const QString& nimi : kayttajan)
            EXPECT_EQ(lue(polku(nimi)), QByteArray("x")) << nimi.toStdString();
        EXPECT_TRUE(QFileInfo(polku(linkki)).isSymLink());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A program killed amid its write, between its work file and the replace:
// the settings file stays whole, and the next write of another program
// removes the work file it left and keeps the user's copy beside it.
TEST_F(Asetustiedostot, TheWorkFileOfAWriterKilledAmidItsWriteIsRemovedByAnotherProgramsNextWrite)
{
    const QString lapsenKansio = qEnvironmentVariable("KOLVEK_KESKEYTETTAVA");
    if (!lapsenKansio.isEmpty()) {
        // The child: stops with its work file written and waits to be
        // killed.
        se_AsetaKirjoituksenValivaihe([&](const QString& tyo) {
            QFile merkki(lapsenKansio + QStringLiteral("tyotiedosto.txt"));
            ASSERT_TRUE(merkki.open(QIODevice::WriteOnly));
            merkki.write(QFileInfo(tyo).fileName().toUtf8());
            merkki.close();
            for (;;)
                QThread::msleep(1000);
        });
        se_IniKirjoita(lapsenKansio + QStringLiteral("perus.oma"), {}, QStringLiteral("A"), QStringLiteral("lapsi"));
        ADD_FAILURE() << "the write went through";
        return;
    }

    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "A = 1\r\n");
    kirjoita(polku(QStringLiteral("perus.oma.backup")), "A = 0\r\n");
    const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(
        "TheWorkFileOfAWriterKilledAmidItsWriteIsRemovedByAnotherProgramsNextWrite",
        {{QStringLiteral("KOLVEK_KESKEYTETTAVA"), yritysKansio()}});
    const QString merkki = yritysKansio() + QStringLiteral("tyotiedosto.txt");
    ASSERT_TRUE(testtuki::odotaTiedostoa(merkki)) << lapsi->readAll().toStdString();
    QByteArray tyo;
    const QDeadlineTimer loppu(60000);
    // Made, then written: read until its name is there.
    while (!tyo.endsWith(".tmp") && !loppu.hasExpired()) {
        QThread::msleep(2);
        tyo = lue(merkki);
    }
    lapsi->kill();
    ASSERT_TRUE(lapsi->waitForFinished(60000));
    QFile::remove(merkki);
    const QString tyotiedosto = polku(QString::fromUtf8(tyo));
    ASSERT_EQ(lue(tyotiedosto), QByteArray("A = lapsi\r\n")) << tyo.toStdString();
    EXPECT_TRUE(QFileInfo(tyotiedosto).fileName().startsWith(QStringLiteral("~perus.oma.")));
    EXPECT_EQ(lue(p), QByteArray("A = 1\r\n"));

    se_IniKirjoita(p, {}, QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(lue(p), QByteArray("A = 1\r\nB = 2\r\n"));
    QStringList jaljella = nimet(yritysKansio());
    jaljella.removeIf([](const QString& n) { return n.endsWith(QStringLiteral(".lock")); });
    EXPECT_EQ(jaljella, (QStringList{QStringLiteral("perus.oma"), QStringLiteral("perus.oma.backup")}));
    EXPECT_EQ(lue(polku(QStringLiteral("perus.oma.backup"))), QByteArray("A = 0\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asetustiedostot, WritingIntoAMissingFolderIsReportedAndMakesNoFile)
{
    const QString p = yritysKansio() + QStringLiteral("eiole/perus.oma");
    se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("1"));
    se_KirjoitaYksiRivi(p, QStringLiteral("1"));
    se_LisaaYksiRivi(p, QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(p));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2001);
}

TEST_F(Asetustiedostot, AReadOnlyFileIsNotReplaced)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "A = 1\r\n");
    vb::setReadOnly(p, true);
    se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("2"));
    se_KirjoitaYksiRivi(p, QStringLiteral("2"));
    EXPECT_EQ(lue(p), QByteArray("A = 1\r\n"));
    EXPECT_TRUE(vb::isReadOnly(p));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 75);
    vb::setReadOnly(p, false);
}

// Two users of the machine on one folder: a settings file the other user
// ("nobody") made, in a folder of theirs every user may write, with the
// sticky bit (no user may replace another's file there) or without.
class ToisenKayttajanAsetukset : public testtuki::AsetusTesti {
protected:
    void SetUp() override
    {
        AsetusTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        ASSERT_TRUE(QDir().mkpath(kansio()));
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(kansio()));
    }
    void TearDown() override
    {
        se_AsetaKirjoituksenValivaihe({});
        AsetusTesti::TearDown();
    }

    QString kansio() const { return yritysKansio() + QStringLiteral("jaettu/"); }
    QString tiedosto() const { return kansio() + QStringLiteral("laskupvk.oma"); }

    // The folder the other user's, sticky or not, and the file at its
    // name theirs with the rights given.
    void toisen(mode_t kansionOikeudet, const QByteArray& tavut, mode_t oikeudet)
    {
        const QByteArray k = QFile::encodeName(QDir::cleanPath(kansio()));
        ASSERT_EQ(::chown(k.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(k.constData(), kansionOikeudet), 0);
        QFile::remove(tiedosto());
        kirjoita(tiedosto(), tavut);
        const QByteArray t = QFile::encodeName(tiedosto());
        ASSERT_EQ(::chown(t.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(t.constData(), oikeudet), 0);
    }

    struct stat tila() const
    {
        struct stat s {};
        EXPECT_EQ(::stat(QFile::encodeName(tiedosto()).constData(), &s), 0);
        return s;
    }
};

// The writers and what each leaves of "A = 1", "B = 22".
struct KirjoittajanJalki {
    const char* nimi;
    std::function<void(const QString&)> kirjoita;
    const char* jalkeen;
};

const KirjoittajanJalki KirjoittajienJaljet[] = {
    {"the key writer", [](const QString& p) { se_IniKirjoita(p, {}, QStringLiteral("B"), QStringLiteral("3")); },
     "A = 1\r\nB = 3\r\n"},
    {"a dialog's whole file", [](const QString& p) { KorvaaTiedostoRiveilla(p, {QStringLiteral("txtEkaTosno = 12")}); },
     "txtEkaTosno = 12\r\n"},
    {"the one-value writer", [](const QString& p) { se_KirjoitaYksiRivi(p, QStringLiteral("1001")); }, "1001\r\n"},
    {"the appender", [](const QString& p) { se_LisaaYksiRivi(p, QStringLiteral("C = pitkä arvo, joka kasvattaa")); },
     "A = 1\r\nB = 22\r\nC = pitk\xE4 arvo, joka kasvattaa\r\n"},
    {"a text file", [](const QString& p) { KorvaaTekstitiedosto(p, {QStringLiteral("raportti")}); }, "raportti\r\n"},
};

// Another user's file this user may write is written in place by every
// writer, longer or shorter, so that it stays the other user's with its
// rights: in a sticky folder it could not be replaced at all, and replaced
// in another it would become this user's. Nothing is left beside it.
TEST_F(ToisenKayttajanAsetukset, AnotherUsersFileThisUserMayWriteIsWrittenInPlaceAndStaysTheirs)
{
    for (const mode_t kansionOikeudet : {mode_t(01777), mode_t(0777)}) {
        for (const KirjoittajanJalki& k : KirjoittajienJaljet) {
            SCOPED_TRACE(std::string(k.nimi) + (kansionOikeudet & S_ISVTX ? " in a sticky folder" : ""));
            ASSERT_NO_FATAL_FAILURE(toisen(kansionOikeudet, "A = 1\r\nB = 22\r\n", 0666));
            const struct stat ennen = tila();
            {
                const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
                k.kirjoita(tiedosto());
            }
            EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().value(0).kuvaus.toStdString();
            raportit.clear();
            EXPECT_EQ(lue(tiedosto()), QByteArray(k.jalkeen));
            const struct stat jalkeen = tila();
            EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
            EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
            EXPECT_EQ(jalkeen.st_mode & 07777, 0666u);
            EXPECT_EQ(nimet(kansio()), QStringList{QStringLiteral("laskupvk.oma")});
        }
    }
}

// Another user's file this user may not write (made under the umask 022)
// is neither written nor replaced, though the folder would let it be
// replaced: every writer leaves it as it was, and those that tell their
// failures say whose it is and who can give the right.
TEST_F(ToisenKayttajanAsetukset, AnotherUsersFileThisUserMayNotWriteIsToldWhoseItIsAndKept)
{
    const QString sanat = QStringLiteral("Tiedosto '") + tiedosto() +
                          QStringLiteral("' on toisen käyttäjän (") + vb::ownerName(testtuki::Nobody) +
                          QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. Tiedoston "
                                         "omistaja tai ylläpitäjä voi antaa kirjoitusoikeuden kaikille kansion "
                                         "käyttäjille.");
    for (const mode_t kansionOikeudet : {mode_t(0777), mode_t(01777)}) {
        for (const mode_t oikeudet : {mode_t(0644), mode_t(0444)}) {
            SCOPED_TRACE(std::to_string(kansionOikeudet) + " " + std::to_string(oikeudet));
            ASSERT_NO_FATAL_FAILURE(toisen(kansionOikeudet, "A = 1\r\nB = 22\r\n", oikeudet));
            const struct stat ennen = tila();
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
            QStringList nostetut;
            const qsizetype alku = forms::seams::shownBoxes().size();
            forms::seams::expectMessage(sanat);
            for (const KirjoittajanJalki& k : KirjoittajienJaljet) {
                try {
                    k.kirjoita(tiedosto());
                } catch (const vb::Error& e) {
                    nostetut << QString::number(e.number()) + u' ' + e.description();
                }
            }
            // The whole-file writers raise it, the keyed writer's report
            // tells it in a box, the one-value writers keep it to
            // themselves.
            const QString nostettu = QString::number(vb::errOtherUsersFile) + u' ' + sanat;
            EXPECT_EQ(nostetut, QStringList({nostettu, nostettu}));
            EXPECT_EQ(testtuki::laatikot(alku), QStringList{sanat});
            EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().value(0).kuvaus.toStdString();
            try {
                se_KorvaaTiedostoTavuilla(tiedosto(), "A = 2\r\n");
                ADD_FAILURE() << "written";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.number(), vb::errOtherUsersFile);
                EXPECT_EQ(e.description(), sanat);
            }
            EXPECT_EQ(lue(tiedosto()), QByteArray("A = 1\r\nB = 22\r\n"));
            const struct stat jalkeen = tila();
            EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
            EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
            EXPECT_EQ(nimet(kansio()), QStringList{QStringLiteral("laskupvk.oma")});
        }
    }
}

// A file written in place reads whole at every moment a program could
// stop: as the old text or the new, never the new cut at the old length
// nor followed by lines of the old (a key the new text no longer has, or
// half a line), nor padded. Both texts go first into a side file of the
// program's own, then the new over the old, then the file is cut: read
// part-way it reads as the new. A write that fails part-way puts the old
// bytes back. Another name of the file, and a database at its name, are
// never written in place.
TEST_F(ToisenKayttajanAsetukset, AFileWrittenInPlaceReadsAsTheOldOrTheNewTextAtEveryStep)
{
    QStringList luettu;
    se_AsetaKirjoituksenValivaihe([&](const QString& nimi) {
        EXPECT_EQ(nimi, tiedosto());
        const QString a = fe_LueIniHiljaa(nimi, {}, QStringLiteral("A"));
        const QString c = fe_LueIniHiljaa(nimi, {}, QStringLiteral("C"));
        luettu << a + u'|' + c + u'|' + QString::number(QFileInfo(nimi).size());
    });
    const auto utf16 = [](const char* teksti) {
        const QString t = QString::fromUtf8(teksti);
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * qsizetype(sizeof(char16_t)));
    };
    const struct {
        const char* nimi;
        QByteArray vanha;
        QStringList uusi;
        QStringList vaiheet;
    } tapaukset[] = {
        // The side file written, the new over the old, the file cut.
        {"shorter", "A = 1\r\nB = 22222222\r\nC = 3\r\n", {QStringLiteral("A = 2")},
         {"1|3|28", "2||28", "2||7"}},
        {"longer", "A = 1\r\nC = 3\r\n", {QStringLiteral("B = 4444444444"), QStringLiteral("A = 2")},
         {"1|3|14", "2||23", "2||23"}},
        {"longer, an editor's UTF-16", utf16("A = 1\r\nC = 3\r\n"),
         {QStringLiteral("B = ") + QString(30, u'4'), QStringLiteral("A = 2")}, {"1|3|30", "2||43", "2||43"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASSERT_NO_FATAL_FAILURE(toisen(01777, t.vanha, 0666));
        luettu.clear();
        {
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
            KorvaaTiedostoRiveilla(tiedosto(), t.uusi);
        }
        EXPECT_EQ(luettu, t.vaiheet);
        EXPECT_EQ(lue(tiedosto()), vb::encode(t.uusi.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                             vb::CodePage::Ansi1252));
        EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), {}, QStringLiteral("A")), QStringLiteral("2"));
    }
    se_AsetaKirjoituksenValivaihe({});

    // No room to grow: the file as it was.
    ASSERT_NO_FATAL_FAILURE(toisen(01777, "A = 1\r\n", 0666));
    {
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
        const testtuki::TiedostokokoRaja raja(10);
        EXPECT_THROW(KorvaaTiedostoRiveilla(tiedosto(), {QStringLiteral("A = 1234567890")}), vb::Error);
    }
    EXPECT_EQ(lue(tiedosto()), QByteArray("A = 1\r\n"));

    // Another name of the file, and a database at the name.
    const QString toinenNimi = kansio() + QStringLiteral("toinen.oma");
    ASSERT_EQ(::link(QFile::encodeName(tiedosto()).constData(), QFile::encodeName(toinenNimi).constData()), 0);
    const QByteArray kanta = QByteArray("SQLite format 3", 16) + QByteArray(100, 'x');
    const QString kannanNimi = kansio() + QStringLiteral("kanta.oma");
    kirjoita(kannanNimi, kanta);
    ASSERT_EQ(::chown(QFile::encodeName(kannanNimi).constData(), testtuki::Nobody, testtuki::Nobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(kannanNimi).constData(), 0666), 0);
    {
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
        EXPECT_THROW(KorvaaTiedostoRiveilla(tiedosto(), {QStringLiteral("A = 2")}), vb::Error);
        EXPECT_THROW(KorvaaTekstitiedosto(kannanNimi, {QStringLiteral("raportti")}), vb::Error);
    }
    EXPECT_EQ(lue(tiedosto()), QByteArray("A = 1\r\n"));
    EXPECT_EQ(lue(kannanNimi), kanta);
    EXPECT_TRUE(raportit.isEmpty());
}

// A settings line of 9 KB written into another user's file, its writer
// killed at each step of the write in turn: the key reads as its old value
// or its new, the other key stays, the file never grows past the longer
// text nor keeps an empty line, and nothing is left beside it.
TEST_F(ToisenKayttajanAsetukset, ALongLineWrittenInPlaceAndKilledReadsOldOrNewAndTheFileNeverGrows)
{
    ASSERT_NO_FATAL_FAILURE(toisen(01777, "A = 1\r\nB = 2\r\n", 0666));
    const QString pitka(9000, u'x');
    const qsizetype pisin = QByteArray("A = \r\nB = 2\r\n").size() + pitka.size();
    int tapettu = 0;
    for (int tappo = 0; tappo < 40; ++tappo) {
        const QString ennen = fe_LueIniHiljaa(tiedosto(), {}, QStringLiteral("A"));
        ASSERT_TRUE(ennen == pitka || ennen == QStringLiteral("1")) << ennen.size();
        const QString uusi = ennen == pitka ? QStringLiteral("1") : pitka;
        const pid_t lapsi = ::fork();
        if (lapsi == 0) {
            int vaihe = 0;
            se_AsetaKirjoituksenValivaihe([&](const QString&) {
                if (++vaihe == 1 + tappo % 8)
                    ::raise(SIGKILL);
            });
            se_IniKirjoita(tiedosto(), {}, QStringLiteral("A"), uusi);
            ::_exit(0);
        }
        int tila = 0;
        while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
        }
        tapettu += WIFSIGNALED(tila);
        const QString luettu = fe_LueIniHiljaa(tiedosto(), {}, QStringLiteral("A"));
        EXPECT_TRUE(luettu == ennen || luettu == uusi) << "kill " << tappo << ": " << luettu.size();
        EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), {}, QStringLiteral("B")), QStringLiteral("2"));
        const QByteArray tavut = lue(tiedosto());
        EXPECT_LE(tavut.size(), pisin) << "kill " << tappo;
        EXPECT_FALSE(tavut.contains("\n\n") || tavut.contains("\n\r\n")) << "kill " << tappo;
        EXPECT_EQ(nimet(kansio()), QStringList{QStringLiteral("laskupvk.oma")}) << "kill " << tappo;
        if (HasFailure())
            return;
    }
    EXPECT_GE(tapettu, 20);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asetustiedostot, OneLineFilesAreReadWrittenAndAppendedInTheAnsiCodePage)
{
    const QString p = polku(QStringLiteral("lsno.oma"));
    kirjoita(p, "");
    EXPECT_EQ(fe_LueYksiRivi(p), QString());

    kirjoita(p, "1234\r\nmuuta\r\n");
    EXPECT_EQ(fe_LueYksiRivi(p), QStringLiteral("1234"));

    se_KirjoitaYksiRivi(p, QStringLiteral("P\u00e4\u00e4konttori"));
    EXPECT_EQ(lue(p), QByteArray("P\xE4\xE4konttori\r\n"));

    QFile::remove(p);
    se_LisaaYksiRivi(p, QStringLiteral("eka"));
    se_LisaaYksiRivi(p, QStringLiteral("toka"));
    EXPECT_EQ(lue(p), QByteArray("eka\r\ntoka\r\n"));
    EXPECT_EQ(fe_LueYksiRivi(p), QStringLiteral("eka"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A file a user saved in an editor: a byte-order mark once hid the first
// key and UTF-8 read as other letters. It is read in the encoding its bytes
// show, and a writer writes the whole file back in ANSI.
TEST_F(Asetustiedostot, AFileSavedInAnEditorIsReadInItsEncodingAndWrittenBackInAnsi)
{
    const QString teksti = QStringLiteral("Nimi = Äijälä Oy\r\nMaa = Suomi\r\n");
    const QByteArray ansi = vb::encode(teksti, vb::CodePage::Ansi1252);
    const struct {
        const char* mika;
        QByteArray tavut;
    } tapaukset[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + teksti.toUtf8()},
        {"UTF-8", teksti.toUtf8()},
        {"UTF-16 LE with its mark", "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(teksti))},
        {"UTF-16 BE with its mark", "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(teksti))},
        {"ANSI", ansi},
    };
    const QString p = polku(QStringLiteral("perus.oma"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        kirjoita(p, t.tavut);
        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), QStringLiteral("Äijälä Oy"));
        EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("nimi")), QStringLiteral("Äijälä Oy"));
        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Maa")), QStringLiteral("Suomi"));
        EXPECT_EQ(fe_LueYksiRivi(p), QStringLiteral("Nimi = Äijälä Oy"));

        se_IniKirjoita(p, {}, QStringLiteral("Maa"), QStringLiteral("Åland"));
        EXPECT_EQ(lue(p), QByteArray("Nimi = \xC4ij\xE4l\xE4 Oy\r\nMaa = \xC5land\r\n"));

        kirjoita(p, t.tavut);
        se_LisaaYksiRivi(p, QStringLiteral("Å"));
        EXPECT_EQ(lue(p), ansi + "\xC5\r\n");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A dialog's text keeps its line breaks as "¿", and "Ö¿" is valid UTF-8:
// such a file of the program's own had been read as UTF-8, its "Ö" lost
// and written back as "?" with the next key.
TEST_F(Asetustiedostot, AFileOfTheProgramsOwnWithALineBreakAfterACapitalStaysAnsi)
{
    const QString p = polku(QStringLiteral("lomake.oma"));
    const QByteArray omat("txtOsoite = KOLVEK OSAKEYHTI\xD6\xBFKatu 1\r\nchkKaytetaan = 1\r\n");
    kirjoita(p, omat);
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("txtOsoite")), QStringLiteral("KOLVEK OSAKEYHTIÖ¿Katu 1"));
    se_IniKirjoita(p, {}, QStringLiteral("chkKaytetaan"), QStringLiteral("0"));
    EXPECT_EQ(lue(p), QByteArray("txtOsoite = KOLVEK OSAKEYHTI\xD6\xBFKatu 1\r\nchkKaytetaan = 0\r\n"));

    // The same text an editor saved in UTF-8 is still UTF-8.
    kirjoita(p, QStringLiteral("txtOsoite = KOLVEK OSAKEYHTIÖ¿Katu 1\r\n").toUtf8());
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("txtOsoite")), QStringLiteral("KOLVEK OSAKEYHTIÖ¿Katu 1"));
    EXPECT_TRUE(raportit.isEmpty());
}

// Without a mark an editor's UTF-8 is told from the program's 1252 by its
// bytes. "Ö¿" of a dialog's break is valid UTF-8, and so are a Greek "ο" (CE
// BF) and a Cyrillic "п" (D0 BF): a file an editor saved is read as UTF-8,
// one the program wrote with a letter before a break as 1252, and a write of
// another key keeps every letter of either, "?" for none.
TEST_F(Asetustiedostot, AnEditorsUtf8FileAndAnOldFileOfTheProgramsOwnKeepEveryLetterAcrossAWrite)
{
    const struct {
        const char* mika;
        QByteArray tavut;
        const char* nimi;   // the value of "Nimi", UTF-8
        const char* koodi;  // the value of "Koodi", UTF-8
    } tapaukset[] = {
        {"UTF-8 with a Greek letter", "Nimi = M\xC3\xA4kel\xC3\xA4 Oy\r\nKoodi = \xCE\xBF\r\n", "Mäkelä Oy", "ο"},
        {"UTF-8 with Cyrillic", "Nimi = \xD0\x9E\xD0\x9E\xD0\x9E \xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBF\xD0\xB0\xD0\xBD\xD0\xB8\xD1\x8F\r\n"
                                 "Koodi = \xD0\xBF\r\n",
         "ООО Компания", "п"},
        {"UTF-8 with a Greek letter and a line of 1252",
         "Nimi = M\xC3\xA4kel\xC3\xA4 Oy\r\nMaa = \xC5land\r\nKoodi = \xCE\xBF\r\n", "Mäkelä Oy", "ο"},
        {"UTF-8 with Finnish, Greek and Cyrillic letters",
         "Nimi = Tunturitie 3 \xC3\x84ij\xC3\xA4 \xCE\xBF \xD0\xBF\r\nKoodi = Gda\xC5\x84sk Oy\r\n",
         "Tunturitie 3 Äijä ο п", "Gdańsk Oy"},
        {"UTF-8 with a break of its own", "Nimi = \xCE\x9B\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\xC2\xBFHyv\xC3\xA4\r\nKoodi = \xC3\x84\xC2\xBF\r\n",
         "Λόγος¿Hyvä", "Ä¿"},
        // The program's own, written before its files could be UTF-8.
        {"1252 with a break after a capital", "Nimi = M\xE4kel\xE4 Oy\r\nKoodi = OSAKEYHTI\xD6\xBFKatu 1\r\n",
         "Mäkelä Oy", "OSAKEYHTIÖ¿Katu 1"},
        {"1252 of breaks after capitals only", "Nimi = \xC4\xBF\r\nKoodi = OY\xD6\xBF\r\n", "Ä¿", "OYÖ¿"},
        {"1252 with an empty line after a small letter", "Nimi = Hyv\xE4\xBF\xBFKiitos\r\nKoodi = Oy\r\n",
         "Hyvä¿¿Kiitos", "Oy"},
        {"1252 with breaks after a small and a capital letter",
         "Nimi = Kiitos kaupasta ja hyv\xE4\xE4 p\xE4iv\xE4\xE4\xBF\xBFTerveisin Myyj\xE4 Oy\r\n"
         "Koodi = OSAKEYHTI\xD6\xBFRivi2\r\n",
         "Kiitos kaupasta ja hyvää päivää¿¿Terveisin Myyjä Oy", "OSAKEYHTIÖ¿Rivi2"},
    };
    const QString p = polku(QStringLiteral("perus.oma"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        kirjoita(p, t.tavut);
        const QString nimi = QString::fromUtf8(t.nimi);
        const QString koodi = QString::fromUtf8(t.koodi);
        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), nimi);
        EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("Koodi")), koodi);
        EXPECT_EQ(fe_LueYksiRivi(p), QStringLiteral("Nimi = ") + nimi);
        se_IniKirjoita(p, {}, QStringLiteral("Maa2"), QStringLiteral("Suomi"));
        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), nimi);
        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Koodi")), koodi);
        // 1252 while it holds every letter.
        const bool ansina = vb::decode(vb::encode(nimi + koodi, vb::CodePage::Ansi1252), vb::CodePage::Ansi1252) ==
                            nimi + koodi;
        EXPECT_EQ(lue(p).startsWith("\xEF\xBB\xBF"), !ansina);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The writers choose what they write, so the program's own file reads back
// as it was written whatever letters of the program (1252's printable ones,
// a dialog's break "¿" among them) its keys hold side by side, and a write
// of another key keeps them: 1252 where the readers read its bytes back so,
// UTF-8 behind its mark where 1252 bytes would read as other letters ("Ö¿"
// as valid UTF-8 beside "ä¿¿", "Å€" as "ŀ").
TEST_F(Asetustiedostot, TheProgramsOwnFileReadsBackAsWrittenWhateverLettersItsKeysHold)
{
    // ASCII's printable ones first, then those beyond it; not the five
    // bytes 1252 leaves unassigned, which read as C1 controls.
    QString kirjaimet;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const char16_t c = vb::ansiChar(b).unicode();
        if (b != 0x7F && !(c >= 0x80 && c < 0xA0))
            kirjaimet += QChar(c);
    }
    ASSERT_EQ(kirjaimet.size(), 0x5F + 0x80 - 5);
    const QString katko = QStringLiteral("¿");
    QRandomGenerator arpa(20261216);
    // Letters and breaks; most beyond ASCII, where the readers could err.
    const auto arvottu = [&] {
        QString t;
        for (int n = 1 + int(arpa.bounded(10)); n > 0; --n) {
            const quint32 laji = arpa.bounded(4);
            t += laji == 0 ? katko : laji == 1 ? QString(kirjaimet[arpa.bounded(0x5F)])
                                               : QString(kirjaimet[0x5F + arpa.bounded(0x80 - 5)]);
        }
        return t;
    };
    const QList<QStringList> taulukko = {
        {QStringLiteral("Kiitos kaupasta ja hyvää päivää¿¿Terveisin Myyjä Oy"), QStringLiteral("OSAKEYHTIÖ¿Rivi2")},
        {QStringLiteral("Hyvä¿¿Kiitos")},
        {QStringLiteral("Å€"), QStringLiteral("Ü–"), QStringLiteral("Ä€"), QStringLiteral("Ö”")},
        {QStringLiteral("OSAKEYHTIÖ¿Rivi2"), QStringLiteral("Å€")},
    };
    const QString p = polku(QStringLiteral("arvonta.oma"));
    const auto avain = [](qsizetype i) { return QStringLiteral("Avain%1").arg(i); };
    const auto luetaanKuten = [&](const QStringList& arvot, int kierros) {
        for (qsizetype i = 0; i < arvot.size(); ++i) {
            ASSERT_EQ(fe_LueIniHiljaa(p, {}, avain(i)), vb::Trim(arvot[i]))
                << kierros << ": " << arvot.join(u'|').toStdString();
            ASSERT_EQ(fe_LueIni(p, {}, avain(i)), vb::Trim(arvot[i])) << kierros;
        }
    };
    int arvoja = 0;
    for (int kierros = 0; arvoja < 2000; ++kierros) {
        QStringList arvot = taulukko.value(kierros);
        for (int n = arvot.isEmpty() ? 1 + int(arpa.bounded(8)) : 0; n > 0; --n)
            arvot << arvottu();
        // The whole file at once, as a dialog writes its state, then a key
        // of it anew.
        QStringList rivit;
        for (qsizetype i = 0; i < arvot.size(); ++i)
            rivit << avain(i) + QStringLiteral(" = ") + arvot[i];
        KorvaaTiedostoRiveilla(p, rivit);
        ASSERT_NO_FATAL_FAILURE(luetaanKuten(arvot, kierros));
        const qsizetype k = arpa.bounded(int(arvot.size()) + 1);
        const QString uusi = k < arvot.size() ? arvottu() : QStringLiteral("1");
        se_IniKirjoita(p, {}, avain(k), uusi);
        if (k < arvot.size())
            arvot[k] = uusi;
        ASSERT_NO_FATAL_FAILURE(luetaanKuten(arvot, kierros));
        arvoja += int(arvot.size()) + 1;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A letter 1252 lacks, typed or read from an editor's file, is kept by every
// writer: the file is written in UTF-8 behind its mark. Text 1252 holds
// stays 1252.
TEST_F(Asetustiedostot, ALetterAnsiLacksIsKeptByEveryWriterInUtf8BehindItsMark)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    const QString osoite = QStringLiteral("Tunturitie 3 Äijä ο п");
    se_IniKirjoita(p, {}, QStringLiteral("Osoite"), osoite);
    se_IniKirjoita(p, {}, QStringLiteral("Nimi"), QStringLiteral("ООО Компания"));
    se_IniKirjoita(p, {}, QStringLiteral("Maa"), QStringLiteral("Suomi"));
    EXPECT_EQ(lue(p), "\xEF\xBB\xBF" + QStringLiteral("Osoite = Tunturitie 3 Äijä ο п\r\nNimi = ООО Компания\r\n"
                                                      "Maa = Suomi\r\n").toUtf8());
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Osoite")), osoite);

    KorvaaTiedostoRiveilla(p, {QStringLiteral("Nimi = Λόγος"), QStringLiteral("Kaupunki = Gdańsk")});
    EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("Kaupunki")), QStringLiteral("Gdańsk"));
    Kirjoituslukko(p).korvaa({QStringLiteral("Nimi = Łódź")});
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), QStringLiteral("Łódź"));

    const QString yksi = polku(QStringLiteral("yksi.oma"));
    se_KirjoitaYksiRivi(yksi, QStringLiteral("Gdańsk Oy"));
    EXPECT_EQ(fe_LueYksiRivi(yksi), QStringLiteral("Gdańsk Oy"));
    se_LisaaYksiRivi(yksi, QStringLiteral("Åland"));
    EXPECT_EQ(lue(yksi), "\xEF\xBB\xBF" + QStringLiteral("Gdańsk Oy\r\nÅland\r\n").toUtf8());
    // Once the letter is gone the file is 1252 again.
    se_KirjoitaYksiRivi(yksi, QStringLiteral("Åland"));
    EXPECT_EQ(lue(yksi), QByteArray("\xC5land\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A control character cannot stand behind a mark, which the readers take
// for binary: beside a letter 1252 lacks the text cannot be written as it
// is, and the write is refused in words, the old file kept.
TEST_F(Asetustiedostot, ATextThatCannotBeWrittenAsItIsIsRefusedInWordsAndTheFileKept)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    const QByteArray vanha("Nimi = Oy\r\n");
    kirjoita(p, vanha);
    const QString kuvaus = QStringLiteral("Tiedostoon ") + p +
                           QStringLiteral(" ei voi tallentaa tekstiä, jossa on sekä ohjausmerkki (koodi 27) että "
                                          "merkkejä, joita ANSI-merkistössä ei ole.");
    se_IniKirjoita(p, {}, QStringLiteral("Koodi"), QStringLiteral("\u03bf\x1b"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("2001|euro|se_IniKirjoita"));
    EXPECT_EQ(raportit[0].kuvaus, kuvaus);
    se_KirjoitaYksiRivi(p, QStringLiteral("\u03bf\x1b"));
    se_LisaaYksiRivi(p, QStringLiteral("\u03bf\x1b"));
    ASSERT_EQ(raportit.size(), 3);
    EXPECT_EQ(raportit[1].kuvaus, kuvaus);
    EXPECT_EQ(testtuki::raporttirivi(raportit[2]), QStringLiteral("0|euro|se_LisaaYksiRivi"));
    EXPECT_EQ(lue(p), vanha);
    // Without such a letter the control character is written in 1252.
    se_IniKirjoita(p, {}, QStringLiteral("Koodi"), QStringLiteral("\u00e4\x1b"));
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Koodi")), QStringLiteral("\u00e4\x1b"));
    EXPECT_EQ(raportit.size(), 3);
}

// A file of UTF-8 lines with one typed in an old editor: each line is read
// in its own encoding, and a writer writes every line back in ANSI. A
// file of the program's own with a dialog's break stays ANSI as a whole
// (the test above).
TEST_F(Asetustiedostot, AFileOfUtf8LinesWithOneAnsiLineKeepsTheLettersOfEach)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    kirjoita(p, "Nimi = \xC3\x84ij\xC3\xA4l\xC3\xA4 Oy\r\nMaa = \xC5land\r\nKatu = P\xC3\xA4\xC3\xA4katu 1\r\n");
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), QStringLiteral("Äijälä Oy"));
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Maa")), QStringLiteral("Åland"));
    EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("Katu")), QStringLiteral("Pääkatu 1"));
    se_IniKirjoita(p, {}, QStringLiteral("Maa"), QStringLiteral("Suomi"));
    EXPECT_EQ(lue(p), QByteArray("Nimi = \xC4ij\xE4l\xE4 Oy\r\nMaa = Suomi\r\nKatu = P\xE4\xE4katu 1\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A file whose bytes are no text of its byte-order mark: the reader that
// reports its failures reports this one in words naming the file and the
// line, the quiet ones read nothing, and no writer writes over it.
// A file that is there but cannot be read: told once in a box naming the
// file and its line, then read as empty without a word; no writer changes
// it, since its other keys are not known.
TEST_F(Asetustiedostot, AFileThatIsNoTextOfItsMarkIsToldOnceNamingTheFileAndLineAndKept)
{
    const QString p = polku(QStringLiteral("perus.oma"));
    const QByteArray tavut("\xEF\xBB\xBFNimi = Oy\r\nMaa = \xC5land\r\n");
    kirjoita(p, tavut);
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + p + QStringLiteral(" ei voi lukea.\nTiedoston ") + p
                                + QStringLiteral(" rivillä 2 on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka "
                                                 "tiedosto alkaa UTF-8:n tavujärjestysmerkillä.\n\n"));
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Nimi")), QString());
    EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("Maa")), QString());
    EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("Nimi")), QString());
    EXPECT_EQ(fe_LueYksiRivi(p), QString());
    se_IniKirjoita(p, {}, QStringLiteral("Maa"), QStringLiteral("Suomi"));
    se_LisaaYksiRivi(p, QStringLiteral("Å"));
    EXPECT_EQ(lue(p), tavut);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

// What stands at a settings name may be no settings text: a billing
// database reached through a link (the writers follow a link) or under the
// name itself, a binary file, a NUL in a line. The reader that reports
// tells it once naming the file; no writer writes into it: the keyed writer
// and the appender keep it with that one box, the whole-file writers refuse
// it in words naming the file. The file is as it was, a database still
// opens with its rows, and a link stays a link.
TEST_F(Asetustiedostot, AFileThatIsNoSettingsTextIsNeverWrittenIntoByAnyWriter)
{
    const QString kanta = polku(QStringLiteral("laskut.zeb"));
    {
        jet::Database db = jet::CreateDatabase(kanta, ";LANGID=0x040B;CP=1252;COUNTRY=0");
        db.Execute("CREATE TABLE Laskut (Numero TEXT(10))");
        db.Execute("INSERT INTO Laskut VALUES ('1001')");
        db.Close();
    }
    const QByteArray kannanTavut = lue(kanta);
    ASSERT_TRUE(kannanTavut.startsWith(QByteArray("SQLite format 3", 16)));
    const struct {
        const char* nimi;
        std::function<void(const QString&)> tee;
        const char* miksi; // after "Tiedosto <file> " or "Tiedoston <file> "
    } tapaukset[] = {
        {"a link to a billing database", [&](const QString& p) { ASSERT_TRUE(QFile::link(kanta, p)); },
         " on tietokanta eikä asetustiedosto."},
        {"a relative link to a billing database",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("laskut.zeb"), p)); },
         " on tietokanta eikä asetustiedosto."},
        {"a copy of a billing database", [&](const QString& p) { kirjoita(p, kannanTavut); },
         " on tietokanta eikä asetustiedosto."},
        {"a binary file", [&](const QString& p) { kirjoita(p, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); },
         " rivillä 3 on nollamerkki (tavu 0), jota tekstissä ei ole."},
        {"a NUL in a line", [&](const QString& p) { kirjoita(p, QByteArray("A = 1\r\nB = x\0y\r\n", 16)); },
         " rivillä 2 on nollamerkki (tavu 0), jota tekstissä ei ole."},
    };
    int n = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A name of its own: each is told once.
        const QString p = polku(QStringLiteral("asetus%1.oma").arg(++n));
        t.tee(p);
        const bool linkki = QFileInfo(p).isSymLink();
        const QByteArray ennen = lue(p);
        const QStringList nimetEnnen = nimet(yritysKansio());
        const QString sanat = QString::fromUtf8(t.miksi).startsWith(QStringLiteral(" rivill"))
                                  ? QStringLiteral("Tiedoston ") + p + QString::fromUtf8(t.miksi)
                                  : QStringLiteral("Tiedosto ") + p + QString::fromUtf8(t.miksi);
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + p + QStringLiteral(" ei voi lukea.\n") + sanat
                                    + QStringLiteral("\n\n"));
        const qsizetype laatikoita = forms::seams::shownBoxes().size();

        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("A")), QString());
        EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("A")), QString());
        se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("2"));
        se_LisaaYksiRivi(p, QStringLiteral("A = 2"));
        EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_TRUE(raportit.isEmpty());

        se_KirjoitaYksiRivi(p, QStringLiteral("A = 2"));
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("se_KirjoitaYksiRivi"));
        EXPECT_EQ(raportit[0].kuvaus, QStringLiteral("Asetuksia ei tallennettu. ") + sanat);
        raportit.clear();
        for (const auto& korvaa : std::initializer_list<std::function<void()>>{
                 [&] { KorvaaTiedostoRiveilla(p, {QStringLiteral("A = 2")}); },
                 [&] { Kirjoituslukko(p).korvaa({QStringLiteral("A = 2")}); }}) {
            try {
                korvaa();
                ADD_FAILURE() << "written";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.number(), 75);
                EXPECT_EQ(e.description(), QStringLiteral("Asetuksia ei tallennettu. ") + sanat);
            }
        }

        EXPECT_EQ(QFileInfo(p).isSymLink(), linkki);
        EXPECT_EQ(lue(p), ennen);
        EXPECT_EQ(nimet(yritysKansio()), nimetEnnen);
    }
    EXPECT_EQ(lue(kanta), kannanTavut);
    jet::Database db = jet::OpenDatabase(kanta);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Numero FROM Laskut"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1001"));
    rs.Close();
    db.Close();
    EXPECT_TRUE(raportit.isEmpty());
}

// A link at a settings name that leads to no file, its end missing or its
// links going round: a settings file that cannot be read, told once naming
// it. No writer writes through it or over it: nothing is made where it
// points, and the link stays as it was.
TEST_F(Asetustiedostot, ALinkThatLeadsToNoFileIsToldOnceAndNoWriterWritesThroughOrOverIt)
{
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    ASSERT_TRUE(QDir().mkpath(muualla));
    const struct {
        const char* nimi;
        std::function<void(const QString&)> tee;
        std::function<QString(const QString&)> sanat;
    } tapaukset[] = {
        {"a link to a missing file",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(muualla + QStringLiteral("perus.oma"), p)); },
         [&](const QString& p) {
             return QStringLiteral("Tiedosto ") + p + QStringLiteral(" on linkki kohteeseen ") + muualla
                    + QStringLiteral("perus.oma, jota ei ole.");
         }},
        {"a link into a missing folder",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(muualla + QStringLiteral("pois/perus.oma"), p)); },
         [&](const QString& p) {
             return QStringLiteral("Tiedosto ") + p + QStringLiteral(" on linkki kohteeseen ") + muualla
                    + QStringLiteral("pois/perus.oma, jota ei ole.");
         }},
        {"a link to itself", [&](const QString& p) { ASSERT_TRUE(QFile::link(p, p)); },
         [&](const QString& p) {
             return QStringLiteral("Tiedosto ") + p
                    + QStringLiteral(" on linkki, jonka linkit kiertävät kehää eivätkä johda mihinkään tiedostoon.");
         }},
        {"two links to each other",
         [&](const QString& p) {
             ASSERT_TRUE(QFile::link(p, p + QStringLiteral(".toinen")));
             ASSERT_TRUE(QFile::link(QFileInfo(p).fileName() + QStringLiteral(".toinen"), p));
         },
         [&](const QString& p) {
             return QStringLiteral("Tiedosto ") + p
                    + QStringLiteral(" on linkki, jonka linkit kiertävät kehää eivätkä johda mihinkään tiedostoon.");
         }},
    };
    int n = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString p = polku(QStringLiteral("asetus%1.oma").arg(++n));
        t.tee(p);
        const QString kohde = QFileInfo(p).symLinkTarget();
        const QStringList ennen = nimet(yritysKansio());
        const QString sanat = t.sanat(p);
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + p + QStringLiteral(" ei voi lukea.\n") + sanat
                                    + QStringLiteral("\n\n"));
        const qsizetype laatikoita = forms::seams::shownBoxes().size();

        EXPECT_EQ(fe_LueIni(p, {}, QStringLiteral("A")), QString());
        EXPECT_EQ(fe_LueIniHiljaa(p, {}, QStringLiteral("A")), QString());
        EXPECT_EQ(fe_LueYksiRivi(p), QString());
        se_IniKirjoita(p, {}, QStringLiteral("A"), QStringLiteral("2"));
        se_LisaaYksiRivi(p, QStringLiteral("A = 2"));
        EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_TRUE(raportit.isEmpty());
        se_KirjoitaYksiRivi(p, QStringLiteral("A = 2"));
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kuvaus, sanat);
        raportit.clear();
        EXPECT_THROW(KorvaaTiedostoRiveilla(p, {QStringLiteral("A = 2")}), vb::Error);
        EXPECT_THROW(Kirjoituslukko(p).korvaa({QStringLiteral("A = 2")}), vb::Error);
        EXPECT_THROW(fe_AsetustiedostonRivit(p), vb::Error);

        EXPECT_TRUE(QFileInfo(p).isSymLink());
        EXPECT_EQ(QFileInfo(p).symLinkTarget(), kohde);
        EXPECT_EQ(nimet(yritysKansio()), ennen);
    }
    EXPECT_EQ(nimet(muualla), QStringList());
    EXPECT_TRUE(raportit.isEmpty());
}

// A two-line value once became a line of its own in a settings file and
// moved a key to another file.
TEST_F(Asetustiedostot, ALineBreakInAKeyedValueOrAnAppendedLineIsWrittenAsOneSpace)
{
    const struct {
        const char* arvo;
        const char* kirjoitettu;
    } tapaukset[] = {
        {"Oy Esimerkki Ab\nASIAKKAAT = /tmp/muu.zoc", "Oy Esimerkki Ab ASIAKKAAT = /tmp/muu.zoc"},
        {"Oy Esimerkki Ab\rASIAKKAAT = /tmp/muu.zoc", "Oy Esimerkki Ab ASIAKKAAT = /tmp/muu.zoc"},
        {"Oy Esimerkki Ab\r\nASIAKKAAT = /tmp/muu.zoc", "Oy Esimerkki Ab ASIAKKAAT = /tmp/muu.zoc"},
        {"a\r\n\nb\n\r", "a  b  "},
        {"\r\n", " "},
    };
    const QString ini = polku(QStringLiteral("perus.oma"));
    const QString lisatty = polku(QStringLiteral("lisatty.oma"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        const QString arvo = QString::fromLatin1(t.arvo);
        const QByteArray kirjoitettu(t.kirjoitettu);

        kirjoita(ini, "NIMI = vanha\r\nASIAKKAAT = asiakas.zoc\r\n");
        se_IniKirjoita(ini, {}, QStringLiteral("NIMI"), arvo);
        EXPECT_EQ(lue(ini), "NIMI = " + kirjoitettu + "\r\nASIAKKAAT = asiakas.zoc\r\n");
        EXPECT_EQ(fe_LueIni(ini, {}, QStringLiteral("ASIAKKAAT")), QStringLiteral("asiakas.zoc"));

        // The key too: the line written is found again by the same key.
        se_IniKirjoita(ini, {}, QStringLiteral("UUSI\r\nASIAKKAAT"), QStringLiteral("x"));
        EXPECT_EQ(fe_LueIni(ini, {}, QStringLiteral("ASIAKKAAT")), QStringLiteral("asiakas.zoc"));
        EXPECT_EQ(fe_LueIni(ini, {}, QStringLiteral("UUSI ASIAKKAAT")), QStringLiteral("x"));

        QFile::remove(lisatty);
        se_LisaaYksiRivi(lisatty, QStringLiteral("eka"));
        se_LisaaYksiRivi(lisatty, arvo);
        EXPECT_EQ(lue(lisatty), "eka\r\n" + kirjoitettu + "\r\n");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The writers of whole files (the basic settings of a new company, the
// dialog states, the layouts) took each line as given: a value's line break
// made a key of its own. A report or transfer file keeps its lines' breaks.
TEST_F(Asetustiedostot, TheWholeFileWritersWriteEachLineAsOneLine)
{
    const QString ini = polku(QStringLiteral("perus.oma"));
    const struct {
        const char* kirjoittaja;
        std::function<void(const QStringList&)> kirjoita;
    } kirjoittajat[] = {
        {"KorvaaTiedostoRiveilla", [&](const QStringList& rivit) { KorvaaTiedostoRiveilla(ini, rivit); }},
        {"Kirjoituslukko", [&](const QStringList& rivit) { Kirjoituslukko(ini).korvaa(rivit); }},
    };
    const char* const arvot[] = {"Oy\r\nASIAKKAAT = /tmp/muu.zoc", "Oy\rASIAKKAAT = /tmp/muu.zoc",
                                 "Oy\nASIAKKAAT = /tmp/muu.zoc"};
    for (const auto& k : kirjoittajat) {
        for (const char* arvo : arvot) {
            SCOPED_TRACE(std::string(k.kirjoittaja) + " " + std::to_string(std::strlen(arvo)));
            kirjoita(ini, "");
            k.kirjoita({QStringLiteral("NIMI = ") + QString::fromLatin1(arvo),
                        QStringLiteral("ASIAKKAAT = asiakas.zoc")});
            EXPECT_EQ(fe_LueIni(ini, {}, QStringLiteral("ASIAKKAAT")), QStringLiteral("asiakas.zoc"));
            EXPECT_EQ(lue(ini), QByteArray("NIMI = Oy ASIAKKAAT = /tmp/muu.zoc\r\nASIAKKAAT = asiakas.zoc\r\n"));
        }
    }
    const QString raportti = polku(QStringLiteral("raportti.csv"));
    KorvaaTekstitiedosto(raportti, {QStringLiteral("\"a\r\nb\";")});
    EXPECT_EQ(lue(raportti), QByteArray("\"a\r\nb\";\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asetustiedostot, TheTempFolderIsThePrivateTemporaryFolder)
{
    // TEMP is always the private temporary folder here.
    const QString k = fe_TempHakemisto();
    EXPECT_EQ(k, vb::temporaryFolder());
    EXPECT_TRUE(k.endsWith(u'/'));
    EXPECT_TRUE(QDir(k).exists());
}

} // namespace
