#pragma once
// The ledger's two runs customer by customer, both on the ledger's today
// (KÄSITTELYPÄIVÄ): every customer's open invoices printed as a block of
// their own with days overdue, interest and the overdue amount
// ("~avoias.tmp"), and the batch of payment reminders (karhuaeraantyneet.h).

namespace kolvek {

// Prints "Avoimet laskut asiakkaittain" (fills the hook AvoimetAsiakkaittain).
// A due date that is no date (an advance has none) counts 0 days overdue:
// the row is listed with no interest and nothing overdue.
void AvoimetAsiakkaittainNyt();

// Fills the hooks AvoimetAsiakkaittain and KarhuaEraantyneet.
void se_KytkeAsiakkaittain();

} // namespace kolvek
