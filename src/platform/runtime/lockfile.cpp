#include "platform/runtime/lockfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    const QByteArray name = QFile::encodeName(m_fileName);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            m_osError = errno;
            m_error = errno == EACCES || errno == EROFS || errno == EPERM ? PermissionError : UnknownError;
            return false;
        }
        if (const auto& hook = openedHook())
            hook(m_fileName);
        m_error = takeLocks(fd);
        if (m_error != NoError) {
            if (m_error != LockFailedError)
                m_osError = errno;
            ::close(fd);
            return false;
        }
        struct stat held = {};
        struct stat now = {};
        if (::fstat(fd, &held) != 0) {
            m_osError = errno;
            ::close(fd);
            m_error = UnknownError;
            return false;
        }
        const bool named = ::stat(name.constData(), &now) == 0;
        const int statError = errno;
        if (named && sameFile(held, now)) {
            m_fd = fd;
            writeHolder(fd);
            return true;
        }
        ::close(fd);
        // Removed by its holder's release after this open: the name is
        // free again, or already another program's new file.
        if (!named && statError != ENOENT) {
            m_osError = statError;
            m_error = UnknownError;
            return false;
        }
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
    if (::fstat(m_fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(held, named))
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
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
