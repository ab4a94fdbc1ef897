#pragma once
// Starting other programs, documents, folders and web pages (http, mailto,
// tel:) through the desktop's opener, and the program's own Notepad window.
// Programs get an argument vector, never a command line for a shell.
// Results as the old shell gave them: above 32 means started; 2 file not
// found, 3 path not found, 31 nothing to open it with. With the test seams
// on, starts are recorded and not made.

#include <QString>
#include <QStringList>

namespace forms {

constexpr long shellStarted = 42;

long startProgram(const QString& program, const QStringList& arguments = {});
long openDocument(const QString& path);
long openFolder(const QString& folder);
long openUrl(const QString& url);
// Opens the file in the Notepad window (code page 1252); a missing file
// opens empty and is created on saving.
long openNotepad(const QString& path);

} // namespace forms
