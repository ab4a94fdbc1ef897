#include "platform/jet/sql/filereader.h"

#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/lockwatch.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"

#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet::sql {

namespace {

// The layer opens no name through a link, and resolves a main database's
// name before it opens it (a link absolute or relative, a chain of them, a
// link in the folders): the file a name stands for, resolved as the layer
// resolves it, so a file read through a link is the file its database
// connection opened. A name it cannot resolve (one too long for it) is
// opened as given.
QByteArray fullName(sqlite3_vfs* vfs, const QByteArray& name)
{
    QByteArray full(vfs->mxPathname + 1, '\0');
    if ((vfs->xFullPathname(vfs, name.constData(), int(full.size()), full.data()) & 0xff) != SQLITE_OK)
        return name;
    full.truncate(qsizetype(std::strlen(full.constData())));
    return full;
}

class SqliteFile : public QIODevice {
public:
    ~SqliteFile() override { SqliteFile::close(); }

    // Opens the file as a main database is opened: only then is the name
    // taken as the layer's own (with its parameters after it).
    bool openFile(const QString& file)
    {
        m_vfs = sqlite3_vfs_find(nullptr);
        if (!m_vfs)
            return false;
        const QByteArray name = fullName(m_vfs, QFile::encodeName(file));
        // Only a file: opening a named pipe waits for a writer for good.
        struct stat st {};
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        m_name = sqlite3_create_filename(name.constData(), "", "", 0, nullptr);
        m_file = static_cast<sqlite3_file*>(sqlite3_malloc(m_vfs->szOsFile));
        if (!m_name || !m_file)
            return false;
        std::memset(m_file, 0, size_t(m_vfs->szOsFile));
        int flags = 0;
        if (m_vfs->xOpen(m_vfs, m_name, m_file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
            release();
            return false;
        }
        return QIODevice::open(ReadOnly | Unbuffered);
    }

    bool isSequential() const override { return false; }

    qint64 size() const override
    {
        sqlite3_int64 n = 0;
        if (!m_file || !m_file->pMethods || m_file->pMethods->xFileSize(m_file, &n) != SQLITE_OK)
            return 0;
        // The layer tells a file of one byte as empty (a work-around of its
        // own for another system's databases): a byte read says which.
        char tavu = 0;
        if (n == 0 && m_file->pMethods->xRead(m_file, &tavu, 1, 0) == SQLITE_OK)
            n = 1;
        return n;
    }

    void close() override
    {
        if (isOpen())
            QIODevice::close();
        release();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 n = std::min<qint64>({maxSize, size() - at, INT_MAX / 2});
        if (n <= 0)
            return 0;
        const int rc = m_file->pMethods->xRead(m_file, data, int(n), at);
        if (rc == SQLITE_OK)
            return n;
        // Shortened meanwhile: the layer filled the rest with zeros.
        if (rc == SQLITE_IOERR_SHORT_READ)
            return std::max<qint64>(0, std::min(n, size() - at));
        setErrorString(QString::fromUtf8(sqlite3_errstr(rc)));
        return -1;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // The layer keeps the descriptor while the program holds a lock on the
    // file, and closes it with the last lock.
    void release()
    {
        if (m_file && m_file->pMethods)
            m_file->pMethods->xClose(m_file);
        sqlite3_free(m_file);
        sqlite3_free_filename(m_name);
        m_file = nullptr;
        m_name = nullptr;
    }

    sqlite3_vfs* m_vfs = nullptr;
    sqlite3_filename m_name = nullptr;
    sqlite3_file* m_file = nullptr;
};

} // namespace

std::unique_ptr<QIODevice> openThroughSqlite(const QString& file)
{
    auto f = std::make_unique<SqliteFile>();
    if (!f->openFile(file))
        return nullptr;
    return f;
}

bool isDatabaseFile(const QString& file)
{
    static const QByteArray header("SQLite format 3", 16);
    const std::unique_ptr<QIODevice> f = openThroughSqlite(file);
    return f && f->read(header.size()) == header;
}

namespace {

// What rolling back a stopped program's write came to: SQLITE_OK when there
// was nothing to roll back, it was rolled back, or another program is
// writing now; else the failure's primary code, with the file's full name.
int rollBack(const QString& file, QByteArray& name)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return SQLITE_OK;
    name = fullName(vfs, QFile::encodeName(file));
    struct stat st {};
    if (::stat((name + "-journal").constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return SQLITE_OK;
    if (!isDatabaseFile(file))
        return SQLITE_OK;
    // The first read of a connection that may write rolls such a journal
    // back; one that finds another program writing is refused at once (no
    // wait), and that journal is that program's own. Through the layer's
    // VFS, which empties another user's journal it may not remove; no wait
    // of the connections is told of this opening's locks.
    const LockWatchPause notWaited;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, lockWatchVfs());
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    const int primary = rc & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return SQLITE_OK;
    return primary;
}

QString leftWriteText(const QByteArray& name)
{
    return QStringLiteral("tietokannan ") + QFile::decodeName(name) + QStringLiteral(" kirjoitus jäi kesken (")
           + QFile::decodeName(name) + QStringLiteral("-journal)");
}

} // namespace

bool writeUnderway(const QString& file)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(file);
    if (::stat((name + "-wal").constData(), &st) == 0)
        return true;
    // As SQLite tells a hot journal: its first byte is not zero. What cannot
    // be read is taken as a write going on.
    // Opened only as the program's own file: a link or another name of the
    // database at the journal's name is never opened (its close would let
    // go of the connections' locks), and is taken as a write going on.
    const int fd = vb::openOwnFile(QFile::decodeName(name + "-journal"), O_RDONLY);
    if (fd < 0)
        return errno != ENOENT;
    char first = 0;
    const ssize_t n = ::pread(fd, &first, 1, 0);
    ::close(fd);
    return n < 0 || (n == 1 && first != 0);
}

void raiseIfOtherUsersJournal(const QString& file)
{
    const QByteArray journal = QFile::encodeName(file) + "-journal";
    struct stat st {};
    if (::stat(journal.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid == ::geteuid()
        || ::faccessat(AT_FDCWD, journal.constData(), W_OK, AT_EACCESS) == 0)
        return;
    const QString owner = vb::ownerName(st.st_uid);
    if (st.st_size > 0) {
        QString text = leftWriteText(QFile::encodeName(file));
        text[0] = text[0].toUpper();
        throw vb::Error(dbErrOtherUsersFile,
                        text + QStringLiteral(", eikä tämä käyttäjä voi perua sitä: tiedosto ") + QFile::decodeName(journal)
                            + QStringLiteral(" on toisen käyttäjän (") + owner
                            + QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. "
                                             "Kirjoitus perutaan, kun ")
                            + owner
                            + QStringLiteral(" avaa tietokannan; tiedoston omistaja tai ylläpitäjä voi myös antaa "
                                             "siihen kirjoitusoikeuden kaikille kansion käyttäjille."));
    }
    throw vb::Error(dbErrOtherUsersFile,
                    QStringLiteral("Tietokannan ") + file + QStringLiteral(" muutokset kirjataan ensin tiedostoon ")
                        + QFile::decodeName(journal) + QStringLiteral(", joka on toisen käyttäjän (") + owner
                        + QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. "
                                         "Tiedoston omistaja voi poistaa sen, tai ylläpitäjä voi antaa siihen "
                                         "kirjoitusoikeuden kaikille kansion käyttäjille."));
}

void rollBackLeftWrite(const QString& file)
{
    QByteArray name;
    const int primary = rollBack(file, name);
    if (primary == SQLITE_OK)
        return;
    vb::raise(75, vb::errorText(75) + QStringLiteral(": ") + leftWriteText(name)
                      + (primary == SQLITE_READONLY
                             ? QStringLiteral(", eikä sitä voi perua, koska tiedostoon tai sen kansioon ei ole "
                                              "kirjoitusoikeutta. Kopio siitä olisi vaurioitunut.")
                             : QStringLiteral(", eikä sitä voitu perua. Kopio siitä olisi vaurioitunut.")));
}

void rollBackLeftWriteToRead(const QString& file)
{
    QByteArray name;
    if (rollBack(file, name) != SQLITE_READONLY)
        return;
    QString text = leftWriteText(name);
    text[0] = text[0].toUpper();
    vb::raise(3027, text + QStringLiteral(", eikä sitä voi perua, koska tiedostoon tai sen kansioon ei ole "
                                          "kirjoitusoikeutta. Sitä ei voi lukea, ennen kuin sen avaa käyttäjä, jolla on "
                                          "kirjoitusoikeus."));
}

} // namespace jet::sql
