#pragma once
// Sales and margin by product for a period, optionally for one product
// group: the Ti&lasto menu's "&Myynti tuotteittain..." and "&Katelaskelma
// tuotteittain...". Both ask their questions in frmTilastoKysy and list
// their rows by product number.

namespace kolvek {

// Quantities and money columns per product, each invoice's discount and
// rounding spread onto its rows. The three fill the hooks of their plain
// names (se_KytkeTilastot).
void MyyntiTuotteittainNyt();
// Net sales, purchase price and margin per product, rows as stored.
void KatelaskelmaTuotteittainNyt();
// The menu's "Katelaskelmien m&ääritykset...": the margin dialog, modal.
void NaytaKatelaskelmienMaarityksetNyt();

} // namespace kolvek
