#pragma once
// Names the program makes beside a user's file. A file system takes names
// of up to 255 bytes, and a user's file may have one that long: an ending
// the program adds to it (a lock's ".lock", a journal's ".paivakirja.lock")
// or a work file named after it must never make a name fail where the
// user's own name is allowed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>
#include <utility>

namespace vb {

// The longest name (one part of a path, in bytes) a file system takes.
inline constexpr qsizetype LongestName = 255;

// The room a work file name of the runtime's (ownWorkFileName of files.h:
// "~", ".kolvek-", eight letters and ".tmp") takes beside its target's name.
inline constexpr qsizetype WorkFileNameRoom = 22;
// The room SQLite's journal ("<database>-journal") takes beside the name of
// a database the program makes.
inline constexpr qsizetype JournalNameRoom = 8;

// The path as it is when its last part fits in `longest` bytes, so that
// every program of the folder meets the names it always has; else that
// part shortened to fit: its beginning, "~", sixteen hex digits of a hash
// of the whole part and its last `keep` bytes (the endings the program
// added), so that two long names give two names, and one name always the
// same one. A character of UTF-8 is never cut.
QByteArray fittingPath(const QByteArray& path, qsizetype keep = 32, qsizetype longest = LongestName);
QString fittingPath(const QString& path, qsizetype keep = 32, qsizetype longest = LongestName);

// A work file of the program's own made new in `folder` (a path, with or
// without "/" at its end) under a short name of its own, whatever the name
// of the file it is for: "~<stem>.kolvek-<eight letters and digits>.tmp",
// with O_CREAT|O_EXCL|O_NOFOLLOW, `rights` less the umask, so nothing that
// stood at the name beforehand is opened. Its path and descriptor (open
// for writing); an empty path and -1 with errno when it cannot be made.
std::pair<QByteArray, int> makeShortWorkFile(const QByteArray& folder, QByteArrayView stem, mode_t rights = 0666);

} // namespace vb
