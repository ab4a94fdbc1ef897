#pragma once
// Opening another billing database for the ledger.

namespace kolvek {

// "&Avaa reskontra...": asks for a billing database (*.zeb); the chosen one
// becomes ReskontraTietokanta, the work session is stamped anew and the
// open-invoices view is rebuilt on it. A cancel changes nothing.
void AvaaReskontra();

} // namespace kolvek
