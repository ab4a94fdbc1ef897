#pragma once
// The period list's "&Korjaa reskontra (invalid use of NULL) ...": clears
// or replaces the values that make the ledger views fail, gives a row
// without an identifier one of its own, and lists each change in
// "~reskvir.tmp" of the company folder, shown in Notepad.

#include <QString>

#include <functional>

namespace vb {
class TextFile;
}

namespace kolvek {

// Asks, repairs the billing database and shows the report (or "Virheitä ei
// löytynyt."). Fills the hook KorjaaReskontranNullit.
void KorjaaReskontranNullitNyt(const QString& tietokanta);

// The repair itself, in one write transaction: the report's lines are
// written into `raportti`; answers the number of changes.
int se_KorjaaReskontra(const QString& tietokanta, const QString& raportti);

// The closing lines of a report of ledger rows: how to find a row.
void se_ReskvirLoppurivit(vb::TextFile& f);
// The company's "~reskvir.tmp" held against the other workstations while
// `kirjoita` writes it and answers what it found, with the hourglass.
// Nothing found: no report left (an earlier one's name removed) and
// "Virheitä ei löytynyt."; otherwise
// the file in Notepad. When another workstation holds it, `varattu` is
// shown and nothing runs. Another user's report stays theirs: written in
// place, or, where this user may not write it, refused before `kirjoita`
// runs (se_TarkistaTyokannanPaikka).
void se_ReskvirRaportilla(const QString& varattu, const std::function<int(const QString& raportti)>& kirjoita);

} // namespace kolvek
