#pragma once
// Files and folders as the program's routines reach them: existence tests
// that answer False instead of failing, folder creation and removal, path
// splitting, copies that report their own failures, and a directory listing
// that survives nested listings. Paths are resolved by the runtime ("\" and
// drive letters mapped, names found case-insensitively when the exact
// spelling is missing). Folders are accepted with or without their "/".

#include <QString>

namespace kolvek {

// True when the path names an existing file, or a pattern ("*", "?") in its
// name matches one. Folders, with or without their "/", and hidden files
// count as missing; "" and any error give False.
bool fe_OnkoTiedosto(const QString& polku);
// True when the folder exists. An empty drive root ("A:\") counts as
// missing, as it did when a diskette was looked for.
bool fe_OnkoHakemisto(const QString& polku);
// Can the folder be made the current folder; the current folder is left as
// it was.
bool fe_VoikoSiirtyaHakemistoon(const QString& polku);
// Can the file be opened for reading now.
bool fe_VoikoAvata(const QString& polku);
// The file's length in bytes; 0 on any error.
double fe_TiedostonKoko(const QString& polku);

// Creates the one folder (one trailing separator is removed from the
// caller's variable first); False when it cannot or it exists already.
bool fe_LuoHakemisto(QString& polku);
// Creates every missing level of the path, outermost first; failures are
// reported.
void se_LuoKokoPolku(const QString& polku);
// Deletes the file when it exists; True also when there was nothing to
// delete. On failure False, after a message unless hiljaa is 1.
bool fe_PoistaTiedosto(const QString& polku, int hiljaa = 0);
// Removes an empty folder; False on any error. The folder's parent is left
// the current folder.
bool fe_PoistaHakemisto(const QString& polku);

// The part after the last separator ("/" or "\"); the whole text without one.
QString fe_PaljasTiedosto(const QString& polku);
// The part before the last separator, without it; "" without one.
QString fe_PaljasHakemisto(const QString& polku);
// The part after the last separator or ":".
QString fe_PolunNimiOsa(const QString& polku);
// The part up to and including the last separator or ":"; "" without one.
QString fe_PolunHakemistoOsa(const QString& polku);
// The text before its last "." (which may lie in a folder name).
QString fe_eiext(const QString& tiedostonimi);

// File copies replacing an existing target; failures are reported and the
// caller goes on.
void se_KopioiTiedosto(const QString& lahde, const QString& kohde);
void se_KopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa);
// se_KopioiTiedosto2 that tells whether the copy was made: False after the
// report.
bool fe_OnnistuikoKopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa);
// Copies every normal file of the folder (no hidden files, no subfolders)
// into the target folder, which must exist. A file that fails is reported
// and the copy goes on.
void se_KopioiHakemisto(const QString& lahdekansio, const QString& kohdekansio);
// The same, skipping the databases of the sibling programs, their packed
// copies, lock files and bookkeeping databases.
void se_KopioiHakemistoZyn(const QString& lahdekansio, const QString& kohdekansio);

// Directory listing: fe_dir(mask) answers the first matching file and keeps
// the rest; fe_dir("") hands them out one by one and then "". Other listings
// and tests may run in between.
QString fe_dir(const QString& peite);

} // namespace kolvek
