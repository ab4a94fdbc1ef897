#pragma once
// Code 128 (ISO/IEC 15417) as the bank barcode uses it: a symbol text holds
// one character per symbol, its code the symbol's value + 32 (start C is
// character 137, stop 138), and the module pattern lays the symbols' bars
// ("1") and spaces ("0") end to end. The printer draws patterns through
// shared/printing/pankkiviivakooditulostus.h.

#include <QString>

namespace kolvek {

// The check value (0-102) of a symbol that begins with start C and holds the
// digit pairs of `numerot` in order: (105 + the sum of pair p's value x p)
// mod 103. A last digit without a pair is left out.
int fe_Code128Tarkiste(const QString& numerot);

// The modules of the symbol text, 11 for each symbol and 13 for the stop.
// A character outside the table (code below 32 or above 138) raises 9.
QString fe_Code128Kuvio(const QString& symboliteksti);

} // namespace kolvek
