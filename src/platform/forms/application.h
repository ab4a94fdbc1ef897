#pragma once
// The process-wide services of the old platform that live with the window
// system: yielding to it, the beep, ending the program at once, and the
// clipboard's text.

#include <QString>

namespace forms {

// Handles the pending window-system events (re-entrant) and answers the
// number of shown forms.
int DoEvents();
void Beep();
// Ends the program at once: no QueryUnload, no Unload, nothing after it
// runs. With the test seams on it is recorded and the forms are discarded.
void End();

// The Qt dialogs' own texts in Finnish (call once the application exists).
void installFinnishTranslations();

// Clipboard.SetText, GetText, Clear and GetFormat(vbCFText).
void clipboardSetText(const QString& text);
QString clipboardGetText();
void clipboardClear();
bool clipboardHasText();

} // namespace forms
