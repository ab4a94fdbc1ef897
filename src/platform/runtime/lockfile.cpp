#include "platform/runtime/lockfile.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/shortnames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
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

bool sameEntry(const struct stat& a, const struct stat& b)
{
    return sameFile(a, b) && (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// A file this large is no lock file of any build (a process number, a
// program's and a machine's name) but may be a database: SQLite's smallest
// page. Such a file is never opened, so that a database whose only name
// was moved to a lock's name keeps the locks the process holds on it and
// its bytes.
constexpr off_t LockFileSizeLimit = 512;

// The entry a descriptor stands for, opened anew: never another file put
// at its name since it was looked at.
QByteArray entryPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The folder a lock's name is in, opened.
int openFolderOf(const QByteArray& name)
{
    const int slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The folder's turn for a removal at a lock's name: the programs on the
// folder take turns (flock on the folder) from the look that finds the
// entry to be removed still at the name to its removal, so that none
// removes a lock another has made there since its own look. A folder that
// takes no flock (some network file systems) is done without turns, and
// so is one whose turn a stopped program keeps past a few seconds: a turn
// lasts a look and a removal.
class FolderTurn {
public:
    explicit FolderTurn(const QByteArray& name)
    {
        m_fd = openFolderOf(name);
        if (m_fd < 0)
            return;
        const QDeadlineTimer end(5000);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && !end.hasExpired())
            ::usleep(500);
    }
    ~FolderTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int m_fd = -1;
};

// The child's part of flockedByAnyone: its own table of descriptors, so
// nothing it closes touches the locks of the program. It ends 0 when
// nobody holds the file, 1 when another does, 2 when it cannot tell. Only
// calls safe in a child sharing the program's memory.
int flockProbe(void* entry)
{
    const int fd = ::open(static_cast<const char*>(entry), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ::_exit(2);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::_exit(0);
    ::_exit(errno == EWOULDBLOCK ? 1 : 2);
}

// FNV-1a of a lock file's name, the same for every program (no Qt
// version changes it).
quint64 nameHash(const QByteArray& name)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : name.mid(name.lastIndexOf('/') + 1)) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

struct flock bytes(short type, off_t start, off_t length)
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = length;
    return l;
}

// The folder's lock of a lock's name: one byte of the folder, apart from
// every other name's.
struct flock folderByte(short type, const QByteArray& name)
{
    return bytes(type, off_t(nameHash(name) >> 2), 1);
}

// The folder's bytes of a shared lock's name, one for each holder's own
// number (a process number, below 2^22 on Linux), apart from every other
// name's.
constexpr off_t SharedMarks = off_t(1) << 22;
off_t folderMarks(const QByteArray& name)
{
    return off_t(nameHash(name) >> 24) << 22;
}

// Whether another open file holds a mark of the shared lock's name on the
// open folder, on any holder's byte but `own`.
bool folderMarkedBesides(int folder, const QByteArray& name, off_t own)
{
    const off_t marks = folderMarks(name);
    const auto marked = [&](off_t start, off_t length) {
        struct flock l = bytes(F_WRLCK, marks + start, length);
        return length > 0 && ::fcntl(folder, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    };
    return marked(0, own) || marked(own + 1, SharedMarks - own - 1);
}

// Both locks, without waiting. The fcntl lock is one of the open file, as
// flock's is: a process's own lock would go with any other descriptor of
// the file it closes, and on NFS, where flock becomes such a lock, would
// meet the program's own flock. A shared lock takes a shared flock only:
// its holders add their own record locks.
LockFile::Error takeLocks(int fd, bool shared = false)
{
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? LockFile::LockFailedError : LockFile::UnknownError;
    if (shared)
        return LockFile::NoError;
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

// Why an entry at the name could not be removed.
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

// Never through a link at the name, never waiting for a pipe's other end,
// never a terminal of the program.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// An entry opened anew through its descriptor: the magic link is followed.
constexpr int ReopenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What a step of a try came to: the lock held (fd), the name changed
// meanwhile so the try starts over, or a failure (error, osError).
enum class Step { Held, Again, Failed };

struct Try {
    const QString& fileName;
    QByteArray name;
    bool shared = false;
    int fd = -1;
    // The file held was made by this try: its holder lines are written.
    bool made = false;
    // Looks one after another that found the same large file of one name
    // at the name, unchanged (its inode's change time the same).
    int largeLooks = 0;
    struct stat largeSeen = {};
    bool largeLook = false;
    LockFile::Error error = LockFile::NoError;
    int osError = 0;

    Step fail(LockFile::Error e, int os)
    {
        error = e;
        osError = os;
        return Step::Failed;
    }
};

// The entry looked at removed from the name, in the folder's turn, when it
// still stands there: a link, a pipe, an empty folder, another name of a
// file. Whatever stands there instead is left for the next look.
Step removeEntry(Try& t, const struct stat& looked)
{
    const FolderTurn turn(t.name);
    struct stat now = {};
    if (::lstat(t.name.constData(), &now) != 0 || !sameEntry(now, looked))
        return Step::Again;
    const int removed = S_ISDIR(now.st_mode) ? ::rmdir(t.name.constData()) : ::unlink(t.name.constData());
    const int os = errno;
    if (removed == 0 || os == ENOENT || os == ENOTDIR)
        return Step::Again;
    return t.fail(removeError(os), os);
}

// A regular file opened for writing at the name: locked, and held when the
// name still stands for it and for nothing else. A file that has come to
// have other names meanwhile is not held: its name is removed under the
// locks and the try starts over with a new file. So is a file this try did
// not make (one left by a program that ended): its names are counted a
// moment after the name is looked at, so another name of it may have come
// and gone meanwhile, and its holder lines would be written into a user's
// file. Where it cannot be removed (another user's in a folder that keeps
// it, a folder this user may not write) it is held as it stands, unwritten.
Step lockOpened(Try& t, int fd, bool made)
{
    if (const auto& hook = openedHook())
        hook(t.fileName);
    if (const LockFile::Error e = takeLocks(fd, t.shared); e != LockFile::NoError) {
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
    if (held.st_nlink > 1 || now.st_nlink > 1) {
        // A shared lock's other holders may hold it still: let go, and the
        // next look leaves it to them or replaces it once nobody does.
        const Step step = t.shared ? Step::Again : removeEntry(t, now);
        ::close(fd);
        return step;
    }
    if (!made && !t.shared && removeEntry(t, now) != Step::Failed) {
        ::close(fd);
        return Step::Again;
    }
    t.error = LockFile::NoError;
    t.osError = 0;
    t.fd = fd;
    t.made = made;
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
    return lockOpened(t, fd, true);
}

// A lock file this user may not write (another user's, made by an older
// build under its umask): a look, read-only, whether anyone holds it. One
// nobody holds is a leftover of a program that has ended, removed under
// flock, the lock every holder and every remover takes first, so that the
// name is never taken from a holder. flock takes a read-only file; the
// fcntl lock is only looked at.
Step removeLeftover(Try& t, const EntryLook& look)
{
    const int fd = look.open(O_RDONLY | ReopenFlags);
    if (fd < 0) {
        const int os = errno;
        return t.fail(openError(os), os);
    }
    struct stat held = {};
    if (::fstat(fd, &held) != 0) {
        const int os = errno;
        ::close(fd);
        return t.fail(LockFile::UnknownError, os);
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
    const Step step = removeEntry(t, held);
    ::close(fd);
    if (step == Step::Failed && (t.osError == EACCES || t.osError == EPERM))
        t.error = LockFile::LeftoverError;
    return step;
}

// A regular file of one name at the name, as the look found it: opened
// through that very entry, never through the name again.
Step openLooked(Try& t, const EntryLook& look)
{
    const struct stat& there = look.entry();
    if (there.st_size >= LockFileSizeLimit) {
        // Told only when looks one after another find it so, unchanged: a
        // look finds the file the name stood for and then counts its names
        // as they are a moment later, when another name of it swapped in
        // here may already have been replaced (one name left, elsewhere).
        struct stat now = {};
        if (::lstat(t.name.constData(), &now) != 0 || !sameEntry(now, there) || now.st_nlink != 1)
            return Step::Again;
        t.largeLook = true;
        const bool same = t.largeLooks > 0 && sameEntry(now, t.largeSeen) &&
                          now.st_ctim.tv_sec == t.largeSeen.st_ctim.tv_sec &&
                          now.st_ctim.tv_nsec == t.largeSeen.st_ctim.tv_nsec;
        t.largeLooks = same ? t.largeLooks + 1 : 1;
        t.largeSeen = now;
        if (t.largeLooks < 3) {
            // A few clock ticks apart, so that a name swapped to and fro
            // meanwhile shows in the file's change time.
            ::usleep(5000);
            return Step::Again;
        }
        return t.fail(LockFile::NameTakenError, 0);
    }
    int fd = look.open(O_RDWR | ReopenFlags);
    if (fd < 0) {
        const int os = errno;
        // Another user's file that this one may only read: a shared lock
        // needs reading only; a lock of one holder removes it once nobody
        // holds it.
        if (os == EACCES && !t.shared)
            return removeLeftover(t, look);
        // A file that may not be changed (immutable): no lock of the
        // program's can be there, and the user must move it.
        if (os == EPERM)
            return t.fail(LockFile::NameTakenError, os);
        if (os == EACCES)
            fd = look.open(O_RDONLY | ReopenFlags);
        if (fd < 0)
            return t.fail(openError(errno), errno);
    }
    return lockOpened(t, fd, false);
}

// Something else than a regular file of one name stands at the name: a
// link, a pipe, an empty folder, another name of a file. It is removed,
// whatever it stands for left as it is, and the try starts over. A file of
// other names is left while anyone holds a lock of the program's on it (a
// lock file someone has linked elsewhere); a database in use holds none of
// those, and losing a name costs it nothing. A shared lock cannot join its
// holders there (no descriptor of a file of other names is held): its name
// is taken.
Step replaceOther(Try& t, const EntryLook& look)
{
    if (S_ISREG(look.entry().st_mode) && flockedByAnyone(look.fd()))
        return t.fail(t.shared ? LockFile::NameTakenError : LockFile::LockFailedError, 0);
    return removeEntry(t, look.entry());
}

// One look at the name and the step it calls for.
Step lookAndTake(Try& t)
{
    // Only looks one after another count as the same large file.
    t.largeLook = false;
    const EntryLook look(t.name);
    // A name that cannot be looked at is tried as missing: the open tells
    // why.
    if (look.fd() < 0) {
        t.largeLooks = 0;
        return makeNew(t);
    }
    const struct stat& there = look.entry();
    Step step;
    if (look.error() != 0) {
        step = t.fail(LockFile::UnknownError, look.error());
    } else if (there.st_nlink == 0) {
        // Removed since the look.
        step = Step::Again;
    } else if (S_ISREG(there.st_mode) && there.st_nlink == 1) {
        step = openLooked(t, look);
    } else {
        step = replaceOther(t, look);
    }
    if (!t.largeLook)
        t.largeLooks = 0;
    return step;
}

// The exclusive locks this program holds, by name.
struct HeldHere {
    std::mutex guard;
    QSet<QString> names;
};

HeldHere& heldHere()
{
    static HeldHere held;
    return held;
}

} // namespace

bool heldByThisProgram(const QString& fileName)
{
    HeldHere& held = heldHere();
    const std::lock_guard g(held.guard);
    return held.names.contains(fileName);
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

// A lock beside a file of a long name (its name and ".lock" past what a
// name may be) is made under a shortened name, the same in every program.
LockFile::LockFile(const QString& fileName, Sharing sharing) : m_fileName(fittingPath(fileName)), m_sharing(sharing)
{
}

LockFile::~LockFile()
{
    unlock();
}

bool LockFile::tryLock()
{
    if (m_fd >= 0)
        return true;
    m_osError = 0;
    Try t{m_fileName, QFile::encodeName(m_fileName), m_sharing == Shared};
    for (;;) {
        const Step step = lookAndTake(t);
        if (step == Step::Again)
            continue;
        m_error = t.error;
        m_osError = t.osError;
        if (step == Step::Failed)
            return false;
        m_fd = t.fd;
        if (m_sharing == Exclusive) {
            if (t.made)
                writeHolder(m_fd);
            HeldHere& held = heldHere();
            const std::lock_guard g(held.guard);
            held.names.insert(m_fileName);
        }
        return true;
    }
}

void LockFile::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a program that opened the file meanwhile
    // finds the name gone once it has the locks, and starts over. Only the
    // file held is removed, never one made under the name since: nobody
    // removes a held lock from its name, so the name stands for it from
    // the look to the removal. A shared lock's file stays for its other
    // holders.
    struct stat held = {};
    struct stat named = {};
    const QByteArray name = QFile::encodeName(m_fileName);
    if (m_sharing == Exclusive && ::fstat(m_fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 &&
        sameFile(held, named))
        ::unlink(name.constData());
    ::close(m_fd);
    m_fd = -1;
    if (m_sharing == Exclusive) {
        HeldHere& here = heldHere();
        const std::lock_guard g(here.guard);
        here.names.remove(m_fileName);
    }
    // The folder's lock last: another program that made a new file at the
    // name meanwhile lets go of it until then.
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}

bool LockFile::lockFolderToo()
{
    if (m_fd < 0)
        return false;
    if (m_folderFd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_fileName);
    const int folder = openFolderOf(name);
    if (folder < 0)
        return true;
    // Each holder takes its byte before it asks about the others: of two
    // that take it at one moment, the later asker sees the earlier.
    struct flock own = folderByte(F_RDLCK, name);
    struct flock other = folderByte(F_WRLCK, name);
    if (::fcntl(folder, F_OFD_SETLK, &own) != 0 || ::fcntl(folder, F_OFD_GETLK, &other) != 0) {
        ::close(folder);
        return true;
    }
    m_folderFd = folder;
    if (other.l_type == F_UNLCK)
        return true;
    unlock();
    m_error = LockFailedError;
    m_osError = 0;
    return false;
}

bool LockFile::markShared(off_t own)
{
    if (m_fd < 0 || m_sharing != Shared)
        return false;
    struct flock mark = bytes(F_RDLCK, own, 1);
    if (::fcntl(m_fd, F_OFD_SETLK, &mark) != 0)
        return false;
    if (m_folderFd >= 0 || own < 0 || own >= SharedMarks)
        return true;
    const QByteArray name = QFile::encodeName(m_fileName);
    const int folder = openFolderOf(name);
    if (folder < 0)
        return true;
    struct flock folderMark = bytes(F_RDLCK, folderMarks(name) + own, 1);
    if (::fcntl(folder, F_OFD_SETLK, &folderMark) == 0)
        m_folderFd = folder;
    else
        ::close(folder);
    return true;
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
        else if (S_ISREG(there.st_mode) && lock.osError() == EPERM)
            what = QStringLiteral("tiedosto, jota ohjelma ei saa muuttaa");
        else if (S_ISREG(there.st_mode) && there.st_size >= LockFileSizeLimit)
            what = QStringLiteral("tiedosto, joka ei ole lukkotiedosto");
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

bool recordLockedBesides(const QString& fileName, off_t own)
{
    // The name the lock of that name was made under.
    const QByteArray name = fittingPath(QFile::encodeName(fileName));
    if (own >= 0 && own < SharedMarks) {
        // The folder is never a database: opened and closed here.
        const int folder = openFolderOf(name);
        const bool marked = folder >= 0 && folderMarkedBesides(folder, name, own);
        if (folder >= 0)
            ::close(folder);
        if (marked)
            return true;
    }
    const EntryLook look(name);
    if (look.fd() < 0)
        return false;
    if (look.error() != 0)
        return true;
    return S_ISREG(look.entry().st_mode) && recordLockedByAnyone(look.fd(), own);
}

bool flockedByAnyone(int fd)
{
    // The child's /proc/self is its own, its table a copy of the program's.
    QByteArray entry = entryPath(fd);
    return runInChild(flockProbe, entry.data()) != 0;
}

void setLockFileOpenedHook(std::function<void(const QString&)> hook)
{
    openedHook() = std::move(hook);
}

} // namespace vb
