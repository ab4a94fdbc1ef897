#pragma once
// Recording payments: a series of payments typed one invoice number after
// another (the dialog frmSeuraavaKirjattava lists those already recorded in
// the work database "~aiemkir.tmp" of the company folder), or one payment on
// a ledger row chosen in a view. Both open the payment window
// frmKirjaaSuoritus on table Reskontra of ReskontraTietokanta.

#include <QString>

namespace kolvek {

// Starts a series: the series table anew (or the one left open), the
// payment window on Reskontra, and the next-invoice dialog shown modally
// with the invoice number proposed.
void KirjaaSuorituksia(const QString& laskunnumero);
// One payment without a series on the row with that identifier.
void KirjaaSuoritus(const QString& reskontratunniste);

// Opens the series table (a new "~aiemkir.tmp", or the one an unfinished
// series left in use) and closes it.
void AiemminKirjatutAloita();
void AiemminKirjatutLopeta();
// Whether a series is running (between the two above).
bool SarjaKaynnissa();

// The next-invoice dialog's work: its activation, "&OK" (go to the
// invoice, search by a prefix, or end the series on an empty field),
// "&Etsi ..." and the end of the series ("&Peruuta").
void SeuraavaKirjattavaAktivoituu();
void SeuraavaKirjattavaOK();
void SeuraavaKirjattavaEtsi();
void LopetaSarja();

// The payments-by-account dialog "Suoritukset jaksolta", modal.
void KysySuorituksetTileittain();

// Fills the hook AvoimienLaskujenRs with the ledger main window's list.
void se_KytkeSuoritukset();

} // namespace kolvek
