// EAN-13 and Code 39 symbols drawn on the PDF printer, read back from the
// recording by a reader of the symbologies' own, and the printer's settings
// around them.

#include "shared/printing/viivakooditulostus.h"

#include "shared/values/viivakoodit.h"
#include "support/tulostustesti.h"
#include "support/viivakoodinlukija.h"
#include "support/virheet.h"

#include <functional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Painted rectangles in the order drawn. They are the device's own, so the reader sees EAN-13
// lines and Code 39 boxes alike, whichever scale mode each was drawn in.
std::vector<QRectF> alueet(const std::vector<RecordedOp>& ops)
{
    std::vector<QRectF> tulos;
    for (const auto& op : ops)
        tulos.push_back(op.device);
    return tulos;
}

class Viivakoodipiirto : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        // The scale mode goes first, because the position after it is given in its units: 2 cm
        // across, 3 cm down.
        p().setScaleMode(printer::vbCentimeters);
        p().setCurrentX(2);
        p().setCurrentY(3);
    }
};

} // namespace

TEST_F(Viivakoodipiirto, Ean13IsDrawnInWholePixelsWithItsDigitsBelow)
{
    // 600 dpi: 2.4 twips a pixel, so 567 twips are 236.25 pixels.
    const struct {
        // Sizes as a caller may pass them: a zero or empty width gives the same 8-pixel module,
        // and numbers in text may use a decimal comma.
        vb::Variant leveys, korkeus;
        // Expected pixels: module width, bar height, guard bar height. A height of 1.8 cm is 1.8 *
        // 236.25 = 425.25, so 425; "0,7" gives 165.375, so 165. Guard bars are 39 pixels longer in
        // each case.
        int moduuli, palkki, reuna;
    } tapaukset[] = {
        {vb::Variant(0), vb::Variant(0), 8, 539, 578},
        {vb::Variant(), vb::Variant(QStringLiteral("1/2")), 8, 303, 342},
        {vb::Variant(QStringLiteral("5")), vb::Variant(1.8), 13, 425, 464},
        {vb::Variant(QStringLiteral("3,9")), vb::Variant(QStringLiteral("0,7")), 10, 165, 204},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.moduuli);
        // The cases share one printer, so each clears the recording and sets the position again;
        // otherwise the counts below would include the previous symbol.
        p().clearRecording();
        p().setCurrentX(2);
        p().setCurrentY(3);
        // Font and line width differ from those the symbol is drawn with, so the checks at the end
        // of the loop can tell a restored setting from one left behind.
        p().setFontName(QStringLiteral("Courier New"));
        p().setFontSize(9);
        p().setDrawWidth(2);
        // The blanks around the code must be dropped: the symbol is read back below as the bare
        // thirteen digits.
        se_TulostaEan13(vb::Variant(QStringLiteral(" 5901234123457 ")), t.leveys, t.korkeus);

        const auto viivat = toimet(RecordedOp::Line);
        ASSERT_FALSE(viivat.empty());
        // The position converts exactly; the barcode's own sizes use 567
        // twips to the centimetre.
        const double x0 = 2 / 2.54 * 600 + 0.363 * 236.25;
        // Neither start falls on a whole pixel (x0 is about 558.20, y0 about 708.66), so only the
        // lengths and widths below are checked for wholeness, not the positions.
        const double y0 = 3 / 2.54 * 600;
        EXPECT_NEAR(viivat.front().x, x0, 1e-6);
        for (const auto& op : viivat) {
            EXPECT_EQ(op.scaleMode, printer::vbPixels);
            // The pen is one module wide, so each line paints one dark module and a wide bar is
            // several lines side by side.
            EXPECT_EQ(op.drawWidth, t.moduuli);
            EXPECT_NEAR(op.y, y0, 1e-6);
            const double h = std::round(op.y2 - op.y);
            EXPECT_NEAR(op.y2 - op.y, h, 1e-6);
            EXPECT_TRUE(h == t.palkki || h == t.reuna) << h;
        }
        // Guard bars: the first two dark modules, the centre's two, the last two.
        int reunat = 0;
        for (const auto& op : viivat)
            reunat += std::round(op.y2 - op.y) == t.reuna ? 1 : 0;
        EXPECT_EQ(reunat, 6);

        // What was painted: whole-pixel modules, all equally wide.
        double moduuli = 0;
        const auto pituudet =
            viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(viivat)));
        // Neighbouring dark modules merge into one run, so a run is a multiple of the module, such
        // as 16 pixels for two modules of 8, not always one module.
        for (int pituus : pituudet)
            EXPECT_EQ(pituus % t.moduuli, 0) << pituus;
        // The reader is not told the module width; it works it out from the runs and hands it
        // back, which makes the next check independent of the pen width.
        const QString moduulit = viivakoodinlukija::moduuleina(pituudet, &moduuli);
        EXPECT_EQ(moduuli, t.moduuli);
        EXPECT_EQ(viivakoodinlukija::lueEan13(moduulit), QStringLiteral("5901234123457"));

        // The digits below the bars: the first one in front, then six and six.
        const auto numerot = toimet(RecordedOp::Text);
        ASSERT_EQ(numerot.size(), 3u);
        EXPECT_EQ(numerot[0].text, QStringLiteral("5"));
        EXPECT_EQ(numerot[1].text, QStringLiteral("901234"));
        EXPECT_EQ(numerot[2].text, QStringLiteral("123457"));
        EXPECT_NEAR(numerot[0].x, 2 / 2.54 * 600, 1e-6);
        // The digit groups start after the 3 guard modules and after 3 + 42 + 5 = 50 modules, six
        // digits of 7 modules and the centre guard lying between. The extra shift is rounded down:
        // 12 pixels for a module of 8, 19 for 13.
        const double siirto = std::floor(1.5 * t.moduuli);
        EXPECT_NEAR(numerot[1].x, x0 + 3 * t.moduuli + siirto, 1e-6);
        EXPECT_NEAR(numerot[2].x, x0 + 50 * t.moduuli + siirto, 1e-6);
        for (const auto& n : numerot) {
            EXPECT_NEAR(n.y, y0 + t.palkki, 1e-6);
            EXPECT_EQ(n.font.name, QStringLiteral("Arial"));
            EXPECT_FALSE(n.transparent);
        }
        // Six digits take at most 41 modules, so they stay off the centre guard.
        EXPECT_LT(numerot[1].x2, x0 + 45 * t.moduuli);

        // The printer as it was.
        EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
        EXPECT_EQ(p().DrawWidth(), 2);
        // The test never sets draw mode, font transparency or fill style, so the values expected
        // for them are the ones the printer started with.
        EXPECT_EQ(p().DrawMode(), printer::vbCopyPen);
        EXPECT_EQ(p().FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(p().FontSize(), 9);
        EXPECT_TRUE(p().FontTransparent());
        EXPECT_EQ(p().FillStyle(), printer::vbFSTransparent);
    }
}

TEST_F(Viivakoodipiirto, TwelveDigitsGetALeadingZeroAndAnInvalidCodeDrawsNothing)
{
    se_TulostaEan13(vb::Variant(QStringLiteral("036000291452")), vb::Variant(0), vb::Variant(0));
    const auto viivat = toimet(RecordedOp::Line);
    EXPECT_EQ(viivakoodinlukija::lueEan13(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(viivat))))),
              QStringLiteral("0036000291452"));
    // A first digit 0 is not printed.
    EXPECT_EQ(tekstit(), QStringList({"036000", "291452"}));

    // The first has a wrong check digit (7 is right, as above), the second only eleven digits, the
    // third a letter among thirteen characters.
    for (const char* huono : {"5901234123458", "59012341234", "59012341234A2", ""}) {
        p().clearRecording();
        se_TulostaEan13(vb::Variant(QString::fromUtf8(huono)), vb::Variant(0), vb::Variant(0));
        EXPECT_TRUE(p().recorded().empty()) << huono;
    }
}

TEST_F(Viivakoodipiirto, Code39IsDrawnInInchesWithEachCharacterBelowItsBars)
{
    p().setFontBold(true);
    p().setFontItalic(true);
    p().setFontTransparent(true);
    p().setFontName(QStringLiteral("Times New Roman"));
    p().setFontSize(10);
    // The routine changes the caller's string, adding the start and stop asterisks, so it needs a
    // variable. The characters below the bars are later compared with the changed text.
    QString teksti = QStringLiteral("KOLVEK-42");
    se_TulostaCode39(teksti);
    EXPECT_EQ(teksti, QStringLiteral("*KOLVEK-42*"));

    // All in inches. A module of 0.0092 inch is 5.52 pixels at 600 dpi, so bars are checked
    // against the module grid, not for whole pixels.
    const double x0 = 2 / 2.54, y0 = 3 / 2.54, m = 0.0092;
    const auto palkit = toimet(RecordedOp::FilledBox);
    const QString kuvio = fe_Code39Kuvio(QStringLiteral("KOLVEK-42"));
    // One box per dark module. The pattern is asked for without asterisks yet matches the symbol
    // with them, so fe_Code39Kuvio adds them itself.
    ASSERT_EQ(int(palkit.size()), kuvio.count(QLatin1Char('1')));
    EXPECT_NEAR(palkit.front().x, x0, 1e-9);
    // A box ends one pixel, 1/600 inch, short of its module's full width.
    EXPECT_NEAR(palkit.front().x2, x0 + m - 1 / 600.0, 1e-9);
    for (const auto& op : palkit) {
        EXPECT_EQ(op.scaleMode, printer::vbInches);
        EXPECT_NEAR(op.y, y0, 1e-9);
        EXPECT_NEAR(op.y2, y0 + 0.4, 1e-9);
        const double moduuleja = (op.x - x0) / m;
        EXPECT_NEAR(moduuleja, std::round(moduuleja), 1e-6);
    }
    EXPECT_EQ(viivakoodinlukija::lueCode39(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(palkit))))),
              QStringLiteral("*KOLVEK-42*"));

    const auto merkit = toimet(RecordedOp::Text);
    // Nine characters and the two asterisks.
    ASSERT_EQ(merkit.size(), 11u);
    for (size_t k = 0; k < merkit.size(); ++k) {
        EXPECT_EQ(merkit[k].text, teksti.mid(qsizetype(k), 1));
        // Each character takes 14 modules and its letter stands 4 modules in: the second one (k =
        // 1) at module 18, or x0 + 0.1656 inch.
        EXPECT_NEAR(merkit[k].x, x0 + double(14 * k + 4) * m, 1e-9);
        EXPECT_NEAR(merkit[k].y, y0 + 0.4, 1e-9);
        EXPECT_EQ(merkit[k].font.name, QStringLiteral("Arial"));
        EXPECT_EQ(merkit[k].font.size, 7);
        EXPECT_FALSE(merkit[k].font.bold);
        EXPECT_FALSE(merkit[k].transparent);
    }
    // Scale, transparency, face and size come back; bold and italic stay off.
    EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
    EXPECT_TRUE(p().FontTransparent());
    EXPECT_EQ(p().FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(p().FontSize(), 10);
    EXPECT_FALSE(p().FontBold());
    EXPECT_FALSE(p().FontItalic());
    // Left where the last character's line end put it.
    EXPECT_DOUBLE_EQ(p().CurrentX(), 0);
    // The recorded text is in inches but the restored scale is centimetres, hence the factor 2.54.
    EXPECT_NEAR(p().CurrentY(), 2.54 * (merkit.back().y2), 1e-9);
}

TEST_F(Viivakoodipiirto, APrinterFailingHalfWayGetsItsSettingsBack)
{
    const struct {
        const char* nimi;
        std::function<void()> piirra;
    } tapaukset[] = {
        {"EAN-13", [] { se_TulostaEan13(vb::Variant(QStringLiteral("5901234123457")), vb::Variant(0), vb::Variant(0)); }},
        {"Code 39", [] {
             // A string of its own for each run, since the routine writes into it.
             QString teksti = QStringLiteral("KOLVEK-42");
             se_TulostaCode39(teksti);
         }},
    };
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
        p().setScaleMode(printer::vbCentimeters);
        p().setCurrentX(2);
        p().setCurrentY(3);
        // Bold, italic and underline are all on, so a style the drawing turned off and did not put
        // back shows up below.
        p().setFont({QStringLiteral("Courier New"), 9, true, true, true, false});
        p().setFontTransparent(true);
        p().setDrawWidth(2);

        // The first bar opens the job, and the printer fails there.
        EXPECT_EQ(testtuki::virhe(t.piirra), 482);
        EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
        // After an error the position is the starting one again, whereas a finished Code 39 symbol
        // leaves it at the line end after its last character.
        EXPECT_DOUBLE_EQ(p().CurrentX(), 2);
        EXPECT_DOUBLE_EQ(p().CurrentY(), 3);
        EXPECT_EQ(p().FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(p().FontSize(), 9);
        // Bold and italic come back here too, though a Code 39 symbol that is drawn to its end
        // leaves them off.
        EXPECT_TRUE(p().FontBold() && p().FontItalic() && p().FontUnderline());
        EXPECT_TRUE(p().FontTransparent());
        EXPECT_EQ(p().DrawWidth(), 2);
        EXPECT_EQ(p().DrawMode(), printer::vbCopyPen);
        EXPECT_EQ(p().FillStyle(), printer::vbFSTransparent);
    }
}
