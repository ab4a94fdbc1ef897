#pragma once
// Another user's file at a name the program makes again (a journal, a
// report, a list, a work file at its fixed name, a settings file) is never
// replaced by a rename: the file would become this user's, with this
// user's group and rights less the umask, so that its owner might no longer
// write it, and a folder with the sticky bit forbids it anyway. It is
// written in place instead, so that it stays its owner's with its rights;
// replaceWithNewFile and writeFileBytes (files.h) do so by themselves.

#include <QByteArray>
#include <QString>
#include <functional>

namespace vb {

// A regular file at the name (no link followed) whose owner is another
// user: one to write in place.
bool isOtherUsersFile(const QString& path);
// The bytes into the file at `path` in place. Only a regular file of one
// name that no process holds a record lock on is opened, through the very
// entry looked at (openOwnFile), and never a database. Stopped at any
// moment it reads as the old text or the new: first made as long as the new
// text by empty lines (of the encoding the old text's byte-order mark
// names) after the old, then the new text written over it followed by
// empty lines to that length, then cut; `step` runs between these steps. A
// step that fails puts the old bytes back. errOtherUsersFile for another
// user's file this user may not write; 75 in words for anything else at
// the name, a file of other names, a database or a file in use; a failed
// write as raiseFileError tells it.
void writeInPlace(const QString& path, const QByteArray& bytes, const std::function<void()>& step = {});
// A write refused because the file is another user's that this user may
// not write: its words (otherUsersFileText) name the file, its owner and
// who can give the right, and are told in a box, never as a fault.
inline constexpr int errOtherUsersFile = 1073;
// Those words, of a file this user may not write or, `reading`, read.
QString otherUsersFileText(const QString& path, unsigned owner, bool reading = false);

} // namespace vb
