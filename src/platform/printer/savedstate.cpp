#include "platform/printer/savedstate.h"

namespace printer {

SavedState::SavedState(Surface& surface)
    : m_surface(surface),
      m_font(surface.Font()),
      m_transparent(surface.FontTransparent()),
      m_scaleMode(surface.ScaleMode()),
      m_x(surface.CurrentX()),
      m_y(surface.CurrentY()),
      m_drawWidth(surface.DrawWidth()),
      m_drawStyle(surface.DrawStyle()),
      m_drawMode(surface.DrawMode()),
      m_fillStyle(surface.FillStyle()),
      m_fillColor(surface.FillColor()),
      m_foreColor(surface.ForeColor()),
      m_backColor(surface.BackColor())
{
}

SavedState::~SavedState()
{
    try {
        restore();
    } catch (...) {
        // A destructor must not throw; the values were valid when saved, so
        // putting them back does not fail.
    }
}

void SavedState::restore()
{
    Surface& s = m_surface;
    if (m_restored & (FontFace | FontStyle)) {
        FontInfo font = s.Font();
        if (m_restored & FontFace) {
            font.name = m_font.name;
            font.size = m_font.size;
        }
        if (m_restored & FontStyle) {
            font.bold = m_font.bold;
            font.italic = m_font.italic;
            font.underline = m_font.underline;
            font.strikethru = m_font.strikethru;
        }
        if (!(font == s.Font()))
            s.setFont(font);
    }
    if (m_restored & Transparency)
        s.setFontTransparent(m_transparent);
    // The scale before the position: the position was saved in its units.
    // A kept position stays where it is, converted to the scale.
    if (m_restored & Scale)
        s.setScaleMode(m_scaleMode);
    if (m_restored & Position) {
        const int mode = s.ScaleMode();
        s.setScaleMode(m_scaleMode);
        s.setCurrentX(m_x);
        s.setCurrentY(m_y);
        s.setScaleMode(mode);
    }
    if (m_restored & Pen) {
        s.setDrawWidth(m_drawWidth);
        s.setDrawStyle(m_drawStyle);
        s.setDrawMode(m_drawMode);
    }
    if (m_restored & Fill) {
        s.setFillStyle(m_fillStyle);
        s.setFillColor(m_fillColor);
    }
    if (m_restored & Colors) {
        s.setForeColor(m_foreColor);
        s.setBackColor(m_backColor);
    }
}

} // namespace printer
