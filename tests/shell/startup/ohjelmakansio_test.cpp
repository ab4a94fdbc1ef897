#include "shell/startup/ohjelmakansio.h"

#include "support/kansiot.h"

#include <QDir>
#include <QFile>

namespace {

void kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QDir().mkpath(polku.left(polku.lastIndexOf(QLatin1Char('/'))));
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Ohjelmakansio : public testtuki::KansioTesti {};

TEST_F(Ohjelmakansio, MissingFilesAreCopiedAndTheUsersOwnAreKept)
{
    const QString resurssit = tilapaisKansio() + QStringLiteral("resurssit/");
    kirjoita(resurssit + QStringLiteral("kelomvar.oma"), "toimitettu\r\n");
    kirjoita(resurssit + QStringLiteral("pohjat/lasku.lom"), "@LASKU\r\n");

    const QString kansio = ohjelmaKansio() + QStringLiteral("uusi/");
    EXPECT_EQ(kolvek::se_ValmisteleOhjelmakansio(kansio, resurssit), 2);
    EXPECT_EQ(lue(kansio + QStringLiteral("pohjat/lasku.lom")), QByteArray("@LASKU\r\n"));

    // The user's own changes are never overwritten by a later start.
    kirjoita(kansio + QStringLiteral("kelomvar.oma"), "oma\r\n");
    EXPECT_EQ(kolvek::se_ValmisteleOhjelmakansio(kansio, resurssit), 0);
    EXPECT_EQ(lue(kansio + QStringLiteral("kelomvar.oma")), QByteArray("oma\r\n"));
    EXPECT_FALSE(QFile::exists(kansio + QStringLiteral("kelomvar.oma.~kopio")));
}

TEST_F(Ohjelmakansio, TheProgramsResourceFolderHoldsThePasswordFileOfAFreshInstall)
{
    // The build's resources always hold the password file a fresh install needs.
    EXPECT_TRUE(QFile::exists(kolvek::fe_OhjelmanResurssikansio() + QStringLiteral("/kelomvar.oma")));
}

TEST_F(Ohjelmakansio, AFreshProgramFolderGetsEveryLayoutTemplateTheSettingsNameByDefault)
{
    const QString kansio = ohjelmaKansio() + QStringLiteral("tuore/");
    kolvek::se_ValmisteleOhjelmakansio(kansio);
    for (const char* nimi : {"lasku.lom", "kuitti.lom", "tilaus.lom", "lahete.lom", "tiliote.lom", "maksumui.lom",
                             "tiliotxt.lom", "perint1.lom", "perint2.lom", "perint3.lom", "perint4.lom"}) {
        const QString polku = kansio + QString::fromLatin1(nimi);
        EXPECT_TRUE(QFile::exists(polku)) << nimi;
        EXPECT_EQ(lue(polku), lue(kolvek::fe_OhjelmanResurssikansio() + QLatin1Char('/') + QString::fromLatin1(nimi)))
            << nimi;
    }
}

} // namespace
