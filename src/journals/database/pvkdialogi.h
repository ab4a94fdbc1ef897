#pragma once
// What the journal dialogs share: the period boxes that turn what was typed
// into a date when they are left, and "&OK" and "&Peruuta".

#include <QString>
#include <functional>

namespace forms {
class Form;
class TextBox;
} // namespace forms

namespace kolvek {

// A period box left with text in it: the date in the short date form, or
// empty when the text is no date.
void PvkPaivaPoistuu(forms::TextBox& paiva);
// "&OK": "Anna alkaen-päivä" / "Anna päättyen-päivä" for an empty box, and
// the dialog stays; so too for a journal path (txtPolku) whose folder is not
// there, told naming the folder and the box that sets it; otherwise its state saved into the settings file
// (`lukonAlla` first, under the file's lock), Peruttu 0 and the dialog
// hidden. A dialog whose state numbers its journal gives `eiTallennettu`:
// a state that cannot be saved makes no journal, Peruttu -1 and the dialog
// hidden, and `eiTallennettu` tells the current error (vb::Err()) in place
// of the settings writer's box.
void PvkDialogiOK(forms::Form& dialogi, const forms::TextBox& alkaen, const forms::TextBox& paattyen,
                  const QString& tilatiedosto, const std::function<void()>& lukonAlla = {},
                  const std::function<void()>& eiTallennettu = {});
// "&Peruuta": Peruttu -1 and the dialog hidden.
void PvkDialogiPeruuta(forms::Form& dialogi);

} // namespace kolvek
