#pragma once
// The invoice rows of every invoice whose header carries one identifier in
// Viitteenne, Viitteemme or Toimitusasno, within a period, on the screen
// or on paper: the Ti&lasto menu's "Tu&nnuksen tuoterivit...".

namespace kolvek {

// Fills the hook AutoHistoriaTilasto (se_KytkeYhteenvetotilastot).
void AutoHistoriaTilastoNyt();

} // namespace kolvek
