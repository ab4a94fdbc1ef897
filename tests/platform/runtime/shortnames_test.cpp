// Names the program makes beside a user's file of a long name: a name as
// it always was where it fits, else one shortened the same way by every
// program, never past what a file system takes and never cutting a
// character; and a work file under a short name of its own.

#include "platform/runtime/shortnames.h"

#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"

#include "support/kansiot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

using namespace vb;

namespace {

class LyhyetNimet : public testtuki::KansioTesti {};

QByteArray nimiOsa(const QByteArray& polku)
{
    return polku.mid(polku.lastIndexOf('/') + 1);
}

} // namespace

TEST_F(LyhyetNimet, ANameThatFitsIsKeptAndALongerOneIsShortenedKeepingItsEnding)
{
    const struct {
        const char* nimi;
        QByteArray polku;
        bool ennallaan;
    } kerrat[] = {
        {"a short lock name", "/k/laskut.zeb.lock", true},
        {"exactly 255 bytes", "/k/" + QByteArray(250, 'a') + ".lock", true},
        {"256 bytes", "/k/" + QByteArray(251, 'a') + ".lock", false},
        {"a name of 255 and an ending", "/k/" + QByteArray(251, 'b') + ".zup.paivakirja.lock", false},
        {"letters of two bytes", "/k/" + QString(130, u'ä').toUtf8() + ".rajattu.lock", false},
        {"no folder", QByteArray(300, 'c') + ".lock", false},
    };
    for (const auto& k : kerrat) {
        SCOPED_TRACE(k.nimi);
        const QByteArray tulos = fittingPath(k.polku);
        if (k.ennallaan) {
            EXPECT_EQ(tulos, k.polku);
            continue;
        }
        const QByteArray nimi = nimiOsa(tulos);
        // As long as a name may be, less a part of a character not cut.
        EXPECT_LE(nimi.size(), LongestName);
        EXPECT_GE(nimi.size(), LongestName - 3);
        EXPECT_TRUE(nimi.isValidUtf8());
        EXPECT_EQ(tulos.left(tulos.size() - nimi.size()), k.polku.left(k.polku.lastIndexOf('/') + 1));
        // The program's ending and the name's beginning stay.
        EXPECT_TRUE(nimi.endsWith(k.polku.right(20))) << nimi.constData();
        EXPECT_EQ(nimi.left(8), nimiOsa(k.polku).left(8));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("~[0-9a-f]{16}")).match(QString::fromUtf8(nimi)).hasMatch());
        // Every program makes the same one.
        EXPECT_EQ(fittingPath(k.polku), tulos);
        EXPECT_EQ(fittingPath(QFile::decodeName(k.polku)), QFile::decodeName(tulos));
    }
}

TEST_F(LyhyetNimet, TwoLongNamesThatDifferOnlyInTheirMiddleGiveTwoNames)
{
    const QByteArray a = "/k/" + QByteArray(150, 'x') + "A" + QByteArray(150, 'x') + ".lock";
    const QByteArray b = "/k/" + QByteArray(150, 'x') + "B" + QByteArray(150, 'x') + ".lock";
    EXPECT_NE(fittingPath(a), fittingPath(b));
}

TEST_F(LyhyetNimet, ANameLeavesTheRoomAskedForTheEndingsAddedToItLater)
{
    const QByteArray polku = "/k/" + QByteArray(240, 'a') + ".zam.uusi";
    const QByteArray tulos = fittingPath(polku, 32, LongestName - WorkFileNameRoom - JournalNameRoom);
    EXPECT_EQ(nimiOsa(tulos).size(), LongestName - WorkFileNameRoom - JournalNameRoom);
    EXPECT_TRUE(tulos.endsWith(".zam.uusi"));
    const QByteArray lyhyt = "/k/tapahtumat.zam.uusi";
    EXPECT_EQ(fittingPath(lyhyt, 32, LongestName - WorkFileNameRoom - JournalNameRoom), lyhyt);
}

TEST_F(LyhyetNimet, AWorkFileIsMadeNewUnderAShortNameOfItsOwnAndNeverThroughWhatStandsThere)
{
    const QByteArray kansio = QFile::encodeName(tilapaisKansio());
    const auto [eka, fd1] = makeShortWorkFile(kansio, "varmuus");
    ASSERT_GE(fd1, 0);
    const auto [toka, fd2] = makeShortWorkFile(kansio.chopped(1), "varmuus");
    ASSERT_GE(fd2, 0);
    ::close(fd1);
    ::close(fd2);
    EXPECT_NE(eka, toka);
    for (const QByteArray& polku : {eka, toka}) {
        EXPECT_TRUE(polku.startsWith(kansio)) << polku.constData();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^~varmuus\\.kolvek-[a-z0-9]{8}\\.tmp$"))
                        .match(QString::fromUtf8(nimiOsa(polku)))
                        .hasMatch())
            << polku.constData();
        struct stat s {};
        ASSERT_EQ(::lstat(polku.constData(), &s), 0);
        EXPECT_TRUE(S_ISREG(s.st_mode));
        EXPECT_EQ(s.st_size, 0);
    }
    // A folder that cannot be written in: no file, the errno kept.
    const auto [ei, fd3] = makeShortWorkFile(kansio + "puuttuu/", "varmuus");
    EXPECT_EQ(fd3, -1);
    EXPECT_TRUE(ei.isEmpty());
    EXPECT_EQ(errno, ENOENT);
}

// A file the user may name the longest a file system takes is written anew,
// copied over and written in place: the runtime's work and side files
// beside it take names that fit, and none is left behind.
TEST_F(LyhyetNimet, AFileOfTheLongestNameIsWrittenAnewCopiedOverAndWrittenInPlace)
{
    const QString kansio = tilapaisKansio();
    const QString lahde = kansio + QStringLiteral("lahde.txt");
    writeFileBytes(lahde, "kopio\r\n");
    for (const QString& nimi : {QString(251, u'a') + QStringLiteral(".txt"),
                                QString(125, u'ä') + QStringLiteral(".txt")}) {
        SCOPED_TRACE(nimi.size());
        ASSERT_LE(QFile::encodeName(nimi).size(), LongestName);
        const QString polku = kansio + nimi;
        writeFileBytes(polku, "eka\r\n");
        writeFileBytes(polku, "toka\r\n");
        EXPECT_EQ(readFileBytes(polku), QByteArray("toka\r\n"));
        replaceWithNewFile(polku, "kolmas\r\n");
        EXPECT_EQ(readFileBytes(polku), QByteArray("kolmas\r\n"));
        FileCopy(lahde, polku);
        EXPECT_EQ(readFileBytes(polku), QByteArray("kopio\r\n"));
        writeInPlace(polku, "paikallaan, pitempi teksti\r\n");
        EXPECT_EQ(readFileBytes(polku), QByteArray("paikallaan, pitempi teksti\r\n"));
        for (const QString& jaljella : QDir(kansio).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(jaljella.startsWith(u'~')) << qPrintable(jaljella);
        QFile::remove(polku);
    }
}
