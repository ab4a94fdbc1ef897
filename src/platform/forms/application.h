#pragma once
// The process-wide services of the old platform that live with the window
// system: starting it, yielding to it, the beep, ending the program at once,
// and the clipboard's text.

#include <QString>

#include <memory>

class QApplication;

namespace forms {

// Start-up: makes the application object once the process has a private
// runtime folder and a window system. Without a window system (none named,
// or the named one does not answer) it says so in Finnish on stderr: when
// none is named it answers nullptr, when Qt cannot reach it the process
// ends at once with code 1 (no abort, no core dump).
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

// Qt wants XDG_RUNTIME_DIR to be a folder of the user's own, mode 0700, and
// warns when it is not. Keeps a usable one; otherwise uses, or makes,
// <temporary folder>/runtime-<user> as Qt would (a fresh runtime-<user>-XXXXXX
// when that name is taken by someone else or is not a folder) and sets the
// variable. Answers the folder, or "" when none could be made.
QString ensureRuntimeDir();

// Whether a window system is named: DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
// or a -platform argument.
bool windowSystemNamed(int argc, char** argv);

// Handles the pending window-system events (re-entrant) and answers the
// number of shown forms.
int DoEvents();
void Beep();
// Ends the program at once: no QueryUnload, no Unload, nothing after it
// runs. With the test seams on it is recorded and the forms are discarded.
void End();

// The Qt dialogs' own texts in Finnish, the file dialog's file types too
// (Finland the default locale, whose language the MIME comments follow).
// Call once the application exists.
void installFinnishTranslations();

// Clipboard.SetText, GetText, Clear and GetFormat(vbCFText).
void clipboardSetText(const QString& text);
QString clipboardGetText();
void clipboardClear();
bool clipboardHasText();
// The longest text one string value may hold (the old run-time's string
// space): a text built past it raises 14. Tests lower it; 0 puts the
// default back.
int clipboardTextLimit();
void setClipboardTextLimit(int characters);

} // namespace forms
