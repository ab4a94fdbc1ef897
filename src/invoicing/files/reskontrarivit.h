#pragma once
// The invoice window's maintenance run that writes the ledger rows missing
// for stored documents.

#include "shared/state/koukut.h"

namespace kolvek {

// Loads the stored document of the identifier into the invoice window for
// correction (the old-invoice loader with its correction argument); filled
// by the old-invoice topic.
extern Koukku<void(const QString& tunniste)> LataaKorjattavaksi;

// Asks first about an unsaved document, then loads every stored document
// for correction in the order of its identifier and writes a ledger row for
// each that has none, with the counter "Laskuri = i / n" in the window's
// caption; nothing is asked per document. Ends on an empty new document.
void LuoPuuttuvatReskontrarivitNyt();

} // namespace kolvek
