#pragma once
// A finished work database put at the name it is made for (a journal, a
// work database at its fixed name), where another user's file may stand:
// an office's company folder is shared by the users of the machine.

#include <QString>

namespace kolvek {

// Puts the finished, closed work database `tyo` (beside the path) at the
// path: renamed over what stands there, in one step, where nothing or this
// user's own file does, or anything that is no regular file. Another
// user's file (a journal of the other user's run in an office's shared
// folder) is never replaced: a rename would make it this user's, and a
// sticky folder forbids it. Its content is replaced by the work database's
// through the engine, in one write transaction under its journal (a file
// that is no database emptied in place first), so that it stays its
// owner's with its rights and every user of the folder writes it as
// before; the work file then goes. One this user may not write is refused
// as se_TarkistaTyokannanPaikka refuses it, the work file left to the
// caller; 70 when this program has it open.
void se_PaneTyokantaPaikalleen(const QString& tyo, const QString& polku);
// Raises what putting a work database at the path would meet with another
// user's file this user may not write, before any work is done: the
// database layer's jet::sql::dbErrOtherUsersFile for a database, the
// runtime's vb::errOtherUsersFile for any other file; both name the file,
// its owner and who can give the right, and are told in a box. Nothing for
// anything else.
void se_TarkistaTyokannanPaikka(const QString& polku);
// The words of se_TarkistaTyokannanPaikka's refusal, for a box of the
// caller's own that says what was not done; "" where it would not refuse.
QString fe_ToisenKayttajanEsto(const QString& polku);
// Whether the error is se_TarkistaTyokannanPaikka's refusal (either
// layer's words): a name tried among others ("yrlu0000.tmp",
// "yrlu0001.tmp", ...) is then passed by, as one another program holds.
bool fe_ToisenKayttajanTiedostoEsti(int virhe);
// An earlier run's report or work file at the name, which a run takes away
// before it makes its own: true when it is another user's, which stays
// theirs (unlinking it would hand the name to this user's next file, and a
// sticky folder forbids it): a text is emptied in place, so that no earlier
// run's report reads as this run's; a database is left for the next run to
// write into (se_PaneTyokantaPaikalleen). A text this user may not write
// raises vb::errOtherUsersFile. False for anything else, which the caller
// removes as its own.
bool fe_ToisenKayttajanTyhjennetty(const QString& polku);

} // namespace kolvek
