#pragma once
// The bank barcode's module pattern (shared/values/code128.h) drawn on the
// printer. Positions are centimetres from the top left corner of the
// printable page; x 0 is 5 cm and y 0 is 25 cm. An empty pattern draws
// nothing. Drawing never ends the job and leaves the printer's scale,
// position, pen, fill, colours and font as it found them, so a printout
// goes on after the bars. No error handler of their own: a failure goes to
// the caller.

#include <QString>

namespace kolvek {

// Pixel-aligned: every module Int(5953.5 / TwipsPerPixelX / 332) whole
// printer pixels wide (about 10.5 cm for 332 modules) and the bars
// Int(623.7 / TwipsPerPixelY) pixels high (1.1 cm), whatever `korkeus`
// says; that height in pixels is written back to it. The fifth argument
// is not used.
void se_TulostaViivat(const QString& kuvio, double x, double y, double& korkeus, double eiKaytossa = 0);

// Compatible: the pattern spread over `leveys` cm (0: 10 cm), each bar
// module a filled box `korkeus` cm high (0: 1.1 cm).
void se_TulostaViivatCm(const QString& kuvio, double x, double y, double korkeus, double leveys);

// The giro sheet's drawing: the same boxes as se_TulostaViivatCm.
void PiirraViivakoodi(const QString& kuvio, double x, double y, double korkeus, double leveys);

} // namespace kolvek
