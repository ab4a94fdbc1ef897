#pragma once
// A delivery note handed over by the sibling order-handling program: it
// writes the note into "~mv2kl.tmp", an SQLite database with the
// Laheteotsikot and Laheterivit tables of the billing database, in the
// folder of the customer card file. The note is loaded into the entry
// window as a new delivery note under the sibling's number, marked changed;
// the file is only read.

#include <QString>

namespace kolvek {

// The entry window's button "Tilausten-   käsittelystä" (fills Movrasta):
// the hand-over file's first note, or a word that there is no file.
void MovrastaNyt();

// The first header row of the database's Laheteotsikot (in table order) and
// its rows into the entry window. A failure is reported; what was loaded up
// to then stays in the window.
void PohjaksiLaheteMovrasta(const QString& polku);

// Fills Movrasta.
void se_KytkeMovrasta();

} // namespace kolvek
