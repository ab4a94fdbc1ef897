#include "shared/printing/pankkiviivakooditulostus.h"

#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"

#include <algorithm>
#include <cmath>

namespace kolvek {

namespace {

constexpr double OletusX = 5;
constexpr double OletusY = 25;

// Black on whatever the caller had set.
void mustaKyna(printer::PrinterObject& p, int leveys)
{
    p.setDrawWidth(leveys);
    p.setDrawMode(printer::vbBlackness);
    p.setDrawStyle(printer::vbSolid);
    p.setFontTransparent(false);
    p.setFillStyle(printer::vbFSSolid);
    p.setFillColor(printer::vbBlack);
    p.setForeColor(printer::vbBlack);
}

} // namespace

void se_TulostaViivat(const QString& kuvio, double x, double y, double& korkeus, double)
{
    if (kuvio.isEmpty())
        return;
    printer::PrinterObject& p = printer::Printer();
    printer::SavedState tila(p);
    // A printer below 80 dpi would get modules of no width.
    const int moduuli = std::max(1, int(std::floor(5953.5 / p.TwipsPerPixelX() / 332)));
    const int palkki = int(std::floor(623.7 / p.TwipsPerPixelY()));
    korkeus = palkki;

    p.setScaleMode(printer::vbCentimeters);
    p.setCurrentX(x == 0 ? OletusX : x);
    p.setCurrentY(y == 0 ? OletusY : y);
    p.setScaleMode(printer::vbPixels);
    const double x0 = std::round(p.CurrentX());
    const double y0 = std::round(p.CurrentY());
    mustaKyna(p, moduuli);

    // Each bar module is a box of no width drawn with the module-wide pen.
    // The pen covers from half its width before the given point and its
    // ends too, so the strokes are placed to cover exactly the module's
    // pixels and the bar's height.
    const double puoli = std::floor(moduuli / 2.0);
    for (qsizetype i = 0; i < kuvio.size(); ++i) {
        if (kuvio[i] != QLatin1Char('1'))
            continue;
        const double vasen = x0 + double(i) * moduuli + puoli;
        p.Line(vasen, y0 + puoli, vasen, y0 + palkki - moduuli + puoli, printer::vbBlack, printer::LineBox::B);
    }
}

void se_TulostaViivatCm(const QString& kuvio, double x, double y, double korkeus, double leveys)
{
    if (kuvio.isEmpty())
        return;
    printer::PrinterObject& p = printer::Printer();
    printer::SavedState tila(p);
    p.setScaleMode(printer::vbCentimeters);
    mustaKyna(p, 1);

    const double x0 = x == 0 ? OletusX : x;
    const double y0 = y == 0 ? OletusY : y;
    const double h = korkeus == 0 ? 1.1 : korkeus;
    const double m = (leveys == 0 ? 10 : leveys) / double(kuvio.size());
    // A filled box paints its end pixel too: each box ends a pixel short so
    // that a bar is as wide as its modules and the spaces keep theirs.
    const double pikseliX = p.ScaleX(1, printer::vbPixels, printer::vbCentimeters);
    const double pikseliY = p.ScaleY(1, printer::vbPixels, printer::vbCentimeters);
    for (qsizetype i = 0; i < kuvio.size(); ++i) {
        if (kuvio[i] != QLatin1Char('1'))
            continue;
        const double vasen = x0 + double(i) * m;
        p.Line(vasen, y0, vasen + m - pikseliX, y0 + h - pikseliY, printer::vbBlack, printer::LineBox::BF);
    }
}

void PiirraViivakoodi(const QString& kuvio, double x, double y, double korkeus, double leveys)
{
    se_TulostaViivatCm(kuvio, x, y, korkeus, leveys);
}

} // namespace kolvek
