#pragma once
// The error of a number the program counts on that it cannot count exactly:
// a counter file's (lsno.oma, kuino.oma), or a document number past 15
// digits (invoicing/numbers/laskettavanumero.h). No fault of the program:
// its words name the file or field and what to do, and the error reporter
// tells them in a box, never in the problem window.

namespace kolvek {

inline constexpr int LaskematonNumero = 1072;

// The error of a counter that cannot be written (invoicing/numbers/
// numerolaskuri.h), in words saying which and why. No fault of the program:
// the save, the group of saves or the booking that was to move it stores
// nothing, and tells the user in its box (the error reporter's too).
inline constexpr int LaskurinKirjoitusvirhe = 1071;

} // namespace kolvek
