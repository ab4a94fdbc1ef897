/*
 * Turns a code into a string of modules, where a '1' is drawn as a bar and anything else left
 * blank, and prints it from the printer's current position with the readable characters
 * underneath. Each routine gets its pattern before it touches the printer, so a code without a
 * pattern changes nothing. A saved state then covers the scale, pen and font changes, and its last
 * call names what is to outlive the routine.
 */
#include "shared/printing/viivakooditulostus.h"

#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/text.h"
#include "shared/values/luvut.h"
#include "shared/values/viivakoodit.h"

#include <cmath>

namespace kolvek {

namespace {

constexpr double TwipsSentissa = 567;

} // namespace

void se_TulostaEan13(const vb::Variant& koodi, const vb::Variant& leveys, const vb::Variant& korkeus)
{
    QString teksti = vb::Trim(koodi.toStringOr());
    if (teksti.size() == 12)
        teksti.prepend(QLatin1Char('0'));
    if (!fe_TarkistaEan(teksti).isEmpty())
        return;
    const QString kuvio = fe_Ean13Kuvio(teksti);
    if (kuvio.isEmpty())
        return;

    printer::PrinterObject& p = printer::Printer();
    const double twipsX = p.TwipsPerPixelX();
    const double twipsY = p.TwipsPerPixelY();
    const double leveysCm = fe_yleisval(leveys.toStringOr());
    const double symboli = (leveysCm > 0 ? leveysCm : 3.135) * TwipsSentissa / twipsX;
    // Floor plus one gives at least one pixel and rounds the width up. At 2.4 twips per pixel the
    // default 3.135 cm is about 740.6 pixels, so a module is 7 + 1 = 8 and the 95 modules take
    // 760.
    const int moduuli = int(std::floor(symboli / 94)) + 1;
    const double hiljainen = 0.363 * TwipsSentissa / twipsX;
    double palkkiCm = 2.285, reunaCm = 2.45;
    const QString korkeusTeksti = korkeus.toStringOr();
    if (korkeusTeksti == QLatin1String("1/2")) {
        palkkiCm = 1.285;
        reunaCm = 1.45;
    } else if (const double h = fe_yleisval(korkeusTeksti); h > 0) {
        palkkiCm = h;
        reunaCm = h + 0.165;
    }
    const int palkki = int(std::floor(palkkiCm * TwipsSentissa / twipsY));
    const int reuna = int(std::floor(reunaCm * TwipsSentissa / twipsY));

    printer::SavedState tila(p);
    p.setDrawWidth(moduuli);
    p.setScaleMode(printer::vbPixels);
    p.setDrawMode(printer::vbBlackness);
    p.setDrawStyle(printer::vbSolid);
    p.setFontTransparent(false);
    p.setFillStyle(printer::vbFSSolid);
    p.setFillColor(1);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    // Six digits must fit the 42 modules of their half, 7 modules each; the size then drops one
    // more point as a margin, but never below 1.
    while (p.TextWidth(QStringLiteral("123456")) > 42.0 * moduuli && p.FontSize() > 1)
        p.setFontSize(p.FontSize() - 1);
    if (p.FontSize() > 1)
        p.setFontSize(p.FontSize() - 1);

    // Read after the scale mode is set, so the position is in pixels like the offsets added to it.
    const double alkuX = p.CurrentX();
    const double x0 = alkuX + hiljainen;
    const double y0 = p.CurrentY();
    double x4 = x0, x51 = x0;
    for (int i = 1; i <= 95; ++i) {
        const double x = x0 + double(i - 1) * moduuli;
        if (i == 4)
            x4 = x;
        if (i == 51)
            x51 = x;
        if (kuvio[i - 1] != QLatin1Char('1'))
            continue;
        // The start, centre and end guards, modules 1-3, 46-50 and 93-95, reach down beside the
        // digits.
        const bool reunapalkki = i <= 3 || (i >= 46 && i <= 50) || i >= 93;
        if (reunapalkki) {
            p.Line(x, y0, x, y0 + reuna, printer::vbBlack);
            continue;
        }
        p.Line(x, y0, x, y0 + palkki, printer::vbBlack);
        // The pattern counts from 0, so index i is the next module. When it is a bar too, lines
        // one pixel apart fill the step between them.
        if (i < 95 && kuvio[i] == QLatin1Char('1')) {
            for (int k = 1; k < moduuli; ++k)
                p.Line(x + k, y0, x + k, y0 + palkki, printer::vbBlack);
        }
    }

    p.setCurrentX(alkuX);
    p.setCurrentY(y0 + palkki);
    // A leading 0 is not printed, so a 12-digit code shows just its own digits.
    if (teksti[0] != QLatin1Char('0'))
        p.PrintNoLineEnd(teksti.left(1));
    const double siirto = std::floor(1.5 * moduuli);
    p.setCurrentX(x4 + siirto);
    p.PrintNoLineEnd(teksti.mid(1, 6));
    p.setCurrentX(x51 + siirto);
    p.PrintNoLineEnd(teksti.mid(7, 6));
    // The printout goes on from where the digits end.
    tila.keep(printer::SavedState::Position);
}

void se_TulostaCode39(QString& teksti)
{
    const QString kuvio = fe_Code39Kuvio(teksti);
    if (kuvio.isEmpty())
        return;
    printer::PrinterObject& p = printer::Printer();
    printer::SavedState tila(p);
    p.setScaleMode(printer::vbInches);
    p.setFontTransparent(false);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontUnderline(false);
    const double x0 = p.CurrentX();
    const double y0 = p.CurrentY();
    const double moduuli = 0.0092;
    const double korkeus = 0.4;
    const double pikseli = p.TwipsPerPixelX() / 1440.0;
    for (qsizetype i = 0; i < kuvio.size(); ++i) {
        if (kuvio[i] != QLatin1Char('1'))
            continue;
        const double x = x0 + double(i) * moduuli;
        // A filled box includes its far edge, so one pixel is taken off to keep the bar to its
        // module.
        p.Line(x, y0, x + moduuli - pikseli, y0 + korkeus, printer::vbBlack, printer::LineBox::BF);
    }

    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(7);
    // Changed only after the pattern is made from the bare text; an empty pattern leaves the
    // caller's text alone.
    teksti = QStringLiteral("*") + teksti + QStringLiteral("*");
    for (qsizetype k = 0; k < teksti.size(); ++k) {
        // Characters stand 14 modules apart: the third (k = 2) starts at module 32, 0.2944 inch
        // from the left edge.
        p.setCurrentX(x0 + double(14 * k + 4) * moduuli);
        p.setCurrentY(y0 + korkeus);
        p.Print(teksti.mid(k, 1));
    }
    // Bold, italic and underline stay off, and the printout goes on below
    // the characters.
    tila.keep(printer::SavedState::FontStyle | printer::SavedState::Position);
}

} // namespace kolvek
