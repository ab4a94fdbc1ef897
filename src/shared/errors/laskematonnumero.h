#pragma once
// The error of a number the program counts on that it cannot count exactly:
// a counter file's (lsno.oma, kuino.oma), or a document number past 15
// digits (invoicing/numbers/laskettavanumero.h). No fault of the program:
// its words name the file or field and what to do, and the error reporter
// tells them in a box, never in the problem window.

namespace kolvek {

inline constexpr int LaskematonNumero = 1072;

} // namespace kolvek
