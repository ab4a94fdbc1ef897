#include "platform/runtime/lockfile.h"

#include "support/kansiot.h"
#include "support/kayttajanoikeudet.h"
#include "support/pidettykanta.h"
#include "support/vaihtaja.h"
#include "virheodotus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <memory>
#include <optional>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vb;

namespace {

QByteArray nimi(const QString& polku)
{
    return QFile::encodeName(polku);
}

// Everything under the folders as it stands, nothing followed: a link's
// target, a folder, a pipe, a file's bytes.
QMap<QString, QByteArray> kuva(const QStringList& kansiot)
{
    QMap<QString, QByteArray> k;
    for (const QString& kansio : kansiot) {
        QDirIterator i(kansio, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString polku = i.next();
            struct stat s = {};
            if (::lstat(nimi(polku).constData(), &s) != 0) {
                k[polku] = "?";
            } else if (S_ISLNK(s.st_mode)) {
                char kohde[4096];
                const ssize_t n = ::readlink(nimi(polku).constData(), kohde, sizeof kohde);
                k[polku] = "linkki " + QByteArray(kohde, n < 0 ? 0 : int(n));
            } else if (S_ISDIR(s.st_mode)) {
                k[polku] = "kansio";
            } else if (S_ISFIFO(s.st_mode)) {
                k[polku] = "putki";
            } else {
                QFile f(polku);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << polku.toStdString();
                k[polku] = "tiedosto " + f.readAll();
            }
        }
    }
    return k;
}

class Lukkotiedosto : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        muualla = tilapaisKansio() + QStringLiteral("muualla/");
        lukko = yritysKansio() + QStringLiteral("laskunumerot.lock");
        alkuun();
    }

    // The company's card file and a file elsewhere, nothing else.
    void alkuun()
    {
        for (const QString& k : {yritysKansio(), muualla}) {
            QDir(k).removeRecursively();
            QDir().mkpath(k);
        }
        kirjoitaTiedosto(muualla + QStringLiteral("muistio.txt"), Muistio);
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc"), Kortisto);
    }

    static constexpr const char* Muistio = "Ulkopuolinen tiedosto, ei yrityksen.\n";
    static constexpr const char* Kortisto = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAloppu";

    struct stat tila(const QString& polku) const
    {
        struct stat s = {};
        EXPECT_EQ(::lstat(nimi(polku).constData(), &s), 0) << polku.toStdString();
        return s;
    }

    QString muualla;
    QString lukko;
};

// Whatever stands at a lock's name: the lock is the program's own file
// there, and what a link or another name stands for is left byte for byte,
// nothing made where a link points. What cannot be replaced is told as a
// name taken, and left as it is.
TEST_F(Lukkotiedosto, WhateverStandsAtTheNameTheLockIsAFileOfItsOwnAndNothingElseIsTouched)
{
    const struct {
        const char* nimi;
        std::function<void(const QString& lukko, const QString& muualla)> tee;
        bool saadaan;
    } tapaukset[] = {
        {"an absolute link to a file elsewhere",
         [](const QString& l, const QString& m) { ASSERT_TRUE(QFile::link(m + QStringLiteral("muistio.txt"), l)); },
         true},
        {"a relative link to a card file beside it",
         [](const QString& l, const QString&) {
             ASSERT_EQ(::symlink("asiakas.zoc", nimi(l).constData()), 0);
         },
         true},
        {"a dangling link to a file elsewhere",
         [](const QString& l, const QString& m) { ASSERT_TRUE(QFile::link(m + QStringLiteral("uusi.txt"), l)); },
         true},
        {"a dangling relative link beside it",
         [](const QString& l, const QString&) { ASSERT_EQ(::symlink("uusi.zoc", nimi(l).constData()), 0); }, true},
        {"a hard link to a card file",
         [](const QString& l, const QString&) {
             ASSERT_EQ(::link(nimi(QFileInfo(l).path() + QStringLiteral("/asiakas.zoc")).constData(),
                              nimi(l).constData()),
                       0);
         },
         true},
        {"a hard link to a file elsewhere",
         [](const QString& l, const QString& m) {
             ASSERT_EQ(::link(nimi(m + QStringLiteral("muistio.txt")).constData(), nimi(l).constData()), 0);
         },
         true},
        {"an empty folder", [](const QString& l, const QString&) { ASSERT_TRUE(QDir().mkdir(l)); }, true},
        {"a named pipe", [](const QString& l, const QString&) { ASSERT_EQ(::mkfifo(nimi(l).constData(), 0600), 0); },
         true},
        {"a folder with a file in it",
         [](const QString& l, const QString&) {
             ASSERT_TRUE(QDir().mkdir(l));
             QFile f(l + QStringLiteral("/oma.txt"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("käyttäjän oma");
         },
         false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        alkuun();
        t.tee(lukko, muualla);
        const QStringList kansiot = {yritysKansio(), muualla};
        QMap<QString, QByteArray> ennen = kuva(kansiot);
        // What the names stand for, byte for byte.
        const auto ennallaan = [&] {
            EXPECT_EQ(lueTiedosto(muualla + QStringLiteral("muistio.txt")), QByteArray(Muistio));
            EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc")), QByteArray(Kortisto));
        };

        LockFile oma(lukko);
        EXPECT_EQ(oma.tryLock(), t.saadaan);
        if (t.saadaan) {
            EXPECT_EQ(oma.error(), LockFile::NoError);
            const struct stat s = tila(lukko);
            EXPECT_TRUE(S_ISREG(s.st_mode));
            EXPECT_EQ(s.st_nlink, 1u);
            EXPECT_EQ(s.st_mode & 0777, 0666u) << "whatever the umask";
            // Held: another try of this program is refused.
            LockFile toinen(lukko);
            EXPECT_FALSE(toinen.tryLock());
            EXPECT_EQ(toinen.error(), LockFile::LockFailedError);
            QMap<QString, QByteArray> nyt = kuva(kansiot);
            nyt.remove(lukko);
            ennen.remove(lukko);
            EXPECT_EQ(nyt, ennen);
            ennallaan();
            oma.unlock();
            EXPECT_FALSE(QFileInfo::exists(lukko) || QFileInfo(lukko).isSymLink());
            EXPECT_EQ(kuva(kansiot), ennen) << "nothing left beside it";
            ennallaan();
        } else {
            EXPECT_EQ(oma.error(), LockFile::NameTakenError);
            EXPECT_EQ(kuva(kansiot), ennen);
            const QString sanat = lockNameTakenText(oma);
            EXPECT_TRUE(sanat.contains(lukko)) << sanat.toStdString();
            EXPECT_TRUE(sanat.contains(QStringLiteral("kansio, jossa on tiedostoja"))) << sanat.toStdString();
            EXPECT_VB_ERROR(raiseLockError(oma), errLockNameTaken);
            ennallaan();
        }
    }
}

// Made as a billing database's first page begins, larger than any lock.
QByteArray kannanTavut()
{
    return QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x');
}

// Another process that holds the lock on the name (this build's, whose
// holder takes its flock) until it is killed.
pid_t pidaLukkoa(const QString& polku)
{
    int putki[2];
    EXPECT_EQ(::pipe(putki), 0);
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
        ::close(putki[0]);
        auto* l = new LockFile(polku);
        const char sai = l->tryLock() ? '1' : '0';
        if (::write(putki[1], &sai, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(putki[1]);
    char sai = 0;
    EXPECT_EQ(::read(putki[0], &sai, 1), 1);
    ::close(putki[0]);
    EXPECT_EQ(sai, '1');
    return lapsi;
}

void lopeta(pid_t lapsi)
{
    ::kill(lapsi, SIGKILL);
    int tila = 0;
    ::waitpid(lapsi, &tila, 0);
}

// A lock's name that is another name of a database the program holds (its
// connection's lock is the process's, which goes with any descriptor of
// the file the process closes): the file is never opened, so the
// database's lock stays, and the name is removed for the program's own
// lock, the database left as it was. Another name of a lock file another
// program holds is left to it until it lets go.
TEST_F(Lukkotiedosto, ANameThatIsAnotherNameOfAHeldDatabaseLeavesTheDatabasesLockAlone)
{
    const QString kanta = yritysKansio() + QStringLiteral("lasku.zeb");
    kirjoitaTiedosto(kanta, kannanTavut());
    const QByteArray ennen = lueTiedosto(kanta);
    testtuki::PidettyKanta pidetty(kanta);
    ASSERT_EQ(::link(nimi(kanta).constData(), nimi(lukko).constData()), 0);

    LockFile oma(lukko);
    EXPECT_TRUE(oma.tryLock());
    EXPECT_TRUE(pidetty.lukossa()) << "the database's lock went with a descriptor closed";
    EXPECT_EQ(this->tila(lukko).st_nlink, 1u);
    EXPECT_EQ(this->tila(kanta).st_nlink, 1u);
    EXPECT_EQ(lueTiedosto(kanta), ennen);
    oma.unlock();
    EXPECT_EQ(lueTiedosto(kanta), ennen);

    // A lock file another program holds, linked at this lock's name.
    const QString muu = yritysKansio() + QStringLiteral("muu.lock");
    const pid_t pitaja = pidaLukkoa(muu);
    ASSERT_EQ(::link(nimi(muu).constData(), nimi(lukko).constData()), 0);
    EXPECT_FALSE(oma.tryLock());
    EXPECT_EQ(oma.error(), LockFile::LockFailedError);
    EXPECT_EQ(this->tila(lukko).st_ino, this->tila(muu).st_ino) << "the holder's file keeps its names";
    lopeta(pitaja);
    EXPECT_TRUE(oma.tryLock());
    EXPECT_EQ(this->tila(lukko).st_nlink, 1u);
}

// A database whose only name has been moved to a lock's name is never
// opened: the locks this process holds on it stay and its bytes are left,
// held or not; the name is told as taken, in the lock's words.
TEST_F(Lukkotiedosto, ADatabaseWhoseOnlyNameIsALocksIsNeverOpened)
{
    for (const bool pidetaan : {true, false}) {
        SCOPED_TRACE(pidetaan ? "held by this process" : "held by nobody");
        alkuun();
        const QString kanta = yritysKansio() + QStringLiteral("lasku.zeb");
        kirjoitaTiedosto(kanta, kannanTavut());
        std::unique_ptr<testtuki::PidettyKanta> pidetty;
        if (pidetaan)
            pidetty = std::make_unique<testtuki::PidettyKanta>(kanta);
        ASSERT_EQ(::rename(nimi(kanta).constData(), nimi(lukko).constData()), 0);

        LockFile oma(lukko);
        EXPECT_FALSE(oma.tryLock());
        EXPECT_EQ(oma.error(), LockFile::NameTakenError);
        if (pidetty) {
            EXPECT_TRUE(pidetty->lukossa()) << "the database's lock went with a descriptor closed";
        }
        EXPECT_EQ(lueTiedosto(lukko), kannanTavut());
        const QString sanat = lockNameTakenText(oma);
        EXPECT_TRUE(sanat.contains(QStringLiteral("tiedosto, joka ei ole lukkotiedosto: ") + lukko)) << sanat.toStdString();
        EXPECT_VB_ERROR(raiseLockError(oma), errLockNameTaken);
    }
}

// While another process swaps a hard link to the billing database and a
// file of its own in and out at a lock's name, this one takes and lets go
// of the lock over and over, its connection's lock held on the database:
// the database is never opened by a lock (its lock stays, its bytes are
// left) and nothing a lock put aside is left in the folder.
TEST_F(Lukkotiedosto, ALinkToTheDatabaseSwappedInAtTheNameNeverLetsGoOfItsLockNorLeavesAnythingAside)
{
    const QString kanta = yritysKansio() + QStringLiteral("lasku.zeb");
    kirjoitaTiedosto(kanta, kannanTavut());
    testtuki::PidettyKanta pidetty(kanta);
    std::optional<testtuki::Vaihtaja> vaihtaja(std::in_place, kanta, lukko);
    int saatuja = 0;
    for (int i = 0; i < 1000; ++i) {
        LockFile oma(lukko);
        if (oma.tryLock())
            ++saatuja;
        else
            EXPECT_EQ(oma.error(), LockFile::LockFailedError) << oma.osError();
        if (i % 50 == 49 && !pidetty.lukossa())
            break;
    }
    vaihtaja.reset();
    EXPECT_GT(saatuja, 0);
    EXPECT_TRUE(pidetty.lukossa()) << "the database's lock went with a descriptor closed";
    EXPECT_EQ(lueTiedosto(kanta), kannanTavut());
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.~*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList());
}

// While another process links a user's small file in at a lock's name and
// removes the link again, over and over, this one takes and lets go of the
// lock: the file held is always one the try made, so the user's file,
// which a look may count as a file of one name just as its other name goes,
// is never written.
TEST_F(Lukkotiedosto, AUsersFileLinkedInAndOutAtTheNameIsNeverWritten)
{
    const QString kayttajan = muualla + QStringLiteral("muistio.txt");
    const QByteArray kayttajanNimi = nimi(kayttajan);
    const QByteArray lukonNimi = nimi(lukko);
    const pid_t vaihtaja = ::fork();
    ASSERT_GE(vaihtaja, 0);
    if (vaihtaja == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            ::link(kayttajanNimi.constData(), lukonNimi.constData());
            ::unlink(lukonNimi.constData());
        }
    }
    int saatuja = 0;
    for (int i = 0; i < 500; ++i) {
        LockFile oma(lukko);
        if (oma.tryLock())
            ++saatuja;
        else
            EXPECT_EQ(oma.error(), LockFile::LockFailedError) << oma.osError();
        if (i % 50 == 49 && lueTiedosto(kayttajan) != Muistio)
            break;
    }
    lopeta(vaihtaja);
    EXPECT_GT(saatuja, 0);
    EXPECT_EQ(lueTiedosto(kayttajan), Muistio) << "a lock wrote into the user's file";
}

// A lock with the folder's lock beside it stays its holder's when its file
// is taken from the name under it: another try that made a new file there
// lets go of it and fails as held by another, until the holder lets go.
// Another name's lock in the folder is another lock.
TEST_F(Lukkotiedosto, ALockWhoseFileIsTakenFromItsNameStaysItsHoldersWithTheFoldersLock)
{
    const QString sivuun = yritysKansio() + QStringLiteral("sivussa.tmp");
    const struct {
        const char* nimi;
        std::function<void()> vie;
    } tapaukset[] = {
        {"removed", [&] { ASSERT_EQ(::unlink(nimi(lukko).constData()), 0); }},
        {"renamed elsewhere", [&] { ASSERT_EQ(::rename(nimi(lukko).constData(), nimi(sivuun).constData()), 0); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        LockFile pitaja(lukko);
        ASSERT_TRUE(pitaja.tryLock());
        ASSERT_TRUE(pitaja.lockFolderToo());
        t.vie();

        LockFile toinen(lukko);
        ASSERT_TRUE(toinen.tryLock()) << "the name was free";
        EXPECT_FALSE(toinen.lockFolderToo());
        EXPECT_EQ(toinen.error(), LockFile::LockFailedError);
        EXPECT_FALSE(toinen.isLocked());
        EXPECT_FALSE(QFileInfo::exists(lukko)) << "the new file is let go of";
        LockFile muu(yritysKansio() + QStringLiteral("muu.lock"));
        EXPECT_TRUE(muu.tryLock() && muu.lockFolderToo());

        pitaja.unlock();
        EXPECT_TRUE(toinen.tryLock() && toinen.lockFolderToo());
        QFile::remove(sivuun);
    }
}

// A lock file that may not be changed nor removed (immutable: EPERM) is a
// name taken that the user must mend, told in the lock's words in a box,
// never as a file error in the problem window.
TEST_F(Lukkotiedosto, ALockFileThatMayNotBeChangedIsANameTakenToldInTheLocksWords)
{
    kirjoitaTiedosto(lukko, "4000000\nkolvek\ntoinen-tyoasema.example\n");
    const int kahva = ::open(nimi(lukko).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(kahva, 0);
    int liput = 0;
    const bool muuttumaton = ::ioctl(kahva, FS_IOC_GETFLAGS, &liput) == 0 &&
                             (liput |= FS_IMMUTABLE_FL, ::ioctl(kahva, FS_IOC_SETFLAGS, &liput) == 0);
    ::close(kahva);
    if (!muuttumaton)
        GTEST_SKIP() << "the test folder's file system or this user cannot make a file immutable";
    const auto palauta = qScopeGuard([&] {
        const int k = ::open(nimi(lukko).constData(), O_RDONLY | O_CLOEXEC);
        int l = 0;
        if (k >= 0 && ::ioctl(k, FS_IOC_GETFLAGS, &l) == 0) {
            l &= ~FS_IMMUTABLE_FL;
            ::ioctl(k, FS_IOC_SETFLAGS, &l);
        }
        if (k >= 0)
            ::close(k);
    });

    LockFile oma(lukko);
    EXPECT_FALSE(oma.tryLock());
    EXPECT_EQ(oma.error(), LockFile::NameTakenError);
    EXPECT_EQ(oma.osError(), EPERM);
    const QString sanat = lockNameTakenText(oma);
    EXPECT_TRUE(sanat.contains(QStringLiteral("tiedosto, jota ohjelma ei saa muuttaa: ") + lukko)) << sanat.toStdString();
    EXPECT_VB_ERROR(raiseLockError(oma), errLockNameTaken);
    EXPECT_EQ(lueTiedosto(lukko), "4000000\nkolvek\ntoinen-tyoasema.example\n");
}

// Whether a program holds a lock on a file is asked of the one file, never
// by opening it in this process: a lock's flock is seen, a database's
// record locks are not, and this process's own locks on it stay.
TEST_F(Lukkotiedosto, WhoHoldsAFileIsAskedWithoutOpeningIt)
{
    const QString kanta = yritysKansio() + QStringLiteral("lasku.zeb");
    kirjoitaTiedosto(kanta, kannanTavut());
    const QString muu = yritysKansio() + QStringLiteral("muu.lock");
    const auto kysy = [](const QString& polku) {
        const int katse = ::open(nimi(polku).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        EXPECT_GE(katse, 0);
        const bool pidetaan = flockedByAnyone(katse);
        ::close(katse);
        return pidetaan;
    };
    EXPECT_FALSE(kysy(kanta));
    {
        testtuki::PidettyKanta pidetty(kanta);
        EXPECT_FALSE(kysy(kanta)) << "a database in use holds record locks only";
        EXPECT_TRUE(pidetty.lukossa());
    }
    const pid_t pitaja = pidaLukkoa(muu);
    EXPECT_TRUE(kysy(muu));
    lopeta(pitaja);
    EXPECT_FALSE(kysy(muu));
}

// A lock file whose program was killed, made by a program of another user
// (the child, run as "nobody"), is taken by this user's program: a file of
// this build any user may write, one of an older build (rw-r--r--) removed
// once nobody holds it, never while its program lives. Where the folder
// does not let this user remove another's file (sticky), it is told as a
// leftover of that user.
class ToisenKayttajan : public Lukkotiedosto {
protected:
    static constexpr uid_t Nobody = 65534;

    void SetUp() override
    {
        Lukkotiedosto::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        // The company folder is shared: every user may reach and write it.
        for (QString k = QDir::cleanPath(yritysKansio()); k != QStringLiteral("/"); k = QFileInfo(k).path()) {
            const struct stat s = tila(k);
            if (s.st_mode & S_ISVTX)
                break;
            ASSERT_EQ(::chmod(nimi(k).constData(), (s.st_mode & 07777) | S_IXOTH), 0);
        }
        ASSERT_EQ(::chmod(nimi(yritysKansio()).constData(), 0777), 0);
    }

    // A child of another user takes the lock as this build does and is
    // killed holding it; or, `elaa`, still holds it when this returns.
    pid_t jataLukko(bool elaa)
    {
        int putki[2];
        EXPECT_EQ(::pipe(putki), 0);
        const pid_t lapsi = ::fork();
        if (lapsi == 0) {
            ::close(putki[0]);
            char sai = '0';
            if (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0) {
                ::umask(022);
                // Held until the kill: never let go.
                auto* l = new LockFile(lukko);
                if (l->tryLock())
                    sai = '1';
            }
            if (::write(putki[1], &sai, 1) != 1)
                ::_exit(2);
            for (;;)
                ::pause();
        }
        ::close(putki[1]);
        char sai = 0;
        EXPECT_EQ(::read(putki[0], &sai, 1), 1);
        ::close(putki[0]);
        EXPECT_EQ(sai, '1') << "the other user's program took the lock";
        if (!elaa || sai != '1') {
            tapa(lapsi);
            return -1;
        }
        return lapsi;
    }

    static void tapa(pid_t lapsi)
    {
        if (lapsi <= 0)
            return;
        ::kill(lapsi, SIGKILL);
        int tila = 0;
        EXPECT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
        EXPECT_TRUE(WIFSIGNALED(tila));
    }
};

TEST_F(ToisenKayttajan, ALockLeftByAKilledProgramOfAnotherUserIsTakenByThisOne)
{
    const struct {
        const char* nimi;
        bool vanhaTila;     // rw-r--r--, as an older build made it
        bool tarrakansio;   // the folder sticky and the other user's
        LockFile::Error odotettu;
    } tapaukset[] = {
        {"made by this build", false, false, LockFile::NoError},
        {"made rw-r--r-- by an older build", true, false, LockFile::NoError},
        {"made by this build in a sticky folder", false, true, LockFile::NoError},
        {"made rw-r--r-- by an older build in a sticky folder of the other user", true, true,
         LockFile::LeftoverError},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASSERT_EQ(::chmod(nimi(yritysKansio()).constData(), t.tarrakansio ? 01777 : 0777), 0);
        ASSERT_EQ(::chown(nimi(yritysKansio()).constData(), t.tarrakansio ? Nobody : 0, t.tarrakansio ? Nobody : 0), 0);
        jataLukko(false);
        ASSERT_EQ(tila(lukko).st_uid, Nobody);
        if (t.vanhaTila) {
            ASSERT_EQ(::chmod(nimi(lukko).constData(), 0644), 0);
        }

        {
            // This user's program: no root's powers over files.
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
            LockFile oma(lukko);
            EXPECT_EQ(oma.tryLock(), t.odotettu == LockFile::NoError);
            EXPECT_EQ(oma.error(), t.odotettu);
            if (oma.isLocked()) {
                EXPECT_EQ(tila(lukko).st_mode & 0777, 0666u);
                oma.unlock();
                // Free again, whether or not a sticky folder let it go.
                LockFile seuraava(lukko);
                EXPECT_TRUE(seuraava.tryLock());
            } else {
                const QString sanat = lockNameTakenText(oma);
                EXPECT_TRUE(sanat.contains(lukko)) << sanat.toStdString();
                EXPECT_TRUE(sanat.contains(QStringLiteral("toisen käyttäjän (nobody)"))) << sanat.toStdString();
                EXPECT_VB_ERROR(raiseLockError(oma), errLockNameTaken);
                EXPECT_TRUE(QFileInfo::exists(lukko)) << "another user's file is left";
            }
        }
        ::unlink(nimi(lukko).constData());
    }
}

// A lock another user's living program holds is never taken nor removed,
// rw-r--r-- as an older build made it or not; once that program is killed
// it is.
TEST_F(ToisenKayttajan, ALockAnotherUsersLivingProgramHoldsIsNeitherTakenNorRemoved)
{
    for (const bool vanhaTila : {false, true}) {
        SCOPED_TRACE(vanhaTila ? "rw-r--r--" : "as this build makes it");
        const pid_t lapsi = jataLukko(true);
        if (vanhaTila) {
            ASSERT_EQ(::chmod(nimi(lukko).constData(), 0644), 0);
        }
        const struct stat ennen = tila(lukko);
        {
            const testtuki::KayttajanOikeudet kayttajana;
            LockFile oma(lukko);
            EXPECT_FALSE(oma.tryLock());
            EXPECT_EQ(oma.error(), LockFile::LockFailedError);
            const struct stat nyt = tila(lukko);
            EXPECT_EQ(nyt.st_ino, ennen.st_ino) << "the holder's file stays at its name";
            tapa(lapsi);
            EXPECT_TRUE(oma.tryLock());
        }
    }
}

} // namespace
