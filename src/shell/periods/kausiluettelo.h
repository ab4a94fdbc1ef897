#pragma once
// The period list's work: showing it for the entered company, opening a
// period, and going back to the company list.

#include <QString>

namespace kolvek {

// Loads the period list of YritysKansio (which lists the databases), gives
// it the caption (none: the list's own) and shows it.
void NaytaKausiluettelo(const QString& otsikko);
// The shown list unloaded and shown again with its caption: the files are
// read anew.
void NaytaKausiluetteloUudelleen();

// "&Avaa": the billing database upgraded, compacted, its stock log opened
// and the work-phase choice shown. A step not available yet stops the
// rest; the user stays in the period list.
void AvaaKausi(const QString& tietokanta);

// "Vaihda &yritys": the work-session row ended, every window unloaded and
// a fresh company list shown.
void VaihdaYritys();

// Start-up: the company list and the new company reach the period list.
void se_KytkeKausiluettelo();

} // namespace kolvek
