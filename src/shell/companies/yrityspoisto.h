#pragma once
// Deleting a company's folder, and clearing the read-only flags of the
// program folder's files and of its company folders.

#include <QString>

namespace kolvek {

// After two warnings deletes the files of the company folder (given without
// its "/") and then the folder itself; tells how it went. The caller
// rebuilds the company list. Fills the hook se_PoistaYritys.
void se_PoistaYritysNyt(const QString& nimi, const QString& kansio);

// The read-only flag off every normal file of the program's own folder and
// of its immediate subfolders; hidden files and deeper folders are left
// alone. Fills the hook se_PoistaKirjoitussuojaus.
void se_PoistaKirjoitussuojausNyt();

} // namespace kolvek
