#pragma once
// Jet's error numbers and their texts for the database layer: the layer's
// one table of descriptions, in Finnish as the user reads them.

#include <QString>
#include <QStringList>

namespace jet::sql {

// A write into a database file that another program has since replaced
// by a new file under its name (SQLite's "read-only, moved"): the write
// went nowhere, and only opening the file again reaches the new one.
inline constexpr int dbErrFileReplaced = 3991;

// A write into a database file of another user that this user may not
// write (made rw-r--r-- in a folder both use): SQLite opened it read-only.
// No fault of the program: the words name the file and its owner.
inline constexpr int dbErrOtherUsersFile = 3992;

// The text of a Jet error number with its "|" holes filled from args
// ("" when the number is not a database error).
QString jetErrorText(int number, const QStringList& args = {});
// Every number the table has a text for, in ascending order.
QList<int> jetErrorNumbers();

// Throws vb::Error(number, jetErrorText(number, args)).
[[noreturn]] void raiseJet(int number, const QStringList& args = {});

// 3211 and 3212 told of a whole file (the database file another program
// holds) rather than of a table: the text, and the error thrown with it.
QString jetLockedFileText(int number, const QString& file);
[[noreturn]] void raiseLockedFile(int number, const QString& file);

// A statement or expression that does not parse: 3075 with the text from
// where the fault was met, or the statement-level number given.
[[noreturn]] void raiseSyntax(const QString& near, int number = 3075);

} // namespace jet::sql
