#pragma once
// The giro form's currency emblems.

#include <QImage>

namespace kolvek {

QImage EuroTunnus();    // 24-bit, 88 x 111 pixels
QImage MarkkaTunnus();  // 1-bit, 88 x 184 pixels: "MK" with "1" under it

} // namespace kolvek
