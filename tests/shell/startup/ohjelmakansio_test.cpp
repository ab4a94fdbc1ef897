/*
 * Checks how a program folder is filled from a resource folder and later kept up to date, using
 * real files under the fixture's temporary folders. The tests plant a state on disk with kirjoita,
 * run se_ValmisteleOhjelmakansio and read the outcome back with lue. One test hands over a small
 * resource folder of its own; the layout tests leave that argument out and compare with the files
 * in fe_OhjelmanResurssikansio.
 */
#include "shell/startup/ohjelmakansio.h"

#include "shell/companies/uusiyritys.h"
#include "support/kansiot.h"
#include "support/linkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Missing parent folders are made from the part of the path before its last slash. A failed ASSERT
// here ends only this helper, so the calling test still goes on.
void kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QDir().mkpath(polku.left(polku.lastIndexOf(QLatin1Char('/'))));
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

// A missing file and an empty one both give an empty array, so a comparison alone doesn't prove
// that the file exists.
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
    // The return value counts the copied files: one from the top level and one from the pohjat
    // subfolder, into a folder that isn't there yet.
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

// The reminder letter as the program shipped it before is the program's
// layout, not the user's: brought up to date, keeping its rights. A copy anyone
// changed, and a link or another name of a copy elsewhere, stay as they are.
TEST_F(Ohjelmakansio, ALayoutTheProgramShippedEarlierIsBroughtUpToDateAndNoOtherCopy)
{
    const QByteArray aiempi = testtuki::aiempiMaksumuistutus();
    const QByteArray nykyinen = lue(kolvek::fe_OhjelmanResurssikansio() + QStringLiteral("/maksumui.lom"));
    ASSERT_NE(aiempi, nykyinen);
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla.lom");
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back on the
    // next line.
    const mode_t umaski = ::umask(0);
    ::umask(umaski);
    const struct {
        const char* laji;
        QByteArray sisalto;
        bool paivittyy;
    } tapaukset[] = {
        {"oma", aiempi, true},
        {"muutettu", aiempi + "<Oma rivi>\r\n", false},
        {"linkki", aiempi, false},
        {"kova linkki", aiempi, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.laji);
        const QString kansio = ohjelmaKansio() + QString::fromLatin1(t.laji) + u'/';
        const QString polku = kansio + QStringLiteral("maksumui.lom");
        QDir().mkpath(kansio);
        if (qstrcmp(t.laji, "oma") == 0 || qstrcmp(t.laji, "muutettu") == 0) {
            kirjoita(polku, t.sisalto);
            ASSERT_EQ(::chmod(QFile::encodeName(polku).constData(), 0640), 0);
        } else {
            // Removed first so that each linked case starts from a new file and not from one that
            // an earlier case's names still lead to.
            QFile::remove(muualla);
            kirjoita(muualla, t.sisalto);
            ASSERT_TRUE(testtuki::istuta(t.laji, muualla, polku));
        }
        kolvek::se_ValmisteleOhjelmakansio(kansio);
        EXPECT_EQ(lue(polku), t.paivittyy ? nykyinen : t.sisalto);
        struct stat tila;
        // lstat describes the name itself; stat would follow the link and S_ISLNK could not be
        // true.
        ASSERT_EQ(::lstat(QFile::encodeName(polku).constData(), &tila), 0);
        EXPECT_EQ(S_ISLNK(tila.st_mode), qstrcmp(t.laji, "linkki") == 0);
        if (!QFileInfo(polku).isSymLink() && qstrcmp(t.laji, "kova linkki") != 0)
            EXPECT_EQ(tila.st_mode & 0777, 0640u & ~umaski);
        // The two plain cases come first, before muualla.lom exists, so this check concerns the
        // linked ones: the file behind the link must keep its old text.
        if (QFile::exists(muualla))
            EXPECT_EQ(lue(muualla), t.sisalto);
        // Once up to date, a later start replaces nothing.
        EXPECT_EQ(kolvek::se_PaivitaToimitetut(kansio), 0);
    }
}

} // namespace
