#pragma once
// The one transaction of a merge that adds rows to the register (the DOS
// card file, the merges by column name and order and of the sibling card
// file; the CSV import keeps its own): a kill leaves nothing added, and a row that
// cannot be added leaves nothing added and is told by its place in the
// source, after the rollback, never in the error report window. Beside it
// the test seam told each row added.

#include "platform/jet/database.h"

#include <QString>

#include <functional>

namespace kolvek {

// Where a merge stands: the source's row being added (its number, line or
// record, 0 before the first) and the column being set ("" between them).
struct Lisayskohta {
    int rivi = 0;
    QString sarake;
};

// Runs `runko` in one transaction of `kanta` and commits it at the end. An
// error while a row is being added (kohta.rivi above 0) is rolled back and
// told in a message box titled `otsikko`: `kohdanNimi(rivi)` ("Riviä 3")
// followed by " ei voitu tallentaa", the column and fe_LisayksenEstonSyy();
// false then. Any other error is rolled back and passes on.
bool LisaaYhdessaTapahtumassa(const jet::Database& kanta, const QString& otsikko,
                              const std::function<QString(int rivi)>& kohdanNimi,
                              const std::function<void(Lisayskohta& kohta)>& runko);
// The end of such a message for the current error: ": ", the error's text
// ending in a full stop (without its number) and "\nKortistoon ei lisätty
// yhtään riviä.".
QString fe_LisayksenEstonSyy();

// Test seam: told each row added, inside the transaction, with the number
// of rows added so far; a kill test chooses its moment by it. Empty in the
// program.
void se_AsetaLisayksenKuuntelija(std::function<void(int lisatty)> kuuntelija);
// Called by the merges and the CSV import after each row.
void LisaysTehty(int lisatty);

} // namespace kolvek
