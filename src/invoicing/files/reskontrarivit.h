#pragma once
// The invoice window's maintenance run that writes the ledger rows missing
// for stored documents.

namespace kolvek {

// Asks first about an unsaved document, then loads every stored document
// for correction in the order of its identifier and writes a ledger row for
// each that has none, with the counter "Laskuri = i / n" in the window's
// caption; nothing is asked per document. Ends on an empty new document.
void LuoPuuttuvatReskontrarivitNyt();

} // namespace kolvek
