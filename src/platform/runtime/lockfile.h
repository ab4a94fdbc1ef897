#pragma once
// A lock file ("<file>.lock") that one program at a time holds, also across
// the workstations sharing a folder. The holder is whoever holds the OS
// locks on the file that the name stands for: flock and a write lock of
// fcntl, both, as QLockFile takes them, so that a program of an older build
// sees the lock held and is seen. The file's age and the process written in
// it decide nothing: a lock is held for as long as its program holds it,
// however long that is, and one whose program has ended (the OS lets go of
// a dead program's locks) is simply taken.
//
// A try opens the name, creating the file when missing, takes the locks
// without waiting and then checks that the name still stands for the file
// locked: a holder removes the file before it lets go, so a file locked
// after its removal is no lock and the try starts over. The release removes
// the file while still holding it, then closes it.

#include <QString>

#include <functional>

namespace vb {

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
    };

    explicit LockFile(const QString& fileName);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One try; never waits. True also when already held through this object.
    bool tryLock();
    // Removes the file and lets go; nothing when not held.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // Why the last try failed, and the OS's errno for it (0 when another
    // holds the lock).
    Error error() const { return m_error; }
    int osError() const { return m_osError; }
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
    int m_fd = -1;
    Error m_error = NoError;
    int m_osError = 0;
};

// The locks a LockFile takes, taken without waiting on a file the caller
// opened: a work file whose writer lives as long as it holds them.
LockFile::Error lockOpenFile(int fd);

// Whether the open file is the one the name stands for now (not removed,
// not replaced since it was opened).
bool isNamedFile(int fd, const QString& fileName);

// Test seam: called with the lock file's name whenever a try has opened the
// file and not yet taken its locks, so that a test can stop a program just
// there. Empty when not set.
void setLockFileOpenedHook(std::function<void(const QString&)> hook);

} // namespace vb
