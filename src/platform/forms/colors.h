#pragma once
// Colours as the program stores them: a Long with red in the low byte
// (RGB(r, g, b) = r + 256 g + 65536 b), or a system colour 0x800000nn that
// follows the desktop's palette.

#include <QColor>

namespace forms {

long RGB(int red, int green, int blue);

constexpr long vbBlack = 0x000000;
constexpr long vbRed = 0x0000FF;
constexpr long vbGreen = 0x00FF00;
constexpr long vbYellow = 0x00FFFF;
constexpr long vbBlue = 0xFF0000;
constexpr long vbWhite = 0xFFFFFF;

constexpr long vbWindowBackground = 0x80000005;
constexpr long vbWindowText = 0x80000008;
constexpr long vbApplicationWorkspace = 0x8000000C;
constexpr long vbHighlight = 0x8000000D;
constexpr long vbHighlightText = 0x8000000E;
constexpr long vbButtonFace = 0x8000000F;
constexpr long vbButtonShadow = 0x80000010;
constexpr long vbGrayText = 0x80000011;
constexpr long vbButtonText = 0x80000012;
constexpr long vbInfoBackground = 0x80000018;

QColor toQColor(long color);
// The Long of a plain colour (never a system colour).
long fromQColor(const QColor& color);

} // namespace forms
