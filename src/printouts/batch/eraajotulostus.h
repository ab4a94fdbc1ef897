#pragma once
// Printing saved invoices again in one batch: frmLasku › Tiedosto ›
// "Tulosta e&räajona...". Each invoice of the range is loaded into the
// invoice window as a base and printed through its template without the
// accept question; nothing is saved. A template's "@VAIHTO" puts the next
// invoice on the same sheet.

#include <QString>

namespace kolvek {

// The whole run: the range dialog, the invoices of the range in the text
// order of their numbers (receipts never), the Finvoice choice, and the
// run's flags put back on every way out, errors included, so that the
// window's next print asks and saves again.
void mnuTiedostoTulostaEraAjona_Click();

// Fills TulostaEraAjona.
void se_KytkeEraAjotulostus();

} // namespace kolvek
