// The filtered set's shared lock between two programs on one card file.

#include "registers/modes/rajattulukko.h"

#include "support/kansiot.h"
#include "support/lapsiohjelma.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

const char* const KortistoMuuttuja = "KOLVEK_RAJATTU_KORTISTO";

class Rajattulukko : public testtuki::KansioTesti {};

// The child's part: holds the lock until the parent has looked.
bool lapsena()
{
    const QString kortisto = qEnvironmentVariable(KortistoMuuttuja);
    if (kortisto.isEmpty())
        return false;
    const auto lukko = fe_VaraaRajattu(kortisto);
    EXPECT_NE(lukko, nullptr);
    QFile(kortisto + QStringLiteral(".varattu")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(testtuki::odotaTiedostoa(kortisto + QStringLiteral(".katsottu")));
    return true;
}

TEST_F(Rajattulukko, AnotherProgramsLockIsSeenWhileItHoldsItAndNotAfter)
{
    if (lapsena())
        return;
    const QString kortisto = tilapaisKansio() + QStringLiteral("asiakkaat.zoc");
    EXPECT_FALSE(fe_RajattuMuualla(kortisto));
    auto lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(KortistoMuuttuja), kortisto}});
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
