/*
 * Turns a face name and point size into a font and its metrics in device pixels. The name is
 * mapped to a drawing family, the size is rounded to whole pixels for the font, and a scale
 * factor, which width() applies, undoes the rounding.
 */
#include "platform/printer/fonts.h"

#include <QFontDatabase>
#include <cmath>

namespace printer {

namespace {

struct Alias {
    const char* face;
    const char* family;
};

const Alias aliases[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QString drawingFamily(const QString& faceName)
{
    const QString name = faceName.trimmed();
    for (const Alias& a : aliases) {
        if (name.compare(QLatin1String(a.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(a.family);
    }
    return name;
}

namespace {

double exactPixels(const FontInfo& desc, double dpiY)
{
    return desc.size * dpiY / 72.0;
}

int wholePixels(double exact)
{
    // Never below 1: a pixel size must be positive, and the scale divides by this value.
    return std::max(1, int(std::lround(exact)));
}

} // namespace

QFont deviceFont(const FontInfo& desc, double dpiY)
{
    QFont f(drawingFamily(desc.name));
    f.setPixelSize(wholePixels(exactPixels(desc, dpiY)));
    f.setBold(desc.bold);
    f.setItalic(desc.italic);
    f.setUnderline(desc.underline);
    f.setStrikeOut(desc.strikethru);
    // Unhinted, unkerned advances: the same widths at every resolution and on
    // every platform plug-in, and what the printer drivers produced.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QStringList fontNames()
{
    QStringList names = QFontDatabase::families();
    for (const Alias& a : aliases)
        names.append(QString::fromLatin1(a.face));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // std::unique drops just neighbours, so it relies on the sort above using the same case-blind
    // comparison.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString& a, const QString& b) {
                                return a.compare(b, Qt::CaseInsensitive) == 0;
                            }),
                names.end());
    return names;
}

// m_metrics is built from m_font, so the members must stay declared in that order. For 10 points
// at 96 dpi the exact height is 13.33 pixels, the font gets 13 and m_scale is about 1.026.
DeviceMetrics::DeviceMetrics(const FontInfo& desc, double dpiY)
    : m_font(deviceFont(desc, dpiY)), m_metrics(m_font),
      m_scale(exactPixels(desc, dpiY) / wholePixels(exactPixels(desc, dpiY)))
{
    // The small slack keeps a height of 12.0000001 from being rounded up to 13.
    m_ascent = std::ceil(m_metrics.ascent() - 1e-6);
    m_descent = std::ceil(m_metrics.descent() - 1e-6);
    m_leading = std::max(0.0, std::round(m_metrics.leading()));
}

double DeviceMetrics::width(const QString& line) const
{
    return m_metrics.horizontalAdvance(line) * m_scale;
}

} // namespace printer
