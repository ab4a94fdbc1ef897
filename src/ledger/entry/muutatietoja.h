#pragma once
// Adding and correcting ledger rows through frmMuutaTietoja. Both set
// Peruttu: 0 when the row was saved, -1 when the user cancelled or the
// row could not be read (reported).

#include <QString>

namespace kolvek {

class frmMuutaTietoja;

// "Lisää reskontratapahtuma": a new row of ReskontraTietokanta's
// Reskontra, every column but the session and identifiers typed. Its
// identifier is left in LisattyTapahtumatunniste.
void LisaaTapahtumaNyt();
// "Korjaa reskontratapahtumaa": the row of the identifier.
void MuutaTietojaNyt(const QString& reskontratunniste);

// "&OK" of the window: the seven dates checked in order, then every amount
// and box of a numeric column (the first bad one said, the window kept with
// the typed values); the amounts rewritten in the general number format as
// rsYleisVal reads them, an empty box of a numeric column set to "0", and
// the row written. A new row takes its identifiers inside the transaction
// that writes it, so another workstation adding at the same time cannot get
// the same ones. True when written.
bool TallennaMuutettuRivi(frmMuutaTietoja& ikkuna);

// Fills the hooks MuutaTietoja and LisaaTapahtuma.
void se_KytkeMuutaTietoja();

} // namespace kolvek
