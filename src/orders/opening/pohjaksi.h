#pragma once
// A stored order or delivery note brought back into the entry window as the
// document being entered: its header in the header arrays, its rows in
// trividb.tmp (in their typed order when they carry one), the window marked
// unchanged. The stored document stays as it is; its identifier is kept
// (PohjanaTilaus / PohjanaLahete), so that saving it as the next document of
// the chain offers to delete it, and saving it under its own number leaves
// the last number used alone. Its rows are checked as typed rows are
// (fe_RivitRajojenYli): a row or sum past what the program holds as money
// is told in a box after the loading, and every save refuses the document
// until it is mended.

#include <QString>

namespace kolvek {

// `korvataan` goes to MuokataanTallennettua (the list passes 0). A failure
// is reported; what was loaded up to then stays in the window.
void PohjaksiTilaus(const QString& tunniste, int korvataan);
void PohjaksiLahete(const QString& tunniste, int korvataan);

} // namespace kolvek
