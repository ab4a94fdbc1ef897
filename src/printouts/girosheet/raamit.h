#pragma once
// The drawing steps of the giro forms drawn line by line on plain paper, in
// the printer's current scale (millimetres).

#include <QString>

namespace kolvek {

// A black line from (x1 + dx, y1 + dy) to (x2 + dx, y2 + dy), the pen
// `kyna` millimetres wide in whole device pixels (56.7 twips a millimetre).
// The pen width stays set for the caller.
void PiirraViivaSiirrolla(double x1, double y1, double x2, double y2, double kyna, double dx, double dy);

// The text printed so that it ends at x, then a line end.
void TulostaOikeaanLoppuen(const QString& teksti, double x);

} // namespace kolvek
