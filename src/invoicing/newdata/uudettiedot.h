#pragma once
// New customers and products carried from the document into the card
// files: the offer to store the billing customer, the "vie kortistoon"
// button, and the unknown products of the rows added when a document is
// saved.

#include <QString>
#include <optional>

namespace kolvek {

// Offers to store the billing customer as a new card, or its changed name
// and address over the card, when the company has the offer on. Errors go
// to the caller's handler; the customer card file held by another
// workstation past the wait is told in a box, and the save or print goes
// on without the card, as after a No.
void EhdotaAsiakkaanTallentamistaNyt();
// The offer's switch: astall.oma's chkEhdotetaan is "1". Off when the
// company has never saved the dialog.
bool fe_AsiakkaanTallennusEhdotetaan();

// The "vie kortistoon" button: the header grids committed, the billing
// customer stored with a new number, the reference number formed anew.
void PainettuVieKortistoon();
// The billing (delivery) customer as a new card with the next free number,
// after asking; nothing when the customer has a number already.
void TallennaUusiAsiakas();
void TallennaUusiToimAsiakas();

// Adds every row product missing from the product card file, in one
// transaction, unless talltuot.oma's chkTallenna is "0"; cards that exist
// are left as they are, and a file that has them all is not written. The
// loop marker of a batch run leaves the product pick list alone; otherwise
// it is read again in place. The document is saved already: the product
// card file held by another workstation past the wait adds none of them,
// which is told in a box.
void TallennaUudetTuotteetNyt(const std::optional<QString>& silmukassa = std::nullopt);
// The product pick list read again with its current product and its first
// shown row kept (when it is loaded).
void UudistaTuotelistaPaikallaan();
// The same for the customer pick list, after a save has moved counters.
void UudistaAsiakaslistaPaikallaan();

// Fills the hooks EhdotaAsiakkaanTallentamista, TallennaUudetTuotteet,
// UudistaTuotelista, UudistaAsiakaslista, NaytaTallTuot and
// NaytaMaaritaAsiakkaanTallentuminen.
void se_KytkeUudetTiedot();

} // namespace kolvek
