#pragma once
// Files read through SQLite's own file layer. A file's POSIX locks belong to
// the program, not to a descriptor: closing any descriptor of a file lets
// go of every lock the program holds on it, the write lock of a
// connection's transaction among them, and SQLite then still believes it
// holds them. SQLite's layer keeps a descriptor it is asked to close open
// while any connection of the program holds a lock on the file, and closes
// it once they are gone. The runtime opens every file it reads so (set by
// this layer before the program starts: vb::openForReading).

#include <QIODevice>
#include <QString>
#include <memory>

namespace jet::sql {

// The file opened for reading through SQLite's layer; nullptr when it
// cannot be opened.
std::unique_ptr<QIODevice> openThroughSqlite(const QString& file);
// Whether the file begins as a database of the engine does (false when it
// cannot be read): whether a copy of it must hold its lock.
bool isDatabaseFile(const QString& file);
// A database a stopped program left in the middle of a write (its journal
// beside it, held by no one) rolled back as opening it does, so that its
// bytes read or copied are the database as last committed. 75, in words
// naming the file and why, when it cannot be (no right to write the file).
// Nothing for a file with no journal beside it, or one another program is
// writing now.
void rollBackLeftWrite(const QString& file);
// The same before the file is read through a read-only connection, which
// cannot roll the write back and would refuse every read: 3027 in words
// naming the file and why when there is no right to write it; any other
// failure is left to the reading to meet.
void rollBackLeftWriteToRead(const QString& file);

// Whether a write is going on in the database file or was left by a stopped
// program: a journal beside it that SQLite would play back (its first byte
// not zero), or a write-ahead log. An empty journal is none (the layer
// empties another user's journal it may not remove), nor one whose header
// an exclusive connection zeroed.
bool writeUnderway(const QString& file);

// A database whose rollback journal is another user's file that this user
// may not write (rw-r--r--): dbErrOtherUsersFile in words naming the
// journal, its owner and what to do (a write that user's program left is
// rolled back when that user opens the database). Nothing when there is no
// such journal.
void raiseIfOtherUsersJournal(const QString& file);

} // namespace jet::sql
