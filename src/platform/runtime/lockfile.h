#pragma once
// A lock file ("<file>.lock") that one program at a time holds, also across
// the workstations sharing a folder. The holder is whoever holds the OS
// locks on the file that the name stands for: flock and a write lock of
// fcntl, both, as QLockFile takes them, so that a program of an older build
// sees the lock held and is seen. The file's age and the process written in
// it decide nothing: a lock is held for as long as its program holds it,
// however long that is, and one whose program has ended (the OS lets go of
// a dead program's locks) is simply taken, whichever user's program made it.
//
// A try looks at the name through a descriptor that pins the entry and
// opens nothing (O_PATH), makes the file when missing, takes the locks
// without waiting and then checks that the name still stands for the file
// locked: a holder removes the file before it lets go, so a file locked
// after its removal is no lock and the try starts over. The release removes
// the file while still holding it, then closes it. The file held is the
// one this try made: a file left at the name by a program that ended is
// removed under its locks and a new one made, for the names of a file are
// counted a moment after the name is looked at, and a user's file linked
// in and out at the name meanwhile would have been written.
//
// The file is the program's own: a name is never opened through a link, a
// file is opened only when the entry looked at is a regular file of one
// name too small to be a database (and then through that very entry, so
// that nothing swapped in meanwhile is opened), and no file is made
// anywhere but at the name. Closing a descriptor of a database would let
// go of every record lock the process's connections hold on it; a file of
// other names, or a large one, is never opened at all. Whatever else stands
// at the name (a link, an empty folder, a pipe, a hard link nobody holds a
// lock on) is removed without touching what it stands for, and the try
// starts over; the programs take turns on the folder (flock on it) for
// every such removal, so that none removes a lock another has made at the
// name since its look. What cannot be replaced (a folder with files in it,
// an entry the program may not remove or change, a large file) is
// NameTakenError. A file is made readable and writable by every user, so
// that another user's program takes it once its maker has ended; one left
// by an older build that another user may only read is removed once nobody
// holds it, or is LeftoverError where the folder does not let this user
// remove it.

#include <QString>

#include <functional>

#include <sys/types.h>

namespace vb {

// The user's name, as a file's owner is told; the number when it has none.
QString ownerName(uid_t uid);

// The error number of a lock that cannot be had because its name is taken
// (LockFile::NameTakenError, LeftoverError): a condition of the folder the
// user can mend, told in a box in its own words, never a fault report.
inline constexpr int errLockNameTaken = 1070;

class LockFile {
public:
    enum Error {
        NoError,
        // Another open file holds it: another program, or another LockFile
        // of this one.
        LockFailedError,
        // The file cannot be made or opened for writing.
        PermissionError,
        // Anything else: a missing folder, locks the file system refuses.
        UnknownError,
        // Something that is no lock file of the program stands at the name
        // and cannot be replaced: a folder with files in it, an entry the
        // program may not remove, a file it may not change (immutable), a
        // file too large to be a lock (a database, never opened), or, for a
        // shared lock, a lock file of other names its holders hold.
        NameTakenError,
        // A lock file nobody holds any more that another user's program
        // left and this user may neither open for writing nor remove (a
        // folder of its own users, the sticky bit).
        LeftoverError,
    };

    // Exclusive: one holder at a time, the file removed on release. Shared:
    // a lock many programs hold at once (a shared flock, to which the
    // holder adds its own record locks through handle()); the file stays
    // at its name on release.
    enum Sharing { Exclusive, Shared };

    explicit LockFile(const QString& fileName, Sharing sharing = Exclusive);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One try; never waits. True also when already held through this object.
    bool tryLock();
    // The folder's own lock beside the file's, taken by the holder of a
    // lock that must stay its own when its name is removed or renamed
    // under it (a cleaning script removing "*.lock", another process at the
    // name): a read lock on one byte of the open folder, the byte of the
    // lock's name (fcntl, the open folder's and not the process's), after
    // which the holder asks whether another has one too. A program whose file was taken from the
    // name keeps its folder lock, and the one that made a new file there
    // finds it and lets go of both: false, LockFailedError. True when held,
    // and when the folder takes no such lock (a network file system may
    // not): the file's lock then stands alone, as before.
    bool lockFolderToo();
    // A shared lock's holder's own mark, on the byte `own` (a number no
    // other holder uses: its process number), which recordLockedBesides
    // finds: a read lock on that byte of the file held and one on that
    // holder's byte of the folder's bytes for the lock's name, which no
    // removal or rename at the file's name takes away (a cleaning script
    // removing "*.lock"). False when the file's byte cannot be locked; where
    // the folder takes no such lock the file's stands alone.
    bool markShared(off_t own);
    // Removes the file and lets go, the folder's lock last; nothing when not
    // held.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // Why the last try failed, and the OS's errno for it (0 when another
    // holds the lock).
    Error error() const { return m_error; }
    int osError() const { return m_osError; }
    const QString& fileName() const { return m_fileName; }
    // The descriptor of the file held; -1 when not held.
    int handle() const { return m_fd; }

private:
    QString m_fileName;
    Sharing m_sharing;
    int m_fd = -1;
    int m_folderFd = -1;
    Error m_error = NoError;
    int m_osError = 0;
};

// Whether an exclusive LockFile of this program holds the lock at the name
// now (the name as it was given): a writer under a caller's lock takes it
// no second time.
bool heldByThisProgram(const QString& fileName);

// The words of a try that failed with NameTakenError or LeftoverError,
// naming the lock file, what stands there and what the user can do; empty
// for any other failure.
QString lockNameTakenText(const LockFile& lock);

// The error of a try that failed otherwise than by another program holding
// the lock: errLockNameTaken in the words above for a name taken, else the
// file error of the lock file (raiseFileError: 70, 61 or 75).
[[noreturn]] void raiseLockError(const LockFile& lock);

// The locks a LockFile takes, taken without waiting on a file the caller
// opened: a work file whose writer lives as long as it holds them.
LockFile::Error lockOpenFile(int fd);

// Whether the open file is the one the name stands for now (not removed,
// not replaced since it was opened).
bool isNamedFile(int fd, const QString& fileName);

// Whether another holder of the shared lock at the name has marked it
// (LockFile::markShared) on any byte but `own`: in the folder, whatever
// stands at the name now, or on the lock file at the name, whatever names
// it has (a holder of an older build marks the file only). The file is
// asked as flockedByAnyone asks, by a child of the program that opens it,
// so that no descriptor of a file of other names is closed in this
// process. Never through a link, nothing made or removed; false when no
// mark is found and no regular file stands at the name, true when it
// cannot be told.
bool recordLockedBesides(const QString& fileName, off_t own);

// Whether any program holds a flock on the file the descriptor stands for
// (an O_PATH one will do), asked without opening the file in this process:
// a child of its own opens it and tries. Every lock of the program holds a
// flock; a database in use holds record locks only. True when it cannot be
// told.
bool flockedByAnyone(int fd);

// Test seam: called with the lock file's name whenever a try has opened the
// file and not yet taken its locks, so that a test can stop a program just
// there. Empty when not set.
void setLockFileOpenedHook(std::function<void(const QString&)> hook);

} // namespace vb
