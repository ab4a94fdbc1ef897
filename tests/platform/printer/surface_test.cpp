// The drawing surface: lines, boxes, pens and pictures, where they land in
// device pixels; Print, the current point, and text measured with the
// fonts' own metrics.

#include "tulostintesti.h"
#include "support/pdfapu.h"
#include "support/virheet.h"

#include "platform/printer/imagesurface.h"
#include "platform/runtime/error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace printer;
using testtuki::virhe;

namespace {

// The match is exact, so a grey pixel from a softened edge does not count as black.
bool musta(const QImage& kuva, int x, int y)
{
    return kuva.pixelColor(x, y) == QColor(Qt::black);
}

// The black pixels of one row, as a run "first..last" or "" when none,
// "gaps" when they are not one run.
QString musta_ajo(const QImage& kuva, int y)
{
    // -1 means no black pixel seen yet; vika holds the latest one.
    int eka = -1, vika = -1;
    for (int x = 0; x < kuva.width(); ++x) {
        if (musta(kuva, x, y)) {
            // After the first, each black pixel must directly follow vika: with black at 3, 4 and
            // 6, vika is 4 when x is 6, so the row has gaps.
            if (eka < 0)
                eka = x;
            else if (vika != x - 1)
                return QStringLiteral("gaps");
            vika = x;
        }
    }
    // The null string for a row without black compares equal to an empty one in Qt.
    return eka < 0 ? QString() : QStringLiteral("%1..%2").arg(eka).arg(vika);
}

} // namespace

TEST(Piirto, LinesAndBoxesCoverWholePixelsIncludingTheirEndPoints)
{
    // Each case draws one shape on a fresh surface and scans only row rivi, whose black run must
    // read exactly as ajo.
    struct Tapaus {
        const char* nimi;
        int leveys;
        LineBox laatikko;
        int x1, y1, x2, y2;
        int rivi;
        const char* ajo;
    };
    // A pen is centred on the coordinates: width 3 adds one pixel on each side, turning 10..19
    // into 9..20. An even width has its extra pixel before the coordinate, so width 4 at x = 30
    // covers 28..31.
    const Tapaus tapaukset[] = {
        {"line, 1 px", 1, LineBox::None, 5, 50, 15, 50, 50, "5..15"},
        {"line drawn backwards", 1, LineBox::None, 15, 50, 5, 50, 50, "5..15"},
        {"filled box", 1, LineBox::BF, 10, 10, 19, 14, 12, "10..19"},
        {"filled box, pen 3", 3, LineBox::BF, 10, 10, 19, 14, 12, "9..20"},
        {"box outline, top edge", 1, LineBox::B, 10, 10, 19, 14, 10, "10..19"},
        {"zero-width box, pen 4", 4, LineBox::B, 30, 5, 30, 20, 12, "28..31"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ImageSurface kuva(100, 100);
        kuva.setScaleMode(vbPixels);
        kuva.setDrawWidth(t.leveys);
        // A colour of -1 has to come out black here, since musta_ajo sees nothing else.
        kuva.Line(t.x1, t.y1, t.x2, t.y2, -1, t.laatikko);
        EXPECT_EQ(musta_ajo(kuva.image(), t.rivi), QString::fromLatin1(t.ajo));
        // The current point ends at the second pair as given, not at the larger one: the backwards
        // line leaves X at 5. Boxes and wide pens follow the same rule.
        EXPECT_DOUBLE_EQ(kuva.CurrentX(), t.x2);
        EXPECT_DOUBLE_EQ(kuva.CurrentY(), t.y2);
    }
}

TEST(Piirto, BarcodeStrokesOfAWidePenMeetWithoutGapOrOverlap)
{
    ImageSurface kuva(100, 40);
    kuva.setScaleMode(vbPixels);
    kuva.setDrawWidth(4);
    // Centres one pen width apart must tile exactly: 30 covers 28..31, 34 covers 32..35 and 38
    // covers 36..39. A stroke one pixel wider or narrower would change the bar widths.
    for (int x : {30, 34, 38})
        kuva.Line(x, 5, x, 30, -1, LineBox::B);
    kuva.Line(50, 5, 50, 30, -1, LineBox::B);
    // Three modules of 4 px side by side, then one alone after a 8 px gap.
    for (int x = 28; x <= 39; ++x)
        EXPECT_TRUE(musta(kuva.image(), x, 20)) << x;
    // Both sides of each edge are probed, as a stroke that is too wide shows only in the white
    // pixel next to it.
    EXPECT_FALSE(musta(kuva.image(), 27, 20));
    for (int x = 40; x <= 47; ++x)
        EXPECT_FALSE(musta(kuva.image(), x, 20)) << x;
    // The lone stroke at 50 covers 48..51, which leaves 40..47 white.
    EXPECT_TRUE(musta(kuva.image(), 48, 20));
    EXPECT_TRUE(musta(kuva.image(), 51, 20));
    EXPECT_FALSE(musta(kuva.image(), 52, 20));
}

TEST(Piirto, DrawModesFillsAndPenStylesChangeWhatALinePaints)
{
    ImageSurface kuva(120, 120);
    kuva.setScaleMode(vbPixels);

    // Blackness draws black whatever the colour.
    kuva.setDrawMode(vbBlackness);
    kuva.Line(0, 5, 50, 5, vbRed);
    EXPECT_EQ(musta_ajo(kuva.image(), 5), QStringLiteral("0..50"));
    // The settings stay in force on the surface from one Line to the next, so the mode must go
    // back to vbCopyPen before a colour can show.
    kuva.setDrawMode(vbCopyPen);
    kuva.Line(0, 7, 50, 7, vbRed);
    EXPECT_EQ(kuva.image().pixelColor(20, 7), QColor(Qt::red));

    // A box outline filled in FillColor when FillStyle is solid.
    kuva.setFillStyle(vbFSSolid);
    kuva.setFillColor(vbBlue);
    // The fill must stay inside the outline: the middle is blue while the top edge at y = 20 and
    // the right edge at x = 40 remain black.
    kuva.Line(10, 20, 40, 40, vbBlack, LineBox::B);
    EXPECT_EQ(kuva.image().pixelColor(25, 30), QColor(Qt::blue));
    EXPECT_TRUE(musta(kuva.image(), 25, 20));
    EXPECT_TRUE(musta(kuva.image(), 40, 30));

    // Dashes break a 1 px line; a wide pen is always solid.
    kuva.setDrawStyle(vbDash);
    kuva.Line(0, 60, 119, 60);
    EXPECT_EQ(musta_ajo(kuva.image(), 60), QStringLiteral("gaps"));
    // The style is still vbDash here, so the unbroken row comes from the width alone.
    kuva.setDrawWidth(2);
    kuva.Line(0, 70, 119, 70);
    EXPECT_EQ(musta_ajo(kuva.image(), 70), QStringLiteral("0..119"));

    // Invisible draws nothing but still moves the current point.
    kuva.setDrawWidth(1);
    kuva.setDrawStyle(vbInvisible);
    // The line starts on row 90, so any paint would show there, and it slopes to 95 so that the
    // move in Y can be told from the start.
    kuva.Line(0, 90, 119, 95);
    EXPECT_EQ(musta_ajo(kuva.image(), 90), QString());
    EXPECT_DOUBLE_EQ(kuva.CurrentY(), 95);

    EXPECT_EQ(virhe([&] { kuva.setDrawStyle(7); }), 380);
    EXPECT_EQ(virhe([&] { kuva.setFillStyle(8); }), 380);
    // Unlike a bad style, a width of 0 raises nothing and is taken as 1.
    kuva.setDrawWidth(0);
    EXPECT_EQ(kuva.DrawWidth(), 1);
}

// Tests that load pictures from files they first write to the temporary folder.
class Kuvat : public TulostinTesti {
protected:
    // Writes a picture of one colour, in the format QImage takes from the suffix of nimi, and
    // returns its path. The name is appended as it is, so tilapaisKansio() must end in a
    // separator. A failed save marks the test failed, but the path is still returned.
    QString tallennaKuva(const QString& nimi, int w, int h, QColor vari)
    {
        QImage kuva(w, h, QImage::Format_RGB32);
        kuva.fill(vari);
        const QString polku = tilapaisKansio() + nimi;
        EXPECT_TRUE(kuva.save(polku));
        return polku;
    }
};

TEST_F(Kuvat, PaintPictureAtItsOwnSizeScaledOrKeepingTheAspect)
{
    const Picture euro = LoadPicture(tallennaKuva(QStringLiteral("euro.bmp"), 88, 111, Qt::blue));
    // Picture sizes are in hundredths of a millimetre, with the pixels taken as 96 to the inch: 88
    // px is 2328.33.
    EXPECT_NEAR(euro.Width(), 88 / 96.0 * 2540, 1e-9);
    // Stored names need not match the file's letter case, nor use "/".
    QString vanha = tilapaisKansio() + QStringLiteral("EURO.BMP");
    vanha.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(LoadPicture(vanha).image().size(), QSize(88, 111));
    EXPECT_NEAR(euro.Height(), 111 / 96.0 * 2540, 1e-9);

    PrinterObject& p = Printer();
    p.setScaleMode(vbMillimeters);
    // A point that none of the pictures is placed at, so that the check after the four calls would
    // notice PaintPicture moving it.
    p.setCurrentX(3);
    p.setCurrentY(4);
    p.PaintPicture(euro, 10, 20);                          // own size
    // Not the picture's own shape: 7.5 mm wide would give 9.46 mm of height, so the two sides must
    // be scaled independently.
    p.PaintPicture(euro, 10, 60, 7.5, 9.5);               // both sides given
    p.PaintPicture(euro, 10, 80, 7.5);                    // height follows
    p.PaintPicture(euro, 10, 100, std::nullopt, 22.2);    // width follows
    EXPECT_DOUBLE_EQ(p.CurrentX(), 3);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 4);

    const auto& ops = p.recorded();
    ASSERT_EQ(ops.size(), 4u);
    // The device rectangle is in whole pixels: 10 mm is 236.22, so 236, and 20 mm is 472.44, so
    // 472. The size is 88 / 96 * 600 = 550 by 693.75, rounded to 694.
    EXPECT_EQ(ops[0].device, QRectF(std::round(10 / 25.4 * 600), std::round(20 / 25.4 * 600), 550, 694));
    // The x and y fields of a recorded operation are in the scale mode's units and stay unrounded,
    // here 23.283 mm.
    EXPECT_NEAR(ops[0].x2 - ops[0].x, 88 / 96.0 * 25.4, 1e-9);
    EXPECT_NEAR(ops[1].x2 - ops[1].x, 7.5, 1e-9);
    EXPECT_NEAR(ops[1].y2 - ops[1].y, 9.5, 1e-9);
    EXPECT_NEAR(ops[2].y2 - ops[2].y, 7.5 * 111 / 88, 1e-9);
    // The missing side comes from the aspect of the pixels: 22.2 * 88 / 111 is 17.6 mm.
    EXPECT_NEAR(ops[3].x2 - ops[3].x, 22.2 * 88 / 111, 1e-9);
    for (const RecordedOp& op : ops)
        EXPECT_EQ(op.kind, RecordedOp::Picture);
}

TEST_F(Kuvat, PicturesThatCannotBeReadAreRefused)
{
    const QString teksti = tilapaisKansio() + QStringLiteral("logo.bmp");
    QFile f(teksti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("tämä ei ole kuva");
    // Closing writes out the buffered bytes before LoadPicture opens the same file.
    f.close();

    // A file that exists but holds no picture gives 481, whatever its suffix; a file that is not
    // there gives 53.
    EXPECT_EQ(virhe([&] { LoadPicture(teksti); }), 481);
    EXPECT_EQ(virhe([&] { LoadPicture(tilapaisKansio() + QStringLiteral("puuttuu.png")); }), 53);
    // An empty name is no error but yields a null picture, which is refused only when it is
    // painted.
    EXPECT_TRUE(LoadPicture(QString()).isNull());
    EXPECT_EQ(virhe([&] { Printer().PaintPicture(Picture(), 0, 0); }), 481);
    // The refusal must come before a job is started, or a failed paint would leave an open job
    // behind.
    EXPECT_FALSE(Printer().jobOpen());
}

TEST_F(Kuvat, PictureBoxStretchesThePictureIntoItsRectangle)
{
    const Picture punainen = LoadPicture(tallennaKuva(QStringLiteral("p.png"), 10, 10, Qt::red));
    ImageSurface laatikko(60, 60);
    laatikko.setScaleMode(vbPixels);
    // 10 px are stretched to 20, from 5 up to but not including 25, so pixel 24 is the last red
    // one.
    laatikko.PaintPicture(punainen, 5, 5, 20, 20);
    EXPECT_EQ(laatikko.image().pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(laatikko.image().pixelColor(24, 24), QColor(Qt::red));
    EXPECT_EQ(laatikko.image().pixelColor(26, 26), QColor(Qt::white));
    // An image surface counts 96 pixels to the inch: 1440 / 96 is 15.
    EXPECT_DOUBLE_EQ(laatikko.TwipsPerPixelX(), 15);
}

namespace {

// Advances of a 10 pt face at its exact size, and the line of the old text
// metrics from the em in whole device pixels: ascent and descent rounded
// up, the line gap rounded (the fonts' units per em are 2048).
struct Kasvo {
    const char* nimi;
    int nousu, lasku, rako; // ascender, descender, line gap
    int numero;             // advance of a digit, of "d" and of "q"
    int vali;               // advance of a blank
};

// All measures are in font units: a Times New Roman digit of 1024 is half an em, and Courier New
// has the same advance for blank and digit.
const Kasvo kasvot[] = {
    {"Times New Roman", 1825, 443, 87, 1024, 512},
    {"Arial", 1854, 434, 67, 1139, 569},
    {"Courier New", 1705, 615, 0, 1229, 1229},
};

double riviPx(const Kasvo& k, int em)
{
    // The three parts are rounded separately, so the sum can exceed the rounded total. Times New
    // Roman at 83 px: 73.96 to 74, 17.95 to 18 and 3.53 to 4, together 96.
    return std::ceil(k.nousu * em / 2048.0) + std::ceil(k.lasku * em / 2048.0)
           + std::round(k.rako * em / 2048.0);
}

} // namespace

class Teksti : public TulostinTesti {};

TEST_F(Teksti, WidthsAndHeightsComeFromTheFontsAtTheDeviceResolution)
{
    lisaaTulostin(QStringLiteral("Kolmesataa"), 300);
    for (const double dpi : {600.0, 300.0}) {
        ASSERT_TRUE(Printer().selectDevice(dpi == 600 ? pdfPrinterName() : QStringLiteral("Kolmesataa")));
        PrinterObject& p = Printer();
        p.setScaleMode(vbPixels);
        // The size is rounded to a whole pixel for the line height only: 83.33 to 83 at 600 dpi,
        // 41.67 to 42 at 300.
        const int em = int(std::lround(10 * dpi / 72)); // 83 or 42
        for (const Kasvo& k : kasvot) {
            SCOPED_TRACE(testing::Message() << k.nimi << " " << dpi);
            p.setFontName(QString::fromLatin1(k.nimi));
            p.setFontSize(10);
            // Widths use the exact size, not em. A Times New Roman digit at 600 dpi is 41.67 px;
            // from an em of 83 it would be 41.5, well outside the 1/64 px allowed.
            const double yksikko = 10 * dpi / 72 / 2048.0;
            // Advances come in 64ths of a pixel, one rounding per glyph.
            EXPECT_NEAR(p.TextWidth(QStringLiteral("dq")), 2 * k.numero * yksikko, 2.0 / 64);
            EXPECT_NEAR(p.TextWidth(QStringLiteral("0")), k.numero * yksikko, 1.0 / 64);
            // Seven digits, a blank and a comma (as wide as the blank in all three).
            EXPECT_NEAR(p.TextWidth(QStringLiteral("12 345,60")), (7 * k.numero + 2 * k.vali) * yksikko,
                        9.0 / 64);
            EXPECT_DOUBLE_EQ(p.TextHeight(QStringLiteral("dq")), riviPx(k, em));
            // An empty text is still one line high, which is what lets an empty Print move down.
            EXPECT_DOUBLE_EQ(p.TextHeight(QString()), riviPx(k, em));
        }
    }
    // Times New Roman 10 pt at 600 dpi: 96 pixels a line, "dq" one em.
    ASSERT_TRUE(Printer().selectDevice(pdfPrinterName()));
    Printer().setScaleMode(vbCentimeters);
    // The default FontInfo has to be Times New Roman 10 pt for the two measures below to hold.
    Printer().setFont(FontInfo{});
    EXPECT_NEAR(Printer().TextHeight(QStringLiteral("dq")), 96 / 600.0 * 2.54, 1e-12);
    // The em is 10/72 inch, 0.35278 cm, and not the 83 whole pixels of the line height, which
    // would be 0.35137 cm.
    EXPECT_NEAR(Printer().TextWidth(QStringLiteral("dq")), 10 / 72.0 * 2.54, 2e-5);
}

namespace {

// The centres of the ink runs across each band of inked rows, top first:
// each run's columns weighed by how dark they are.
std::vector<std::vector<double>> musteenKeskikohdat(const QImage& kuva)
{
    // One entry per band of rows, each holding the centres of its runs from left to right.
    std::vector<std::vector<double>> kaistat;
    int y = 0;
    // Darkness from 0 for white to 255 for black.
    const auto muste = [&kuva](int x, int rivi) { return 255 - qGray(kuva.pixel(x, rivi)); };
    // A row needs one pixel darker than 64 to count, so faint edge smoothing cannot join two
    // bands.
    const auto rivillaMustetta = [&](int rivi) {
        for (int x = 0; x < kuva.width(); ++x)
            if (muste(x, rivi) > 64)
                return true;
        return false;
    };
    while (y < kuva.height()) {
        if (!rivillaMustetta(y)) {
            ++y;
            continue;
        }
        const int alku = y;
        // Leaves y on the first row after the band, so the band is alku up to but not including y.
        while (y < kuva.height() && rivillaMustetta(y))
            ++y;
        std::vector<double> keskikohdat;
        double summa = 0, painot = 0;
        // Runs one column past the right edge: that column has no ink, which closes a run that
        // touches the edge.
        for (int x = 0; x <= kuva.width(); ++x) {
            int sarake = 0;
            // The test on x keeps pixel() from being called for the extra column.
            for (int r = alku; x < kuva.width() && r < y; ++r)
                sarake += muste(x, r);
            if (sarake > 0) {
                // The sums give a centre finer than a pixel: darkness 100 in column 10 and 300 in
                // column 11 give 4300 / 400 = 10.75.
                summa += double(sarake) * x;
                painot += sarake;
            } else if (painot > 0) {
                keskikohdat.push_back(summa / painot);
                // Both sums start over, or the next run's centre would be pulled towards this one.
                summa = painot = 0;
            }
        }
        kaistat.push_back(keskikohdat);
    }
    return kaistat;
}

} // namespace

TEST_F(Teksti, ColumnsOfAMonospacedLineLandWhereTheSizeInPointsPutsThem)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    // Courier New 10 pt: a column is 1229/2048 of 10 pt, the columns counted
    // as the postal e-letter's check print counts them, from 0.6 cm on.
    constexpr int kuvaDpi = 600;
    // 50.008 px a column. With the size rounded to 83 px it would be 49.81, and column 80 would be
    // off by about 16 px.
    const double sarakePx = 10 * 1229 / 2048.0 / 72 * kuvaDpi;
    // A tenth of a millimetre, 2.36 px, allowed over the whole line and not per column.
    const double salittuPx = 0.1 / 25.4 * kuvaDpi;
    lisaaTulostin(QStringLiteral("Kolmesataa"), 300);
    for (const double dpi : {600.0, 300.0}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(Printer().selectDevice(dpi == 600 ? pdfPrinterName() : QStringLiteral("Kolmesataa")));
        PrinterObject& p = Printer();
        p.setScaleMode(vbCentimeters);
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(10);
        // The width of one column in centimetres. It is multiplied by up to 80 below, so an error
        // in it grows by the same factor.
        const double m = p.TextWidth(QStringLiteral("M"));
        double y = 0.5;
        for (const int sarake : {0, 47, 80}) {
            p.setCurrentX(0.6 + sarake * m);
            p.setCurrentY(y);
            p.PrintNoLineEnd(QStringLiteral("|"));
            // 0.8 cm is more than a 10 pt line, so each bar gets a band of its own in the rendered
            // image.
            y += 0.8;
        }
        // The same 80 columns as one text.
        p.setCurrentX(0.6);
        p.setCurrentY(y);
        // A bar, 79 blanks and a bar put the second bar in column 80, this time placed by the
        // advances within one text and not by CurrentX.
        p.PrintNoLineEnd(QStringLiteral("|") + QString(79, QLatin1Char(' ')) + QStringLiteral("|"));
        // Ends the job, so that its PDF is there to be rendered.
        p.EndDoc();

        const QString pdf = p.lastOutputFile();
        const QImage kuva = pdfapu::renderoi(pdf, 1, kuvaDpi, tilapaisKansio() + QStringLiteral("sarakkeet.png"),
                                             QRect(0, 0, 4960, 1400));
        ASSERT_FALSE(kuva.isNull());
        const auto kaistat = musteenKeskikohdat(kuva);
        // The sizes are asserted first because the checks below index into them without a test.
        ASSERT_EQ(kaistat.size(), 4u);
        ASSERT_EQ(kaistat[0].size(), 1u);
        ASSERT_EQ(kaistat[1].size(), 1u);
        ASSERT_EQ(kaistat[2].size(), 1u);
        ASSERT_EQ(kaistat[3].size(), 2u);
        // Distances are taken from the first bar, which cancels the page margin and the bar's
        // place within its cell.
        const double alku = kaistat[0][0];
        EXPECT_NEAR(kaistat[1][0] - alku, 47 * sarakePx, salittuPx);
        EXPECT_NEAR(kaistat[2][0] - alku, 80 * sarakePx, salittuPx);
        EXPECT_NEAR(kaistat[3][0], alku, salittuPx);
        EXPECT_NEAR(kaistat[3][1] - alku, 80 * sarakePx, salittuPx);
    }
}

TEST_F(Teksti, MeasuringNeedsNoJob)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    // Half an em of 10 pt is 5 / 72 * 2.54, about 0.176 cm.
    const double nolla = p.TextWidth(QStringLiteral("0"));
    EXPECT_GT(nolla, 0.17);
    EXPECT_LT(nolla, 0.18);
    EXPECT_FALSE(p.jobOpen());
    // Ending a document when none was begun must neither write a PDF nor record anything.
    p.EndDoc();
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    EXPECT_TRUE(p.recorded().empty());
}

TEST_F(Teksti, PrintMovesTheCurrentPointAsTheOldObjectDid)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    const double rivi = p.TextHeight(QStringLiteral("dq"));
    const double abc = p.TextWidth(QStringLiteral("abc"));

    p.setCurrentX(2);
    p.setCurrentY(3);
    p.PrintNoLineEnd(QStringLiteral("abc"));
    EXPECT_NEAR(p.CurrentX(), 2 + abc, 1e-9);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 3);

    // Goes on from where "abc" ended, and only then returns X to 0 and moves down a line.
    p.Print(QStringLiteral("def"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 3 + rivi, 1e-9);

    p.setCurrentX(5);
    // Without a text it still moves down one line and leaves a record with an empty text at the
    // old X of 5.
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
    // A text with breaks is as high as the number of its lines and as wide as its widest one.
    EXPECT_NEAR(p.TextHeight(QStringLiteral("yksi\r\nkaksi\r\nkolme")), 3 * rivi, 1e-12);
    EXPECT_NEAR(p.TextWidth(QStringLiteral("i\r\nkaksi\r\nii")), p.TextWidth(QStringLiteral("kaksi")), 1e-12);

    p.setCurrentX(4);
    p.setCurrentY(1);
    p.PrintNoLineEnd(QStringLiteral("yksi\r\nkaksi"));
    // X is counted from the left edge, not from the 4 where the text began, because "kaksi" starts
    // at 0.
    EXPECT_NEAR(p.CurrentX(), p.TextWidth(QStringLiteral("kaksi")), 1e-9);
    EXPECT_NEAR(p.CurrentY(), 1 + rivi, 1e-9);
    // The leading break ends the line of "kaksi", so "kolme" stands two lines below the start; the
    // line end of Print makes it three.
    p.Print(QStringLiteral("\r\nkolme"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 1 + 3 * rivi, 1e-9);

    // Each line of a text is recorded on its own, so "kaksi" can be looked up without its
    // neighbours.
    const auto kaksi = p.recordedText(QStringLiteral("kaksi"));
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
    // The lowest Y at which a line still fits, its bottom exactly on the edge of the area. That
    // must not yet turn the page.
    p.setCurrentY(p.ScaleHeight() - p.TextHeight(QStringLiteral("dq")));
    p.PrintNoLineEnd(QStringLiteral("mahtuu"));
    EXPECT_EQ(p.Page(), 1);
    // Shares the line of "mahtuu", and its line end moves Y to the bottom edge, so the next text
    // has no room left.
    p.Print(QStringLiteral("x"));
    p.Print(QStringLiteral("seuraava"));
    EXPECT_EQ(p.Page(), 2);
    const auto op = p.recordedText(QStringLiteral("seuraava"));
    ASSERT_EQ(op.size(), 1u);
    EXPECT_EQ(op[0].page, 2);
    EXPECT_DOUBLE_EQ(op[0].y, 0);
    p.EndDoc();
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_EQ(p.jobs()[0].pages, 2);
}

TEST_F(Teksti, FontPropertiesChangeTheMeasuresAndBadSizesAreRefused)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbPixels);
    const double tavallinen = p.TextWidth(QStringLiteral("Laskutus"));
    p.setFontBold(true);
    EXPECT_GT(p.TextWidth(QStringLiteral("Laskutus")), tavallinen);
    p.setFontBold(false);
    p.setFontSize(20);
    // 20 pt is exactly double, since widths do not go through a whole-pixel size; the half pixel
    // leaves room for the rounding of each glyph.
    EXPECT_NEAR(p.TextWidth(QStringLiteral("Laskutus")), tavallinen * 2, 0.5);
    EXPECT_DOUBLE_EQ(p.FontSize(), 20);

    // This local hides the helper of the same name, hence the written-out try. It stays 0 if
    // nothing is thrown, which fails the check below.
    int virhe = 0;
    try {
        p.setFontSize(0);
    } catch (const vb::Error& e) {
        virhe = e.number();
    }
    EXPECT_EQ(virhe, 380);
    EXPECT_DOUBLE_EQ(p.FontSize(), 20);

    // The name is kept as it was given, yet must still find the monospaced face: i and W come out
    // equally wide.
    p.setFontName(QStringLiteral("courier new"));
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
        // A black ground, on which a white text cell shows up.
        kuva.Line(0, 0, 199, 99, vbBlack, LineBox::BF);
        kuva.setFontTransparent(lapinakyva);
        kuva.setCurrentX(20);
        kuva.setCurrentY(20);
        // Blanks have no ink, so only the painting of the cell can change a pixel.
        kuva.PrintNoLineEnd(QStringLiteral("      "));
        const QColor keskella = kuva.image().pixelColor(30, 25);
        EXPECT_EQ(keskella == Qt::white, !lapinakyva);
        EXPECT_EQ(kuva.image().pixelColor(10, 10), QColor(Qt::black));
        ASSERT_FALSE(kuva.recorded().empty());
        EXPECT_EQ(kuva.recorded().back().transparent, lapinakyva);
        // An image has no pages, so its operations carry page 0, where a printer counts from 1.
        EXPECT_EQ(kuva.recorded().back().page, 0);
    }
}
