// The bank barcode on the invoice the window prints: where viivakdi.oma
// puts it, what a Code 128 reader of the tests (and zbarimg) reads from the
// 600 dpi rendering, the cases that leave fields or the whole barcode out,
// the template codes, the printer as the drawing leaves it, and the giro
// sheet's slots.

#include "printouts/barcode/viivakoodilaskuun.h"

#include "invoicing/options/frmViivakoodi.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "printouts/barcode/code128lukija.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "shared/printing/pankkiviivakooditulostus.h"
#include "shared/values/code128.h"
#include "shared/values/pankkiviivakoodi.h"
#include "shell/companies/uusiyritys.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"
#include "support/viivakoodinlukija.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace kolvek;
using printer::RecordedOp;

namespace {

const QString Hyvaksytaanko = QStringLiteral("Hyväksytäänkö lasku?");
// The 54 digits by field: 2, the account 123456-785 padded inside to 14 digits (12345600000785),
// the amount in cents in 8 (00123450), the reference in 20 with leading zeros, the due date
// 15.3.2007 as 070315, and five zeros. The cash discount test below cuts its slices by these
// widths.
const QString Numerot = QStringLiteral("212345600000785001234500000000000001234567207031500000");
constexpr int Dpi = 600;
// The PDF printer's unprintable margin, 12 points, in 600 dpi pixels.
constexpr int Reuna = 100;

// Returns the unrounded value, 5 cm being 1181.1 pixels. Tests round it where the drawing must
// land on whole pixels and allow half a pixel where it need not.
double pikseleina(double cm)
{
    return cm / 2.54 * Dpi;
}

// Prints invoices from the window and looks at what the printer recorded. A test writes the
// settings and the template, fills the window, prints, then picks operations by kind and turns
// their rectangles back into modules and digits. The printer, the print run and the header fields
// are shared state, hence the clearing on both sides of a test.
class Pankkiviivakoodi : public testtuki::TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        Tulostus = Tulostusajo();
        YrityksenRahayksikko = QStringLiteral("EURO");
        se_KytkeKenttakoodit();
        se_KytkeLaskuntulostus();
        se_KytkeViivakoodi();
        // The tests count jobs and boxes exactly, so nothing recorded earlier may remain.
        p().clearJobs();
        p().clearRecording();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its job open; it is dropped here so that
        // the next test starts without one.
        if (p().jobOpen())
            p().KillDoc();
        Tulostus = Tulostusajo();
        RiviTila = {};
        TallennusTesti::TearDown();
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    // Writes the barcode settings as the company's viivakdi.oma, one "key = value" to a line. A
    // test may call it again later, since the settings are read anew when the barcode is drawn.
    void asetukset(const char* rivit)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("viivakdi.oma"), QByteArray(rivit));
    }
    // Writes the invoice template: lines beginning with @ are codes, others print as they stand.
    void lomake(const QByteArray& sisalto)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"), sisalto);
    }
    // The invoice of 1234,50 with reference 12345672, due 15.3.2007, its
    // row at a rate of the company's classes.
    void laskuIkkunaan(double alv = 22)
    {
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        rivi(QStringLiteral("1"), 1, 1234.50, alv);
        summat(1234.50, 1234.50);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // The barcode takes its due date from header row 3 and its reference from row 4; a date in
        // row 7, the cash discount's, changes what it carries.
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("12345672"));
        LaskuaMuutettu = -1;
    }
    // The window's print, answered No; one job.
    void tulosta()
    {
        // The answer has to be in place before the press, because the question comes up while the
        // press is still running. The empty list afterwards shows that it was really asked.
        forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Exactly one job is allowed, so a test that prints twice must call clearJobs() in
        // between. A failed ASSERT here leaves only this helper; the test itself goes on.
        ASSERT_EQ(p().jobs().size(), 1u);
        EXPECT_FALSE(p().jobs()[0].killed);
    }

    static std::vector<RecordedOp> toimet(RecordedOp::Kind laji)
    {
        // The operations keep the order in which they were drawn; tests rely on it when they cut
        // the list into one barcode after another.
        std::vector<RecordedOp> tulos;
        for (const auto& op : p().recorded()) {
            if (op.kind == laji)
                tulos.push_back(op);
        }
        return tulos;
    }
    static QRectF alue(const std::vector<RecordedOp>& ops)
    {
        // The smallest rectangle round all the operations, in device pixels. With no operations it
        // stays null, since uniting with a null rectangle gives the other one.
        QRectF a;
        for (const auto& op : ops)
            a |= op.device;
        return a;
    }
    // The modules of what the boxes painted, read across.
    static QString moduulit(const std::vector<RecordedOp>& ops)
    {
        // Only the horizontal extent counts: the boxes become dark columns, the columns runs of
        // dark and light, and the runs whole modules. Boxes from several barcodes are therefore
        // cut apart before they come here.
        std::vector<QRectF> alueet;
        for (const auto& op : ops)
            alueet.push_back(op.device);
        return viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet)));
    }
    // The invoice's pattern and its bar modules.
    static QString kuvio()
    {
        // Made with the program's own functions, so it serves for counting bars and finding their
        // places. That the contents are right is shown separately by code128lukija, which has its
        // own symbol table.
        return fe_Code128Kuvio(fe_PankkiviivakoodiTeksti(QStringLiteral("123456-785"), QStringLiteral("12345672"),
                                                         1234.50, QStringLiteral("15.3.2007")));
    }
    // Each dark module is drawn as a box of its own, even beside another dark one, so this is the
    // number of boxes in one barcode.
    static int ykkosia() { return int(kuvio().count(QLatin1Char('1'))); }

    // The 600 dpi rendering of the barcode's place on page 1, with ten
    // modules of white around it; null without pdftoppm.
    QImage renderoitu(QRect* palkit = nullptr)
    {
        // Recorded coordinates begin inside the unprintable margin but the image begins at the
        // paper's edge, so Reuna is added. The crop starts 100 pixels before the bars, at 1181
        // across and 5906 down, and fits only a barcode at the default 5 and 25 cm.
        const QRect alue(Reuna + int(std::lround(pikseleina(5))) - 100, Reuna + int(std::lround(pikseleina(25))) - 100,
                         332 * 7 + 200, 259 + 200);
        if (palkit)
            *palkit = alue;
        // The file name matters: the test with zbarimg reads the same viivat.png after calling
        // this.
        return pdfapu::renderoi(p().lastOutputFile(), 1, Dpi, tilapaisKansio() + QStringLiteral("viivat.png"), alue);
    }
};

} // namespace

TEST_F(Pankkiviivakoodi, TheInvoiceCarriesTheBarsFromFiveAndTwentyFiveCentimetresInWholePixels)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    // Empty place fields mean the default place, 5 cm across and 25 cm down, and an empty
    // chkYhteensopiva the drawing in whole pixels.
    asetukset("chkViivakoodi = 1\r\ntxtViivakoodiY = \r\ntxtViivakoodiX = \r\nchkYhteensopiva = \r\n");
    lomake("@VIITENUMERO\nKiitos\n");
    laskuIkkunaan();
    tulosta();
    EXPECT_EQ(p().jobs()[0].pages, 1);

    const auto viivat = toimet(RecordedOp::Box);
    ASSERT_EQ(int(viivat.size()), ykkosia());
    for (const auto& op : viivat) {
        EXPECT_EQ(op.page, 1);
        EXPECT_EQ(op.scaleMode, printer::vbPixels);
        EXPECT_EQ(op.drawWidth, 7);
        EXPECT_EQ(op.color, printer::vbBlack);
    }
    // Whole pixels from the place in centimetres: 332 modules of 7 pixels,
    // bars of 259.
    const QRectF a = alue(viivat);
    // The left edge is 1181.1 rounded to 1181 and the top 5905.5 rounded to 5906. The height is
    // 1.1 cm, 259.8 pixels, cut down to 259.
    EXPECT_EQ(a, QRectF(std::round(pikseleina(5)), std::round(pikseleina(25)), 332 * 7, 259));
    const QString m = moduulit(viivat);
    // Start symbol 11 modules, 27 digit pairs of 11 each, check symbol 11 and stop 13: 11 + 297 +
    // 11 + 13 = 332.
    EXPECT_EQ(m.size(), 332);
    // The start of code set C has the widths 211232, which written as modules is 11010011100; the
    // stop, 2331112, is 1100011101011.
    EXPECT_TRUE(m.startsWith(QStringLiteral("11010011100")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("1100011101011")));
    EXPECT_EQ(code128lukija::lueC(m), Numerot);
    // The run's own text is all there is besides.
    EXPECT_EQ(p().recordedText(QStringLiteral("Kiitos")).size(), 1u);
}

TEST_F(Pankkiviivakoodi, TheRenderedPageReadsAsTheInvoicesDigitsWithSevenPixelModulesAndBarsOf259)
{
    // The rendering needs an outside program, so a machine without it skips the test instead of
    // failing it.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    asetukset("chkViivakoodi = 1\r\n");
    lomake("@VIITENUMERO\nKiitos\n");
    laskuIkkunaan();
    tulosta();
    const QImage kuva = renderoitu();
    ASSERT_FALSE(kuva.isNull());

    // Ten modules of white, then the first bar at 5 cm and 25 cm.
    const int keski = 100 + 259 / 2;
    const auto tummat = viivakoodinlukija::tummatRivilla(kuva, keski);
    const auto eka = std::find(tummat.begin(), tummat.end(), true);
    ASSERT_NE(eka, tummat.end());
    // The crop begins 100 pixels to the left of the bars, so column 100 must be the first dark
    // one; the same holds for the rows below.
    EXPECT_EQ(int(eka - tummat.begin()), 100);
    // Walks down the first bar's left column: ylin keeps the first dark row and korkeus counts
    // them all, so a gap in the bar would make the height too small.
    int ylin = -1, korkeus = 0;
    for (int y = 0; y < kuva.height(); ++y) {
        if (qGray(kuva.pixel(100, y)) < 128) {
            ylin = ylin < 0 ? y : ylin;
            ++korkeus;
        }
    }
    EXPECT_EQ(ylin, 100);
    EXPECT_EQ(korkeus, 259);

    double moduuli = 0;
    // The module width is worked out from the picture itself. Exactly 7 shows that the PDF and its
    // rendering have not stretched or blurred the whole-pixel bars.
    const QString m = viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(tummat), &moduuli);
    EXPECT_EQ(moduuli, 7);
    EXPECT_EQ(m.size(), 332);
    EXPECT_EQ(code128lukija::lueC(m), Numerot) << m.toStdString();
    // Every row of the bars reads the same.
    for (int y : {101, 200, 358})
        EXPECT_EQ(viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(viivakoodinlukija::tummatRivilla(kuva, y))),
                  m)
            << y;

    // Pictures for looking at, saved only when a folder for them is given; no expectation depends
    // on them.
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("pankkiviivakoodi"));
    if (!kansio.isEmpty()) {
        kuva.save(kansio + QStringLiteral("viivat-600dpi.png"));
        pdfapu::renderoi(p().lastOutputFile(), 1, 100, kansio + QStringLiteral("lasku-100dpi.png"));
    }
}

TEST_F(Pankkiviivakoodi, AnOutsideReaderReadsTheRenderedBarcode)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg puuttuu";
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    asetukset("chkViivakoodi = 1\r\n");
    lomake("Kiitos\n");
    laskuIkkunaan();
    tulosta();
    // Must come before zbarimg is started, because rendering writes the file it reads.
    ASSERT_FALSE(renderoitu().isNull());
    QProcess lukija;
    lukija.start(zbarimg, {QStringLiteral("-q"), tilapaisKansio() + QStringLiteral("viivat.png")});
    // False also when the program could not be started, so the output is compared only after a
    // finished run.
    ASSERT_TRUE(lukija.waitForFinished(60000));
    // zbarimg puts the kind of symbol before the data, so this also shows that it was recognised
    // as Code 128.
    EXPECT_EQ(QString::fromUtf8(lukija.readAllStandardOutput()).trimmed(), QStringLiteral("CODE-128:") + Numerot);
}

TEST_F(Pankkiviivakoodi, EachCopyOfATwoPageInvoiceCarriesTheBarsOnItsLastPage)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    asetaPerustieto(QStringLiteral("TULOSTEITAKPL"), QStringLiteral("2"));
    asetukset("chkViivakoodi = 1\r\n");
    // Five row lines: three rows and the totals need two pages.
    lomake("@RIVIOTSIKOT\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@SIVUNUMERO\n");
    laskuIkkunaan();
    for (const char* t : {"2", "3"}) {
        lisaaTuote(QString::fromLatin1(t), 10);
        rivi(QString::fromLatin1(t), 1, 0);
    }
    // tulosta() is not used here, since it accepts one job only and each of the two copies is a
    // job of its own.
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(p().jobs().size(), 2u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_EQ(p().jobs()[1].pages, 2);
    const auto viivat = toimet(RecordedOp::Box);
    // The recording runs over both jobs while page numbers start again in each. The exact count
    // also keeps the cut into halves below within the list.
    ASSERT_EQ(int(viivat.size()), 2 * ykkosia());
    for (const auto& op : viivat)
        EXPECT_EQ(op.page, 2);
    // The first ykkosia() boxes belong to the first copy, the rest to the second. Read together
    // they would hide a fault in one of them, as both lie in the same place.
    const std::vector<RecordedOp> toinen(viivat.begin() + ykkosia(), viivat.end());
    EXPECT_EQ(code128lukija::lueC(moduulit(toinen)), Numerot);
}

TEST_F(Pankkiviivakoodi, ACashDiscountDateLeavesOutTheAmountAndTheDueDate)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    asetukset("chkViivakoodi = 1\r\n");
    lomake("Kiitos\n");
    laskuIkkunaan();
    // Row 7 holds the cash discount date. Once it is filled in, the sum to pay depends on the day
    // of payment, so the barcode can state neither one amount nor one date.
    Ots1Tiedot[7][1] = vb::Variant(QStringLiteral("8.3.2007"));
    tulosta();
    const QString numerot = code128lukija::lueC(moduulit(toimet(RecordedOp::Box)));
    ASSERT_EQ(numerot.size(), 54);
    // Positions 15 to 22 are the amount, 43 to 48 the due date and 23 to 42 the reference, which
    // must stay as it was.
    EXPECT_EQ(numerot.mid(15, 8), QStringLiteral("00000000"));
    EXPECT_EQ(numerot.mid(43, 6), QStringLiteral("000000"));
    EXPECT_EQ(numerot.mid(23, 20), Numerot.mid(23, 20));
}

TEST_F(Pankkiviivakoodi, WithoutAnAccountTheBarcodeCanHoldTheInvoicePrintsWithoutItAndWithoutAWord)
{
    lomake("Kiitos\n");
    laskuIkkunaan();
    asetukset("chkViivakoodi = 1\r\n");
    // No account at all, one whose last digit is changed from the good 123456-785, and a good one
    // with a word before it.
    for (const char* tili : {"", "123456-786", "Pankki 123456-785"}) {
        SCOPED_TRACE(tili);
        if (*tili)
            asetaPerustieto(QStringLiteral("PANKKI1"), QString::fromUtf8(tili));
        // Each round prints again, and tulosta() accepts one job only.
        p().clearJobs();
        p().clearRecording();
        tulosta();
        // Neither way of drawing may leave a trace: Box is the whole-pixel one, FilledBox the
        // compatible one.
        EXPECT_TRUE(toimet(RecordedOp::Box).empty());
        EXPECT_TRUE(toimet(RecordedOp::FilledBox).empty());
        EXPECT_EQ(p().recordedText(QStringLiteral("Kiitos")).size(), 1u);
    }
}

TEST_F(Pankkiviivakoodi, TheCompatibleDrawingSpreadsTheModulesInBoxesOverTenByOnePointOneCentimetres)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    // Zero as the place gives the default 5 and 25 cm, just as an empty field does.
    asetukset("chkViivakoodi = 1\r\ntxtViivakoodiX = 0\r\ntxtViivakoodiY = 0\r\nchkYhteensopiva = 1\r\n");
    lomake("Kiitos\n");
    laskuIkkunaan();
    tulosta();
    EXPECT_TRUE(toimet(RecordedOp::Box).empty());
    const auto laatikot = toimet(RecordedOp::FilledBox);
    ASSERT_EQ(int(laatikot.size()), ykkosia());
    const QString k128 = kuvio();
    // One module is 10 cm / 332, about 0.0301 cm or 7.1 pixels, so here the edges do not fall on
    // whole pixels.
    const double m = 10.0 / 332;
    size_t k = 0;
    for (int i = 0; i < 332; ++i) {
        // White modules draw nothing but still take up room: i moves with every module and sets
        // the place, k only with the boxes.
        if (k128[i] != QLatin1Char('1'))
            continue;
        const auto& op = laatikot[k++];
        EXPECT_EQ(op.scaleMode, printer::vbCentimeters);
        EXPECT_NEAR(op.x, 5 + i * m, 1e-9) << i;
        EXPECT_NEAR(op.y, 25, 1e-9);
    }
    // Whole boxes: from 5 cm to 15 cm across, 1.1 cm down, to the pixel.
    const QRectF a = alue(laatikot);
    EXPECT_NEAR(a.left(), pikseleina(5), 0.5);
    EXPECT_NEAR(a.right(), pikseleina(15), 0.5);
    EXPECT_NEAR(a.top(), pikseleina(25), 0.5);
    EXPECT_NEAR(a.bottom(), pikseleina(26.1), 0.5);
    const QString luettu = moduulit(laatikot);
    // Rounding makes some modules a pixel wider than others; the runs must still come out as 332
    // modules.
    EXPECT_EQ(luettu.size(), 332);
    EXPECT_EQ(code128lukija::lueC(luettu), Numerot);
}

TEST_F(Pankkiviivakoodi, ATemplateCodeDrawsItAtTheStoredPlaceAndTheTemplateGoesOnOnTheSamePage)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    // The setting itself is off, so only the template's codes can bring the barcode. The place has
    // a decimal comma, 3,5 cm across.
    asetukset("chkViivakoodi = \r\ntxtViivakoodiY = 12\r\ntxtViivakoodiX = 3,5\r\n");
    lomake("Alku\n@PANKKIVIIVAKOODI\nKeski\n@PANKKIKOODI\nLoppu\n");
    laskuIkkunaan();
    tulosta();
    EXPECT_EQ(p().jobs()[0].pages, 1);

    // The two codes draw it at the same place; the run's end draws none.
    const auto viivat = toimet(RecordedOp::Box);
    // Had the end of the run drawn it as well, there would be three sets of bars.
    ASSERT_EQ(int(viivat.size()), 2 * ykkosia());
    const std::vector<RecordedOp> eka(viivat.begin(), viivat.begin() + ykkosia());
    EXPECT_EQ(alue(eka), QRectF(std::round(pikseleina(3.5)), std::round(pikseleina(12)), 332 * 7, 259));
    // The area round both sets equals that of the first, so the second lies exactly on top of it.
    EXPECT_EQ(alue(viivat), alue(eka));
    EXPECT_EQ(code128lukija::lueC(moduulit(eka)), Numerot);

    // The lines after each code go on below it, at the left edge, in the
    // run's own scale and font.
    const auto alku = p().recordedText(QStringLiteral("Alku"));
    const auto keski = p().recordedText(QStringLiteral("Keski"));
    const auto loppu = p().recordedText(QStringLiteral("Loppu"));
    ASSERT_EQ(alku.size(), 1u);
    ASSERT_EQ(keski.size(), 1u);
    ASSERT_EQ(loppu.size(), 1u);
    EXPECT_EQ(loppu[0].page, 1);
    EXPECT_EQ(keski[0].x, alku[0].x);
    EXPECT_EQ(loppu[0].x, alku[0].x);
    EXPECT_EQ(keski[0].scaleMode, alku[0].scaleMode);
    EXPECT_EQ(loppu[0].font.name, alku[0].font.name);
    const double rivi = keski[0].y - alku[0].y;
    EXPECT_GT(rivi, 0);
    // Both steps have one code line between the texts, so equal steps mean that each code moves
    // the run on alike, wherever the bars themselves were drawn.
    EXPECT_NEAR(loppu[0].y - keski[0].y, rivi, 1e-9);

    // Without the code and with the setting off there is no barcode.
    p().clearJobs();
    p().clearRecording();
    lomake("Alku\nLoppu\n");
    tulosta();
    EXPECT_TRUE(toimet(RecordedOp::Box).empty());
}

// The drawing routines leave the printer as they found it, with the job
// still open.
TEST_F(Pankkiviivakoodi, DrawingLeavesThePrintersScalePenColoursFontAndPositionAndTheJobOpen)
{
    const QString k128 = kuvio();
    // se_TulostaViivat takes the height by reference and writes back the one it used, in pixels.
    double korkeus = 3;
    const struct {
        const char* nimi;
        std::function<void(const QString&)> piirra;
        RecordedOp::Kind laji;
    } tavat[] = {
        {"se_TulostaViivat",
         [&korkeus](const QString& k) { se_TulostaViivat(k, 2, 3, korkeus); },
         RecordedOp::Box},
        {"se_TulostaViivatCm", [](const QString& k) { se_TulostaViivatCm(k, 2, 3, 0.8, 6); }, RecordedOp::FilledBox},
        {"PiirraViivakoodi", [](const QString& k) { PiirraViivakoodi(k, 2, 3, 0.8, 6); }, RecordedOp::FilledBox},
    };
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        p().clearRecording();
        // Every round sets its own values again, so a routine that put back fixed defaults, or
        // nothing at all, would be caught by the checks after the drawing.
        p().setScaleMode(printer::vbMillimeters);
        p().setCurrentX(12);
        p().setCurrentY(34);
        p().setDrawWidth(3);
        p().setDrawStyle(printer::vbDash);
        p().setDrawMode(printer::vbCopyPen);
        p().setFillStyle(printer::vbFSTransparent);
        p().setFillColor(printer::vbRed);
        p().setForeColor(printer::vbBlue);
        p().setFontTransparent(true);
        p().setFontName(QStringLiteral("Courier New"));
        // Printing opens the job and moves to the start of the next line. That is why CurrentX is
        // expected to be 0 afterwards and not 12, and why y is read only after it.
        p().Print(QStringLiteral("ennen"));
        const double y = p().CurrentY();
        // The first round leaves 259 here; without this the later rounds could not show that they
        // leave it alone.
        korkeus = 3;
        t.piirra(k128);
        EXPECT_TRUE(p().jobOpen());
        // The pixel-aligned bars are 1.1 cm whatever was asked, and say so.
        EXPECT_EQ(korkeus, t.laji == RecordedOp::Box ? 259 : 3);
        EXPECT_EQ(int(toimet(t.laji).size()), ykkosia());
        EXPECT_TRUE(toimet(RecordedOp::EndDoc).empty());
        EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
        EXPECT_NEAR(p().CurrentX(), 0, 1e-9);
        EXPECT_NEAR(p().CurrentY(), y, 1e-9);
        EXPECT_EQ(p().DrawWidth(), 3);
        EXPECT_EQ(p().DrawStyle(), printer::vbDash);
        EXPECT_EQ(p().DrawMode(), printer::vbCopyPen);
        EXPECT_EQ(p().FillStyle(), printer::vbFSTransparent);
        EXPECT_EQ(p().FillColor(), printer::vbRed);
        EXPECT_EQ(p().ForeColor(), printer::vbBlue);
        EXPECT_TRUE(p().FontTransparent());
        EXPECT_EQ(p().FontName(), QStringLiteral("Courier New"));
        // At 2 cm, 3 cm in the centimetres the routines take.
        const QRectF a = alue(toimet(t.laji));
        EXPECT_NEAR(a.left(), pikseleina(2), 0.5);
        EXPECT_NEAR(a.top(), pikseleina(3), 0.5);

        // An empty pattern draws nothing.
        p().clearRecording();
        // The recording has just been cleared, so even a stray change of page or an empty box
        // would show up.
        t.piirra(QString());
        EXPECT_TRUE(p().recorded().empty());
    }
    p().KillDoc();
}

// A printer that cannot take the bars: the error is reported under the
// invoice window's call site, the printer is left as it was and the caller
// goes on.
TEST_F(Pankkiviivakoodi, AFailureWhileDrawingIsReportedAndLeavesThePrinterAsItWas)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    asetukset("chkViivakoodi = 1\r\n");
    laskuIkkunaan();
    // A copy of the PDF printer whose folder is really an ordinary file, so no output can be
    // created in it and the drawing fails.
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Rikki");
    laite.folder = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
    printer::addPdfPrinter(laite);
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
    p().setScaleMode(printer::vbMillimeters);
    p().setDrawWidth(2);

    // Both routines are called directly, and each must swallow its own error: one that got out
    // would end the test before the second call.
    ViivakoodiLaskuunNyt(0);
    ViivakoodiLaskuun3ps(2);
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4076|frmLasku|ViivakoodiLaskuun"));
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), QStringLiteral("4076|frmLasku|ViivakoodiLaskuun3ps"));
    // The failed start must not leave a job half open, and the scale and pen set above must be
    // back.
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    EXPECT_EQ(p().DrawWidth(), 2);
}

// Below 80 dpi the formula gives modules of no pixels: they stay one pixel
// wide, so the bars still read.
TEST_F(Pankkiviivakoodi, OnALowResolutionPrinterEveryModuleIsStillAPixel)
{
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Karkea");
    laite.dpiX = laite.dpiY = 72;
    printer::addPdfPrinter(laite);
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Karkea")));
    double korkeus = 0;
    se_TulostaViivat(kuvio(), 0, 0, korkeus);
    // 1.1 cm at 72 dpi is 31.2 pixels, cut down to 31.
    EXPECT_EQ(korkeus, 31);
    const auto viivat = toimet(RecordedOp::Box);
    const QRectF a = alue(viivat);
    // 332 modules of one pixel each; at zero pixels there would be nothing to read.
    EXPECT_EQ(a.width(), 332);
    EXPECT_EQ(a.height(), 31);
    EXPECT_EQ(code128lukija::lueC(moduulit(viivat)), Numerot);
    p().KillDoc();
}

TEST_F(Pankkiviivakoodi, OnTheGiroSheetTheBarsOfEachSlotBeginFifteenMillimetresAboveItsLowerEdge)
{
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    laskuIkkunaan();
    asetukset("chkViivakoodi = 1\r\ntxtViivakoodiX = 2\r\n");
    p().setScaleMode(printer::vbMillimeters);
    // Read in millimetres, as the scale was set just above; it is the height the three slots
    // share.
    const double korkeus = p().ScaleHeight();
    for (int paikka = 1; paikka <= 3; ++paikka) {
        SCOPED_TRACE(paikka);
        p().clearRecording();
        // Draws boxes in centimetres though the settings do not ask for the compatible drawing.
        // From the settings come the switch and the place across; the place down comes from the
        // slot.
        ViivakoodiLaskuun3ps(paikka);
        const auto laatikot = toimet(RecordedOp::FilledBox);
        ASSERT_EQ(int(laatikot.size()), ykkosia());
        // The slot's lower edge in millimetres; the division by 10 below turns it into
        // centimetres. On a height of 300 mm slot 2 would end at 200, and its bars begin at 18.5
        // cm.
        const double alaReuna = paikka * korkeus / 3;
        for (const auto& op : laatikot)
            EXPECT_NEAR(op.y, (alaReuna - 15) / 10, 1e-9);
        const QRectF a = alue(laatikot);
        EXPECT_NEAR(a.top(), pikseleina((alaReuna - 15) / 10), 0.5);
        // Both edges may be off by half a pixel, so a height or width may be off by one.
        EXPECT_NEAR(a.height(), pikseleina(1.1), 1);
        EXPECT_NEAR(a.left(), pikseleina(2), 0.5);
        EXPECT_NEAR(a.width(), pikseleina(10), 1);
        EXPECT_EQ(code128lukija::lueC(moduulit(laatikot)), Numerot);
        EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    }
    // Off: nothing.
    p().clearRecording();
    asetukset("chkViivakoodi = 0\r\n");
    ViivakoodiLaskuun3ps(1);
    EXPECT_TRUE(p().recorded().empty());
    p().KillDoc();
}

// A new company's own invoice template with the barcode turned on in its
// dialog: the proposed place puts the bars at the foot of the page, below
// the giro part.
TEST_F(Pankkiviivakoodi, TurnedOnInItsDialogTheBarcodeComesBelowTheShippedTemplatesGiroPart)
{
    testtuki::uusiYritysOmillaTiedoilla();
    // As a company made before the barcode was on from the start.
    QFile::remove(yritysKansio() + QStringLiteral("viivakdi.oma"));
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    // The driver has to be set before the dialog is opened, since it presses the buttons while the
    // dialog is showing. It touches only the check box, so the place stays as the dialog proposes
    // it.
    forms::seams::setModalDriver(QStringLiteral("frmViivakoodi"), [](forms::Form& f) {
        auto& d = static_cast<frmViivakoodi&>(f);
        d.chkViivakoodi->setValue(1);
        d.cmdOK->press();
    });
    NaytaViivakoodiNyt();
    laskuIkkunaan(25.5);
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1007"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto"));
    tulosta();
    EXPECT_EQ(p().jobs()[0].pages, 1);

    const auto viivat = toimet(RecordedOp::Box);
    EXPECT_EQ(code128lukija::lueC(moduulit(viivat)), Numerot);
    const QRectF a = alue(viivat);
    // The recorded areas are in device pixels, so the page height is read in pixels too.
    p().setScaleMode(printer::vbPixels);
    EXPECT_LE(a.bottom(), p().ScaleHeight());
    // All text on the page, not just the giro part's, must end at or above the top of the bars.
    for (const auto& t : toimet(RecordedOp::Text))
        EXPECT_LE(t.device.bottom(), a.top()) << t.text.toStdString();
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("pankkiviivakoodi-uusi-yritys"));
}

// A new company's first invoice on the shipped template: the barcode is on
// from the start, in the giro part's barcode area under its last text, and
// an outside reader reads it from the rendered page.
TEST_F(Pankkiviivakoodi, ANewCompanysFirstInvoiceCarriesTheBarcodeInTheGiroPartOfTheShippedTemplate)
{
    // No settings are written in this test: the barcode has to come from what the new company is
    // given when it is made.
    testtuki::uusiYritysOmillaTiedoilla();
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    laskuIkkunaan(25.5);
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
    Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("14 pv netto"));
    tulosta();
    EXPECT_EQ(p().jobs()[0].pages, 1);
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("pankkiviivakoodi-uuden-yrityksen-lasku"));

    const auto viivat = toimet(RecordedOp::Box);
    EXPECT_EQ(code128lukija::lueC(moduulit(viivat)), Numerot);
    const QRectF a = alue(viivat);
    // The giro part: from its heading to the last line of its terms.
    QRectF tilisiirto;
    double alin = 0;
    for (const auto& t : toimet(RecordedOp::Text)) {
        // The heading starts the area and the last line of the terms, found by its first words,
        // stretches it. If neither text is printed, the area stays empty and the ASSERT below
        // stops the test.
        if (t.text == QLatin1String("TILISIIRTO"))
            tilisiirto = t.device;
        if (t.text.startsWith(QLatin1String("ja vain maksajan")))
            tilisiirto |= t.device;
        // The lowest edge of any text on the page; when it equals the giro part's, nothing is
        // printed under the giro.
        alin = std::max(alin, t.device.bottom());
    }
    ASSERT_FALSE(tilisiirto.isEmpty());
    EXPECT_EQ(alin, tilisiirto.bottom()) << "the giro part ends the page";
    EXPECT_GE(a.top(), tilisiirto.bottom());
    EXPECT_LE(a.top() - tilisiirto.bottom(), pikseleina(0.5)) << "right under the giro's last line";
    // A clear zone of white of over 6,4 mm inside the giro's left edge.
    EXPECT_GE(a.left() - tilisiirto.left(), pikseleina(0.64));
    p().setScaleMode(printer::vbPixels);
    EXPECT_LE(a.bottom(), p().ScaleHeight() - pikseleina(0.3)) << "clear of the page's edge";

    // The checks of the place have run by now; a missing program skips only the reading of the
    // picture.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg puuttuu";
    const QString kuva = tilapaisKansio() + QStringLiteral("giro.png");
    // From the giro's heading to 100 pixels below the bars, moved by the margin from recorded to
    // paper coordinates. The giro's text stays in the picture, so the reader has to find the bars
    // among it.
    const QRect giro(Reuna + int(tilisiirto.left()), Reuna + int(tilisiirto.top()), int(a.right() - tilisiirto.left()) + 200,
                     int(a.bottom() - tilisiirto.top()) + 100);
    ASSERT_FALSE(pdfapu::renderoi(p().lastOutputFile(), 1, Dpi, kuva, giro).isNull());
    QProcess lukija;
    lukija.start(zbarimg, {QStringLiteral("-q"), kuva});
    ASSERT_TRUE(lukija.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(lukija.readAllStandardOutput()).trimmed(), QStringLiteral("CODE-128:") + Numerot);
}
