// Another user's file written in place: a write stopped at any of its
// steps reads as the old text or the new, never grows, and two programs
// writing one file take turns.

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/textfile.h"
#include "support/kansiot.h"
#include "support/kayttajanoikeudet.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vb;

namespace {

class PaikalleenKirjoitus : public testtuki::KansioTesti {
protected:
    QString y(const QString& name) const { return yritysKansio() + name; }
    QStringList nimet() const
    {
        return QDir(yritysKansio()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The file another user's (nobody's, 0666, in a folder every user
    // writes in) where the test runs as root; this user's otherwise, which
    // writeInPlace writes the same way.
    QString toisen(const QString& name, const QByteArray& bytes)
    {
        const QString path = kirjoitaTiedosto(y(name), bytes);
        if (::geteuid() == 0) {
            testtuki::kaikkienKansio(yritysKansio());
            const QByteArray n = QFile::encodeName(path);
            EXPECT_EQ(::chown(n.constData(), testtuki::Nobody, testtuki::Nobody), 0);
            EXPECT_EQ(::chmod(n.constData(), 0666), 0);
        }
        return path;
    }
};

// Lines of a list of `size` bytes or a few more, each line telling its
// text and number, so that a mix of two shows.
QByteArray lista(const char* whose, qsizetype size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray(whose) + " rivi " + QByteArray::number(i) + ": " + QByteArray(40, whose[0]) + "\r\n";
    return bytes;
}

// Runs in a child of the test, which kills itself at `stopAt`th step of the
// write (none: the write ends); how it ended.
int kirjoitaJaPysahdy(const QString& path, const QByteArray& bytes, int stopAt)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int step = 0;
        try {
            writeInPlace(path, bytes, [&] {
                if (++step == stopAt)
                    ::raise(SIGKILL);
            });
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

// Killed at each step of its write in turn (the side file's blocks, the
// file's blocks, its cut): the next reader reads the old text or the new,
// the file left so, its size never past the longer text, nothing left
// beside it. The texts alternate, so that the file grows and shrinks.
class PysaytettyKirjoitus : public PaikalleenKirjoitus, public ::testing::WithParamInterface<std::pair<qsizetype, int>> {};

TEST_P(PysaytettyKirjoitus, AWriteKilledAtAnyStepReadsAsTheOldTextOrTheNewAndNeverGrows)
{
    const qsizetype size = GetParam().first;
    const QByteArray a = lista("kirjoittaja a", size);
    const QByteArray b = lista("kirjoittaja b", size * 2 / 3);
    const QString name = QStringLiteral("lista.txt");
    const QString path = toisen(name, a);
    // The steps of the longer write: the side file holds both texts.
    const int steps = int((a.size() + b.size() + 4095 + 100) / 4096 + (a.size() + 4095) / 4096 + 1);
    const int kills = GetParam().second;
    int killed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QByteArray before = readFileBytes(path);
        ASSERT_TRUE(before == a || before == b) << "kill " << kill << ": " << before.size() << " bytes";
        const QByteArray after = before == a ? b : a;
        const int ended = kirjoitaJaPysahdy(path, after, 1 + kill % (steps + 1));
        ASSERT_TRUE(ended == -SIGKILL || ended == 0) << ended;
        killed += ended == -SIGKILL;
        const QByteArray read = readFileBytes(path);
        EXPECT_TRUE(read == before || read == after) << "kill " << kill << ": " << read.size() << " bytes";
        EXPECT_EQ(lueTiedosto(path), read) << "kill " << kill;
        EXPECT_EQ(nimet(), QStringList{name}) << "kill " << kill;
        if (HasFailure())
            return;
    }
    EXPECT_GE(killed, kills / 2);
}

// A list of 1 KB and one of 9 KB (a settings line past two pages), killed
// at each of their few steps many times over, and one of 200 KB (a report
// of 3,000 lines) at each of its some 130 steps.
INSTANTIATE_TEST_SUITE_P(Koot, PysaytettyKirjoitus,
                         ::testing::Values(std::pair<qsizetype, int>(1024, 50), std::pair<qsizetype, int>(9 * 1024, 80),
                                           std::pair<qsizetype, int>(200 * 1024, 200)));

// Two programs writing one other user's list at once, 50 times each (a
// report written again, as writeOwnLines writes it): each reads after its
// write one list whole or the other, never a mix, and so is the file left.
TEST_F(PaikalleenKirjoitus, TwoProgramsWritingOneOtherUsersFileTakeTurns)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const QByteArray a = lista("kirjoittaja a", 37105);
    const QByteArray b = lista("kirjoittaja b", 12305);
    const QString path = toisen(QStringLiteral("ktlrapo.txt"), a);
    const auto program = [&](const QByteArray& own) {
        const pid_t child = ::fork();
        if (child == 0) {
            int mixed = 0;
            try {
                for (int i = 0; i < 50; ++i) {
                    writeOwnLines(path, splitLines(QString::fromLatin1(own)));
                    const QByteArray read = readFileBytes(path);
                    if (read != a && read != b) {
                        std::fprintf(stderr, "read %lld bytes\n", qlonglong(read.size()));
                        ++mixed;
                    }
                }
            } catch (const Error& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.description()));
                ::_exit(2);
            }
            ::_exit(mixed == 0 ? 0 : 1);
        }
        return child;
    };
    const pid_t first = program(a);
    const pid_t second = program(b);
    for (const pid_t child : {first, second}) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
    }
    const QByteArray left = lueTiedosto(path);
    EXPECT_TRUE(left == a || left == b) << left.size() << " bytes";
    EXPECT_EQ(nimet(), QStringList{QStringLiteral("ktlrapo.txt")});
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, testtuki::Nobody);
}
