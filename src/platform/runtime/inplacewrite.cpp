#include "platform/runtime/inplacewrite.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/shortnames.h"
#include "platform/runtime/waitnotice.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// The writes go in blocks of a page: a stop between two is what a kill
// leaves, and `step` runs after each.
constexpr qint64 Block = 4096;
// How long a writer waits for another's turn on the file: writes take
// milliseconds; a lock whose program has ended is taken at once.
constexpr int TurnWait = 5000;
constexpr int TurnTryEvery = 5;

const QByteArray SideMark = QByteArrayLiteral("kolvek-kesken");

// The new text's file beside the file: a name of the program's own that
// no work file (ownWorkFileName) nor user takes.
QString sideFileOf(const QString& file)
{
    const QFileInfo fi(file);
    const QString end = QStringLiteral(".kolvek-kesken.tmp");
    // A long name is shortened as the work files' are: the side file of a
    // file the user could name can always be made.
    return fi.path() + QStringLiteral("/~") + fittingPath(fi.fileName(), 32, LongestName - 1 - end.size()) + end;
}

// The side files this program is writing now: a read of the file meanwhile
// (a step's) is no stopped write to finish.
struct Writing {
    std::mutex guard;
    QSet<QString> sides;
};

Writing& writing()
{
    static Writing w;
    return w;
}

bool writingHere(const QString& side)
{
    Writing& w = writing();
    const std::lock_guard g(w.guard);
    return w.sides.contains(side);
}

void writeAt(int fd, const char* data, qint64 size, qint64 start, const QString& path)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(start + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            raiseFileError(n == 0 ? ENOSPC : errno, path);
        done += n;
    }
}

// The bytes from `start` in blocks, `step` after each.
void writeInBlocks(int fd, const QByteArray& bytes, qint64 start, const QString& path,
                   const std::function<void()>& step)
{
    for (qint64 at = 0; at < bytes.size(); at += Block) {
        writeAt(fd, bytes.constData() + at, std::min<qint64>(Block, bytes.size() - at), start + at, path);
        if (step)
            step();
    }
}

QByteArray readWhole(int fd, qint64 size, const QString& path)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseFileError(errno, path);
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

void syncData(int fd, const QString& path)
{
    if (::fdatasync(fd) != 0)
        raiseFileError(errno, path);
}

[[noreturn]] void raiseOtherUsersFile(const QString& path, uid_t owner)
{
    raise(errOtherUsersFile, otherUsersFileText(path, owner));
}

// A side file read back: the file it is for (device and entry), its old
// text and its new.
struct Side {
    dev_t device = 0;
    ino_t entry = 0;
    QByteArray old;
    QByteArray now;
};

QByteArray sideBytes(const struct stat& file, const QByteArray& old, const QByteArray& now)
{
    return SideMark + ' ' + QByteArray::number(qulonglong(file.st_dev)) + ' ' +
           QByteArray::number(qulonglong(file.st_ino)) + ' ' + QByteArray::number(old.size()) + ' ' +
           QByteArray::number(now.size()) + '\n' + old + now;
}

// The side file at `side` for the file `file` (looked at: `there`), when it
// is whole, for that very file, and made by a user who may write the file
// (its owner, or one its rights let write it by the side file's owner and
// group): a side file anybody could have made is never copied from.
// `useless` tells one read and found of no use (not whole, another file's,
// another user's) from one this user cannot read.
std::optional<Side> readSide(const QString& side, const struct stat& there, bool* useless = nullptr)
{
    if (useless)
        *useless = false;
    const Descriptor f(openOwnFile(side, O_RDONLY));
    struct stat st = {};
    if (f.fd() < 0 || ::fstat(f.fd(), &st) != 0)
        return std::nullopt;
    if (useless)
        *useless = true;
    const bool trusted = st.st_uid == ::geteuid() || st.st_uid == there.st_uid || (there.st_mode & S_IWOTH) ||
                         ((there.st_mode & S_IWGRP) && st.st_gid == there.st_gid);
    if (!trusted)
        return std::nullopt;
    const QByteArray bytes = readWhole(f.fd(), st.st_size, side);
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> head = bytes.left(end).split(' ');
    if (head.size() != 5 || head[0] != SideMark)
        return std::nullopt;
    bool ok[4] = {};
    Side s;
    s.device = dev_t(head[1].toULongLong(&ok[0]));
    s.entry = ino_t(head[2].toULongLong(&ok[1]));
    const qsizetype oldSize = head[3].toLongLong(&ok[2]);
    const qsizetype newSize = head[4].toLongLong(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || oldSize < 0 || newSize < 0 ||
        bytes.size() != end + 1 + oldSize + newSize || s.device != there.st_dev || s.entry != there.st_ino)
        return std::nullopt;
    s.old = bytes.mid(end + 1, oldSize);
    s.now = bytes.mid(end + 1 + oldSize);
    if (useless)
        *useless = false;
    return s;
}

// The file opened while it is still the one the side file is for, as a
// file of the program's own (openOwnFile: never one a process holds a
// record lock on), with open(2)'s `flags`; -1 otherwise.
int openFileOf(const QString& file, const Side& s, int flags)
{
    const int fd = openOwnFile(file, flags);
    struct stat st = {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != s.device || st.st_ino != s.entry)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// All of an open file's bytes.
QByteArray bytesOf(int fd, const QString& file)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        raiseFileError(errno, file);
    return readWhole(fd, st.st_size, file);
}

// Whether the file's bytes are the new text written over the old part of
// the way, as a stopped write leaves them: neither the old nor the new (a
// later text than both is no such mix, and is left as it is).
bool stoppedPartWay(const QByteArray& bytes, const Side& s)
{
    if (bytes == s.old || bytes == s.now)
        return false;
    qsizetype same = 0;
    const qsizetype common = std::min(bytes.size(), s.now.size());
    while (same < common && bytes[same] == s.now[same])
        ++same;
    if (same == 0)
        return false;
    // New up to the end, longer than the old; or new, then the old's rest.
    if (same == bytes.size())
        return bytes.size() >= s.old.size();
    return bytes.size() == s.old.size() && QByteArrayView(bytes).sliced(same) == QByteArrayView(s.old).sliced(same);
}

// The side file removed, when it is still the one looked at.
void removeSide(const QString& side)
{
    const QByteArray name = QFile::encodeName(side);
    struct stat st = {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(name.constData());
}

// A byte of the file's folder that its readers and its writers in place
// lock (fcntl, of the open folder, not of the process): a reader holds a
// read lock on it while it reads, a writer a write lock while it copies
// into the file, so that no reader reads a file part-way written. Bytes
// from 2^62 on, apart from a LockFile's. Where the folder takes no such
// lock (a network share) nothing is held.
class CopyGuard {
public:
    CopyGuard(const QString& file, short type, bool wait)
    {
        m_fd = ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        // FNV-1a of the name: the same byte in every program on every
        // machine.
        quint64 hash = 14695981039346656037ull;
        for (const char c : QFile::encodeName(QFileInfo(file).fileName()))
            hash = (hash ^ quint8(c)) * 1099511628211ull;
        struct flock l = {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = (off_t(1) << 62) + off_t(hash & ((quint64(1) << 40) - 1));
        l.l_len = 1;
        int r;
        do
            r = ::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &l);
        while (r != 0 && errno == EINTR);
        if (r != 0)
            release();
    }
    ~CopyGuard() { release(); }
    CopyGuard(const CopyGuard&) = delete;
    CopyGuard& operator=(const CopyGuard&) = delete;
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// A write another program stopped part-way, finished from its side file:
// the file then holds the new text. Only under the writers' lock, so no
// writer of the file lives meanwhile; a side file of no use (not whole,
// for another file, one no writer of the file made, its text in place) is
// removed where this user may.
void finishStoppedWrite(const QString& file)
{
    const QString side = sideFileOf(file);
    struct stat st = {};
    if (::lstat(QFile::encodeName(side).constData(), &st) != 0)
        return;
    const EntryLook look(QFile::encodeName(file));
    if (look.fd() < 0 || look.error() != 0 || !S_ISREG(look.entry().st_mode)) {
        removeSide(side);
        return;
    }
    bool useless = false;
    const std::optional<Side> s = readSide(side, look.entry(), &useless);
    if (s) {
        const Descriptor f(openFileOf(file, *s, O_RDWR));
        if (f.fd() < 0)
            return; // this user may not write it: another finishes it
        if (stoppedPartWay(bytesOf(f.fd(), file), *s)) {
            const CopyGuard copying(file, F_WRLCK, true);
            writeAt(f.fd(), s->now.constData(), s->now.size(), 0, file);
            if (::ftruncate(f.fd(), off_t(s->now.size())) != 0)
                raiseFileError(errno, file);
            syncData(f.fd(), file);
        }
    }
    if (s || useless)
        removeSide(side);
}

// The writers' turn on the file, "<file>.lock" (as the settings writers
// take it): none when this program holds it already.
std::unique_ptr<LockFile> takeTurn(const QString& file)
{
    const QString name = file + QStringLiteral(".lock");
    if (heldByThisProgram(name))
        return nullptr;
    auto lock = std::make_unique<LockFile>(name);
    const QDeadlineTimer end(TurnWait);
    WaitNotice wait(QStringLiteral("tiedoston ") + QFileInfo(file).fileName());
    while (!lock->tryLock()) {
        if (lock->error() != LockFile::LockFailedError)
            raiseLockError(*lock);
        wait.tick();
        if (end.hasExpired())
            raiseFileError(EWOULDBLOCK, file);
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(TurnTryEvery, end.remainingTime())));
    }
    return lock;
}

} // namespace

std::optional<QByteArray> textOfStoppedWrite(const QString& file)
{
    // The common case: no side file, one look.
    const QString side = sideFileOf(file);
    struct stat st = {};
    if (::lstat(QFile::encodeName(side).constData(), &st) != 0)
        return std::nullopt;
    if (!writingHere(side)) {
        // Its writer gone (its turn free), the file is finished for good.
        const QString name = file + QStringLiteral(".lock");
        LockFile lock(name);
        if (heldByThisProgram(name) || lock.tryLock()) {
            try {
                finishStoppedWrite(file);
            } catch (const Error&) {
                // A finish that failed leaves the file as it was: read below.
            }
        }
    }
    // Still part-way (a writer at work, or a file this user may not
    // write): the new text, which its writer puts in.
    const EntryLook look(QFile::encodeName(file));
    if (look.fd() < 0 || look.error() != 0 || !S_ISREG(look.entry().st_mode))
        return std::nullopt;
    const std::optional<Side> s = readSide(side, look.entry());
    if (!s)
        return std::nullopt;
    const Descriptor f(openFileOf(file, *s, O_RDONLY | O_NONBLOCK));
    if (f.fd() < 0)
        return std::nullopt;
    try {
        if (stoppedPartWay(bytesOf(f.fd(), file), *s))
            return s->now;
    } catch (const Error&) {
        // Read by the caller, which tells its failure.
    }
    return std::nullopt;
}

QByteArray readUnwritten(const QString& file, const std::function<QByteArray()>& read)
{
    const QString side = sideFileOf(file);
    const QByteArray sideName = QFile::encodeName(side);
    for (int tries = 0;; ++tries) {
        // A writer of this program's own is at a step: it is read as it
        // stands, never waited for.
        const bool here = writingHere(side);
        CopyGuard reading(file, F_RDLCK, !here);
        struct stat st = {};
        if (tries == 2 || ::lstat(sideName.constData(), &st) != 0)
            return read();
        reading.release();
        if (std::optional<QByteArray> text = textOfStoppedWrite(file))
            return *std::move(text);
    }
}

void writeInPlace(const QString& path, const QByteArray& bytes, const std::function<void()>& step)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat seen = {};
    if (::lstat(name.constData(), &seen) != 0)
        raiseFileError(errno, path);
    // Asked before anything is opened: the words name whose file it is.
    if (S_ISREG(seen.st_mode) && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM)) {
        if (seen.st_uid != ::geteuid())
            raiseOtherUsersFile(path, seen.st_uid);
        raiseFileError(EACCES, path);
    }
    const std::unique_ptr<LockFile> turn = takeTurn(path);
    finishStoppedWrite(path);
    Descriptor f(openOwnFile(path, O_RDWR));
    if (f.fd() < 0) {
        const int why = errno;
        if (why == ELOOP && S_ISREG(seen.st_mode))
            raise(75, errorText(75) + QStringLiteral(": tiedostolla ") + path +
                          QStringLiteral(" on muitakin nimiä, eikä ohjelma kirjoita siihen."));
        if (why == ELOOP)
            raise(75, errorText(75) + QStringLiteral(": '") + path + QStringLiteral("' ei ole tiedosto."));
        if (why == EWOULDBLOCK)
            raise(75, errorText(75) + QStringLiteral(": tiedosto ") + path +
                          QStringLiteral(" on toisen ohjelman käytössä."));
        if ((why == EACCES || why == EPERM) && seen.st_uid != ::geteuid())
            raiseOtherUsersFile(path, seen.st_uid);
        raiseFileError(why, path);
    }
    struct stat st = {};
    if (::fstat(f.fd(), &st) != 0)
        raiseFileError(errno, path);
    const QByteArray old = readWhole(f.fd(), st.st_size, path);
    if (old.startsWith(QByteArrayView("SQLite format 3", 16)))
        raise(75, QStringLiteral("Tiedosto %1 on tietokanta, eikä ohjelma kirjoita siihen.").arg(path));

    // The new text whole in a file of the program's own first, from which
    // the next reader or writer finishes a write stopped part-way.
    const QString side = sideFileOf(path);
    const QByteArray sideName = QFile::encodeName(side);
    int made;
    do
        made = ::open(sideName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (made < 0 && errno == EINTR);
    if (made < 0) {
        const int why = errno;
        struct stat left = {};
        if (why == EEXIST && ::lstat(sideName.constData(), &left) == 0 && left.st_uid != ::geteuid())
            raise(errOtherUsersFile,
                  QStringLiteral("Tiedoston '%1' kirjoitusta ei voi aloittaa, koska sen vieressä on toisen käyttäjän (%2) "
                                 "keskeneräisen kirjoituksen tiedosto '%3', jota tämä käyttäjä ei voi poistaa. "
                                 "Tiedoston omistaja tai ylläpitäjä voi poistaa sen.")
                      .arg(path, ownerName(left.st_uid), side));
        raiseFileError(why, path);
    }
    {
        const std::lock_guard g(writing().guard);
        writing().sides.insert(side);
    }
    Descriptor sideFile(made);
    bool inPlace = false;
    const auto done = [&] {
        const std::lock_guard g(writing().guard);
        writing().sides.remove(side);
    };
    try {
        writeInBlocks(sideFile.fd(), sideBytes(st, old, bytes), 0, path, step);
        syncData(sideFile.fd(), path);
        if (const int why = sideFile.close())
            raiseFileError(why, path);
        inPlace = true;
        CopyGuard copying(path, F_WRLCK, true);
        writeInBlocks(f.fd(), bytes, 0, path, step);
        if (old.size() > bytes.size() && ::ftruncate(f.fd(), off_t(bytes.size())) != 0)
            raiseFileError(errno, path);
        syncData(f.fd(), path);
        if (step)
            step();
        ::unlink(sideName.constData());
        copying.release();
    } catch (...) {
        // The old bytes back; where they cannot be put back, the side file
        // stays for the next reader to finish the new.
        if (!inPlace || (::pwrite(f.fd(), old.constData(), size_t(old.size()), 0) == old.size() &&
                         ::ftruncate(f.fd(), off_t(old.size())) == 0))
            ::unlink(sideName.constData());
        done();
        throw;
    }
    done();
    if (const int why = f.close())
        raiseFileError(why, path);
}

} // namespace vb
