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
// the dialog stays; otherwise its state saved into the settings file
// (`lukonAlla` first, under the file's lock), Peruttu 0 and the dialog
// hidden.
void PvkDialogiOK(forms::Form& dialogi, const forms::TextBox& alkaen, const forms::TextBox& paattyen,
                  const QString& tilatiedosto, const std::function<void()>& lukonAlla = {});
// "&Peruuta": Peruttu -1 and the dialog hidden.
void PvkDialogiPeruuta(forms::Form& dialogi);

} // namespace kolvek
