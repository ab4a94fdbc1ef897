#pragma once
// Address labels from any record set whose columns give the label's lines:
// sheets of labels on a printer, plain OEM text for a matrix printer through
// a printer port or a file, and the register's own label command.

#include "platform/jet/recordset.h"

#include <QString>
#include <array>

namespace kolvek {

// Entry k (1 to 4) is the column (by position) that fills line k of a
// label; entry 0 is the column whose Code 39 bars a negative entry prints in
// the product phase ("tk").
using TarraSarakkeet = std::array<int, 5>;

// Every row of the set, counted at its last row; the set is left on its
// first row (a clone starts on none, and reaches only what it has passed).
long fe_RivejaKaikkiaan(jet::Recordset& rs);

// The customer register's lines: Nimi, Lisänimi, Osoite, Paikka.
TarraSarakkeet fe_AsiakastarranSarakkeet();
// The product phase's: Nimike, Tuotenumero, Myyntihinta and the bars of
// Tuotenumero.
TarraSarakkeet fe_TuotetarranSarakkeet();

// X labels across and Y down on A4, filled row by row from the top left,
// each value cut from the right to the label's text width; ends the job.
// "Ei tulostettavaa." for an empty set. The caller has chosen the printer.
void TarratPaperille(jet::Recordset rs, int x, int y, const TarraSarakkeet& sarakkeet);

// frmTarrat's "&OK": starts the job and prints the rows of the window that
// opened the dialog ("frmRajattu": the filtered set; otherwise KortistoRs).
void AkTarrat(int x, int y, const QString& tarrojenLahde);

// Four OEM lines a label, trailing blanks stripped, then the blank lines
// that make a label `rivejaTarrassa` lines (below 1: six). A port name
// ("LPT1:") writes to what is set for it; a path is a file, replaced.
// Errors go to the caller.
void se_rsTarratMatriisille(jet::Recordset rs, const QString& polku, int rivejaTarrassa,
                            const TarraSarakkeet& sarakkeet);

} // namespace kolvek
