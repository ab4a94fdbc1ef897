#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "support/kansiot.h"
#include "support/kayttajanoikeudet.h"
#include "support/linkit.h"
#include "support/pidettykanta.h"
#include "support/vaihtaja.h"
#include "support/virheet.h"
#include "virheodotus.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vb;

namespace {

class Tiedostot : public testtuki::KansioTesti {
protected:
    QString y(const QString& name) const { return yritysKansio() + name; }
    QString tee(const QString& name, const QByteArray& content = "x")
    {
        return kirjoitaTiedosto(y(name), content);
    }
    QStringList nimet() const
    {
        return QDir(yritysKansio()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

TEST_F(Tiedostot, NamesResolveIgnoringCase)
{
    tee(QStringLiteral("Finvoice.dtd"), "dtd");
    QDir().mkpath(y(QStringLiteral("Sub/Kansio")));
    kirjoitaTiedosto(y(QStringLiteral("Sub/Kansio/Data.ZEB")), "12345");

    EXPECT_TRUE(fileExists(QStringLiteral("finvoice.dtd")));
    EXPECT_TRUE(fileExists(y(QStringLiteral("FINVOICE.DTD"))));
    EXPECT_EQ(FileLen(y(QStringLiteral("sub\\kansio\\data.zeb"))), 5);
    EXPECT_EQ(readFileBytes(QStringLiteral("SUB/KANSIO/DATA.zeb")), QByteArray("12345"));
    EXPECT_TRUE(folderExists(QStringLiteral("sub\\KANSIO\\")));
    EXPECT_FALSE(fileExists(QStringLiteral("sub")));
    EXPECT_FALSE(fileExists(QStringLiteral("puuttuu.txt")));
    EXPECT_FALSE(fileExists(QString()));
    // The whole path may have been lower-cased, the test folder's name too.
    EXPECT_TRUE(fileExists(y(QStringLiteral("Finvoice.dtd")).toLower()));

    // A new file gets the name as spelled; an existing one in another case
    // is the same file.
    writeFileBytes(QStringLiteral("Uusi.TXT"), "1");
    writeFileBytes(QStringLiteral("uusi.txt"), "2");
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("Finvoice.dtd"), QStringLiteral("Uusi.TXT")}));
    EXPECT_EQ(readFileBytes(QStringLiteral("UUSI.txt")), QByteArray("2"));
    EXPECT_VB_ERROR(FileLen(QStringLiteral("puuttuu.txt")), 53);
    EXPECT_VB_ERROR(readFileBytes(QStringLiteral("puuttuu.txt")), 53);
    EXPECT_VB_ERROR(writeFileBytes(QStringLiteral("eiole/x.txt"), "x"), 76);
}

TEST_F(Tiedostot, AMissingNameResolvesAsTheSortedListingWouldHaveIt)
{
    // Two spellings of one name: the first of the sorted listing is read,
    // whatever order the folder itself keeps them in.
    tee(QStringLiteral("tilatapa.OMA"), "pienellä");
    tee(QStringLiteral("Tilatapa.oma"), "isolla");
    tee(QStringLiteral(".Piilo"), "piilossa");
    QDir().mkpath(y(QStringLiteral("Alikansio")));
    const QStringList jarjestys =
        QDir(yritysKansio()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    struct Tapaus {
        const char* nimi;
        QString odotus;
    };
    const QString ensimmainen = jarjestys.indexOf(QStringLiteral("Tilatapa.oma"))
                                        < jarjestys.indexOf(QStringLiteral("tilatapa.OMA"))
                                    ? QStringLiteral("Tilatapa.oma")
                                    : QStringLiteral("tilatapa.OMA");
    const Tapaus tapaukset[] = {
        {"TILATAPA.OMA", y(ensimmainen)},
        {"tilatapa.oma", y(ensimmainen)},
        {".piilo", y(QStringLiteral(".Piilo"))},
        {"ALIKANSIO", y(QStringLiteral("Alikansio"))},
        {"alikansio/uusi.txt", y(QStringLiteral("Alikansio/uusi.txt"))},
        {"puuttuu.oma", y(QStringLiteral("puuttuu.oma"))},
        {"eiole/puuttuu.oma", y(QStringLiteral("eiole/puuttuu.oma"))},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(resolvePath(y(QString::fromUtf8(t.nimi))), t.odotus) << t.nimi;
}

TEST_F(Tiedostot, CopyingReplacesButNeverDestroys)
{
    tee(QStringLiteral("a.oma"), "uusi");
    tee(QStringLiteral("b.oma"), "vanha");
    FileCopy(QStringLiteral("a.oma"), QStringLiteral("B.OMA"));
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("b.oma"))), QByteArray("uusi"));
    EXPECT_FALSE(QFile::exists(y(QStringLiteral("B.OMA"))));

    EXPECT_VB_ERROR(FileCopy(QStringLiteral("a.oma"), QStringLiteral("A.OMA")), 70);
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("a.oma"))), QByteArray("uusi"));
    EXPECT_VB_ERROR(FileCopy(QStringLiteral("puuttuu"), QStringLiteral("c.oma")), 53);
    EXPECT_VB_ERROR(FileCopy(QStringLiteral("a.oma"), QStringLiteral("eiole\\c.oma")), 76);

    setReadOnly(QStringLiteral("b.oma"), true);
    EXPECT_VB_ERROR(FileCopy(QStringLiteral("a.oma"), QStringLiteral("b.oma")), 70);
    EXPECT_FALSE(copyFile(QStringLiteral("a.oma"), QStringLiteral("b.oma"), false));
    setReadOnly(QStringLiteral("b.oma"), false);

    EXPECT_FALSE(copyFile(QStringLiteral("a.oma"), QStringLiteral("b.oma"), true));
    EXPECT_TRUE(copyFile(QStringLiteral("a.oma"), QStringLiteral("c.oma"), true));
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("c.oma"))), QByteArray("uusi"));
    // A read-only source gives a writable copy.
    setReadOnly(QStringLiteral("a.oma"), true);
    FileCopy(QStringLiteral("a.oma"), QStringLiteral("d.oma"));
    EXPECT_FALSE(isReadOnly(QStringLiteral("d.oma")));
}

// A copy under a new name is a new file of its folder: 0666 less the user's
// umask, as every program makes one, whatever the source's rights (the
// templates the program folder keeps rw-r--r--), with the source's right
// to run. A file copied over keeps its own rights.
TEST_F(Tiedostot, ACopyTakesTheRightsOfANewFileOrKeepsThoseOfTheFileItReplaces)
{
    const auto oikeudet = [this](const char* nimi) {
        struct stat s = {};
        return ::stat(QFile::encodeName(y(QString::fromLatin1(nimi))).constData(), &s) == 0 ? s.st_mode & 07777
                                                                                             : 07777;
    };
    const struct {
        mode_t maski;
        mode_t lahde;
        mode_t odotettu;
    } tapaukset[] = {
        {0, 0644, 0666}, {0, 0444, 0666}, {0, 0755, 0777}, {022, 0644, 0644}, {022, 0600, 0644}, {077, 0666, 0600},
    };
    tee(QStringLiteral("a.lom"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("umask %1, source %2").arg(t.maski, 0, 8).arg(t.lahde, 0, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(y(QStringLiteral("a.lom"))).constData(), t.lahde), 0);
        const mode_t ennen = ::umask(t.maski);
        const int virhe = testtuki::virhe([] { FileCopy(QStringLiteral("a.lom"), QStringLiteral("b.lom")); });
        ::umask(ennen);
        ASSERT_EQ(virhe, 0);
        EXPECT_EQ(oikeudet("b.lom"), t.odotettu);
        QFile::remove(y(QStringLiteral("b.lom")));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(y(QStringLiteral("a.lom"))).constData(), 0644), 0);
    tee(QStringLiteral("c.lom"), "vanha");
    ASSERT_EQ(::chmod(QFile::encodeName(y(QStringLiteral("c.lom"))).constData(), 0666), 0);
    FileCopy(QStringLiteral("a.lom"), QStringLiteral("c.lom"));
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("c.lom"))), QByteArray("x"));
    EXPECT_EQ(oikeudet("c.lom"), 0666u);
}

TEST_F(Tiedostot, RenamingRefusesAnExistingTargetAndMovingReplacesIt)
{
    tee(QStringLiteral("a.ktl"), "a");
    tee(QStringLiteral("b.ktl"), "b");
    EXPECT_VB_ERROR(Name(QStringLiteral("a.ktl"), QStringLiteral("B.KTL")), 58);
    EXPECT_VB_ERROR(Name(QStringLiteral("puuttuu"), QStringLiteral("x")), 53);
    Name(QStringLiteral("A.KTL"), QStringLiteral("c.ktl"));
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("b.ktl"), QStringLiteral("c.ktl")}));
    Name(QStringLiteral("c.ktl"), QStringLiteral("C.KTL")); // only the case changes
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("C.KTL"), QStringLiteral("b.ktl")}));

    EXPECT_TRUE(moveFile(QStringLiteral("c.ktl"), QStringLiteral("b.ktl")));
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("b.ktl")}));
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("b.ktl"))), QByteArray("a"));
    EXPECT_FALSE(moveFile(QStringLiteral("puuttuu"), QStringLiteral("b.ktl")));
    EXPECT_TRUE(moveFile(QStringLiteral("b.ktl"), asemaKansio() + QStringLiteral("b.ktl")));
    EXPECT_TRUE(fileExists(QStringLiteral("C:\\B.KTL")));
}

// A work file put in place never replaces one another program put there
// first: the loser's file stays behind and the winner's is untouched.
TEST_F(Tiedostot, PuttingAWorkFileInPlaceNeverReplacesATakenName)
{
    tee(QStringLiteral("loki.uusi-1"), "ensimmäinen");
    tee(QStringLiteral("loki.uusi-2"), "toinen");
    EXPECT_TRUE(renameNoReplace(y(QStringLiteral("loki.uusi-1")), y(QStringLiteral("loki"))));
    errno = 0;
    EXPECT_FALSE(renameNoReplace(y(QStringLiteral("loki.uusi-2")), y(QStringLiteral("loki"))));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("loki"))), QByteArray("ensimmäinen"));
    EXPECT_EQ(lueTiedosto(y(QStringLiteral("loki.uusi-2"))), QByteArray("toinen"));
    EXPECT_FALSE(renameNoReplace(y(QStringLiteral("puuttuu")), y(QStringLiteral("muu"))));
}

TEST_F(Tiedostot, KillDeletesByNameOrPatternAndStopsAtAReadOnlyFile)
{
    tee(QStringLiteral("a.tmp"));
    tee(QStringLiteral("b.TMP"));
    tee(QStringLiteral("c.txt"));
    tee(QStringLiteral("lukittu.tmp"));
    setReadOnly(QStringLiteral("lukittu.tmp"), true);
    // A read-only file stops the deletion, as it did.
    EXPECT_VB_ERROR(Kill(yritysKansio() + QStringLiteral("*.tmp")), 75);
    setReadOnly(QStringLiteral("lukittu.tmp"), false);
    Kill(QStringLiteral("*.tmp"));
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("c.txt")}));
    EXPECT_VB_ERROR(Kill(QStringLiteral("*.tmp")), 53);
    EXPECT_VB_ERROR(Kill(QStringLiteral("puuttuu.txt")), 53);
    Kill(QStringLiteral("C.TXT"));
    EXPECT_TRUE(nimet().isEmpty());

    tee(QStringLiteral("x.1"));
    tee(QStringLiteral("y.2"));
    EXPECT_EQ(deleteFiles(QStringLiteral("*.*")), 2);
    EXPECT_EQ(deleteFiles(QStringLiteral("*.*")), 0);
}

TEST_F(Tiedostot, FoldersAreMadeRemovedAndChangedIntoWithTheOldErrors)
{
    MkDir(QStringLiteral("finvoice"));
    EXPECT_TRUE(QFileInfo(y(QStringLiteral("finvoice"))).isDir());
    EXPECT_VB_ERROR(MkDir(QStringLiteral("FINVOICE")), 75);
    EXPECT_VB_ERROR(MkDir(QStringLiteral("eiole\\alla")), 76);
    tee(QStringLiteral("finvoice/lasku.xml"));
    EXPECT_VB_ERROR(RmDir(QStringLiteral("finvoice")), 75);
    EXPECT_VB_ERROR(RmDir(QStringLiteral("eiole")), 76);
    Kill(QStringLiteral("finvoice\\*.*"));
    RmDir(QStringLiteral("Finvoice\\"));
    EXPECT_FALSE(folderExists(QStringLiteral("finvoice")));
    EXPECT_TRUE(makeFolders(QStringLiteral("C:\\kolvekts\\syva\\kansio\\")));
    EXPECT_TRUE(QFileInfo(asemaKansio() + QStringLiteral("kolvekts/syva/kansio")).isDir());

    ChDir(asemaKansio() + QStringLiteral("KOLVEKTS"));
    EXPECT_EQ(CurDir(), asemaKansio() + QStringLiteral("kolvekts/"));
    EXPECT_EQ(mapPath(QStringLiteral("x.oma")), asemaKansio() + QStringLiteral("kolvekts/x.oma"));
    EXPECT_VB_ERROR(ChDir(QStringLiteral("eiole")), 76);
    ChDrive(QStringLiteral("A:"));
    EXPECT_EQ(CurDir(), levykeKansio());
}

TEST_F(Tiedostot, AMissingMediumIsNotReady)
{
    tee(QStringLiteral("a.oma"));
    EXPECT_VB_ERROR(FileLen(QStringLiteral("A:\\puuttuu.zeb")), 53);
    setRemovableFolder(ohjelmaKansio() + QStringLiteral("eiasemaa"));
    EXPECT_VB_ERROR(FileLen(QStringLiteral("A:\\puuttuu.zeb")), 71);
    EXPECT_VB_ERROR(readFileBytes(QStringLiteral("a:\\varmuus\\x.zeb")), 71);
    EXPECT_VB_ERROR(FileCopy(QStringLiteral("a.oma"), QStringLiteral("A:\\a.oma")), 71);
    EXPECT_VB_ERROR(Kill(QStringLiteral("A:\\*.*")), 71);
    EXPECT_VB_ERROR(FileCopy(QStringLiteral("a.oma"), QStringLiteral("C:\\eiole\\a.oma")), 76);
}

TEST_F(Tiedostot, ListingAndDirMatchOldPatternsIgnoringCase)
{
    for (const char* n : {"b.zoc", "A.ZOC", "c.zocx", "d.zeb", "ab.txt", "x", ".piilo.zoc"})
        tee(QString::fromLatin1(n));
    QDir().mkpath(y(QStringLiteral("kansio.zoc")));

    EXPECT_EQ(listFiles(QStringLiteral("*.zoc")),
              QStringList({QStringLiteral("A.ZOC"), QStringLiteral("b.zoc")}));
    EXPECT_EQ(listFiles(QStringLiteral("*.zoc"), vbDirectory),
              QStringList({QStringLiteral("A.ZOC"), QStringLiteral("b.zoc"), QStringLiteral("kansio.zoc")}));
    EXPECT_EQ(listFiles(QStringLiteral("*.zoc"), vbHidden),
              QStringList({QStringLiteral(".piilo.zoc"), QStringLiteral("A.ZOC"), QStringLiteral("b.zoc")}));
    EXPECT_EQ(listFiles(QStringLiteral("?.Z*")).size(), 4);
    EXPECT_EQ(listFiles(QStringLiteral("a.zoc")), QStringList({QStringLiteral("A.ZOC")}));
    EXPECT_EQ(listFiles(QStringLiteral("eiole\\*.*")), QStringList());

    EXPECT_EQ(Dir(yritysKansio() + QStringLiteral("*.ZOC")), QStringLiteral("A.ZOC"));
    EXPECT_EQ(Dir(), QStringLiteral("b.zoc"));
    EXPECT_EQ(Dir(), QString());
    EXPECT_EQ(Dir(QStringLiteral("puuttuu.*")), QString());

    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"abc.txt", "*.*", true}, {"abc", "*.*", true},       {"abc", "abc.*", true},
        {"ABC.TXT", "*.txt", true}, {"a.txt", "??.txt", false}, {"ab.txt", "??.txt", true},
        {"ä.txt", "Ä.*", true},   {"abc.txt", "*c.t?t", true}, {"abc.txt", "*.tx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesFilePattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match)
            << c.name << " " << c.pattern;
}

TEST_F(Tiedostot, ReadOnlyAttributeRefusesWritesAndPathsSplitIntoFolderAndName)
{
    tee(QStringLiteral("a.oma"), "0123456789");
    EXPECT_EQ(GetAttr(QStringLiteral("a.oma")) & (vbReadOnly | vbDirectory), 0);
    SetAttr(QStringLiteral("a.oma"), vbReadOnly);
    EXPECT_TRUE(isReadOnly(QStringLiteral("A.OMA")));
    EXPECT_VB_ERROR(writeFileBytes(QStringLiteral("a.oma"), "x"), 70);
    EXPECT_VB_ERROR(appendFileBytes(QStringLiteral("a.oma"), "x"), 70);
    SetAttr(QStringLiteral("a.oma"), vbNormal);
    EXPECT_FALSE(isReadOnly(QStringLiteral("a.oma")));
    EXPECT_EQ(GetAttr(yritysKansio()) & vbDirectory, vbDirectory);
    EXPECT_VB_ERROR(GetAttr(QStringLiteral("puuttuu")), 53);

    EXPECT_EQ(readFileBytes(QStringLiteral("a.oma"), 7, 3), QByteArray("678"));
    EXPECT_EQ(readFileBytes(QStringLiteral("a.oma"), 9, 5), QByteArray("89"));
    EXPECT_EQ(readFileBytes(QStringLiteral("a.oma"), 20, 5), QByteArray());
    appendFileBytes(QStringLiteral("a.oma"), "AB");
    EXPECT_EQ(FileLen(QStringLiteral("a.oma")), 12);
    EXPECT_TRUE(canOpenForRead(QStringLiteral("a.oma")));
    EXPECT_FALSE(canOpenForRead(QStringLiteral("puuttuu")));

    EXPECT_EQ(folderPart(QStringLiteral("c:\\a\\b.txt")), QStringLiteral("c:/a/"));
    EXPECT_EQ(namePart(QStringLiteral("c:\\a\\b.txt")), QStringLiteral("b.txt"));
    EXPECT_EQ(folderPart(QStringLiteral("c:b.txt")), QStringLiteral("c:"));
    EXPECT_EQ(namePart(QStringLiteral("c:b.txt")), QStringLiteral("b.txt"));
    EXPECT_EQ(folderPart(QStringLiteral("b.txt")), QString());
    EXPECT_EQ(namePart(QStringLiteral("/x/y/")), QString());
}

// A work file of the program's own: made new beside its file, whatever
// stands at any other name (a link to a file elsewhere, another name of one,
// a pipe) left as it was; put in place by a rename that replaces what
// stood at the file's name, never writing through it. Those a stopped run
// left go by their names alone.
TEST_F(Tiedostot, AWorkFileIsTheProgramsOwnAndReplacesWhatStoodAtItsName)
{
    const QString ulkona = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ulkona.txt"), "ulkona");
    const QString kohde = yritysKansio() + QStringLiteral("jono.txt");
    for (const char* laji : {"linkki", "kova linkki", "putki"}) {
        SCOPED_TRACE(laji);
        const QByteArray n = QFile::encodeName(kohde);
        ::unlink(n.constData());
        ASSERT_TRUE(testtuki::istuta(laji, ulkona, kohde));
        {
            NewWorkFile tyo(kohde);
            EXPECT_TRUE(isOwnWorkFileName(QFileInfo(tyo.path()).fileName(), QStringLiteral("jono.txt")));
            EXPECT_TRUE(isPlainFile(tyo.path()));
        }
        EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden).isEmpty());
        replaceWithNewFile(kohde, "uusi");
        EXPECT_TRUE(isPlainFile(kohde));
        EXPECT_EQ(lueTiedosto(kohde), QByteArray("uusi"));
        EXPECT_EQ(lueTiedosto(ulkona), QByteArray("ulkona"));
        appendToOwnFile(kohde, " rivi");
        EXPECT_EQ(lueTiedosto(kohde), QByteArray("uusi rivi"));
    }
    // What stands at the name meanwhile is not written to.
    ::unlink(QFile::encodeName(kohde).constData());
    ASSERT_TRUE(QFile::link(ulkona, kohde));
    EXPECT_EQ(testtuki::virhe([&] { appendToOwnFile(kohde, "x"); }), 75);
    ::unlink(QFile::encodeName(kohde).constData());
    ASSERT_EQ(::mkfifo(QFile::encodeName(kohde).constData(), 0666), 0);
    EXPECT_EQ(testtuki::virhe([&] { appendToOwnFile(kohde, "x"); }), 75);
    EXPECT_EQ(lueTiedosto(ulkona), QByteArray("ulkona"));

    // Only the work files of this file, by their names, and regular files.
    const QStringList jaaneet{QStringLiteral("~jono.txt.kolvek-ab12cd34.tmp"), QStringLiteral("~jono.txt.kolvek-00000000.tmp")};
    const QStringList muut{QStringLiteral("~jono.txt.kolvek-AB12CD34.tmp"), QStringLiteral("~jono.txt.kolvek-ab12.tmp"),
                           QStringLiteral("~jono.txt.tmp"), QStringLiteral("~muu.txt.kolvek-ab12cd34.tmp"),
                           QStringLiteral("jono.txt.kolvek-ab12cd34.tmp")};
    for (const QString& nimi : jaaneet + muut)
        kirjoitaTiedosto(yritysKansio() + nimi, "x");
    ASSERT_TRUE(QFile::link(ulkona, yritysKansio() + QStringLiteral("~jono.txt.kolvek-linkki00.tmp")));
    EXPECT_EQ(removeLeftWorkFiles(kohde), 2);
    for (const QString& nimi : muut)
        EXPECT_TRUE(QFileInfo::exists(yritysKansio() + nimi)) << nimi.toStdString();
    EXPECT_TRUE(QFileInfo(yritysKansio() + QStringLiteral("~jono.txt.kolvek-linkki00.tmp")).isSymLink());
    EXPECT_EQ(lueTiedosto(ulkona), QByteArray("ulkona"));
}

// Only a regular file of one name that no process holds a record lock on is
// opened as the program's own, and through no link. A database in use, by
// its only name or by another, is never opened: the lock this process's
// connection holds on it stays.
TEST_F(Tiedostot, OnlyAFileOfOneNameNobodyHoldsARecordLockOnIsOpenedAsTheProgramsOwn)
{
    const QString ulkona = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ulkona.txt"), "ulkona");
    const QString kanta = tee(QStringLiteral("kanta.zeb"), QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x'));
    const QByteArray kannanNimi = QFile::encodeName(kanta);
    // A connection's shared lock, as the database layer takes it.
    const int pito = ::open(kannanNimi.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pito, 0);
    struct flock jaettu = {};
    jaettu.l_type = F_RDLCK;
    jaettu.l_whence = SEEK_SET;
    jaettu.l_start = 0x40000002;
    jaettu.l_len = 510;
    ASSERT_EQ(::fcntl(pito, F_SETLK, &jaettu), 0);
    const auto lukossa = [&] {
        const pid_t lapsi = ::fork();
        if (lapsi == 0) {
            const int k = ::open(kannanNimi.constData(), O_RDWR | O_CLOEXEC);
            struct flock kirjoitus = {};
            kirjoitus.l_type = F_WRLCK;
            kirjoitus.l_whence = SEEK_SET;
            ::_exit(k >= 0 && ::fcntl(k, F_GETLK, &kirjoitus) == 0 && kirjoitus.l_type != F_UNLCK ? 0 : 1);
        }
        int tila = 0;
        return lapsi > 0 && ::waitpid(lapsi, &tila, 0) == lapsi && WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
    };
    ASSERT_TRUE(QFile::link(ulkona, y(QStringLiteral("linkki.tmp"))));
    ASSERT_EQ(::link(QFile::encodeName(ulkona).constData(), QFile::encodeName(y(QStringLiteral("kova.tmp"))).constData()), 0);
    ASSERT_EQ(::link(kannanNimi.constData(), QFile::encodeName(y(QStringLiteral("kannan.tmp"))).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(y(QStringLiteral("putki.tmp"))).constData(), 0666), 0);
    ASSERT_TRUE(QDir().mkpath(y(QStringLiteral("kansio.tmp"))));
    const struct {
        const char* nimi;
        QString polku;
        int virhe;   // 0: opened
    } tapaukset[] = {
        {"a file of one name", tee(QStringLiteral("oma.tmp")), 0},
        {"nothing", y(QStringLiteral("puuttuu.tmp")), ENOENT},
        {"a link", y(QStringLiteral("linkki.tmp")), ELOOP},
        {"another name of a file", y(QStringLiteral("kova.tmp")), ELOOP},
        {"another name of the database", y(QStringLiteral("kannan.tmp")), ELOOP},
        {"a pipe", y(QStringLiteral("putki.tmp")), ELOOP},
        {"a folder", y(QStringLiteral("kansio.tmp")), ELOOP},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const int fd = openOwnFile(t.polku, O_RDWR | O_NONBLOCK);
        EXPECT_EQ(fd < 0 ? errno : 0, t.virhe);
        if (fd >= 0)
            ::close(fd);
    }
    ASSERT_TRUE(QFile::remove(y(QStringLiteral("kannan.tmp"))));
    // Its only name now: one name, but locked.
    errno = 0;
    EXPECT_EQ(openOwnFile(kanta, O_RDWR | O_NONBLOCK), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_TRUE(lukossa()) << "the database's lock went with a descriptor closed";
    EXPECT_EQ(lueTiedosto(ulkona), QByteArray("ulkona"));
    ::close(pito);
    // Nobody's any more: it is a file of one name like any other.
    const int fd = openOwnFile(kanta, O_RDWR | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    ::close(fd);
}

// Another user's file at a name the runtime writes anew (a list, a work
// file at its fixed name, a Notepad save), in a sticky folder: where this
// user may write it, it is written in place and stays theirs (a rename is
// refused there, and elsewhere would make it this user's); where not, it is
// refused in words naming its owner. A database, another name of a file and
// a file a program holds a record lock on are never opened, so no lock is
// let go, and nothing is written.
TEST_F(Tiedostot, AnotherUsersFileIsWrittenInPlaceWhereThisUserMayAndNeverOpenedElse)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
    ASSERT_EQ(::chown(kansio.constData(), testtuki::Nobody, testtuki::Nobody), 0);
    ASSERT_EQ(::chmod(kansio.constData(), 01777), 0);
    const auto toisen = [&](const char* nimi, const QByteArray& sisalto, mode_t oikeudet) {
        const QString polku = tee(QString::fromLatin1(nimi), sisalto);
        const QByteArray n = QFile::encodeName(polku);
        EXPECT_EQ(::chown(n.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        EXPECT_EQ(::chmod(n.constData(), oikeudet), 0);
        return polku;
    };
    const QByteArray kannanAlku = QByteArray("SQLite format 3\0", 16) + QByteArray(100, 'x');
    const QString lista = toisen("lista.txt", "vanha rivi\r\n", 0666);
    const QString loput = toisen("loput.sh", "vanha\n", 0666);
    const QString luettava = toisen("raportti.txt", "vanha\r\n", 0644);
    const QString kanta = toisen("ktlapudb.tmp", kannanAlku, 0666);
    const QString lukittu = toisen("lukittu.txt", "vanha\r\n", 0666);
    const QString nimia = toisen("nimia.txt", "vanha\r\n", 0666);
    ASSERT_EQ(::link(QFile::encodeName(nimia).constData(), QFile::encodeName(y(QStringLiteral("toinen.txt"))).constData()),
              0);
    const int pito = ::open(QFile::encodeName(lukittu).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pito, 0);
    struct flock lukko = {};
    lukko.l_type = F_WRLCK;
    lukko.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(pito, F_SETLK, &lukko), 0);
    struct stat ennen {};
    ASSERT_EQ(::stat(QFile::encodeName(lista).constData(), &ennen), 0);
    {
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
        writeFileBytes(lista, "uusi\r\n");
        replaceWithNewFile(loput, "uusi, pidempi rivi\n");
        try {
            writeFileBytes(luettava, "uusi\r\n");
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errOtherUsersFile);
            EXPECT_EQ(e.description(), otherUsersFileText(luettava, testtuki::Nobody));
            EXPECT_TRUE(e.description().contains(QStringLiteral("(") + ownerName(testtuki::Nobody) + u')'));
        }
        EXPECT_VB_ERROR(replaceWithNewFile(kanta, "uusi\n"), 75);
        EXPECT_VB_ERROR(writeFileBytes(lukittu, "uusi\r\n"), 75);
        EXPECT_VB_ERROR(writeFileBytes(nimia, "uusi\r\n"), 75);
    }
    EXPECT_EQ(lueTiedosto(lista), QByteArray("uusi\r\n"));
    EXPECT_EQ(lueTiedosto(loput), QByteArray("uusi, pidempi rivi\n"));
    EXPECT_EQ(lueTiedosto(luettava), QByteArray("vanha\r\n"));
    EXPECT_EQ(lueTiedosto(kanta), kannanAlku);
    EXPECT_EQ(lueTiedosto(nimia), QByteArray("vanha\r\n"));
    EXPECT_TRUE(recordLockedByAnyone(pito)) << "the lock went with a descriptor closed";
    ::close(pito);
    EXPECT_EQ(lueTiedosto(lukittu), QByteArray("vanha\r\n"));
    struct stat jalkeen {};
    ASSERT_EQ(::stat(QFile::encodeName(lista).constData(), &jalkeen), 0);
    EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
    EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
    EXPECT_EQ(jalkeen.st_mode & 07777, 0666u);
    EXPECT_EQ(nimet(), QStringList({QStringLiteral("ktlapudb.tmp"), QStringLiteral("lista.txt"),
                                    QStringLiteral("loput.sh"), QStringLiteral("lukittu.txt"),
                                    QStringLiteral("nimia.txt"), QStringLiteral("raportti.txt"),
                                    QStringLiteral("toinen.txt")}));
}

// While another process swaps a hard link to a database this process holds
// and a small file of its own in and out at loput.sh's name, lines are added
// to it over and over: the database is never opened (its lock stays, its
// bytes are left), so a line goes into a file of the swapper's own or is
// refused as no file of the program's.
TEST_F(Tiedostot, AHeldDatabasesOtherNameSwappedInAtAnOwnFilesNameIsNeverAddedTo)
{
    const QByteArray tavut = QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x');
    const QString kanta = tee(QStringLiteral("kanta.zeb"), tavut);
    const QString loput = y(QStringLiteral("loput.sh"));
    testtuki::PidettyKanta pidetty(kanta);
    int lisatty = 0;
    {
        const testtuki::Vaihtaja vaihtaja(kanta, loput);
        // Until a line went in too, however the two processes take turns.
        for (int i = 0; i < 500 || (lisatty == 0 && i < 20000); ++i) {
            const int virhe = testtuki::virhe([&] { appendToOwnFile(loput, "cp a b\n"); });
            EXPECT_TRUE(virhe == 0 || virhe == 75) << virhe;
            lisatty += virhe == 0;
            if (i % 50 == 49 && !pidetty.lukossa())
                break;
        }
    }
    EXPECT_TRUE(pidetty.lukossa()) << "the database's lock went with a descriptor closed";
    EXPECT_EQ(lueTiedosto(kanta), tavut);
    EXPECT_GT(lisatty, 0);
}
