/*
 * Checks how old drive-letter and relative paths turn into folders of the test run, and where the
 * folder functions look when the environment gives no answer. Both tests take their expected
 * values from the fixture's own folder functions, so no absolute location of the machine is
 * written into the tables.
 */
#include "platform/runtime/folders.h"
#include "support/kansiot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace vb;

namespace {

class Kansiot : public testtuki::KansioTesti {};

} // namespace

TEST_F(Kansiot, OldPathsMapToTheTestFolders)
{
    // The canonical path ends without a slash, so one is added. It is empty for a folder that does
    // not exist, so the workstation folder must be there already.
    const QString juuri = QFileInfo(asemaKansio() + QStringLiteral("..")).canonicalFilePath() + u'/';
    const struct {
        QString old;
        QString mapped;
    } cases[] = {
        {QStringLiteral("C:\\kolvekts\\x.txt"), asemaKansio() + QStringLiteral("kolvekts/x.txt")},
        {QStringLiteral("c:\\"), asemaKansio()},
        {QStringLiteral("C:"), asemaKansio()},
        {QStringLiteral("c:\\~debug.tmp"), asemaKansio() + QStringLiteral("~debug.tmp")},
        {QStringLiteral("A:\\varmuus\\"), levykeKansio() + QStringLiteral("varmuus/")},
        {QStringLiteral("D:\\hubra"), juuri + QStringLiteral("d/hubra")},
        {QStringLiteral("lstrko.oma"), yritysKansio() + QStringLiteral("lstrko.oma")},
        {QStringLiteral("sub\\..\\x.oma"), yritysKansio() + QStringLiteral("x.oma")},
        {QStringLiteral("/abs/x"), QStringLiteral("/abs/x")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapPath(c.old), c.mapped) << c.old.toStdString();

    // This must come after the table, which expects an unassigned D: to map to the "d" folder
    // beside the workstation folder.
    setDriveFolder(QLatin1Char('d'), tilapaisKansio());
    EXPECT_EQ(mapPath(QStringLiteral("d:\\pelvo")), tilapaisKansio() + QStringLiteral("pelvo"));
    EXPECT_EQ(programFolder(), ohjelmaKansio());
    EXPECT_EQ(workstationFolder(), asemaKansio());
    EXPECT_EQ(driveFolder(QLatin1Char('c')), asemaKansio());
}

TEST_F(Kansiot, FolderDefaultsComeFromTheEnvironment)
{
    qunsetenv("KOLVEK_KANSIO");
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_EQ(programFolder(), xdg + QStringLiteral("/kolvek/"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(programFolder(), QDir(QDir::homePath()).filePath(QStringLiteral(".local/share/kolvek")) + u'/');

    const QString temp = temporaryFolder();
    EXPECT_TRUE(temp.startsWith(tilapaisKansio())) << temp.toStdString();
    EXPECT_TRUE(temp.endsWith(u'/'));
    struct stat st;
    // The folder must already exist when its name is returned, open to its owner alone.
    ASSERT_EQ(stat(QFile::encodeName(temp).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(temporaryFolder(), temp);
}
