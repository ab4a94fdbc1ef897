#pragma once
// The work of the payment window frmKirjaaSuoritus: its opening proposals,
// the split proposal, the balance indicator, the settlement lists and the
// save. Every routine works on the window's own instance.

#include <QString>
#include <functional>

namespace kolvek {

// The window's state when it becomes active: no list, no settlement, the
// proposals in the fields and a balanced indicator.
void AvaaSuoritusikkuna();
// The entry fields with their opening proposals.
void TxtboxitSuorTyhjiksi();
// Divides the amount paid into the other parts, then LaskePuuttuva.
void EhdotaJako();
// The unallocated amount into lblKayttamatta: empty when balanced, else in
// white on red.
void LaskePuuttuva();
// "&Etsi ennakkosuoritukset" and "Etsi &hyvityslaskut": the customer's open
// advance payments or opposite items into the list.
void EtsiEnnakkosuoritukset();
void EtsiHyvityslaskut();
// The list row double-clicked becomes the settlement.
void ValitseVastaera();
// "Tallenna": the checks (every amount typed a number, the payment not
// empty), the save, the series row and the voucher counter,
// then the window hides. Nothing is written when a check or the save fails.
void TallennaSuoritusIkkunasta();
// "Peruuta": hides without writing.
void PeruutaSuoritus();

// A ledger row an older import left without its Reskontratunniste cannot be
// found again to be written: the user is told so and sent to the repair.
void IlmoitaTunnisteetonRivi(const QString& mitaEiVoi);
// Whether the ledger row's identifier is its own in ReskontraTietokanta
// (shared/database/asiakirjatunnisteet.h): an empty or blank one, or one
// another row carries too, is not, and a search for it would find another
// row.
bool OmaReskontratunniste(const QString& reskontratunniste);

// Writes the payment shown in the window into Reskontra in one transaction:
// true when booked; false (with a message or a report) when nothing was
// written.
bool TallennaSuoritus();

// Test seam: called with a name of each ledger row right after it is written
// inside the save's transaction; an error thrown there undoes the save.
void se_AsetaSuorituksenKuuntelija(std::function<void(const QString& rivi)> kuuntelija);

} // namespace kolvek
