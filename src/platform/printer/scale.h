#pragma once
// Scale modes of the old drawing objects and the conversions between them.
// Positions are kept in the current scale's units; device pixels follow
// from the device's resolution.

namespace printer {

enum ScaleMode {
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
    vbHimetric = 8, // only as a unit of ScaleX/ScaleY (picture sizes)
};

// Units of the mode in one inch, across (x) or down (y). Characters are
// 120 twips wide and 240 twips high; pixels are the device's dots.
double unitsPerInch(int mode, bool horizontal, double dpi);

// True for the modes a surface's ScaleMode may be set to (1..7).
bool isSurfaceScaleMode(int mode);

} // namespace printer
