#pragma once
// Sales seen through the customer: one customer's purchases and margin by
// product, one product's or product group's sales by customer, and one
// customer's invoice rows of a period, newest first. The rows count as
// stored, without the invoice's amount payable spread onto them.

namespace kolvek {

// The Ti&lasto menu's "Asiakkaan ostot &tuotteittain...".
void AsiakkaanOstotTuotteittainNyt();
// "A&siakkaan kate tuotteittain...".
void AsiakkaanKateTuotteittainNyt();
// "T&uotteen myynti asiakkaittain...".
void TuotteenMyyntiAsiakkaittainNyt();
// "&Asiakkaan viimeaikaiset ostot..." (also in the print menu).
void AsiakkaanViimeaikaisetOstotNyt();

// Fills the four reports' hooks.
void se_KytkeAsiakastilastot();

} // namespace kolvek
