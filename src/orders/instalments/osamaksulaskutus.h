#pragma once
// Instalment invoicing: one invoice per customer and instalment of the
// schedule frmOsamaksu2 made from frmOsamaksu1's plan, for the window's
// customer or every customer of a card file. The document in the window is
// the template: its header goes into every invoice; the rows are either the
// plan's two text rows or the window's own rows priced 0 but the last,
// which carries the instalment. The customer's payment term and discount
// are not applied: the schedule gives the dates.

namespace kolvek {

// "&Maksuerälaskutus...". An error is reported with the step reached.
void OsamaksulaskutusNyt();

// Fills the hook Osamaksulaskutus.
void se_KytkeOsamaksulaskutus();

} // namespace kolvek
