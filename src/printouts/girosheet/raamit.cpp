/*
 * Draws shifted lines and right-aligned texts on the current printer page.
 */
#include "printouts/girosheet/raamit.h"

#include "platform/printer/printerobject.h"

namespace kolvek {

void PiirraViivaSiirrolla(double x1, double y1, double x2, double y2, double kyna, double dx, double dy)
{
    printer::PrinterObject& p = printer::Printer();
    // Cut to whole pixels: at 2.4 twips a pixel, 0.13 mm is 3.07, so 3.
    p.setDrawWidth(int(kyna * 56.7 / p.TwipsPerPixelX()));
    p.Line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, printer::vbBlack);
}

void TulostaOikeaanLoppuen(const QString& teksti, double x)
{
    printer::PrinterObject& p = printer::Printer();
    p.setCurrentX(x - p.TextWidth(teksti));
    p.Print(teksti);
}

} // namespace kolvek
