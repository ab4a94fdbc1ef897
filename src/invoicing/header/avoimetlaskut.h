#pragma once
// The notice of the billing customer's open invoices in the invoice window
// (lblAvoimet): how many of the customer's invoices are open in the ledger
// and how many of them are overdue, with their sums.

#include <QString>

namespace kolvek {

// Shows or hides lblAvoimet for the customer of txtAsno. Hidden in batch
// runs, when resnaytt.oma has the notice off, when nothing is open and when
// the ledger cannot be read; a due date that is no date gives the fallback
// line. Reports nothing.
void NaytaAsiakkaanAvoimetLaskut();

} // namespace kolvek
