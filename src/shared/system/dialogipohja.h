#pragma once
// What the small dialogs share: the "&OK" and "&Peruuta" buttons, and a
// client area laid out as one column with the buttons at its bottom right.

#include <initializer_list>

#include <QString>

class QVBoxLayout;
class QWidget;

namespace forms {
class CommandButton;
class Form;
class Label;
class TextBox;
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

// Dialogs laid out in twips: a text box of the usual height at (x, y), and
// its label placed so that the label's text sits on the box's line.
inline constexpr int KentanKorkeus = 315;
forms::TextBox* SijoitettuKentta(QWidget* sivu, const QString& nimi, int x, int y, int leveys);
forms::Label* SijoitettuSeloste(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys);

} // namespace kolvek
