#pragma once
// What the small dialogs share: the "&OK" and "&Peruuta" buttons, and a
// client area laid out as one column with the buttons at its bottom right.

#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace forms {
class CommandButton;
class Form;
}

namespace kolvek {

// "cmdOK", the dialog's default button (Enter).
forms::CommandButton* OKPainike(forms::Form* ikkuna);
// "cmdPeruuta", the dialog's cancel button (Esc).
forms::CommandButton* PeruutaPainike(forms::Form* ikkuna);

// The window's client area as one column with the dialogs' margins and
// spacing; the caller adds the rows.
QVBoxLayout* DialoginPalsta(forms::Form* ikkuna);
// The buttons in one row at the right, added as the column's next row.
void LisaaPainikerivi(QVBoxLayout* palsta, std::initializer_list<QWidget*> painikkeet);

} // namespace kolvek
