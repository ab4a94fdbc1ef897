// Scale modes, the printable area and the current point.

#include "tulostintesti.h"
#include "support/virheet.h"

#include "platform/runtime/error.h"

#include <gtest/gtest.h>

using namespace printer;
using testtuki::virhe;

namespace {

// Two densities per mode because characters differ by axis: 12 to the inch across, 6 down.
struct Mitta {
    int tila;
    double yksikkoaTuumassaX, yksikkoaTuumassaY; // 0 = the device's dpi
};

// A4 less 1/6 inch on every side: 4961 x 7016 px at 600 dpi, 2480 x 3508 at
// 300 dpi, less 2 x 100 or 2 x 50 px.
struct Laite {
    double dpi;
    double leveysPx, korkeusPx;
};

} // namespace

class Mittakaava : public TulostinTesti {};

TEST_F(Mittakaava, ScaleWidthAndHeightAreThePrintableAreaInEveryMode)
{
    const Mitta mitat[] = {
        {vbTwips, 1440, 1440},      {vbPoints, 72, 72},      {vbPixels, 0, 0},
        {vbCharacters, 12, 6},      {vbInches, 1, 1},        {vbMillimeters, 25.4, 25.4},
        {vbCentimeters, 2.54, 2.54},
    };
    const Laite laitteet[] = {{600, 4761, 6816}, {300, 2380, 3408}};
    lisaaTulostin(QStringLiteral("Kolmesataa"), 300);

    for (const Laite& l : laitteet) {
        // The second printer is added as "Kolmesataa" and asked for as "kolmesataa", so the lookup
        // has to ignore letter case.
        ASSERT_TRUE(Printer().selectDevice(l.dpi == 600 ? pdfPrinterName() : QStringLiteral("kolmesataa")));
        // 1440 twips to the inch gives 2.4 twips a pixel at 600 dpi and 4.8 at 300.
        EXPECT_DOUBLE_EQ(Printer().TwipsPerPixelX(), 1440.0 / l.dpi);
        EXPECT_DOUBLE_EQ(Printer().TwipsPerPixelY(), 1440.0 / l.dpi);
        for (const Mitta& m : mitat) {
            SCOPED_TRACE(testing::Message() << "dpi " << l.dpi << " tila " << m.tila);
            Printer().setScaleMode(m.tila);
            const double ux = m.yksikkoaTuumassaX ? m.yksikkoaTuumassaX : l.dpi;
            const double uy = m.yksikkoaTuumassaY ? m.yksikkoaTuumassaY : l.dpi;
            // Pixels go to inches and then to units: 4761 px / 600 is 7.935 in, which is 571.32
            // points.
            EXPECT_NEAR(Printer().ScaleWidth(), l.leveysPx / l.dpi * ux, 1e-9);
            EXPECT_NEAR(Printer().ScaleHeight(), l.korkeusPx / l.dpi * uy, 1e-9);
        }
    }
    // The 300 dpi printer is still selected here: 2380 / 300 * 2.54 is 20.1507 cm and 3408 / 300 *
    // 2.54 is 28.8544 cm.
    Printer().setScaleMode(vbCentimeters);
    EXPECT_NEAR(Printer().ScaleWidth(), 20.15, 0.01);
    EXPECT_NEAR(Printer().ScaleHeight(), 28.85, 0.01);
}

TEST_F(Mittakaava, ChangingTheModeKeepsTheCurrentPointWhereItIs)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.setCurrentX(1.5);
    p.setCurrentY(25.4);
    // A new mode re-expresses the point without moving it: 25.4 cm is 10 inches, so 6000 px and
    // later 14400 twips.
    p.setScaleMode(vbPixels);
    EXPECT_NEAR(p.CurrentX(), 1.5 / 2.54 * 600, 1e-9);
    EXPECT_NEAR(p.CurrentY(), 6000, 1e-9);
    p.setScaleMode(vbMillimeters);
    EXPECT_NEAR(p.CurrentX(), 15, 1e-9);
    p.setScaleMode(vbTwips);
    EXPECT_NEAR(p.CurrentY(), 14400, 1e-9);
    // The round trip fails if the point is ever stored in whole pixels: 354.33 px cut to 354 would
    // come back as 1.4986 cm.
    p.setScaleMode(vbCentimeters);
    EXPECT_NEAR(p.CurrentX(), 1.5, 1e-9);
    EXPECT_NEAR(p.CurrentY(), 25.4, 1e-9);
}

TEST_F(Mittakaava, ScaleXConvertsBetweenUnitsAndBadModesAreRefused)
{
    PrinterObject& p = Printer();
    EXPECT_NEAR(p.ScaleX(1, vbCentimeters, vbTwips), 1440 / 2.54, 1e-9);
    EXPECT_NEAR(p.ScaleX(2540, vbHimetric, vbCentimeters), 2.54, 1e-12);
    // Pixels take their size from the selected device, here 600 to the inch.
    EXPECT_NEAR(p.ScaleY(1, vbInches, vbPixels), 600, 1e-12);
    EXPECT_NEAR(p.ScaleX(24, vbCharacters, vbInches), 2, 1e-12);
    EXPECT_NEAR(p.ScaleY(6, vbCharacters, vbInches), 1, 1e-12);

    EXPECT_EQ(virhe([&] { p.setScaleMode(0); }), 380);
    EXPECT_EQ(virhe([&] { p.setScaleMode(8); }), 380);
    // A refused mode must leave the old one in force.
    EXPECT_EQ(p.ScaleMode(), vbTwips);
}

TEST_F(Mittakaava, OrientationAndPaperSizeChangeTheArea)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbPixels);
    p.setOrientation(vbPRORLandscape);
    // Landscape swaps the two sides of the portrait area.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 6816);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 4761);
    p.setOrientation(vbPRORPortrait);
    p.setPaperSize(vbPRPSA5); // 148 x 210 mm
    EXPECT_EQ(p.PaperSize(), vbPRPSA5);
    // The sheet is rounded to whole pixels before the margins come off: 3496.06 becomes 3496, less
    // 200 is 3296.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), std::round(148 / 25.4 * 600) - 200);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), std::round(210 / 25.4 * 600) - 200);

    EXPECT_EQ(virhe([&] { p.setPaperSize(999); }), 380);
    EXPECT_EQ(virhe([&] { p.setOrientation(3); }), 380);
    EXPECT_EQ(p.PaperSize(), vbPRPSA5);
}
