#pragma once
// The files of this layer's connections are opened through a VFS of its
// own: the system's, passed through, and telling when a file lock that was
// refused has been taken. SQLite calls a busy handler for each refusal but
// tells it nothing of the lock it then took, and the wait notice must end
// there. (The files keep a rollback journal: their locks are the file
// locks, none of the shared-memory ones of a write-ahead log.) A new
// database file is made 0666 less the umask, as other programs make files,
// not rw-r--r--: another user of a shared company folder writes it too.
// A rollback journal this user may not remove (another user's in a folder
// with the sticky bit) is emptied instead, which ends its write as well:
// any user of the folder rolls back a write another's stopped program left.

struct sqlite3;

namespace jet::sql {

// The VFS's name for sqlite3_open_v2 (made on first use).
const char* lockWatchVfs();

// Whether the file of the handle's schema ("main", an attachment's alias)
// was asked for writing and opened read-only, as SQLite does with a file
// the user may not write; false for one opened read-only on purpose.
bool writeDeniedAtOpen(sqlite3* db, const char* schema);

class LockWaiter {
public:
    virtual void lockTaken() = 0;

protected:
    ~LockWaiter() = default;
};

// The waiter told, once, when the lock last refused on this thread (or a
// stronger one of that file) is taken; nullptr for none.
void setLockWaiter(LockWaiter* waiter);
LockWaiter* lockWaiter();

// While it lives, the locks taken and refused on this thread are no
// concern of the wait going on (the windows painting in the middle of it);
// the wait's own refusal and waiter come back with its end.
class LockWatchPause {
public:
    LockWatchPause();
    ~LockWatchPause();
    LockWatchPause(const LockWatchPause&) = delete;
    LockWatchPause& operator=(const LockWatchPause&) = delete;

private:
    LockWaiter* m_waiter;
    void* m_file;
    int m_level;
};

} // namespace jet::sql
