#pragma once
// What the ledger's period dialogs share: the two date boxes with their
// labels and examples, the previous calendar month proposed in them, and
// the check that both hold dates.

#include <QString>

class QWidget;

namespace forms {
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

struct Jaksokentat {
    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
};

// "&Alkaen päivästä" and "pää&ttyen päivään" with their boxes and examples,
// at the top of the dialog's client area.
Jaksokentat LuoJaksokentat(QWidget* alue);
// A label of the dialog at (x, y), 255 twips high.
forms::Label* LuoJaksonSelite(QWidget* alue, const QString& nimi, const QString& teksti, int x, int y, int leveys);
// The first and the last day of the month before the system date's month.
void EhdotaEdellinenKuukausi(forms::TextBox& alku, forms::TextBox& loppu);
// Both boxes hold dates; otherwise "Anna alkaen- ja päättyen-kohtiin
// päivämäärät" is shown and false given.
bool JaksoAnnettu(const forms::TextBox& alku, const forms::TextBox& loppu);

} // namespace kolvek
