#pragma once
// A routine that changes the printer's settings for a while saves them
// first and gets them back at the end of its scope, also when an error
// passes through it:
//
//   printer::SavedState tila(p);
//   p.setScaleMode(printer::vbPixels);
//   p.setFontName(QStringLiteral("Arial"));
//   ... drawing that may fail ...
//   tila.keep(printer::SavedState::Position);
//
// keep() at the routine's normal end leaves the parts its callers expect it
// to change (where the text ended, say) as they are; after an error every
// saved part comes back.

#include "platform/printer/surface.h"

namespace printer {

class SavedState {
public:
    enum Part : unsigned {
        FontFace = 1u << 0,     // name and size
        FontStyle = 1u << 1,    // bold, italic, underline, strikethrough
        Transparency = 1u << 2, // FontTransparent
        Scale = 1u << 3,        // the scale mode
        Position = 1u << 4,     // CurrentX and CurrentY
        Pen = 1u << 5,          // DrawWidth, DrawStyle, DrawMode
        Fill = 1u << 6,         // FillStyle, FillColor
        Colors = 1u << 7,       // ForeColor, BackColor
        Font = FontFace | FontStyle | Transparency,
        All = (1u << 8) - 1,
    };

    explicit SavedState(Surface& surface);
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    // The parts stay as they are when the scope ends.
    void keep(unsigned parts) { m_restored &= ~parts; }
    // Puts the parts still to be restored back now (and again at the end).
    void restore();

private:
    Surface& m_surface;
    unsigned m_restored = All;
    FontInfo m_font;
    bool m_transparent;
    int m_scaleMode;
    double m_x, m_y; // in the saved scale mode
    int m_drawWidth, m_drawStyle, m_drawMode;
    int m_fillStyle;
    long m_fillColor;
    long m_foreColor, m_backColor;
};

} // namespace printer
