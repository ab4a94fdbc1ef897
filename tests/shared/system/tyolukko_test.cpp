#include "shared/system/tyolukko.h"

#include "jarjestelmatesti.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "support/lapsiohjelma.h"
#include "support/lukkokilpa.h"
#include "support/lukonodotus.h"
#include "support/testilomakkeet.h"
#include "support/virheet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>

#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

using namespace kolvek;

namespace {

// Makes the file's time an hour older: a lock held that long, or made by a
// workstation whose clock is behind, is older than any stale age.
// The witness: a record lock on a file of its own. One the dying holds does
// not count: a killed program lets go of its files in an order the kernel
// chooses, so its work lock can be free a moment before its witness is.
bool otaTodistaja(int fd)
{
    struct flock koko = {};
    koko.l_type = F_WRLCK;
    koko.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &koko) == 0)
        return true;
    if (::fcntl(fd, F_GETLK, &koko) != 0 || koko.l_type == F_UNLCK)
        return true;
    QFile tila(QStringLiteral("/proc/%1/stat").arg(koko.l_pid));
    if (!tila.open(QIODevice::ReadOnly))
        return true;
    // After the name in parentheses: the state, five numbers, then the flags.
    const QByteArray rivi = tila.readAll();
    const QList<QByteArray> kentat = rivi.mid(rivi.lastIndexOf(')') + 2).split(' ');
    constexpr unsigned long lopettamassa = 0x4;   // PF_EXITING
    return kentat.size() > 6 && (kentat.at(6).toULong() & lopettamassa) != 0;
}

void vanhenna(const QString& polku)
{
    const timespec tunti = {::time(nullptr) - 3600, 0};
    const timespec ajat[2] = {tunti, tunti};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(polku).constData(), ajat, 0), 0) << polku.toStdString();
}

class Tyolukko : public testtuki::JarjestelmaTesti {
protected:
    // The child's part, true in the child: holds the lock of the file until
    // told to stop ("pitaa"), holds it as a program of an older build does
    // ("vanha", QLockFile), ends holding it ("kaatuu"), has made the lock
    // file as an older build does and taken its OS lock but not yet written
    // itself into it ("tekee"), or stops in its try between opening the
    // lock file and locking it until told to go on ("pysahtyy").
    bool lapsena()
    {
        const QString rooli = qEnvironmentVariable("KOLVEK_TYOLUKKO_ROOLI");
        if (rooli.isEmpty())
            return false;
        const QString tiedosto = qEnvironmentVariable("KOLVEK_TYOLUKKO_TIEDOSTO");
        if (rooli == QLatin1String("tekee")) {
            QFile tekeilla(tiedosto + QStringLiteral(".lock"));
            EXPECT_TRUE(tekeilla.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            EXPECT_EQ(::flock(tekeilla.handle(), LOCK_EX | LOCK_NB), 0);
            kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
            EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
            return true;
        }
        if (rooli == QLatin1String("vanha")) {
            QLockFile vanha(tiedosto + QStringLiteral(".lock"));
            EXPECT_TRUE(vanha.tryLock(0));
            kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
            EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
            return true;
        }
        if (rooli == QLatin1String("pysahtyy")) {
            bool ensimmainen = true;
            vb::setLockFileOpenedHook([&](const QString&) {
                if (!std::exchange(ensimmainen, false))
                    return;
                kirjoitaTiedosto(tiedosto + QStringLiteral(".avattu"), {});
                EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".jatka")));
            });
            const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(tiedosto);
            vb::setLockFileOpenedHook({});
            kirjoitaTiedosto(tiedosto + (lukko ? QStringLiteral(".sai") : QStringLiteral(".eisaanut")), {});
            kirjoitaTiedosto(tiedosto + QStringLiteral(".tehty"), {});
            EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
            return true;
        }
        std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(tiedosto);
        if (!lukko) {
            ADD_FAILURE() << "the child got no lock";
            return true;
        }
        if (rooli == QLatin1String("kaatuu"))
            std::_Exit(0);
        kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
        EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
        return true;
    }
    static std::unique_ptr<QProcess> pitaja(const char* rooli, const QString& tiedosto)
    {
        return testtuki::kaynnistaLapsi(testtuki::tamaTesti(),
                                        {{QStringLiteral("KOLVEK_TYOLUKKO_ROOLI"), QString::fromLatin1(rooli)},
                                         {QStringLiteral("KOLVEK_TYOLUKKO_TIEDOSTO"), tiedosto}});
    }
};

using testtuki::odotaTiedostoa;

// Whoever holds the lock file's OS locks holds the lock; its age and what
// is written in it decide nothing. A lock file left behind, by a program
// of this machine or of another workstation, new or old, empty or not, is
// taken at once. A fresh lock file of another workstation and an empty one
// were once let be for seconds; a held one of any age is never taken.
TEST_F(Tyolukko, OnlyALockNobodyHoldsAnyMoreIsTakenOver)
{
    if (lapsena())
        return;

    enum Jattaja { ElavaOhjelma, VanhaOhjelma, KaatunutOhjelma, ToinenTyoasema, KeskenTehty, TekevaOhjelma };
    const struct {
        const char* nimi;
        Jattaja jattaja;
        int ikaSekunteina;
        bool saadaan;
    } tapaukset[] = {
        {"held by a running program, however old", ElavaOhjelma, 3600, false},
        {"held by a running program of an older build, however old", VanhaOhjelma, 3600, false},
        {"left by a program of this machine that ended", KaatunutOhjelma, 0, true},
        {"left long ago by another workstation", ToinenTyoasema, 60, true},
        {"left just now by another workstation", ToinenTyoasema, 0, true},
        {"left empty seconds ago by a program stopped while making it", KeskenTehty, 5, true},
        {"left empty just now", KeskenTehty, 0, true},
        {"empty while a running program of an older build makes it, however old", TekevaOhjelma, 3600, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(t.nimi).replace(u' ', u'_') + QStringLiteral(".tmp");
        const QString lukko = tiedosto + QStringLiteral(".lock");
        std::unique_ptr<QProcess> lapsi;
        const bool elava = !t.saadaan;
        if (t.jattaja == ToinenTyoasema) {
            kirjoitaTiedosto(lukko, "4000000\nkolvek\ntoinen-tyoasema.example\n");
        } else if (t.jattaja == KeskenTehty) {
            kirjoitaTiedosto(lukko, {});
        } else {
            lapsi = pitaja(t.jattaja == ElavaOhjelma    ? "pitaa"
                           : t.jattaja == VanhaOhjelma  ? "vanha"
                           : t.jattaja == TekevaOhjelma ? "tekee"
                                                        : "kaatuu",
                           tiedosto);
            if (elava)
                ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".valmis")));
            else
                testtuki::odotaLoppuun(*lapsi);
        }
        ASSERT_TRUE(QFile::exists(lukko));
        QFile f(lukko);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-t.ikaSekunteina), QFileDevice::FileModificationTime));
        f.close();

        std::unique_ptr<vb::LockFile> oma = fe_VaraaTyotiedosto(tiedosto);
        EXPECT_EQ(oma != nullptr, t.saadaan);
        oma.reset();
        if (elava) {
            // Nor does a program of the older build take it, old as it is.
            QLockFile vanha(lukko);
            vanha.setStaleLockTime(10000);
            EXPECT_FALSE(vanha.tryLock(0));
            kirjoitaTiedosto(tiedosto + QStringLiteral(".lopeta"), {});
            testtuki::odotaLoppuun(*lapsi);
            // Once that program lets go, the file is free again.
            EXPECT_NE(fe_VaraaTyotiedosto(tiedosto), nullptr);
        }
    }
}

// Six programs take one work file's lock over and over, each holding it a
// while with its lock file an hour old, as a long import, a compaction or a
// workstation's clock makes it; now and then one is killed, inside or
// waiting. Inside, each takes a witness that one living program at a time
// can hold: never are two inside.
TEST_F(Tyolukko, SixProgramsNeverHoldItAtOnceThoughItsFileIsOldAndSomeAreKilled)
{
    using testtuki::LukkoKilpa;
    if (LukkoKilpa::lapsena()) {
        ASSERT_TRUE(LukkoKilpa::lahtoon());
        const QString tiedosto = LukkoKilpa::kansio() + QStringLiteral("kilpa.tmp");
        QFile todistaja(LukkoKilpa::kansio() + QStringLiteral("todistaja"));
        ASSERT_TRUE(todistaja.open(QIODevice::ReadWrite));
        // Half wait as the program's waiters do, half try again on their own
        // as often as the settings writers do.
        const bool odottaa = LukkoKilpa::nimi().toInt() % 2 != 0;
        while (LukkoKilpa::jatkuu()) {
            std::unique_ptr<vb::LockFile> lukko;
            if (odottaa) {
                lukko = fe_OdotaTyotiedostoa(tiedosto, 120000);
                ASSERT_NE(lukko, nullptr);
            } else {
                while (!(lukko = fe_VaraaTyotiedosto(tiedosto)) && LukkoKilpa::jatkuu())
                    QThread::msleep(5);
                if (!lukko)
                    break;
            }
            vanhenna(tiedosto + QStringLiteral(".lock"));
            const bool yksin = otaTodistaja(todistaja.handle());
            LukkoKilpa::kirjaa((yksin ? "yksin " : "KAKSI ") + LukkoKilpa::nimi().toLatin1());
            // Its work: a while, at times longer than the others' pause
            // between tries.
            QThread::msleep(QRandomGenerator::global()->bounded(15));
            struct flock vapaa = {};
            vapaa.l_type = F_UNLCK;
            vapaa.l_whence = SEEK_SET;
            ::fcntl(todistaja.handle(), F_SETLK, &vapaa);
        }
        return;
    }

    testtuki::LukkoKilpa kilpa(yritysKansio());
    const int riveja = testtuki::kierrokset(1) * 1000;
    const int tapettuja = kilpa.aja(riveja, 100);
    const QList<QByteArray> loki = kilpa.loki();
    EXPECT_GE(loki.size(), riveja);
    EXPECT_GT(tapettuja, 0);
    qsizetype kaksi = 0;
    for (const QByteArray& rivi : loki) {
        if (!rivi.startsWith("yksin "))
            ++kaksi;
    }
    EXPECT_EQ(kaksi, 0) << "of " << loki.size() << " entries";
}

// A program stops in its try after opening (making) the lock file and
// before locking it: it holds nothing, and another takes the file. Going
// on, it must not hold the lock beside the other, whether the other still
// holds the file it opened or has let that go and holds a new one.
TEST_F(Tyolukko, AProgramStoppedBeforeLockingTheFileItOpenedNeverHoldsItBesideAnother)
{
    if (lapsena())
        return;
    const struct {
        const char* nimi;
        bool uusiTiedosto;
    } tapaukset[] = {
        {"the other holds the file it opened", false},
        {"the other has let it go and holds a new one", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(t.nimi).replace(u' ', u'_') + QStringLiteral(".tmp");
        const QString lukko = tiedosto + QStringLiteral(".lock");
        const std::unique_ptr<QProcess> lapsi = pitaja("pysahtyy", tiedosto);
        ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".avattu")));
        // Made, empty and old enough for any take-over of a file left empty.
        ASSERT_TRUE(QFileInfo::exists(lukko));
        vanhenna(lukko);

        std::unique_ptr<vb::LockFile> oma = fe_VaraaTyotiedosto(tiedosto);
        ASSERT_NE(oma, nullptr) << "a file no program holds is taken";
        if (t.uusiTiedosto) {
            oma.reset();
            EXPECT_FALSE(QFileInfo::exists(lukko));
            oma = fe_VaraaTyotiedosto(tiedosto);
            ASSERT_NE(oma, nullptr);
        }
        kirjoitaTiedosto(tiedosto + QStringLiteral(".jatka"), {});
        ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".tehty")));
        EXPECT_TRUE(QFileInfo::exists(tiedosto + QStringLiteral(".eisaanut")));
        EXPECT_FALSE(QFileInfo::exists(tiedosto + QStringLiteral(".sai"))) << "two programs hold it";
        kirjoitaTiedosto(tiedosto + QStringLiteral(".lopeta"), {});
        testtuki::odotaLoppuun(*lapsi);
        oma.reset();
        EXPECT_FALSE(QFileInfo::exists(lukko));
    }
}

// The company folder spelled in capitals for its folder in small letters
// (the quick start takes it as typed) is the same folder: the lock is the
// one beside the file, not error 75 for a folder missing as spelled.
TEST_F(Tyolukko, AFolderSpelledInAnotherLetterCaseHasTheSameLock)
{
    if (lapsena())
        return;
    const QString tiedosto = yritysKansio() + QStringLiteral("ktlapudb.tmp");
    const QString isoin = ohjelmaKansio() + QStringLiteral("YRITYS/ktlapudb.tmp");
    ASSERT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("YRITYS")));
    const std::unique_ptr<QProcess> lapsi = pitaja("pitaa", tiedosto);
    ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".valmis")));

    std::unique_ptr<vb::LockFile> oma;
    EXPECT_EQ(testtuki::virhe([&] { oma = fe_VaraaTyotiedosto(isoin); }), 0);
    EXPECT_EQ(oma, nullptr) << "the other program holds it";

    kirjoitaTiedosto(tiedosto + QStringLiteral(".lopeta"), {});
    testtuki::odotaLoppuun(*lapsi);
    EXPECT_EQ(testtuki::virhe([&] { oma = fe_OdotaTyotiedostoa(isoin, 120000); }), 0);
    ASSERT_NE(oma, nullptr);
    EXPECT_TRUE(QFile::exists(tiedosto + QStringLiteral(".lock")));
}

// A file of a name as long as the file system takes has its lock: where
// "<name>.lock" would pass 255 bytes the lock's name is shortened, the same
// way by every program, so it is held by one at a time and two such names
// have two locks; a name that fits keeps the lock it always had.
TEST_F(Tyolukko, AFileOfTheLongestNameHasALockOfItsOwn)
{
    if (lapsena())
        return;
    for (const int pituus : {240, 251, 255}) {
        SCOPED_TRACE(pituus);
        const QString a = yritysKansio() + QString(pituus - 4, u'a') + QStringLiteral(".zup");
        const QString b = yritysKansio() + QString(pituus - 4, u'a') + QStringLiteral(".zoc");
        std::unique_ptr<vb::LockFile> la, lb, toinen;
        EXPECT_EQ(testtuki::virhe([&] { la = fe_VaraaTyotiedosto(a); }), 0);
        ASSERT_NE(la, nullptr);
        const QString nimi = QFileInfo(la->fileName()).fileName();
        EXPECT_TRUE(QFileInfo::exists(la->fileName()));
        EXPECT_LE(nimi.toUtf8().size(), 255);
        if (pituus + 5 <= 255)
            EXPECT_EQ(nimi, QFileInfo(a).fileName() + QStringLiteral(".lock"));
        else
            EXPECT_TRUE(nimi.endsWith(QStringLiteral(".zup.lock"))) << nimi.toStdString();
        EXPECT_EQ(testtuki::virhe([&] { toinen = fe_VaraaTyotiedosto(a); }), 0);
        EXPECT_EQ(toinen, nullptr) << "held";
        EXPECT_EQ(testtuki::virhe([&] { lb = fe_VaraaTyotiedosto(b); }), 0);
        ASSERT_NE(lb, nullptr);
        EXPECT_NE(la->fileName(), lb->fileName());
        la.reset();
        EXPECT_FALSE(QFileInfo::exists(yritysKansio() + nimi));
        EXPECT_EQ(testtuki::virhe([&] { toinen = fe_VaraaTyotiedosto(a); }), 0);
        EXPECT_NE(toinen, nullptr) << "free again";
    }
}

// Another workstation holds the billing file's numbers: the wait for them
// shows the hourglass and what it waits for in the main window's title
// and keeps the windows painted, and puts both back whether the numbers
// come free or the wait gives up.
TEST_F(Tyolukko, AWaitForAnotherWorkstationsNumbersIsShownAndPutBackWhicheverWayItEnds)
{
    if (const QString numerot = testtuki::Lukonpitaja::lapsena(); !numerot.isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(numerot);
        ASSERT_NE(lukko, nullptr);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString numerot = yritysKansio() + QStringLiteral("laskut.zeb.numerot");
    const QString otsikko = QStringLiteral("KOLVEK LASKUTUS");
    auto& paa = forms::get<testtuki::frmMDI>();
    paa.setCaption(otsikko);
    paa.Show();
    for (const bool vapautuu : {true, false}) {
        SCOPED_TRACE(vapautuu ? "the numbers come free" : "the wait gives up");
        testtuki::Lukonpitaja toinen(numerot);
        ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
        std::unique_ptr<vb::LockFile> oma;
        {
            testtuki::Odotusnakyma nakyma(paa, [&] {
                if (vapautuu)
                    toinen.paasta();
            });
            oma = fe_OdotaTyotiedostoa(numerot, vapautuu ? 120000 : 3000, QStringLiteral("laskunumerot"));
            EXPECT_TRUE(nakyma.ennallaan(otsikko));
            EXPECT_EQ(nakyma.otsikko, QStringLiteral("Odotetaan, että toinen työasema vapauttaa laskunumerot…"));
            EXPECT_EQ(nakyma.osoitin, Qt::WaitCursor);
            EXPECT_GT(nakyma.maalauksia, 0) << "painted inside the wait";
        }
        EXPECT_EQ(oma != nullptr, vapautuu);
        oma.reset();
        toinen.loppuun();
    }
}

// Locks named from a database's path start from the file the path stands
// for: another spelling of its name or folder, or a link to it or to its
// folder, is the file itself; a file that is not there keeps the name as
// spelled beside its folder as found. A lock so named by one name is held
// against every other. The lock of a name itself is the name's: another
// spelling or a linked folder reaches the same, a link at the name has its
// own beside it.
TEST_F(Tyolukko, ALockIsNamedFromTheFileThePathStandsFor)
{
    const QString kansio = yritysKansio();
    const QString tiedosto = tyhja(kansio + QStringLiteral("laskut.zeb"));
    const QString muualla = tilapaisKansio();
    ASSERT_TRUE(QFile::link(tiedosto, kansio + QStringLiteral("linkki.zeb")));
    ASSERT_TRUE(QFile::link(tiedosto, muualla + QStringLiteral("toinen.zeb")));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(kansio), muualla + QStringLiteral("kansio")));
    ASSERT_TRUE(QFile::link(kansio + QStringLiteral("eiole.zeb"), kansio + QStringLiteral("katkennut.zeb")));
    const QString isoin = ohjelmaKansio() + QStringLiteral("YRITYS/");
    struct Tapaus {
        const char* miksi;
        QString polku, pohja;
        bool sama;   // the file's own lock
        bool linkki = false;   // a link at the name, whose own lock is beside it
    };
    const Tapaus tapaukset[] = {
        {"as the disk spells it", tiedosto, tiedosto, true},
        {"the name in capitals", kansio + QStringLiteral("LASKUT.ZEB"), tiedosto, true},
        {"the folder in capitals", isoin + QStringLiteral("laskut.zeb"), tiedosto, true},
        {"a link beside the file", kansio + QStringLiteral("linkki.zeb"), tiedosto, true, true},
        {"a link in another folder", muualla + QStringLiteral("toinen.zeb"), tiedosto, true, true},
        {"through a link to the folder", muualla + QStringLiteral("kansio/laskut.zeb"), tiedosto, true},
        {"a missing file in capitals", isoin + QStringLiteral("UUSI.ZEB"), kansio + QStringLiteral("UUSI.ZEB"), false},
        {"a link to a missing file", kansio + QStringLiteral("katkennut.zeb"), kansio + QStringLiteral("katkennut.zeb"),
         false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        EXPECT_EQ(fe_LukkojenPohja(t.polku), t.pohja);
        if (!t.sama)
            continue;
        // Held through the file's own name, refused through this one, and
        // the other way round: the file's numbers and the file itself.
        for (const auto& [ensin, sitten] : {std::pair{tiedosto, t.polku}, std::pair{t.polku, tiedosto}}) {
            const auto numerot = [](const QString& polku) {
                return fe_VaraaTyotiedosto(fe_LukkojenPohja(polku) + QStringLiteral(".numerot"));
            };
            const std::unique_ptr<vb::LockFile> omat = numerot(ensin);
            ASSERT_NE(omat, nullptr);
            EXPECT_EQ(numerot(sitten), nullptr);
            const std::unique_ptr<vb::LockFile> oma = fe_VaraaTyotiedosto(ensin);
            ASSERT_NE(oma, nullptr);
            EXPECT_EQ(fe_VaraaTyotiedosto(sitten) != nullptr, t.linkki);
        }
    }
    EXPECT_EQ(QDir(kansio).entryList({QStringLiteral("*.lock")}, QDir::Files), QStringList());
}

// A link at a work file's fixed name to a file in another folder, beside
// which the user keeps a file of the lock's name: each lock is taken beside
// the name, in the company's or the program's folder, and nothing in the
// other folder is made, written or removed. Reached through a linked
// folder, the name has the same lock.
TEST_F(Tyolukko, ALinkAtAWorkFilesNameLeadsNoLockIntoTheFolderItPointsTo)
{
    if (lapsena())
        return;
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    const QString kohde = muualla + QStringLiteral("muistio.txt");
    const QByteArray muistio = "Käyttäjän muistio.\n";
    const QByteArray oma = "Käyttäjän oma tiedosto, ei lukko.\n";
    // As the disk has them, so that the names below share their beginning.
    const QString ohjelma = QFileInfo(ohjelmaKansio()).canonicalFilePath() + u'/';
    const QString yritys = QFileInfo(yritysKansio()).canonicalFilePath() + u'/';
    const QString linkattu = tilapaisKansio() + QStringLiteral("linkattu");
    ASSERT_TRUE(QFile::link(QDir::cleanPath(ohjelma), linkattu));
    const QString nimet[] = {
        yritys + QStringLiteral("tiltark.tmp"),
        yritys + QStringLiteral("ktlapudb.tmp"),
        yritys + QStringLiteral("~reskvir.tmp"),
        yritys + QStringLiteral("~lisken2.tmp"),
        ohjelma + QStringLiteral("~korjapu.tmp"),
        ohjelma + QStringLiteral("yrlu0000.tmp"),
        // As the number lock and the purge name theirs.
        fe_LukkojenPohja(yritys) + QStringLiteral("/laskunumerot"),
        fe_LukkojenPohja(yritys + QStringLiteral("laskut.zeb")) + QStringLiteral(".poisto"),
    };
    const auto kuva = [&] {
        QMap<QString, QByteArray> k;
        for (const QString& n : QDir(muualla).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            k[n] = lueTiedosto(muualla + n);
        return k;
    };
    for (const QString& nimi : nimet) {
        for (const bool suhteellinen : {false, true}) {
            SCOPED_TRACE(nimi.toStdString() + (suhteellinen ? ", a relative link" : ", an absolute link"));
            QDir(muualla).removeRecursively();
            kirjoitaTiedosto(kohde, muistio);
            kirjoitaTiedosto(kohde + QStringLiteral(".lock"), oma);
            const QMap<QString, QByteArray> ennen = kuva();
            const QString linkki = suhteellinen ? QFileInfo(nimi).dir().relativeFilePath(kohde) : kohde;
            ASSERT_EQ(::symlink(QFile::encodeName(linkki).constData(), QFile::encodeName(nimi).constData()), 0);
            struct stat kansioEnnen = {};
            ASSERT_EQ(::stat(QFile::encodeName(muualla).constData(), &kansioEnnen), 0);

            std::unique_ptr<vb::LockFile> lukko;
            EXPECT_EQ(testtuki::virhe([&] { lukko = fe_VaraaTyotiedosto(nimi); }), 0);
            ASSERT_NE(lukko, nullptr);
            EXPECT_TRUE(vb::isPlainFile(nimi + QStringLiteral(".lock"))) << "beside the name";
            EXPECT_EQ(kuva(), ennen);
            // The same lock through the linked folder, waited for or not.
            const QString toisaalta = linkattu + nimi.mid(ohjelma.size() - 1);
            EXPECT_EQ(fe_VaraaTyotiedosto(toisaalta), nullptr);
            EXPECT_EQ(fe_OdotaTyotiedostoa(toisaalta, 0), nullptr);
            lukko.reset();

            EXPECT_FALSE(QFileInfo::exists(nimi + QStringLiteral(".lock")));
            EXPECT_TRUE(QFileInfo(nimi).isSymLink()) << "the link left as it was";
            EXPECT_EQ(kuva(), ennen);
            struct stat kansioJalkeen = {};
            ASSERT_EQ(::stat(QFile::encodeName(muualla).constData(), &kansioJalkeen), 0);
            EXPECT_EQ(kansioJalkeen.st_mtim.tv_nsec, kansioEnnen.st_mtim.tv_nsec) << "nothing made or removed there";
            EXPECT_EQ(kansioJalkeen.st_mtim.tv_sec, kansioEnnen.st_mtim.tv_sec);
            ASSERT_TRUE(QFile::remove(nimi));
        }
    }
}

// Whatever stands at a lock's name, each lock of the program takes a file
// of its own there, the work file's lock and the settings writer's alike:
// what a link or another name stands for is left byte for byte, nothing is
// made where a link points, and the lock's work is done. A folder with
// files in it is told in the lock's words, in a box where a writer reports,
// and left as it was.
TEST_F(Tyolukko, EveryLockTakesAFileOfItsOwnWhateverStandsAtItsName)
{
    if (lapsena())
        return;
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    const QByteArray muistio = "Ulkopuolinen tiedosto, ei yrityksen.\n";
    const QByteArray kortisto = "asiakkaat";
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    enum Paikalla { Linkki, SuhteellinenLinkki, Katkennut, Kovalinkki, Putki, TyhjaKansio, TaysiKansio };
    const struct {
        const char* nimi;
        Paikalla paikalla;
    } tapaukset[] = {
        {"an absolute link to a file elsewhere", Linkki},
        {"a relative link to a card file", SuhteellinenLinkki},
        {"a dangling link to a file elsewhere", Katkennut},
        {"a hard link to a card file", Kovalinkki},
        {"a named pipe", Putki},
        {"an empty folder", TyhjaKansio},
        {"a folder with files in it", TaysiKansio},
    };
    const struct {
        const char* nimi;
        QString lukko;
        // Takes the lock and does its work; its error number.
        std::function<int()> tyo;
    } lukot[] = {
        {"the work file's lock", yritysKansio() + QStringLiteral("~lisken2.tmp.lock"),
         [&] {
             return testtuki::virhe([&] {
                 const std::unique_ptr<vb::LockFile> l = fe_VaraaTyotiedosto(yritysKansio() + QStringLiteral("~lisken2.tmp"));
                 EXPECT_NE(l, nullptr);
             });
         }},
        {"the settings writer's lock", perus + QStringLiteral(".lock"),
         [&] {
             se_IniKirjoita(perus, QString(), QStringLiteral("NIMI"), QStringLiteral("Oy Uusi"));
             return 0;
         }},
    };
    for (const auto& l : lukot) {
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::string(l.nimi) + ", " + t.nimi);
            QDir(muualla).removeRecursively();
            kirjoitaTiedosto(muualla + QStringLiteral("muistio.txt"), muistio);
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc"), kortisto);
            QFile::remove(perus);
            se_IniKirjoita(perus, QString(), QStringLiteral("NIMI"), QStringLiteral("Oy Vanha"));
            const QByteArray lukko = QFile::encodeName(l.lukko);
            switch (t.paikalla) {
            case Linkki:
                ASSERT_TRUE(QFile::link(muualla + QStringLiteral("muistio.txt"), l.lukko));
                break;
            case SuhteellinenLinkki:
                ASSERT_EQ(::symlink("asiakas.zoc", lukko.constData()), 0);
                break;
            case Katkennut:
                ASSERT_TRUE(QFile::link(muualla + QStringLiteral("uusi.txt"), l.lukko));
                break;
            case Kovalinkki:
                ASSERT_EQ(::link(QFile::encodeName(yritysKansio() + QStringLiteral("asiakas.zoc")).constData(),
                                 lukko.constData()),
                          0);
                break;
            case Putki:
                ASSERT_EQ(::mkfifo(lukko.constData(), 0600), 0);
                break;
            case TyhjaKansio:
            case TaysiKansio:
                ASSERT_TRUE(QDir().mkpath(l.lukko));
                if (t.paikalla == TaysiKansio)
                    kirjoitaTiedosto(l.lukko + QStringLiteral("/oma.txt"), "oma");
                break;
            }
            const bool taysi = t.paikalla == TaysiKansio;
            if (taysi && l.lukko.startsWith(perus))
                forms::seams::expectMessage(QStringLiteral("Lukkotiedoston paikalla on kansio, jossa on tiedostoja: ") +
                                            l.lukko);
            EXPECT_EQ(l.tyo(), taysi && !l.lukko.startsWith(perus) ? vb::errLockNameTaken : 0);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(raportit.isEmpty());
            EXPECT_EQ(lueTiedosto(muualla + QStringLiteral("muistio.txt")), muistio);
            EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc")), kortisto);
            EXPECT_EQ(QDir(muualla).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("muistio.txt")});
            EXPECT_EQ(fe_LueIniHiljaa(perus, QString(), QStringLiteral("NIMI")),
                      taysi || !l.lukko.startsWith(perus) ? QStringLiteral("Oy Vanha") : QStringLiteral("Oy Uusi"));
            EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.~*")}, QDir::AllEntries | QDir::Hidden),
                      QStringList());
            if (taysi) {
                EXPECT_EQ(lueTiedosto(l.lukko + QStringLiteral("/oma.txt")), "oma");
                QDir(l.lukko).removeRecursively();
            } else {
                EXPECT_FALSE(QFileInfo(l.lukko).exists() || QFileInfo(l.lukko).isSymLink()) << "let go";
            }
        }
    }
}

TEST_F(Tyolukko, ALockThatCannotBeMadeIsError75)
{
    EXPECT_EQ(testtuki::virhe([&] { fe_VaraaTyotiedosto(yritysKansio() + QStringLiteral("puuttuu/ktlapudb.tmp")); }), 75);
}

} // namespace
