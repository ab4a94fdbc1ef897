#pragma once
// Document numbers as the program counts them: whole numbers of at most 15
// digits, read from a text as Val reads its leading number ("41", "15K",
// "1E3", "abc" 0) but exactly, and counted on as 64-bit integers, never as
// Doubles: past 2^53 a Double's "+ 1" gives the same number again, and Str
// writes a 16th digit as "1E+15". A text whose leading number is no such
// number (past 15 digits, a fraction, beyond any Double: "1E400") cannot
// be counted: the counters and typed numbers that hold one are refused in
// words naming the file or field (LaskematonNumero of
// shared/errors/laskematonnumero.h).

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kolvek {

inline constexpr int LaskettavanNumeronPituus = 15;
inline constexpr qint64 SuurinLaskettavaNumero = 999'999'999'999'999;

// The leading number of the text, as Val reads it, exactly: 0 when the text
// has none; none when it is no whole number of at most 15 digits.
std::optional<qint64> fe_LaskettavaNumero(const QString& teksti);

// The number after `numero`, none past 15 digits.
std::optional<qint64> fe_SeuraavaLaskettava(qint64 numero);

} // namespace kolvek
