#pragma once
// The period boxes the ledger's period dialogs share: "&Alkaen päivästä"
// and "pää&ttyen päivään" with their example texts, the OK and Peruuta
// buttons, the previous calendar month they propose on every load, and
// the check of a typed date that every view parameter dialog uses.

#include "platform/forms/basiccontrols.h"

#include <QString>

#include <utility>

namespace kolvek {

// A dialog with the boxes derives from this; its control names are these.
struct Jaksokentat {
    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
};

// A label of the dialogs' layout at (x, y), one line high.
forms::Label* JaksonSeloste(QWidget* c, const QString& nimi, const QString& teksti, int x, int y, int leveys);
// The two rows of boxes at the dialog's top.
Jaksokentat LuoJaksokentat(QWidget* c);
// "&OK" (default) and "&Peruuta" (cancel) side by side at the height y.
std::pair<forms::CommandButton*, forms::CommandButton*> LuoJaksonPainikkeet(QWidget* c, int y);
// The first and the last day of the previous calendar month of the system
// date (in January, December of the previous year), as d.M.yyyy.
void EhdotaEdellistaKuukautta(forms::TextBox& alku, forms::TextBox& loppu);
// The check of a typed date before any statement reads it: the box holds
// a date (or nothing, when `tyhjaKelpaa`); otherwise the message, the focus
// in the box, and false.
bool PaivaAnnettu(forms::TextBox& laatikko, const QString& viesti, bool tyhjaKelpaa = false);
// PaivaAnnettu with the example of today's date after the request, as
// "Syötä alkupäivä esim. muodossa 14.12.2026".
bool PaivaAnnettuEsimerkein(forms::TextBox& laatikko, const QString& pyynto, bool tyhjaKelpaa = false);
// Both boxes hold dates; otherwise "Anna alkaen- ja päättyen-kohtiin
// päivämäärät" is shown, the first wrong box gets the focus and false is
// given.
bool JaksoAnnettu(forms::TextBox& alku, forms::TextBox& loppu);

} // namespace kolvek
