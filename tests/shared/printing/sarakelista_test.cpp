// A whole printout through the job start and the primitives onto the PDF
// printer: a two-page product list with headings, footers, fitted and
// right-aligned columns and rules, and an EAN-13 and a Code 39 barcode at
// its end. Checked through the recording, then through the rendered pages.
// KOLVEK_TULOSTE=<folder> keeps the PDF and the rendered pages there.

#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/printing/viivakooditulostus.h"
#include "shared/values/luvut.h"

#include "support/tulostustesti.h"
#include "support/viivakoodinlukija.h"

#include <QDir>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// A column of the printout, with its width in centimetres. The same table drives both the printing
// and the checks on positions.
struct Sarake {
    const char* otsikko;
    float leveys;
    bool oikealle;
};

const Sarake Sarakkeet[] = {
    {"Tuotenumero", 2.4f, false}, {"Nimi", 6.0f, false}, {"Yksikkö", 1.6f, false},
    {"Hinta", 2.4f, true},        {"Varastossa", 2.2f, true},
};
// The number has to fill more than one page but not more than two, and be divisible by five, so
// that the expected count of cut names, 2 * 70 / 5 = 28, comes out even.
constexpr int Riveja = 70;
// The last digit is the check digit: the first twelve weighted 1 and 3 in turn give 83, and 7 more
// makes 90.
const QString Ean = QStringLiteral("5901234123457");
const QString Code39 = QStringLiteral("KOLVEK-42");

struct Tuote {
    QString numero, nimi, yksikko, hinta, varasto;
};

// Builds row i from its index alone, so a check can rebuild the expected row from a printed
// number. Row 3 is T1003, unit kpl, price 3 * 137.35 + 0.5 = 412.55 and stock 111. The number
// stays five characters long for indexes below 9000, which the row checks rely on.
Tuote tuote(int i)
{
    // The names at 1 and 3 are too long for their 6 cm column and get cut, while the other three
    // fit.
    static const char* const nimet[] = {
        "Ruuvi M6 x 40",
        "Kattopelti, sinkitty, poimutettu 0,5 mm 1100 x 3000 mm kuormalava",
        "Ovilevy",
        "Äänieriste Kivivilla 50 mm, pakkaus 4,2 m² (12 levyä) tukkuhinnoin",
        "Öljymaali",
    };
    return {QStringLiteral("T%1").arg(1000 + i), QString::fromUtf8(nimet[i % 5]),
            QString::fromUtf8(i % 2 ? "kpl" : "pkt"), fe_RahamaaraLuvusta(i * 137.35 + 0.5),
            QString::number((i * 37) % 500)};
}

class Sarakelista : public testtuki::TulostusTesti {
protected:
    // Where each column starts.
    static std::vector<float> alut()
    {
        // Adds up widths and gaps from the left margin: the second column starts at the margin
        // plus 2.4 plus one gap. Printing and checking both use this, so a change in the widths
        // moves both.
        std::vector<float> x;
        float kohta = RaportinVasenReuna;
        for (const Sarake& s : Sarakkeet) {
            x.push_back(kohta);
            kohta += s.leveys + RaportinSarakevali;
        }
        return x;
    }

    // Prints one value per column on the current line and then moves down one line. The list may
    // not be longer than Sarakkeet, because both the positions and the widths are indexed by it.
    static void sarakkeisiin(const QStringList& arvot, bool lihava)
    {
        printer::PrinterObject& t = p();
        const auto x = alut();
        t.setFontBold(lihava);
        for (int i = 0; i < int(arvot.size()); ++i) {
            // The horizontal position is set anew for every cell, so it doesn't matter where the
            // previous text ended.
            t.setCurrentX(x[size_t(i)]);
            if (Sarakkeet[i].oikealle)
                TulostaOikeaanReunaan(vb::Variant(arvot[i]), Sarakkeet[i].leveys);
            else
                TulostaSaraanMahtuen(vb::Variant(arvot[i]), Sarakkeet[i].leveys);
        }
        // Bold goes off before the height is measured, so a heading line steps down by the same
        // regular-font height as the rows do.
        t.setFontBold(false);
        t.setCurrentY(t.CurrentY() + RaportinRivivali * t.TextHeight(QStringLiteral("dq")));
    }

    static void sivunAlku()
    {
        // Used for the first page and again after each page break, so both pages carry the title,
        // the bold column headings and the rule below them.
        se_PaperilleOtsikko(QStringLiteral("Tuoteluettelo"), QStringLiteral("Kaikki tuotteet"), QString());
        QStringList otsikot;
        for (const Sarake& s : Sarakkeet)
            otsikot << QString::fromUtf8(s.otsikko);
        sarakkeisiin(otsikot, true);
        PiirraViiva(RaportinVasenReuna);
    }

    // The list as a printout of the program would print it.
    void tulosta()
    {
        // The ASSERT macros leave the function with a bare return, so this method has to stay
        // void.
        ASSERT_TRUE(fe_AloitaTulostus());
        printer::PrinterObject& t = p();
        t.setFontName(QStringLiteral("Times New Roman"));
        t.setFontSize(10);
        sivunAlku();
        for (int i = 0; i < Riveja; ++i) {
            const double askel = RaportinRivivali * t.TextHeight(QStringLiteral("dq"));
            // Breaks the page unless the row and one more step fit above the bottom margin. With a
            // step of 0.5, a row is printed only while at least 1.0 is left there.
            if (t.CurrentY() + askel > t.ScaleHeight() - RaportinAlareuna - askel) {
                // The order matters: the footer belongs to the page that is full, the next call
                // starts the new page with the font kept, and only then can the headings be
                // written.
                se_RsPaperilleFooter();
                se_SailytaTulostinfontti();
                sivunAlku();
            }
            const Tuote r = tuote(i);
            sarakkeisiin({r.numero, r.nimi, r.yksikko, r.hinta, r.varasto}, false);
        }
        // The rule that closes the list, which is why the last page has one rule more than the
        // first.
        PiirraViiva(RaportinVasenReuna);
        t.setCurrentX(RaportinVasenReuna);
        t.setCurrentY(t.CurrentY() + 0.5);
        // Remembered so that both symbols start at the same height, wherever the first one leaves
        // the print position.
        const double viivakoodienY = t.CurrentY();
        se_TulostaEan13(vb::Variant(Ean), vb::Variant(0), vb::Variant(0));
        t.setCurrentX(8);
        t.setCurrentY(viivakoodienY);
        QString teksti = Code39;
        se_TulostaCode39(teksti);
        // The last page gets its footer here, since the loop writes one only at a page break. It
        // has to come before EndDoc closes the job.
        se_RsPaperilleFooter();
        t.EndDoc();
        ASSERT_TRUE(raportit.isEmpty());
    }

    static std::vector<RecordedOp> sivulla(RecordedOp::Kind laji, int sivu)
    {
        // Keeps the order in which toimet() gives the operations. The rule checks depend on it
        // when they take the second and the last rule of a page.
        std::vector<RecordedOp> tulos;
        for (const auto& op : toimet(laji)) {
            if (op.page == sivu)
                tulos.push_back(op);
        }
        return tulos;
    }

    static std::vector<QRectF> alueet(const std::vector<RecordedOp>& ops)
    {
        // The rectangles in device units, so bars recorded in pixels and in inches can be read by
        // the same routine.
        std::vector<QRectF> tulos;
        for (const auto& op : ops)
            tulos.push_back(op.device);
        return tulos;
    }

    // The bars as painted: the EAN 13 symbol's lines in pixels, the Code 39
    // symbol's boxes in inches.
    struct Viivat {
        std::vector<RecordedOp> ean, c39;
    };
    static Viivat viivakoodienViivat()
    {
        Viivat v;
        for (const auto& op : p().recorded()) {
            // The kind and the scale together tell the symbols from the rest: the rules of the
            // list are lines too, but in centimetres.
            if (op.kind == RecordedOp::Line && op.scaleMode == printer::vbPixels)
                v.ean.push_back(op);
            if (op.kind == RecordedOp::FilledBox && op.scaleMode == printer::vbInches)
                v.c39.push_back(op);
        }
        return v;
    }
};

} // namespace

TEST_F(Sarakelista, TheRecordingShowsTwoPagesLaidOutAsTheRoutinesPlaceThem)
{
    tulosta();
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_FALSE(p().jobs()[0].killed);

    const double leveys = p().ScaleWidth(), korkeus = p().ScaleHeight();
    const auto x = alut();
    // Counted over both pages, so it stands outside the loop.
    int leikattuja = 0;
    for (int sivu = 1; sivu <= 2; ++sivu) {
        SCOPED_TRACE(sivu);
        // Heading: title at the top left, bold 14 pt, company and subtitle.
        const auto tekstit = sivulla(RecordedOp::Text, sivu);
        // Collects every exact match instead of the first, so that a size of 1 rules out both a
        // missing and a doubled text.
        auto loyda = [&](const QString& teksti) {
            std::vector<RecordedOp> l;
            for (const auto& op : tekstit)
                if (op.text == teksti)
                    l.push_back(op);
            return l;
        };
        const auto otsikko = loyda(QStringLiteral("Tuoteluettelo"));
        ASSERT_EQ(otsikko.size(), 1u);
        EXPECT_DOUBLE_EQ(otsikko[0].x, 1.5);
        EXPECT_DOUBLE_EQ(otsikko[0].y, 1.0);
        EXPECT_TRUE(otsikko[0].font.bold);
        EXPECT_EQ(otsikko[0].font.size, 14);
        EXPECT_EQ(loyda(QStringLiteral("Kolvek Testi Oy")).size(), 1u);
        EXPECT_EQ(loyda(QStringLiteral("Kaikki tuotteet")).size(), 1u);
        // Column headings in bold at their columns.
        for (size_t c = 0; c < std::size(Sarakkeet); ++c) {
            const auto h = loyda(QString::fromUtf8(Sarakkeet[c].otsikko));
            ASSERT_EQ(h.size(), 1u) << Sarakkeet[c].otsikko;
            EXPECT_TRUE(h[0].font.bold);
            if (Sarakkeet[c].oikealle)
                EXPECT_NEAR(h[0].x2, x[c] + Sarakkeet[c].leveys, 1e-6);
            else
                EXPECT_NEAR(h[0].x, x[c], 1e-6);
        }
        // Footer: "Sivu n" centred below the rule 2.5 cm above the bottom.
        const auto sivuteksti = loyda(QStringLiteral("Sivu %1").arg(sivu));
        ASSERT_EQ(sivuteksti.size(), 1u);
        EXPECT_NEAR((sivuteksti[0].x + sivuteksti[0].x2) / 2, leveys / 2, 1e-9);
        EXPECT_TRUE(sivuteksti[0].font.italic);

        // Rules: under the heading, under the column headings, the footer's
        // (and the end of the list on the last page), all to the right edge.
        std::vector<RecordedOp> viivat;
        // Leaves out the EAN bars on page 2, which are lines as well but recorded in pixels.
        for (const auto& op : sivulla(RecordedOp::Line, sivu))
            if (op.scaleMode == printer::vbCentimeters)
                viivat.push_back(op);
        ASSERT_EQ(viivat.size(), sivu == 1 ? 3u : 4u);
        for (const auto& v : viivat) {
            EXPECT_DOUBLE_EQ(v.x, 1.5);
            EXPECT_DOUBLE_EQ(v.x2, leveys);
            EXPECT_DOUBLE_EQ(v.y, v.y2);
        }
        // The footer is drawn last on both pages, after the closing rule of the list, so its rule
        // is the last one.
        EXPECT_NEAR(viivat.back().y, korkeus - 2.5, 1e-9);

        // Rows: every value inside its column, above the footer rule.
        const double viimeinenRivi = viivat.back().y;
        for (const auto& op : tekstit) {
            // A row is recognised by its number: five characters from T, not bold. The bold test
            // keeps headings out.
            if (!op.text.startsWith(QLatin1Char('T')) || op.text.size() != 5 || op.font.bold)
                continue;
            // T1042 gives 1042 - 1000 = 42, the index from which the whole expected row is built
            // again.
            const int i = op.text.mid(1).toInt() - 1000;
            const Tuote r = tuote(i);
            EXPECT_LT(op.y2, viimeinenRivi);
            EXPECT_GT(op.y, viivat[1].y);
            const QStringList arvot{r.numero, r.nimi, r.yksikko, r.hinta, r.varasto};
            for (size_t c = 0; c < std::size(Sarakkeet); ++c) {
                // The value printed on the same line in that column.
                const auto loytyi = std::find_if(tekstit.begin(), tekstit.end(), [&](const RecordedOp& o) {
                    // A right-aligned value starts somewhere inside its column, so the start is
                    // matched against the column's range and not its left edge. The same height
                    // ties the value to this row.
                    return std::abs(o.y - op.y) < 1e-9 && o.x >= x[c] - 1e-6
                           && o.x < x[c] + Sarakkeet[c].leveys && !o.font.bold;
                });
                ASSERT_NE(loytyi, tekstit.end()) << r.numero.toStdString() << " " << c;
                // A cut name is a beginning of the full one, so this accepts it but not a value
                // from another row or column. The count of cut texts below limits how often that
                // may happen.
                EXPECT_TRUE(arvot[int(c)].startsWith(loytyi->text));
                EXPECT_LE(loytyi->x2 - loytyi->x, Sarakkeet[c].leveys + 1e-9);
                if (Sarakkeet[c].oikealle)
                    EXPECT_NEAR(loytyi->x2, x[c] + Sarakkeet[c].leveys, 1e-6);
                else
                    EXPECT_NEAR(loytyi->x, x[c], 1e-6);
                leikattuja += loytyi->text != arvot[int(c)] ? 1 : 0;
            }
        }
    }
    // The two long names of every five are cut; nothing else is.
    EXPECT_EQ(leikattuja, 2 * Riveja / 5);
    // The loop above checks the rows it finds and would miss one lost at the page break, so the
    // rows are counted over the whole job.
    int rivit = 0;
    for (const auto& op : toimet(RecordedOp::Text))
        rivit += op.text.size() == 5 && op.text.startsWith(QLatin1Char('T')) ? 1 : 0;
    EXPECT_EQ(rivit, Riveja);

    // The barcodes on page 2, read from what was painted.
    const auto [ean, c39] = viivakoodienViivat();
    // Both lists have to hold something before front() may be called on them.
    ASSERT_FALSE(ean.empty());
    ASSERT_FALSE(c39.empty());
    EXPECT_EQ(ean.front().page, 2);
    EXPECT_EQ(c39.front().page, 2);
    // The painted rectangles stand in for a scanned line here; from the runs onward the steps are
    // the same as for the rendered page in the next test.
    EXPECT_EQ(viivakoodinlukija::lueEan13(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(ean))))),
              Ean);
    // Code 39 frames its data with an asterisk as start and stop character, so the reader returns
    // *KOLVEK-42*.
    EXPECT_EQ(viivakoodinlukija::lueCode39(viivakoodinlukija::moduuleina(
                  viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet(c39))))),
              QStringLiteral("*") + Code39 + QStringLiteral("*"));
    // The EAN symbol starts after its quiet zone, the Code 39 one at x = 8.
    EXPECT_NEAR(ean.front().x, 1.5 / 2.54 * 600 + 0.363 * 236.25, 1e-6);
    // These boxes are recorded in inches, so 8 cm is expected as about 3.15.
    EXPECT_NEAR(c39.front().x, 8 / 2.54, 1e-9);
}

TEST_F(Sarakelista, TheRenderedPagesShowTheListAndTheBarcodesRead)
{
    // Rendering needs the external pdftoppm, and without it the test is skipped instead of
    // failing.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    tulosta();
    const QString pdf = p().lastOutputFile();
    ASSERT_TRUE(QFile::exists(pdf));
    const int dpi = 100;
    // 12 points are a sixth of an inch, or about 16.7 pixels at 100 dpi.
    const double reuna = 12.0 / 72.0 * dpi; // the device's unprintable margin
    // Turns centimetres on the printable area into a pixel of the whole page. For x = 1.5 this is
    // 16.7 + 59.1, rounded to 76.
    auto kohta = [&](double xCm, double yCm) {
        return QPoint(int(std::lround(reuna + xCm / 2.54 * dpi)), int(std::lround(reuna + yCm / 2.54 * dpi)));
    };
    // Looks two pixels up and down as well, because a thin rule may land on a neighbouring row
    // when rendered.
    auto tummaLahella = [](const QImage& kuva, QPoint k) {
        for (int dy = -2; dy <= 2; ++dy)
            if (qGray(kuva.pixel(k.x(), k.y() + dy)) < 128)
                return true;
        return false;
    };
    const double korkeus = p().ScaleHeight();
    for (int sivu = 1; sivu <= 2; ++sivu) {
        SCOPED_TRACE(sivu);
        const QImage kuva =
            pdfapu::renderoi(pdf, sivu, dpi, tilapaisKansio() + QStringLiteral("sivu%1.png").arg(sivu));
        ASSERT_FALSE(kuva.isNull());
        // The footer rule across the page, white below it beside the number.
        EXPECT_TRUE(tummaLahella(kuva, kohta(3, korkeus - 2.5)));
        EXPECT_TRUE(tummaLahella(kuva, kohta(19.5, korkeus - 2.5)));
        // Half a centimetre below the rule, about 20 pixels, and far left of the centred page
        // number, the paper has to be pure white.
        EXPECT_EQ(qGray(kuva.pixel(kohta(3, korkeus - 2.0))), 255);
        // Ink along the title and in the page number's place.
        int tummia = 0;
        // The title starts 1.0 cm down, so a line at 1.3 cm crosses its letters. About 177 pixels
        // are looked at, and more than 15 must be dark.
        for (int x = kohta(1.5, 0).x(); x < kohta(6, 0).x(); ++x)
            tummia += qGray(kuva.pixel(x, kohta(0, 1.3).y())) < 128 ? 1 : 0;
        EXPECT_GT(tummia, 15);
        // Nothing left of the margin.
        for (int y = 0; y < kuva.height(); y += 7)
            ASSERT_EQ(qGray(kuva.pixel(kohta(1.3, 0).x(), y)), 255) << y;
    }

    // The barcodes scanned across the rendered page at the printer's 600 dpi.
    const auto [ean, c39] = viivakoodienViivat();
    ASSERT_FALSE(ean.empty());
    ASSERT_FALSE(c39.empty());
    // The same 12-point margin at 600 dpi: 12 / 72 * 600 = 100 pixels.
    const int reuna600 = 100;
    // Renders just the area of one symbol and reads a single pixel row across it, giving the
    // modules as a string for the decoders.
    auto lueRivi = [&](const std::vector<RecordedOp>& ops, const QString& nimi) {
        QRectF alue;
        for (const auto& op : ops)
            alue |= op.device;
        // Shifts the box by the margin and widens it by 40 pixels on both sides, so the outer bars
        // have white around them. A left edge at 440 becomes 500.
        const QRect rajaus = alue.toAlignedRect().adjusted(reuna600 - 40, reuna600, reuna600 + 40, reuna600);
        const QImage kuva = pdfapu::renderoi(pdf, 2, 600, tilapaisKansio() + nimi, rajaus);
        EXPECT_FALSE(kuva.isNull());
        // An ASSERT can't be used in a lambda that returns a value, so a failed rendering is
        // recorded above and ends here with an empty string.
        if (kuva.isNull())
            return QString();
        // The crop isn't widened vertically, so the row counts from the top of the bars: at a
        // height of 300 it is row 100.
        const int keski = int(alue.height() / 3);
        return viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(viivakoodinlukija::tummatRivilla(kuva, keski)));
    };
    const QString eanModuulit = lueRivi(ean, QStringLiteral("ean.png"));
    EXPECT_EQ(viivakoodinlukija::lueEan13(eanModuulit), Ean) << eanModuulit.toStdString();
    const QString c39Moduulit = lueRivi(c39, QStringLiteral("c39.png"));
    EXPECT_EQ(viivakoodinlukija::lueCode39(c39Moduulit), QStringLiteral("*") + Code39 + QStringLiteral("*"))
        << c39Moduulit.toStdString();

    // An independent reader, where one is installed.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Without zbarimg this part is passed over, and the checks above still count.
    if (!zbarimg.isEmpty()) {
        const QString png = tilapaisKansio() + QStringLiteral("sivu2-300.png");
        ASSERT_FALSE(pdfapu::renderoi(pdf, 2, 300, png).isNull());
        QProcess lukija;
        lukija.start(zbarimg, {QStringLiteral("-q"), png});
        ASSERT_TRUE(lukija.waitForFinished(60000));
        const QString luettu = QString::fromUtf8(lukija.readAllStandardOutput());
        EXPECT_TRUE(luettu.contains(QStringLiteral("EAN-13:") + Ean)) << luettu.toStdString();
        // zbarimg reports Code 39 without the framing asterisks, unlike the reader used above.
        EXPECT_TRUE(luettu.contains(QStringLiteral("CODE-39:") + Code39)) << luettu.toStdString();
    }

    const QByteArray kansio = qgetenv("KOLVEK_TULOSTE");
    if (!kansio.isEmpty()) {
        const QString k = QString::fromLocal8Bit(kansio) + QLatin1Char('/');
        QDir().mkpath(k);
        // QFile::copy doesn't overwrite, so a PDF left from an earlier run has to go first.
        QFile::remove(k + QStringLiteral("sarakelista.pdf"));
        QFile::copy(pdf, k + QStringLiteral("sarakelista.pdf"));
        for (int sivu = 1; sivu <= 2; ++sivu)
            pdfapu::renderoi(pdf, sivu, 100, k + QStringLiteral("sarakelista-%1.png").arg(sivu));
    }
}
