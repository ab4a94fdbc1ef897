#include "platform/runtime/lockfile.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vb {

namespace {

std::function<void(const QString&)>& openedHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether any program holds a lock on the file, from the system's table of
// locks: a file of other names is never opened for a look, since closing
// it would let go of the locks the program's database connections hold on
// it. A table that cannot be read tells nothing, taken as held.
bool lockedByAnyone(const struct stat& s)
{
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return true;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(s.st_dev), minor(s.st_dev),
                  static_cast<unsigned long long>(s.st_ino));
    const QByteArray file(id);
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.simplified().split(' ').contains(file))
            return true;
    }
    return false;
}

// Both locks, without waiting. The fcntl lock is one of the open file, as
// flock's is: a process's own lock would go with any other descriptor of
// the file it closes, and on NFS, where flock becomes such a lock, would
// meet the program's own flock.
LockFile::Error takeLocks(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? LockFile::LockFailedError : LockFile::UnknownError;
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0)
        return errno == EAGAIN || errno == EACCES ? LockFile::LockFailedError : LockFile::UnknownError;
    return LockFile::NoError;
}

// Who holds it, for a look (QLockFile's form: process, program, machine).
void writeHolder(int fd)
{
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    // The lock is the OS's; a file that cannot take the text is held all
    // the same.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) < 0)
        return;
}

LockFile::Error openError(int osError)
{
    return osError == EACCES || osError == EROFS || osError == EPERM ? LockFile::PermissionError
                                                                      : LockFile::UnknownError;
}

// Why an entry at the name could not be removed or moved.
LockFile::Error removeError(int osError)
{
    switch (osError) {
    case EACCES:
    case EPERM:
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY:
        return LockFile::NameTakenError;
    case EROFS:
        return LockFile::PermissionError;
    default:
        return LockFile::UnknownError;
    }
}

// A name changed between the look at it and the open: the try looks again.
bool changedMeanwhile(int osError)
{
    return osError == ENOENT || osError == ELOOP || osError == EISDIR || osError == ENXIO || osError == ENOTDIR;
}

// Never through a link at the name, never waiting for a pipe's other end,
// never a terminal of the program.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What a step of a try came to: the lock held (fd), the name changed
// meanwhile so the try starts over, or a failure (error, osError).
enum class Step { Held, Again, Failed };

struct Try {
    const QString& fileName;
    QByteArray name;
    int fd = -1;
    LockFile::Error error = LockFile::NoError;
    int osError = 0;

    Step fail(LockFile::Error e, int os)
    {
        error = e;
        osError = os;
        return Step::Failed;
    }
};

// A regular file opened for writing at the name: locked, and held when the
// name still stands for it and for nothing else. A file with other names
// is never written: its name is removed under the locks and the try starts
// over with a new file.
Step lockOpened(Try& t, int fd)
{
    if (const auto& hook = openedHook())
        hook(t.fileName);
    if (const LockFile::Error e = takeLocks(fd); e != LockFile::NoError) {
        const int os = e == LockFile::LockFailedError ? 0 : errno;
        ::close(fd);
        return t.fail(e, os);
    }
    struct stat held = {};
    struct stat now = {};
    if (::fstat(fd, &held) != 0) {
        const int os = errno;
        ::close(fd);
        return t.fail(LockFile::UnknownError, os);
    }
    const bool named = ::lstat(t.name.constData(), &now) == 0;
    const int statError = errno;
    if (!named || !sameFile(held, now)) {
        ::close(fd);
        // Removed by its holder's release after this open: the name is
        // free again, or already another program's new file.
        return named || statError == ENOENT ? Step::Again : t.fail(LockFile::UnknownError, statError);
    }
    if (now.st_nlink > 1) {
        const int removed = ::unlink(t.name.constData());
        const int os = errno;
        ::close(fd);
        if (removed != 0 && os != ENOENT)
            return t.fail(removeError(os), os);
        return Step::Again;
    }
    t.fd = fd;
    return Step::Held;
}

// A new file at a free name, readable and writable by every user whatever
// the umask: the next program takes it once this one has ended, whoever's
// it is.
Step makeNew(Try& t)
{
    const int fd = ::open(t.name.constData(), O_RDWR | O_CREAT | O_EXCL | OpenFlags, 0666);
    if (fd < 0) {
        const int os = errno;
        return os == EEXIST ? Step::Again : t.fail(openError(os), os);
    }
    // A file system without modes keeps its own.
    ::fchmod(fd, 0666);
    return lockOpened(t, fd);
}

// A lock file this user may not write (another user's, made by an older
// build under its umask): a look, read-only, whether anyone holds it. One
// nobody holds is a leftover of a program that has ended, removed under
// flock, the lock every holder and every remover takes first, so that the
// name is never taken from a holder. flock takes a read-only file; the
// fcntl lock is only looked at.
Step removeLeftover(Try& t)
{
    const int fd = ::open(t.name.constData(), O_RDONLY | OpenFlags);
    if (fd < 0) {
        const int os = errno;
        return changedMeanwhile(os) ? Step::Again : t.fail(openError(os), os);
    }
    struct stat held = {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return Step::Again;
    }
    if (const auto& hook = openedHook())
        hook(t.fileName);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int os = errno;
        ::close(fd);
        // A file system that takes no flock of a read-only file (NFS): who
        // holds it cannot be told, so it is no file of this user's to use.
        return os == EWOULDBLOCK ? t.fail(LockFile::LockFailedError, 0) : t.fail(LockFile::PermissionError, EACCES);
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &whole) != 0) {
        const int os = errno;
        ::close(fd);
        return t.fail(LockFile::UnknownError, os);
    }
    if (whole.l_type != F_UNLCK) {
        ::close(fd);
        return t.fail(LockFile::LockFailedError, 0);
    }
    struct stat now = {};
    if (::lstat(t.name.constData(), &now) != 0 || !sameFile(held, now)) {
        ::close(fd);
        return Step::Again;
    }
    const int removed = ::unlink(t.name.constData());
    const int os = errno;
    ::close(fd);
    if (removed == 0 || os == ENOENT)
        return Step::Again;
    return t.fail(os == EACCES || os == EPERM ? LockFile::LeftoverError : openError(os), os);
}

Step openExisting(Try& t)
{
    const int fd = ::open(t.name.constData(), O_RDWR | OpenFlags);
    if (fd < 0) {
        const int os = errno;
        if (changedMeanwhile(os))
            return Step::Again;
        return os == EACCES ? removeLeftover(t) : t.fail(openError(os), os);
    }
    struct stat held = {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return Step::Again;
    }
    return lockOpened(t, fd);
}

bool renameExchange(const QByteArray& a, const QByteArray& b)
{
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
}

// Something else than a regular file of one name stands at the name. An empty folder is
// removed (rmdir removes nothing else, so never a lock another program has
// made meanwhile). A link, a pipe or another special file is swapped in one
// step for a new lock file already locked, made beside it under a name no
// user gives, and removed from there: what a link stands for is never
// touched, and a lock another program made at the name meanwhile is swapped
// back, never removed. A file system that cannot swap two names leaves
// such an entry to the user.
Step replaceOther(Try& t, const struct stat& other)
{
    if (S_ISDIR(other.st_mode)) {
        if (::rmdir(t.name.constData()) == 0)
            return Step::Again;
        const int os = errno;
        return os == ENOENT || os == ENOTDIR ? Step::Again : t.fail(removeError(os), os);
    }
    // A file of other names too: swapped out as a link is, unless someone
    // holds it (a lock another program holds, or a database in use).
    if (S_ISREG(other.st_mode) && lockedByAnyone(other))
        return t.fail(LockFile::LockFailedError, 0);
    QByteArray aside;
    int fd = -1;
    while (fd < 0) {
        aside = t.name + ".~" + QByteArray::number(QCoreApplication::applicationPid()) + '-' +
                QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(aside.constData(), O_RDWR | O_CREAT | O_EXCL | OpenFlags, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int os = errno;
            return t.fail(os == EROFS ? LockFile::PermissionError : LockFile::NameTakenError, os);
        }
    }
    ::fchmod(fd, 0666);
    struct stat made = {};
    if (::fstat(fd, &made) != 0) {
        const int os = errno;
        ::unlink(aside.constData());
        ::close(fd);
        return t.fail(LockFile::UnknownError, os);
    }
    // Only the file made here, wherever the swaps have left it.
    const auto dropMade = [&] {
        struct stat there = {};
        if (::lstat(aside.constData(), &there) == 0 && sameFile(there, made))
            ::unlink(aside.constData());
        ::close(fd);
    };
    if (takeLocks(fd) != LockFile::NoError) {
        const int os = errno;
        dropMade();
        return t.fail(LockFile::UnknownError, os);
    }
    if (!renameExchange(aside, t.name)) {
        const int os = errno;
        dropMade();
        if (os == ENOENT)
            return Step::Again;
        // EINVAL: no swap on this file system.
        return t.fail(os == EINVAL || os == ENOSYS || os == EOPNOTSUPP ? LockFile::NameTakenError : removeError(os), os);
    }
    struct stat moved = {};
    const bool same = ::lstat(aside.constData(), &moved) == 0 && sameFile(moved, other) &&
                      (moved.st_mode & S_IFMT) == (other.st_mode & S_IFMT);
    if (same && ::unlink(aside.constData()) == 0) {
        struct stat now = {};
        if (::lstat(t.name.constData(), &now) == 0 && sameFile(now, made)) {
            t.fd = fd;
            return Step::Held;
        }
        ::close(fd);
        return Step::Again;
    }
    const int os = errno;
    // Put back whatever was swapped out, then the new file is dropped.
    if (!renameExchange(aside, t.name)) {
        const int back = errno;
        ::close(fd);
        return t.fail(LockFile::UnknownError, back);
    }
    dropMade();
    return same ? t.fail(removeError(os), os) : Step::Again;
}

QString ownerName(uid_t uid)
{
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

} // namespace

LockFile::LockFile(const QString& fileName) : m_fileName(fileName) {}

LockFile::~LockFile()
{
    unlock();
}

bool LockFile::tryLock()
{
    if (m_fd >= 0)
        return true;
    m_osError = 0;
    Try t{m_fileName, QFile::encodeName(m_fileName)};
    for (;;) {
        struct stat there = {};
        Step step;
        // A name that cannot be looked at is tried as missing: the open
        // tells why.
        if (::lstat(t.name.constData(), &there) != 0)
            step = makeNew(t);
        else if (S_ISREG(there.st_mode) && there.st_nlink == 1)
            step = openExisting(t);
        else
            step = replaceOther(t, there);
        if (step == Step::Again)
            continue;
        m_error = t.error;
        m_osError = t.osError;
        if (step == Step::Failed)
            return false;
        m_fd = t.fd;
        writeHolder(m_fd);
        return true;
    }
}

void LockFile::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a program that opened the file meanwhile
    // finds the name gone once it has the locks, and starts over. Only the
    // file held is removed, never one made under the name since.
    struct stat held = {};
    struct stat named = {};
    const QByteArray name = QFile::encodeName(m_fileName);
    if (::fstat(m_fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(held, named))
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
}

QString lockNameTakenText(const LockFile& lock)
{
    const QString& path = lock.fileName();
    struct stat there = {};
    const bool seen = ::lstat(QFile::encodeName(path).constData(), &there) == 0;
    if (lock.error() == LockFile::LeftoverError) {
        const QString owner = seen ? ownerName(there.st_uid) : QString();
        return QStringLiteral("Lukkotiedosto ") + path + QStringLiteral(" on jäänyt toisen käyttäjän") +
               (owner.isEmpty() ? QString() : QStringLiteral(" (") + owner + u')') +
               QStringLiteral(" ohjelmalta, joka on jo päättynyt. Tämä ohjelma ei saa poistaa sitä kansiosta.\n\n"
                              "Pyydä tiedoston omistajaa tai ylläpitäjää poistamaan tiedosto, niin toiminto "
                              "onnistuu.");
    }
    if (lock.error() != LockFile::NameTakenError)
        return {};
    QString what = QStringLiteral("jotain muuta kuin ohjelman oma lukkotiedosto");
    if (seen) {
        if (S_ISDIR(there.st_mode))
            what = lock.osError() == ENOTEMPTY || lock.osError() == EEXIST ? QStringLiteral("kansio, jossa on tiedostoja")
                                                                          : QStringLiteral("kansio");
        else if (S_ISLNK(there.st_mode))
            what = QStringLiteral("linkki");
        else if (S_ISFIFO(there.st_mode))
            what = QStringLiteral("nimetty putki");
        else if (S_ISREG(there.st_mode) && there.st_nlink > 1)
            what = QStringLiteral("tiedosto, jolla on muitakin nimiä");
        else if (!S_ISREG(there.st_mode))
            what = QStringLiteral("erikoistiedosto");
    }
    return QStringLiteral("Lukkotiedoston paikalla on ") + what + QStringLiteral(": ") + path +
           QStringLiteral("\n\nOhjelma ei voi korvata sitä omalla lukollaan. Siirrä tai poista se, niin toiminto "
                          "onnistuu.");
}

void raiseLockError(const LockFile& lock)
{
    const QString words = lockNameTakenText(lock);
    if (!words.isEmpty())
        raise(errLockNameTaken, words);
    raiseFileError(lock.osError(), lock.fileName());
}

LockFile::Error lockOpenFile(int fd)
{
    return takeLocks(fd);
}

bool isNamedFile(int fd, const QString& fileName)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 &&
           ::stat(QFile::encodeName(fileName).constData(), &named) == 0 && sameFile(held, named);
}

void setLockFileOpenedHook(std::function<void(const QString&)> hook)
{
    openedHook() = std::move(hook);
}

} // namespace vb
