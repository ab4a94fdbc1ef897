#pragma once
// The folder-tree copy of the backup dialog: a whole folder into a backup
// folder, the other period databases of a company folder left out on
// request, and the files that cannot be copied now listed in the script
// loput.sh of the program folder for the user to run after closing the
// program.

#include <QString>

namespace kolvek {

// Copies source into target (neither with a trailing separator), creating
// the missing levels, every normal file with overwrite, then each subfolder.
// With a file name given, files of the folder equal to rajausKansio whose
// names end in rajausPaate are copied only when named rajausNimi. A file in
// use is listed in loput.sh (LoputAvattu, LoputTiedosto). A file or folder
// that cannot be copied for any other reason is listed there too, its
// reason on a "#" line, and named with its reason in one box at the end;
// the rest of its folder is copied. Another user's earlier copy at the
// target stays theirs: written in place where this user may (a database
// through the engine), else named so. The copy's work files have short
// names of their own, so a name of any length the file system takes is
// copied. A folder reached through a link
// is copied as the folder it names, once; a link into what the copy takes
// in anyway, or to a folder above it, is left out with a line in loput.sh
// saying so. A link standing in the target is replaced by the copy. Names
// go by their bytes, so a name that is no UTF-8 (one of an older system's
// code page) is copied under its own bytes and listed so.
void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& rajausKansio,
                         const QString& rajausNimi, const QString& rajausPaate);

// One file onto the target, overwriting. A database is copied under the
// database layer's shared lock, so the copy is never torn; one that is
// held exclusively elsewhere, and a file that cannot be read, raise 70.
void se_KopioiVarmuuskopioon(const QString& lahde, const QString& kohde);

// OhjelmaKansio + "loput.sh".
QString fe_LoputTiedostonPolku();

} // namespace kolvek
