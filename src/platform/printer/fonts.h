#pragma once
// Fonts as the old printer object knew them: a face name, a size in points
// and four style flags. The faces the layouts name (Times New Roman, Arial,
// Courier New) are drawn with the metric-compatible Liberation fonts, so
// that text widths are the same on every machine that ran the set-up.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace printer {

struct FontInfo {
    QString name = QStringLiteral("Times New Roman");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontInfo&) const = default;
};

// The family that draws a face name: the Liberation twin of the three
// common faces, otherwise the name itself (the font system substitutes).
QString drawingFamily(const QString& faceName);

// The face at a device's vertical resolution: the em height is the size in
// whole device pixels, as the old font mapper realised it. The font system
// realises no fractional sizes; DeviceMetrics::scale() takes it to the
// exact size.
QFont deviceFont(const FontInfo& desc, double dpiY);

// Face names a printer offers: the installed families plus the three
// common faces, sorted, without duplicates.
QStringList fontNames();

// Metrics of one face in device pixels. The line is the whole-pixel face's,
// as the old text metrics were: ascent and descent rounded up, the external
// leading rounded. Glyphs are drawn and measured at the exact size (the
// whole-pixel face scaled), so that text set in columns over a line lands
// where the size in points puts it at any resolution; widths are the faces'
// own advances, unkerned.
class DeviceMetrics {
public:
    DeviceMetrics(const FontInfo& desc, double dpiY);

    // The whole-pixel face and the factor that draws it at the exact size.
    const QFont& font() const { return m_font; }
    double scale() const { return m_scale; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    // Character cell: ascent + descent (what opaque text paints).
    double cellHeight() const { return m_ascent + m_descent; }
    // One printed line: the cell plus the external leading.
    double lineHeight() const { return m_ascent + m_descent + m_leading; }
    double width(const QString& line) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_scale;
    double m_ascent, m_descent, m_leading;
};

} // namespace printer
