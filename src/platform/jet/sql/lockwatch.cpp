#include "platform/jet/sql/lockwatch.h"

#include "platform/runtime/files.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <array>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet::sql {

namespace {

thread_local LockWaiter* t_waiter = nullptr;
// The lock last refused: a retry takes the lesser locks on its way up
// (shared before reserved) and only the one refused ends the wait.
thread_local sqlite3_file* t_refusedFile = nullptr;
thread_local int t_refusedLevel = 0;

// The system's file right after ours in the space SQLite gives.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    // Asked for writing, opened read-only: the user may not write it.
    bool writeDenied;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

const sqlite3_io_methods& of(sqlite3_file* f)
{
    return *real(f)->pMethods;
}

sqlite3_vfs* realVfs(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int fileClose(sqlite3_file* f)
{
    if (t_refusedFile == f)
        t_refusedFile = nullptr;
    return of(f).xClose(real(f));
}

int fileRead(sqlite3_file* f, void* buffer, int n, sqlite3_int64 offset)
{
    return of(f).xRead(real(f), buffer, n, offset);
}

int fileWrite(sqlite3_file* f, const void* buffer, int n, sqlite3_int64 offset)
{
    return of(f).xWrite(real(f), buffer, n, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return of(f).xTruncate(real(f), size);
}

int fileSync(sqlite3_file* f, int flags)
{
    return of(f).xSync(real(f), flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return of(f).xFileSize(real(f), size);
}

int fileLock(sqlite3_file* f, int level)
{
    const int rc = of(f).xLock(real(f), level);
    if ((rc & 0xff) == SQLITE_BUSY) {
        t_refusedFile = f;
        t_refusedLevel = level;
    } else if (rc == SQLITE_OK && f == t_refusedFile && level >= t_refusedLevel) {
        t_refusedFile = nullptr;
        if (LockWaiter* w = std::exchange(t_waiter, nullptr))
            w->lockTaken();
    }
    return rc;
}

int fileUnlock(sqlite3_file* f, int level)
{
    return of(f).xUnlock(real(f), level);
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    return of(f).xCheckReservedLock(real(f), out);
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    return of(f).xFileControl(real(f), op, arg);
}

int fileSectorSize(sqlite3_file* f)
{
    return of(f).xSectorSize(real(f));
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    return of(f).xDeviceCharacteristics(real(f));
}

int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out)
{
    return of(f).xShmMap(real(f), page, pageSize, extend, out);
}

int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return of(f).xShmLock(real(f), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* f)
{
    of(f).xShmBarrier(real(f));
}

int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return of(f).xShmUnmap(real(f), deleteFlag);
}

int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int n, void** out)
{
    return of(f).xFetch(real(f), offset, n, out);
}

int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    return of(f).xUnfetch(real(f), offset, p);
}

// One table for each version of the system's methods: SQLite looks at the
// version before it calls the later ones.
const sqlite3_io_methods* methodsOfVersion(int version)
{
    static const auto tables = [] {
        std::array<sqlite3_io_methods, 3> t{};
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = t[size_t(v - 1)];
            m.iVersion = v;
            m.xClose = fileClose;
            m.xRead = fileRead;
            m.xWrite = fileWrite;
            m.xTruncate = fileTruncate;
            m.xSync = fileSync;
            m.xFileSize = fileSize;
            m.xLock = fileLock;
            m.xUnlock = fileUnlock;
            m.xCheckReservedLock = fileCheckReservedLock;
            m.xFileControl = fileControl;
            m.xSectorSize = fileSectorSize;
            m.xDeviceCharacteristics = fileDeviceCharacteristics;
            if (v >= 2) {
                m.xShmMap = fileShmMap;
                m.xShmLock = fileShmLock;
                m.xShmBarrier = fileShmBarrier;
                m.xShmUnmap = fileShmUnmap;
            }
            if (v >= 3) {
                m.xFetch = fileFetch;
                m.xUnfetch = fileUnfetch;
            }
        }
        return t;
    }();
    return &tables[size_t(std::clamp(version, 1, 3) - 1)];
}

// A database file SQLite is to make is made here first, empty, as every
// program makes a file: 0666 less the user's umask. SQLite's own would be
// rw-r--r-- whatever the umask (its built-in default), so another user of
// a shared folder could only read what this one made; its journals take
// the database's rights. A name that is there (or appears meanwhile) is
// left to SQLite; so is a link at the name.
void makeDatabaseFile(const char* name, int flags)
{
    if (!name || !(flags & SQLITE_OPEN_CREATE) || !(flags & SQLITE_OPEN_MAIN_DB))
        return;
    int fd;
    do
        fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    // New and empty: nothing of this program holds a lock on it to lose.
    if (fd >= 0)
        ::close(fd);
}

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    makeDatabaseFile(name, flags);
    sqlite3_vfs* r = realVfs(vfs);
    File* own = reinterpret_cast<File*>(f);
    own->base.pMethods = nullptr;
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    own->real->pMethods = nullptr;
    int opened = 0;
    const int rc = r->xOpen(r, name, own->real, flags, &opened);
    if (outFlags)
        *outFlags = opened;
    own->writeDenied = rc == SQLITE_OK && (flags & SQLITE_OPEN_READWRITE) && (opened & SQLITE_OPEN_READONLY);
    // SQLite closes a file whose methods are set, even after a failed open.
    if (own->real->pMethods)
        own->base.pMethods = methodsOfVersion(own->real->pMethods->iVersion);
    return rc;
}

// A rollback journal this user may not remove (another user's, in a folder
// with the sticky bit, as an office's shared company folder is) is emptied
// instead: an empty journal is no hot one, so the write it ends is as
// committed or rolled back as by its removal. Without this, every user
// but the journal's maker is refused each read and write of the database
// after a write of that maker's was stopped (the rollback ends by removing
// the journal), until the maker opens it again. The other files SQLite
// removes are its own (a super-journal, whose removal commits several
// files at once, must go).
bool emptyJournal(const char* name, int syncDir)
{
    const size_t n = std::strlen(name);
    constexpr size_t suffix = sizeof("-journal") - 1;
    if (n <= suffix || std::strcmp(name + n - suffix, "-journal") != 0)
        return false;
    // Only a regular file of one name that nobody locks: never a link, nor
    // another name of a database, which would be emptied and whose close
    // would let go of the connections' locks.
    const int fd = vb::openOwnFile(QFile::decodeName(QByteArray(name)), O_WRONLY);
    if (fd < 0)
        return false;
    bool done = ::ftruncate(fd, 0) == 0;
    if (done && syncDir)
        done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    const int rc = realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
    if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT)
        return rc;
    return emptyJournal(name, syncDir) ? SQLITE_OK : rc;
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out)
{
    return realVfs(vfs)->xFullPathname(realVfs(vfs), name, n, out);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* name)
{
    return realVfs(vfs)->xDlOpen(realVfs(vfs), name);
}

void vfsDlError(sqlite3_vfs* vfs, int n, char* message)
{
    realVfs(vfs)->xDlError(realVfs(vfs), n, message);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return realVfs(vfs)->xDlSym(realVfs(vfs), handle, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* handle)
{
    realVfs(vfs)->xDlClose(realVfs(vfs), handle);
}

int vfsRandomness(sqlite3_vfs* vfs, int n, char* out)
{
    return realVfs(vfs)->xRandomness(realVfs(vfs), n, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return realVfs(vfs)->xSleep(realVfs(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* out)
{
    return realVfs(vfs)->xCurrentTime(realVfs(vfs), out);
}

int vfsGetLastError(sqlite3_vfs* vfs, int n, char* out)
{
    return realVfs(vfs)->xGetLastError(realVfs(vfs), n, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

int vfsSetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call)
{
    return realVfs(vfs)->xSetSystemCall(realVfs(vfs), name, call);
}

sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs* vfs, const char* name)
{
    return realVfs(vfs)->xGetSystemCall(realVfs(vfs), name);
}

const char* vfsNextSystemCall(sqlite3_vfs* vfs, const char* name)
{
    return realVfs(vfs)->xNextSystemCall(realVfs(vfs), name);
}

} // namespace

const char* lockWatchVfs()
{
    static const char* const name = [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* r = sqlite3_vfs_find(nullptr);
        vfs.iVersion = std::min(r->iVersion, 3);
        vfs.szOsFile = int(sizeof(File)) + r->szOsFile;
        vfs.mxPathname = r->mxPathname;
        vfs.zName = "kolvek-lukot";
        vfs.pAppData = r;
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = r->xDlOpen ? vfsDlOpen : nullptr;
        vfs.xDlError = r->xDlError ? vfsDlError : nullptr;
        vfs.xDlSym = r->xDlSym ? vfsDlSym : nullptr;
        vfs.xDlClose = r->xDlClose ? vfsDlClose : nullptr;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = r->xCurrentTimeInt64 ? vfsCurrentTimeInt64 : nullptr;
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = r->xSetSystemCall ? vfsSetSystemCall : nullptr;
            vfs.xGetSystemCall = r->xGetSystemCall ? vfsGetSystemCall : nullptr;
            vfs.xNextSystemCall = r->xNextSystemCall ? vfsNextSystemCall : nullptr;
        }
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

bool writeDeniedAtOpen(sqlite3* db, const char* schema)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f)
        return false;
    for (int v = 1; v <= 3; ++v) {
        if (f->pMethods == methodsOfVersion(v))
            return reinterpret_cast<File*>(f)->writeDenied;
    }
    return false;
}

void setLockWaiter(LockWaiter* waiter)
{
    t_waiter = waiter;
}

LockWaiter* lockWaiter()
{
    return t_waiter;
}

LockWatchPause::LockWatchPause()
    : m_waiter(std::exchange(t_waiter, nullptr)), m_file(t_refusedFile), m_level(t_refusedLevel)
{
}

LockWatchPause::~LockWatchPause()
{
    t_waiter = m_waiter;
    t_refusedFile = static_cast<sqlite3_file*>(m_file);
    t_refusedLevel = m_level;
}

} // namespace jet::sql
