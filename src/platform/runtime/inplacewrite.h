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
#include <optional>

namespace vb {

// A regular file at the name (no link followed) whose owner is another
// user: one to write in place.
bool isOtherUsersFile(const QString& path);
// The bytes into the file at `path` in place. Only a regular file of one
// name that no process holds a record lock on is opened, through the very
// entry looked at (openOwnFile), and never a database. The writers of a
// file take turns on its lock "<file>.lock" (LockFile, as the settings
// writers take it; not again when this program holds it), waiting up to
// five seconds, then 70. Stopped at any moment it reads as the old text or
// the new, and no byte of neither outlives the write: the old and the new
// text go first whole (synced) into a side file of the program's own
// beside it, "~<file>.kolvek-kesken.tmp" (made new, 0666 less the umask),
// then the new over the old in blocks of 4 KB, the file cut to its length
// and synced, and the side file removed. A write stopped part-way is
// finished from its side file by the next writer, and by the next reader
// (textOfStoppedWrite) when its turn is free; `step` runs after each block
// and at the end. A step that fails puts the old bytes back.
// errOtherUsersFile for another user's file this user may not write, and
// for another user's side file left beside it that this user may not
// remove; 75 in words for anything else at the name, a file of other
// names, a database or a file in use; a failed write as raiseFileError
// tells it.
void writeInPlace(const QString& path, const QByteArray& bytes, const std::function<void()>& step = {});
// The text a reader of the regular file `file` (no link) reads when a
// write in place was stopped part-way in it: the new text, the write
// finished first where its writer's turn is free and this user may write
// the file. Nothing when no write was stopped in it (one look at the side
// file's name): the file is read as it is. Only a side file a user who may
// write the file made, for that very file, whole, is taken.
std::optional<QByteArray> textOfStoppedWrite(const QString& file);
// What `read` reads of the regular file `file` (no link), run while no
// writer in place copies into it (a read lock on a byte of its folder that
// such a writer write-locks); the text textOfStoppedWrite gives instead
// when a write was stopped part-way in it.
QByteArray readUnwritten(const QString& file, const std::function<QByteArray()>& read);
// A write refused because the file is another user's that this user may
// not write: its words (otherUsersFileText) name the file, its owner and
// who can give the right, and are told in a box, never as a fault.
inline constexpr int errOtherUsersFile = 1073;
// Those words, of a file this user may not write or, `reading`, read.
QString otherUsersFileText(const QString& path, unsigned owner, bool reading = false);

} // namespace vb
