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
// use is listed in loput.sh (LoputAvattu, LoputTiedosto); any other failure
// is reported and ends that folder's copy. A folder reached through a link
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
