#pragma once
// Deleting stored invoices: one at a time from the entry window's list, or
// the paid ones of a range at once with a numbered backup of the file.

#include <QString>
#include <functional>

namespace kolvek {

// "&Poista vanha lasku..." of the entry window: the stored invoices newest
// identifier first in frmPoistaLasku, or "Ei vanhoja laskuja". The document
// in the window is left as it is.
void PoistaVanhaLaskuNyt();

// Deletes the stored document of the identifier from Laskuotsikot,
// Tuoterivit, ALV-erittely and Reskontra (every ledger row) in one
// transaction. Its quantities and amounts, read from the stored rows before
// they go, are recorded as owed in the same transaction and taken off the
// product and customer cards once it has committed; a failure leaves the
// document stored and the counters as they were. Errors pass to the caller.
void PoistaTallennettuLasku(const QString& tietokanta, const QString& tunniste);

// The ORDER BY query of the deletion list for the sort field (empty: none)
// and the direction.
QString fe_PoistolistanKysely(const QString& kentta, bool laskevasti);

// The purge dialog frmVanhPois on the billing database of the path, modal
// (the period list's "Hävitä &monta vanhaa laskua...").
void HavitaMontaVanhaaLaskuaNyt(const QString& tietokanta);
// The entry window's own way to the purge dialog, on the open billing
// database; no menu calls it.
void NaytaVanhojenLaskujenPoisto();

// Fills the hooks PoistaVanhaLasku and HavitaMontaVanhaaLaskua.
void se_KytkeLaskujenPoisto();

// Test seam: told each step of a deletion or purge ("Laskuotsikot" and the
// other tables as their rows go, "ehdokkaat" once the purge's candidates are
// read, "varmuuskopio" once the backup is checked);
// an error raised there fails the run at that point.
void se_AsetaPoistonVaiheKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);
// Called by the steps.
void PoistonVaihe(const QString& vaihe);

} // namespace kolvek
