#include "platform/forms/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

long RGB(int red, int green, int blue)
{
    auto byte = [](int v) { return static_cast<long>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return byte(red) | (byte(green) << 8) | (byte(blue) << 16);
}

QColor toQColor(long color)
{
    if (color & 0x80000000L) {
        const QPalette p = QGuiApplication::palette();
        switch (color & 0xFF) {
        case 0x05: return p.color(QPalette::Base);
        case 0x08: return p.color(QPalette::Text);
        case 0x0C: return p.color(QPalette::Dark);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x10: return p.color(QPalette::Mid);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Button);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

long fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace forms
