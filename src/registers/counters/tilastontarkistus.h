#pragma once
// The check of the product cards' sales counters against the invoice rows
// of the billing database in use, and their correction. The differences
// are listed in Tilastontarkistus of tiltark.tmp in the company folder;
// the rows are scaled on tiltark2.tmp, a copy of the billing database.
// One workstation at a time: a second one is told and nothing is done.

#include <QString>

namespace kolvek {

// "P&äivitä myyntitilasto" of the row view (the hook TarkistaMyyntitilasto);
// does nothing outside the product register. Asks, copies, scales each
// invoice's rows to its amount payable as the counters do, sums them per
// product, lists the cards that differ, offers to print the list and to
// write the sums into the cards (one transaction).
void TarkistaMyyntitilastoNyt();

// The older form of the check: the billing database's rows read as they
// are, rows of invoices whose rows total 0 left out, the list printed at
// once, no correction offered.
void LuetteloiMyyntitilastonErot();

// Writes the sums of an existing tiltark.tmp into the cards of the open
// product register when the user agrees (one transaction).
void KorjaaMyyntitilasto();

// The file names in the company folder.
QString fe_TilastontarkistusKanta();
QString fe_TilastontarkistusKopio();

} // namespace kolvek
