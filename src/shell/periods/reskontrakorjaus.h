#pragma once
// The period list's "&Korjaa reskontra (invalid use of NULL) ...": clears
// or replaces the values that make the ledger views fail, gives a row
// without an identifier one of its own, and lists each change in
// "~reskvir.tmp" of the company folder, shown in Notepad.

#include <QString>

namespace kolvek {

// Asks, repairs the billing database and shows the report (or "Virheitä ei
// löytynyt."). Fills the hook KorjaaReskontranNullit.
void KorjaaReskontranNullitNyt(const QString& tietokanta);

// The repair itself, in one write transaction: the report's lines are
// written into `raportti`; answers the number of changes.
int se_KorjaaReskontra(const QString& tietokanta, const QString& raportti);

} // namespace kolvek
