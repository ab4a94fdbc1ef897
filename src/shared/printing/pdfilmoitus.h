#pragma once
// Where a printout went when it went to a PDF file: the user is told the
// file's path and may open it at once. Without a printer set up every
// printout goes to the PDF printer, and a file nobody was told of is lost.

#include <QString>

namespace kolvek {

// "Tuloste tallennettiin tiedostoon <polku>. Avataanko se?"; Kyllä opens
// the file in the desktop's viewer.
void se_KerroPdfTiedosto(const QString& tiedosto);
// Makes the printer layer tell of every PDF file it writes.
void se_KytkePdfIlmoitus();

} // namespace kolvek
