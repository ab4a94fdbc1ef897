#pragma once
// What the three invoicing-journal dialogs have alike: the period, the
// first voucher number and the voucher type at the top, the journal's path
// and "&OK" / "&Peruuta" at the bottom, and the activation that puts the
// saved values over the defaults and proposes the path.

#include <QString>

namespace forms {
class CommandButton;
class Form;
class TextBox;
} // namespace forms

namespace kolvek {

struct LaskuPvkYlarivit {
    forms::TextBox* alkaen;
    forms::TextBox* paattyen;
    forms::TextBox* ekaTosno;
    forms::TextBox* tositelaji;
};
// "alkaen", "päättyen" on the first row, "Ensimmäinen tositenumero" and
// "Tositelaji" on the second.
LaskuPvkYlarivit LuoLaskuPvkYlarivit(forms::Form* dialogi);

struct LaskuPvkAlarivit {
    forms::TextBox* polku;
    forms::CommandButton* ok;
    forms::CommandButton* peruuta;
};
// "Laskutuspäiväkirja tallennetaan nimellä" and its box from `y` down, the
// buttons under them at the right of a dialog `leveys` twips wide.
LaskuPvkAlarivit LuoLaskuPvkAlarivit(forms::Form* dialogi, int y, int leveys);

// After the defaults are set: the saved values of the settings file, then
// the default path "_siirto.zam" of the company folder when it is empty.
void LueLaskuPvkDialogi(forms::Form& dialogi, forms::TextBox& polku, const QString& tilatiedosto);

} // namespace kolvek
