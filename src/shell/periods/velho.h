#pragma once
// The new-database wizard: a new period (or the first one of a new company)
// through the basic settings, the customer card file, the product card
// file and the naming of the billing database, ending in invoice entry.
// The card-file phases run in the work-phase frame; its "Jatka
// perustamista!" shows the next pages through the hooks filled here. A
// cancelled page, or a step that is not available, leaves the user in the
// period list.

namespace kolvek {

// "&Uusi" of the period list: the pages up to the customer card-file phase.
void se_Perustamisvelho();

// The wizard's customer card-file step: the card file of the basic
// settings opened, or created when it does not exist, and its phase
// started with the wizard's panel. False when a step was not available.
// (The product card file's step is the hook KaynnistaTuotekortistoVelhosta,
// filled here.)
bool KaynnistaAsiakaskortistoVelhosta();

// Start-up: the period list's "&Uusi" and the frame's "Jatka perustamista!"
// reach the wizard's pages and steps.
void se_KytkePerustamisvelho();

} // namespace kolvek
