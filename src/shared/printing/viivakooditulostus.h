#pragma once
// EAN-13 and Code 39 barcodes drawn on the printer at its current position,
// from the patterns of shared/values/viivakoodit.h. The routines have no
// error handler of their own: a failure reaches the printout that called
// them, with the printer's settings as they were.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// Draws the symbol with its digits below the bars: width in cm (0 or less:
// 3.135 cm), bar height in cm or "1/2" (0 or less: 2.285 cm). Modules are
// whole printer pixels, so the symbol comes out slightly wider. A code that
// fe_TarkistaEan refuses is not drawn; a 12-digit code gets a leading 0.
void se_TulostaEan13(const vb::Variant& koodi, const vb::Variant& leveys, const vb::Variant& korkeus);

// Draws the symbol 0.4 inch high with its characters below it; the
// caller's text becomes "*" + text + "*".
void se_TulostaCode39(QString& teksti);

} // namespace kolvek
