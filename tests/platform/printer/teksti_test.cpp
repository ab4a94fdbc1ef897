// Print, the current point, and text measured with the fonts' own metrics.

#include "tulostintesti.h"

#include "platform/printer/imagesurface.h"
#include "platform/runtime/error.h"

#include <gtest/gtest.h>

using namespace printer;

namespace {

// Em height of a 10 pt face in whole device pixels, and the line of the old
// text metrics: ascent and descent rounded up, the line gap rounded (the
// fonts' units per em are 2048).
struct Kasvo {
    const char* nimi;
    int nousu, lasku, rako; // ascender, descender, line gap
    int numero;             // advance of a digit, of "d" and of "q"
    int vali;               // advance of a blank
};

// Measures in units of 1/2048 em, so a Times New Roman digit is exactly half an em.
const Kasvo kasvot[] = {
    {"Times New Roman", 1825, 443, 87, 1024, 512},
    {"Arial", 1854, 434, 67, 1139, 569},
    {"Courier New", 1705, 615, 0, 1229, 1229},
};

double riviPx(const Kasvo& k, int em)
{
    // Rounding part by part matters: Arial at 83 px is 75.14 up to 76, 17.59 up to 18 and 2.71 to
    // 3, together 97, while the plain sum is only 95.44.
    return std::ceil(k.nousu * em / 2048.0) + std::ceil(k.lasku * em / 2048.0)
           + std::round(k.rako * em / 2048.0);
}

} // namespace

class Teksti : public TulostinTesti {};

TEST_F(Teksti, WidthsAndHeightsComeFromTheFontsAtTheDeviceResolution)
{
    lisaaTulostin(QStringLiteral("Kolmesataa"), 300);
    for (const double dpi : {600.0, 300.0}) {
        // The metrics follow the selected device, so the fonts are measured again after each
        // change of printer.
        ASSERT_TRUE(Printer().selectDevice(dpi == 600 ? pdfPrinterName() : QStringLiteral("Kolmesataa")));
        PrinterObject& p = Printer();
        p.setScaleMode(vbPixels);
        const int em = int(std::lround(10 * dpi / 72)); // 83 or 42
        for (const Kasvo& k : kasvot) {
            SCOPED_TRACE(testing::Message() << k.nimi << " " << dpi);
            p.setFontName(QString::fromLatin1(k.nimi));
            p.setFontSize(10);
            // The widths expected here start from the whole-pixel em, like the heights: a Times
            // New Roman digit is 1024 * 83 / 2048 = 41.5 px at 600 dpi and 21 px at 300.
            const double yksikko = em / 2048.0;
            // Advances come in 64ths of a pixel, one rounding per glyph.
            EXPECT_NEAR(p.TextWidth(QStringLiteral("dq")), 2 * k.numero * yksikko, 2.0 / 64);
            EXPECT_NEAR(p.TextWidth(QStringLiteral("0")), k.numero * yksikko, 1.0 / 64);
            // Seven digits, a blank and a comma (as wide as the blank in all three).
            EXPECT_NEAR(p.TextWidth(QStringLiteral("12 345,60")), (7 * k.numero + 2 * k.vali) * yksikko,
                        9.0 / 64);
            EXPECT_DOUBLE_EQ(p.TextHeight(QStringLiteral("dq")), riviPx(k, em));
            // The height does not depend on there being any characters: an empty text counts as
            // one line.
            EXPECT_DOUBLE_EQ(p.TextHeight(QString()), riviPx(k, em));
        }
    }
    // Times New Roman 10 pt at 600 dpi: 96 pixels a line, "dq" one em.
    ASSERT_TRUE(Printer().selectDevice(pdfPrinterName()));
    Printer().setScaleMode(vbCentimeters);
    // Sets the font back to the default after the loop has left Courier New selected.
    Printer().setFont(FontInfo{});
    EXPECT_NEAR(Printer().TextHeight(QStringLiteral("dq")), 96 / 600.0 * 2.54, 1e-12);
    // Each letter is 41.5 px, a whole number of 64ths, so no glyph rounding enters and the
    // tolerance can be tight.
    EXPECT_NEAR(Printer().TextWidth(QStringLiteral("dq")), 83 / 600.0 * 2.54, 1e-9);
}

TEST_F(Teksti, MeasuringNeedsNoJob)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    // 41.5 px at 600 dpi is 0.1757 cm, between the two bounds.
    const double nolla = p.TextWidth(QStringLiteral("0"));
    EXPECT_GT(nolla, 0.17);
    EXPECT_LT(nolla, 0.18);
    EXPECT_FALSE(p.jobOpen());
    // With no job open, EndDoc must be without effect: no PDF in the folder and no recorded
    // operation.
    p.EndDoc();
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    EXPECT_TRUE(p.recorded().empty());
}

TEST_F(Teksti, PrintMovesTheCurrentPointAsTheOldObjectDid)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    // Both measures are taken before anything is printed and serve as the steps expected below.
    const double rivi = p.TextHeight(QStringLiteral("dq"));
    const double abc = p.TextWidth(QStringLiteral("abc"));

    p.setCurrentX(2);
    p.setCurrentY(3);
    // Leaves X at the end of the text and Y on the same line, ready for more text beside it.
    p.PrintNoLineEnd(QStringLiteral("abc"));
    EXPECT_NEAR(p.CurrentX(), 2 + abc, 1e-9);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 3);

    p.Print(QStringLiteral("def"));
    // The line end takes X to 0, not back to the 2 where the line began.
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 3 + rivi, 1e-9);

    p.setCurrentX(5);
    // An empty Print is a line end in its own right: one line down from wherever X stood.
    p.Print();
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 3 + 2 * rivi, 1e-9);

    const auto& ops = p.recorded();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].text, QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(ops[0].x, 2);
    EXPECT_DOUBLE_EQ(ops[0].y, 3);
    EXPECT_EQ(ops[1].text, QStringLiteral("def"));
    EXPECT_NEAR(ops[1].x, 2 + abc, 1e-9);
    EXPECT_DOUBLE_EQ(ops[1].y, 3);
    EXPECT_EQ(ops[2].text, QString());
    // The record keeps the point before the line end, even though nothing was drawn there.
    EXPECT_DOUBLE_EQ(ops[2].x, 5);
    for (const RecordedOp& op : ops) {
        EXPECT_EQ(op.page, 1);
        EXPECT_EQ(op.scaleMode, vbCentimeters);
        EXPECT_EQ(op.font.name, QStringLiteral("Times New Roman"));
    }
}

TEST_F(Teksti, LineBreaksInsideATextStartTheNextPartAtTheLeftEdge)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    const double rivi = p.TextHeight(QStringLiteral("dq"));
    // Three lines, so three line heights; the width is that of the longest line, not of the whole
    // string.
    EXPECT_NEAR(p.TextHeight(QStringLiteral("yksi\r\nkaksi\r\nkolme")), 3 * rivi, 1e-12);
    EXPECT_NEAR(p.TextWidth(QStringLiteral("i\r\nkaksi\r\nii")), p.TextWidth(QStringLiteral("kaksi")), 1e-12);

    p.setCurrentX(4);
    p.setCurrentY(1);
    // Only the first line starts at X = 4; the next begins at 0, so X ends at the width of "kaksi"
    // alone.
    p.PrintNoLineEnd(QStringLiteral("yksi\r\nkaksi"));
    EXPECT_NEAR(p.CurrentX(), p.TextWidth(QStringLiteral("kaksi")), 1e-9);
    EXPECT_NEAR(p.CurrentY(), 1 + rivi, 1e-9);
    // Starting with a break, the text leaves the line of "kaksi" before it draws: "kolme" is at 1
    // + 2 * rivi, and the line end of Print adds the third.
    p.Print(QStringLiteral("\r\nkolme"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 1 + 3 * rivi, 1e-9);

    const auto kaksi = p.recordedText(QStringLiteral("kaksi"));
    // Exactly one match shows that the lines are recorded separately and not as the whole string.
    ASSERT_EQ(kaksi.size(), 1u);
    EXPECT_DOUBLE_EQ(kaksi[0].x, 0);
    EXPECT_NEAR(kaksi[0].y, 1 + rivi, 1e-9);
    const auto kolme = p.recordedText(QStringLiteral("kolme"));
    ASSERT_EQ(kolme.size(), 1u);
    EXPECT_DOUBLE_EQ(kolme[0].x, 0);
    EXPECT_NEAR(kolme[0].y, 1 + 2 * rivi, 1e-9);
}

TEST_F(Teksti, TextBelowThePageGoesOnANewPage)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.Print(QStringLiteral("alku"));
    p.setCurrentX(3);
    // Places the bottom of the line exactly on the edge of the area, the last position that still
    // counts as fitting.
    p.setCurrentY(p.ScaleHeight() - p.TextHeight(QStringLiteral("dq")));
    p.PrintNoLineEnd(QStringLiteral("mahtuu"));
    EXPECT_EQ(p.Page(), 1);
    // Fits on the same line as "mahtuu"; its line end leaves Y at the bottom edge, where
    // "seuraava" no longer fits.
    p.Print(QStringLiteral("x"));
    p.Print(QStringLiteral("seuraava"));
    EXPECT_EQ(p.Page(), 2);
    const auto op = p.recordedText(QStringLiteral("seuraava"));
    ASSERT_EQ(op.size(), 1u);
    EXPECT_EQ(op[0].page, 2);
    // The text starts at the top of the new page and does not carry over the Y it had on the old
    // one.
    EXPECT_DOUBLE_EQ(op[0].y, 0);
    p.EndDoc();
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_EQ(p.jobs()[0].pages, 2);
}

TEST_F(Teksti, FontPropertiesAndTheirRefusals)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbPixels);
    const double tavallinen = p.TextWidth(QStringLiteral("Laskutus"));
    p.setFontBold(true);
    EXPECT_GT(p.TextWidth(QStringLiteral("Laskutus")), tavallinen);
    // Bold goes off again so that the next comparison differs in size only.
    p.setFontBold(false);
    p.setFontSize(20);
    // The ratio is that of the rounded sizes and not 2: 10 pt is 83.33, so 83 px, and 20 pt is
    // 166.67, so 167 px.
    EXPECT_NEAR(p.TextWidth(QStringLiteral("Laskutus")), tavallinen * 167 / 83, 0.5);
    EXPECT_DOUBLE_EQ(p.FontSize(), 20);

    // Stays 0 when nothing is thrown, so a missing refusal fails the check.
    int virhe = 0;
    try {
        p.setFontSize(0);
    } catch (const vb::Error& e) {
        virhe = e.number();
    }
    EXPECT_EQ(virhe, 380);
    // The refused size must not replace the one in force.
    EXPECT_DOUBLE_EQ(p.FontSize(), 20);

    p.setFontName(QStringLiteral("courier new"));
    // The spelling is returned unchanged, while the face is found without regard to case, as the
    // equal widths below show.
    EXPECT_EQ(p.FontName(), QStringLiteral("courier new"));
    EXPECT_NEAR(p.TextWidth(QStringLiteral("iiii")), p.TextWidth(QStringLiteral("WWWW")), 1e-9);

    const QStringList fontit = p.Fonts();
    for (const char* f : {"Arial", "Courier New", "Times New Roman", "Liberation Serif"})
        EXPECT_TRUE(fontit.contains(QString::fromLatin1(f))) << f;
    EXPECT_EQ(p.FontCount(), fontit.size());
}

TEST(TekstiKuvaan, OpaqueTextPaintsItsCellTransparentTextDoesNot)
{
    for (const bool lapinakyva : {false, true}) {
        ImageSurface kuva(200, 100);
        kuva.setScaleMode(vbPixels);
        // Fills the image with black, so that a painted cell stands out in white.
        kuva.Line(0, 0, 199, 99, vbBlack, LineBox::BF);
        kuva.setFontTransparent(lapinakyva);
        kuva.setCurrentX(20);
        kuva.setCurrentY(20);
        // Only blanks, so a changed pixel can come from the cell and not from a letter.
        kuva.PrintNoLineEnd(QStringLiteral("      "));
        // A point inside the text cell, which starts at 20, 20; the later probe at 10, 10 lies
        // outside and must stay black in both cases.
        const QColor keskella = kuva.image().pixelColor(30, 25);
        EXPECT_EQ(keskella == Qt::white, !lapinakyva);
        EXPECT_EQ(kuva.image().pixelColor(10, 10), QColor(Qt::black));
        ASSERT_FALSE(kuva.recorded().empty());
        // The last record is the text, as the box was drawn before it.
        EXPECT_EQ(kuva.recorded().back().transparent, lapinakyva);
        EXPECT_EQ(kuva.recorded().back().page, 0);
    }
}
