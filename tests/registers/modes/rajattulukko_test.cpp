// The filtered set's shared lock between two programs on one card file.

#include "registers/modes/rajattulukko.h"

#include "support/kansiot.h"
#include "support/lapsiohjelma.h"
#include "platform/forms/seams.h"
#include "support/putki.h"
#include "support/saumat.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace kolvek;

namespace {

const char* const KortistoMuuttuja = "KOLVEK_RAJATTU_KORTISTO";
const char* const MerkkiMuuttuja = "KOLVEK_RAJATTU_MERKKI";
const char* const KatsoMuuttuja = "KOLVEK_RAJATTU_KATSO";

// A child holding the lock of the card file by the name given; its signs
// beside `merkki`.
std::unique_ptr<QProcess> pitaja(const QString& kortisto, const QString& merkki)
{
    return testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(KortistoMuuttuja), kortisto},
                                                            {QString::fromLatin1(MerkkiMuuttuja), merkki}});
}

// The boxes expected in a test are its own: an unexpected box fails it, and
// one expected but not shown goes with it.
class Rajattulukko : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        testtuki::avaaSaumat();
    }
    void TearDown() override
    {
        testtuki::suljeSaumat();
        KansioTesti::TearDown();
    }
};

// The child's part: holds the lock until the parent has looked, or looks
// at the other programs' locks and says what it saw.
bool lapsena()
{
    if (const QString katsottava = qEnvironmentVariable(KatsoMuuttuja); !katsottava.isEmpty()) {
        if (fe_RajattuMuualla(katsottava))
            QFile(qEnvironmentVariable(MerkkiMuuttuja) + QStringLiteral(".nakyi")).open(QIODevice::WriteOnly);
        return true;
    }
    const QString kortisto = qEnvironmentVariable(KortistoMuuttuja);
    if (kortisto.isEmpty())
        return false;
    const auto lukko = fe_VaraaRajattu(kortisto);
    EXPECT_NE(lukko, nullptr);
    // The signs beside the card file itself, however it was reached.
    const QString merkki = qEnvironmentVariable(MerkkiMuuttuja);
    QFile(merkki + QStringLiteral(".varattu")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(testtuki::odotaTiedostoa(merkki + QStringLiteral(".katsottu")));
    return true;
}

TEST_F(Rajattulukko, AnotherProgramsLockIsSeenWhileItHoldsItAndNotAfter)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("asiakkaat.zoc");
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
    auto lapsi = pitaja(kortisto, kortisto);
    ASSERT_TRUE(testtuki::odotaTiedostoa(kortisto + QStringLiteral(".varattu")));
    EXPECT_TRUE(fe_RajattuMuualla(kortisto));
    // Another card file's set is another lock.
    EXPECT_FALSE(fe_RajattuMuualla(tilapaisKansio() + QStringLiteral("muu.zoc")));
    // Holding our own lock as well changes nothing, and letting it go does
    // not let go of the other program's.
    {
        const auto oma = fe_VaraaRajattu(kortisto);
        ASSERT_NE(oma, nullptr);
        EXPECT_TRUE(fe_RajattuMuualla(kortisto));
    }
    EXPECT_TRUE(fe_RajattuMuualla(kortisto));
    QFile(kortisto + QStringLiteral(".katsottu")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*lapsi);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
}

// One program names the card file's folder in capitals, the other in small
// letters (a settings file carried over from the old program), or reaches
// it through a link to the file: it is one card file, and each sees the
// other's lock.
TEST_F(Rajattulukko, EitherSpellingOfTheCardFileSeesTheOtherProgramsLock)
{
    if (lapsena())
        return;
    const QString pienin = tilapaisKansio() + QStringLiteral("kortit/asiakkaat.zoc");
    const QString isoin = tilapaisKansio() + QStringLiteral("KORTIT/Asiakkaat.ZOC");
    const QString linkki = tilapaisKansio() + QStringLiteral("linkki.zoc");
    ASSERT_TRUE(QDir().mkpath(tilapaisKansio() + QStringLiteral("kortit")));
    ASSERT_TRUE(QFile(pienin).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(pienin, linkki));
    for (const auto& [lapsen, oma] : {std::pair{pienin, isoin}, std::pair{isoin, pienin}, std::pair{linkki, pienin},
                                      std::pair{pienin, linkki}}) {
        SCOPED_TRACE(lapsen.toStdString());
        auto lapsi = pitaja(lapsen, pienin);
        ASSERT_TRUE(testtuki::odotaTiedostoa(pienin + QStringLiteral(".varattu")));
        EXPECT_TRUE(fe_RajattuMuualla(oma));
        QFile(pienin + QStringLiteral(".katsottu")).open(QIODevice::WriteOnly);
        testtuki::odotaLoppuun(*lapsi);
        EXPECT_FALSE(fe_RajattuMuualla(oma));
        QFile::remove(pienin + QStringLiteral(".varattu"));
        QFile::remove(pienin + QStringLiteral(".katsottu"));
    }
}

// The lock file another program holds has come to have another name in
// another folder (a hard-linked snapshot of the folder): that program's set
// is still seen, and this program, which never holds a file of other names,
// is told that it cannot take the lock. Once the other lets go, the name is
// the program's own file again.
TEST_F(Rajattulukko, AnotherProgramsLockWithASecondNameIsSeenAndNotJoined)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("asiakkaat.zoc");
    const QString lukko = kortisto + QStringLiteral(".rajattu.lock");
    const QString toinen = tilapaisKansio() + QStringLiteral("kuva/asiakkaat.zoc.rajattu.lock");
    ASSERT_TRUE(QDir().mkpath(tilapaisKansio() + QStringLiteral("kuva")));
    auto lapsi = pitaja(kortisto, kortisto);
    ASSERT_TRUE(testtuki::odotaTiedostoa(kortisto + QStringLiteral(".varattu")));
    ASSERT_EQ(::link(QFile::encodeName(lukko).constData(), QFile::encodeName(toinen).constData()), 0);

    EXPECT_TRUE(fe_RajattuMuualla(kortisto));
    forms::seams::expectMessage(QStringLiteral("Lukkotiedoston paikalla on tiedosto, jolla on muitakin nimiä: ") + lukko);
    EXPECT_EQ(fe_VaraaRajattu(kortisto), nullptr);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(fe_RajattuMuualla(kortisto));

    QFile(kortisto + QStringLiteral(".katsottu")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*lapsi);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
    const auto oma = fe_VaraaRajattu(kortisto);
    ASSERT_NE(oma, nullptr);
    struct stat tila {};
    ASSERT_EQ(::lstat(QFile::encodeName(lukko).constData(), &tila), 0);
    EXPECT_EQ(tila.st_nlink, 1u);
}

// The lock file another program holds is taken from its name (a cleaning
// script removing "*.lock", a rename): that program's set is still seen,
// also once this program has made a new file at the name, and no longer
// once the other has let go.
TEST_F(Rajattulukko, AnotherProgramsLockIsSeenWhenItsFileIsTakenFromTheName)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("asiakkaat.zoc");
    const QByteArray lukko = QFile::encodeName(kortisto + QStringLiteral(".rajattu.lock"));
    const QByteArray sivuun = QFile::encodeName(tilapaisKansio() + QStringLiteral("sivussa.lock"));
    for (const bool siirretaan : {false, true}) {
        SCOPED_TRACE(siirretaan ? "renamed" : "removed");
        auto lapsi = pitaja(kortisto, kortisto);
        ASSERT_TRUE(testtuki::odotaTiedostoa(kortisto + QStringLiteral(".varattu")));
        ASSERT_EQ(siirretaan ? ::rename(lukko.constData(), sivuun.constData()) : ::unlink(lukko.constData()), 0);
        EXPECT_TRUE(fe_RajattuMuualla(kortisto));
        {
            const auto oma = fe_VaraaRajattu(kortisto);
            ASSERT_NE(oma, nullptr);
            EXPECT_TRUE(fe_RajattuMuualla(kortisto));
        }
        QFile(kortisto + QStringLiteral(".katsottu")).open(QIODevice::WriteOnly);
        testtuki::odotaLoppuun(*lapsi);
        EXPECT_FALSE(fe_RajattuMuualla(kortisto));
        QFile::remove(kortisto + QStringLiteral(".varattu"));
        QFile::remove(kortisto + QStringLiteral(".katsottu"));
    }
}

TEST_F(Rajattulukko, TheProgramsOwnLockDoesNotCount)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("tuotteet.zup");
    const auto lukko = fe_VaraaRajattu(kortisto);
    ASSERT_NE(lukko, nullptr);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
    // A second look opens and closes the lock file: the lock stays.
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
}

// Another program's look at the card file's set: true when it sees a lock
// of another program held.
bool toinenNakee(const QString& kortisto, const QString& merkki)
{
    auto lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(KatsoMuuttuja), kortisto},
                                                                   {QString::fromLatin1(MerkkiMuuttuja), merkki}});
    testtuki::odotaLoppuun(*lapsi);
    return QFile::exists(merkki + QStringLiteral(".nakyi"));
}

// The lock file is the program's own, taken as every lock of the program:
// whatever else stands at its name (a link, a dangling one, a hard link, a
// pipe, an empty folder, a loop of links) is replaced by a file of the
// program's own, readable and writable by every user whatever the umask,
// and the lock is held: another program's look sees it. Nothing is made
// where a link points, no look waits for a pipe, what a name stands for is
// left as it was. A folder with files in it is told in a box naming it and
// left; the window goes on without the lock.
TEST_F(Rajattulukko, WhateverStandsAtTheLocksNameTheLockIsHeldAndSeen)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("asiakkaat.zoc");
    const QString lukko = kortisto + QStringLiteral(".rajattu.lock");
    const QByteArray nimi = QFile::encodeName(lukko);
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    const QByteArray muistio = "Ulkopuolinen tiedosto.\n";
    enum Paikalla { Tyhja, Linkki, Katkennut, SuhteellinenKatkennut, Kovalinkki, Putki, TyhjaKansio, Silmukka,
                    TaysiKansio };
    const struct {
        const char* nimi;
        Paikalla paikalla;
    } tapaukset[] = {
        {"nothing", Tyhja},
        {"a link to a file elsewhere", Linkki},
        {"a dangling link to a file elsewhere", Katkennut},
        {"a dangling relative link", SuhteellinenKatkennut},
        {"a hard link to a file elsewhere", Kovalinkki},
        {"a named pipe", Putki},
        {"an empty folder", TyhjaKansio},
        {"a link to itself", Silmukka},
        {"a folder with files in it", TaysiKansio},
    };
    const mode_t umask = ::umask(022);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDir(muualla).removeRecursively();
        kirjoitaTiedosto(muualla + QStringLiteral("muistio.txt"), muistio);
        const QString merkki = tilapaisKansio() + QString::fromLatin1(t.nimi).replace(u' ', u'_');
        std::unique_ptr<testtuki::Putki> putki;
        switch (t.paikalla) {
        case Tyhja:
            break;
        case Linkki:
            ASSERT_TRUE(QFile::link(muualla + QStringLiteral("muistio.txt"), lukko));
            break;
        case Katkennut:
            ASSERT_TRUE(QFile::link(muualla + QStringLiteral("uusi.txt"), lukko));
            break;
        case SuhteellinenKatkennut:
            ASSERT_EQ(::symlink("muualla/uusi.zoc", nimi.constData()), 0);
            break;
        case Kovalinkki:
            ASSERT_EQ(::link(QFile::encodeName(muualla + QStringLiteral("muistio.txt")).constData(), nimi.constData()), 0);
            break;
        case Putki:
            putki = std::make_unique<testtuki::Putki>(lukko, std::chrono::seconds(2));
            ASSERT_TRUE(putki->tehty());
            break;
        case TyhjaKansio:
        case TaysiKansio:
            ASSERT_TRUE(QDir().mkpath(lukko));
            if (t.paikalla == TaysiKansio)
                kirjoitaTiedosto(lukko + QStringLiteral("/oma.txt"), "oma");
            break;
        case Silmukka:
            ASSERT_EQ(::symlink("asiakkaat.zoc.rajattu.lock", nimi.constData()), 0);
            break;
        }
        EXPECT_FALSE(fe_RajattuMuualla(kortisto));
        const bool taysi = t.paikalla == TaysiKansio;
        if (taysi)
            forms::seams::expectMessage(QStringLiteral("Lukkotiedoston paikalla on kansio, jossa on tiedostoja: ") + lukko);
        {
            const auto oma = fe_VaraaRajattu(kortisto);
            EXPECT_EQ(oma != nullptr, !taysi);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            if (oma) {
                struct stat tila {};
                ASSERT_EQ(::lstat(nimi.constData(), &tila), 0);
                EXPECT_TRUE(S_ISREG(tila.st_mode));
                EXPECT_EQ(tila.st_nlink, 1u);
                EXPECT_EQ(tila.st_mode & 0777, 0666u);
                EXPECT_TRUE(toinenNakee(kortisto, merkki)) << "another program's look sees the lock";
                EXPECT_FALSE(fe_RajattuMuualla(kortisto)) << "the program's own lock does not count";
            }
        }
        EXPECT_EQ(lueTiedosto(muualla + QStringLiteral("muistio.txt")), muistio);
        EXPECT_EQ(QDir(muualla).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("muistio.txt")});
        if (putki) {
            EXPECT_EQ(putki->paastetyt(), 0) << "a look waited for the pipe";
        }
        putki.reset();
        if (taysi) {
            EXPECT_EQ(lueTiedosto(lukko + QStringLiteral("/oma.txt")), "oma");
            QDir(lukko).removeRecursively();
        }
        ::unlink(nimi.constData());
    }
    ::umask(umask);
}

TEST_F(Rajattulukko, AFolderWithoutRoomForTheLockFileGivesNoLockAndNoError)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("eiole/asiakkaat.zoc");
    EXPECT_EQ(fe_VaraaRajattu(kortisto), nullptr);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
}

} // namespace
