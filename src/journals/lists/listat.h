#pragma once
// The invoice window's printed lists and their dialogs behind its hooks.

namespace kolvek {

// Fills the list hooks of the report menu (the VAT breakdowns, the invoice
// and cash-sale lists), NaytaALVleveydet and KysyListanOtsikko.
void se_KytkeListat();

} // namespace kolvek
