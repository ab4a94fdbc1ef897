#pragma once
// A database file's write lock, held on a connection of its own while the
// object lives: other programs read the file but write nothing into it
// (their writes wait, then fail as on any locked file); this program's own
// connections still read it. For a road that copies a database file and
// puts another in its place: a write another program made between the copy
// and the rename would go into the file left behind and be lost. A write
// that waited for the lock meets the new file afterwards and is refused
// (sql::dbErrFileReplaced): SQLite looks at the name before it writes.

#include <QString>
#include <memory>

namespace jet {

namespace sql {
class Connection;
}

class WriteHold {
public:
    // The lock as a write transaction takes it (3212 when another program
    // holds it past the wait; the errors of opening the file), on the file
    // the path names once it is taken: one another program has since put
    // in place of the file waited for is the one held.
    explicit WriteHold(const QString& path);
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

    // Lets go now (writes nothing).
    void Release();

private:
    std::shared_ptr<sql::Connection> m_conn;
};

} // namespace jet
