#pragma once
// The customer summary: one line per customer invoiced in the period with
// net and gross sales, margin, and the customer's open and overdue amounts
// in the sales ledger, in the order and to the length the dialog
// frmTilastoAsYv asks. Its scratch tables zzTilasto ... zzTilasto3 live in
// the billing database.

namespace kolvek {

// Fills the hook Asiakasyhteenveto (se_KytkeYhteenvetotilastot).
void AsiakasyhteenvetoNyt();

// The customer summary and the identifier rows report behind their hooks.
void se_KytkeYhteenvetotilastot();

} // namespace kolvek
