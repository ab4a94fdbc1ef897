/*
 * Holds the unit factors that positions and sizes are converted with, via inches.
 */
#include "platform/printer/scale.h"

#include "platform/runtime/error.h"

namespace printer {

double unitsPerInch(int mode, bool horizontal, double dpi)
{
    switch (mode) {
    case vbTwips: return 1440.0;
    case vbPoints: return 72.0;
    case vbPixels: return dpi;
    // That makes 12 characters to an inch across and 6 down.
    case vbCharacters: return horizontal ? 1440.0 / 120.0 : 1440.0 / 240.0;
    case vbInches: return 1.0;
    case vbMillimeters: return 25.4;
    case vbCentimeters: return 2.54;
    case vbHimetric: return 2540.0;
    // An unknown mode raises 380 here.
    default: vb::raise(380);
    }
}

bool isSurfaceScaleMode(int mode)
{
    return mode >= vbTwips && mode <= vbCentimeters;
}

} // namespace printer
