// The filtered set's shared lock between two programs on one card file.

#include "registers/modes/rajattulukko.h"

#include "support/kansiot.h"
#include "support/lapsiohjelma.h"

#include <QDir>
#include <QFile>
#include <utility>

using namespace kolvek;

namespace {

const char* const KortistoMuuttuja = "KOLVEK_RAJATTU_KORTISTO";
const char* const MerkkiMuuttuja = "KOLVEK_RAJATTU_MERKKI";

// A child holding the lock of the card file by the name given; its signs
// beside `merkki`.
std::unique_ptr<QProcess> pitaja(const QString& kortisto, const QString& merkki)
{
    return testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(KortistoMuuttuja), kortisto},
                                                            {QString::fromLatin1(MerkkiMuuttuja), merkki}});
}

class Rajattulukko : public testtuki::KansioTesti {};

// The child's part: holds the lock until the parent has looked.
bool lapsena()
{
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

TEST_F(Rajattulukko, TheProgramsOwnLockDoesNotCount)
{
    const QString kortisto = tilapaisKansio() + QStringLiteral("tuotteet.zup");
    const auto lukko = fe_VaraaRajattu(kortisto);
    ASSERT_NE(lukko, nullptr);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
    // A second look opens and closes the lock file: the lock stays.
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
}

TEST_F(Rajattulukko, AFolderWithoutRoomForTheLockFileGivesNoLockAndNoError)
{
    const QString kortisto = tilapaisKansio() + QStringLiteral("eiole/asiakkaat.zoc");
    EXPECT_EQ(fe_VaraaRajattu(kortisto), nullptr);
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
}

} // namespace
