#pragma once
// The search result's printouts: the result rows side by side with the field
// names down the left, one row as a card on a page of its own, and every
// row so, one print job each.

#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

// After the job start, landscape, Times New Roman 10 pt, centimetres: the
// field names at x = 0 and n rows a page, row k's values at
// k x page width / (n + 1); a new landscape page after every n rows. The
// rows are read from a clone, so `tulos` keeps its current row.
void TulostaRivitVierekkain(const jet::Recordset& tulos, int n);

// The current row of `tulos` on one page in Courier New 12 pt: the title in
// bold, then each field as its name padded with dots to the longest name,
// a blank and the value. The job ends at once, without the printer dialog.
void TulostaRiviPaperille(const jet::Recordset& tulos, const QString& otsikko);

// Every row of a clone of `tulos` as TulostaRiviPaperille prints it, each
// as a print job of its own.
void TulostaKaikkiRivitPaperille(const jet::Recordset& tulos, const QString& otsikko);

} // namespace kolvek
