#pragma once
// Where the old program's locations live on a Linux desktop, and the one
// path-mapping service. Every folder value ends with "/".
//
//   program folder      $KOLVEK_KANSIO, else $XDG_DATA_HOME/kolvek/
//                       (~/.local/share/kolvek/)
//   workstation ("C:\") $KOLVEK_ASEMA_C, else ~/.local/state/kolvek/c/
//   removable   ("A:\") settable; by default the folder "a/" beside the
//                       workstation folder
//   other drives        the folder named by the lower-case letter beside the
//                       workstation folder, unless set
//   temporary folder    $TMPDIR or /tmp, in a private per-user subfolder
//
// The environment is read on each call, so tests that change it need no
// reset; setters override until resetFolders().

#include <QString>

namespace vb {

QString programFolder();
QString workstationFolder();
QString removableFolder();
void setRemovableFolder(const QString& folder);
QString temporaryFolder(); // created (mode 0700) when missing

// The folder standing for a drive letter ("C" -> workstation folder).
QString driveFolder(QChar letter);
void setDriveFolder(QChar letter, const QString& folder);

// The current folder relative names resolve in (ChDir / CurDir), kept by
// the runtime rather than the process. Defaults to the process's folder.
QString CurDir();
void ChDir(const QString& path);     // raises 76 when the folder is missing
void ChDrive(const QString& drive);  // "C", "c:" or "C:\..."; the drive's root
void setCurrentFolder(const QString& folder);

// Undo the setters (removable, drive folders, current folder).
void resetFolders();

// An old or new path to a Linux one: "\" read as "/", "X:" and "X:\" to the
// drive's folder, relative names against CurDir(). The spelling is kept; see
// resolvePath (files.h) for the case-insensitive lookup.
QString mapPath(const QString& oldPath);

// Appends "/" when missing ("" stays "").
QString withSlash(const QString& folder);

} // namespace vb
