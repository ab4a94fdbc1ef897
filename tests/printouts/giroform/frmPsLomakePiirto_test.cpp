// An invoice printed from the invoice window through a template that asks
// for the top frame and the giro form: one page on the PDF printer, the
// frames where the offsets put them and the template's own lines moved down
// with the top part.

#include "printouts/giroform/frmPsLomakePiirto.h"

#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/giroform/lomakepiirto.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

using namespace kolvek;

namespace {

class LaskuKehyksin : public testtuki::TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        if (!QFile::exists(yritysKansio() + QStringLiteral("perus.oma")))
            LuoOletusPerustiedot();
        se_KytkeKenttakoodit();
        se_KytkeLaskuntulostus();
        se_KytkeLomakepiirto();
        printer::Printer().clearJobs();
    }
    void TearDown() override
    {
        if (printer::Printer().jobOpen())
            printer::Printer().KillDoc();
        TallennusTesti::TearDown();
    }
};

// The rows of dark pixels down one column, as millimetres of the page.
QList<double> viivat(const QImage& kuva, double xMm, int dpi)
{
    QList<double> tulos;
    const int x = int(std::lround(xMm / 25.4 * dpi));
    int alku = -1;
    for (int y = 0; y <= kuva.height(); ++y) {
        const bool tumma = y < kuva.height() && qGray(kuva.pixel(x, y)) < 128;
        if (tumma && alku < 0)
            alku = y;
        if (!tumma && alku >= 0) {
            tulos << (alku + y) / 2.0 * 25.4 / dpi;
            alku = -1;
        }
    }
    return tulos;
}

} // namespace

TEST_F(LaskuKehyksin, AnInvoiceWithTheFramesAndTheGiroFormComesOutOnOnePage)
{
    if (!pdfapu::pdftoppmLoytyy() || !pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftoppm or pdftotext is not installed: the PDF cannot be read back";
    se_IniKirjoita(OhjelmaKansio + QStringLiteral("lomalku.oma"), {}, QStringLiteral("txtYoAlku"), QStringLiteral("0,5"));
    se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), {}, QStringLiteral("PANKKI1"),
                   QStringLiteral("FI49 5000 9420 0287 30"));
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaTuote(QStringLiteral("1"), 10);
    rivi(QStringLiteral("1"), 2, 1234.50);
    summat(1234.50, 1234.50);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    const struct {
        Otsikkotiedot* taulu;
        int rivi;
        const char* arvo;
    } tiedot[] = {{&LaskOsTiedot, 2, "Virtakatu 5"}, {&LaskOsTiedot, 3, "33100 TAMPERE"},
                  {&Ots1Tiedot, 0, "1007"},         {&Ots1Tiedot, 1, "1.3.2007"},
                  {&Ots1Tiedot, 2, "14 pv netto"},  {&Ots1Tiedot, 3, "15.3.2007"},
                  {&Ots1Tiedot, 4, "12345672"}};
    for (const auto& t : tiedot)
        (*t.taulu)[t.rivi][1] = vb::Variant(QString::fromUtf8(t.arvo));
    LaskuaMuutettu = -1;
    YrityksenRahayksikko = QStringLiteral("EURO");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasku.lom"),
                     (QStringLiteral("@YOT\n") + QStringLiteral("\n").repeated(14) + QStringLiteral("@RIVIOTSIKOT\n")
                      + QStringLiteral("@TUOTERIVI\n").repeated(8) + QStringLiteral("@PST\n"))
                         .toLatin1());

    forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    const auto& tyo = printer::Printer().jobs().back();
    EXPECT_EQ(tyo.pages, 1);
    pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("lasku-kehyksin"));
    QString png = QFileInfo(tyo.file).absolutePath() + QStringLiteral("/lasku-kehyksin.png");
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("giroform"));
    if (!kuvat.isEmpty())
        png = kuvat + QStringLiteral("lasku-kehyksin.png");
    // A whole A4 page at 600 dpi is past the reader's default limit.
    const int raja = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(512);
    const QImage kuva = pdfapu::renderoi(tyo.file, 1, 600, png);
    QImageReader::setAllocationLimit(raja);
    ASSERT_FALSE(kuva.isNull());

    // The printable area starts 12 points in; A4's is taller than 266.4 mm,
    // so the giro stands at 184.4 mm (no giro offset), below the reference
    // strip ending at 165.5 mm; the top frame's first line is 0.5 cm down at
    // 5 mm + 8.5 mm.
    const double reuna = 12 * 25.4 / 72;
    QList<double> vasen;
    for (double y : viivat(kuva, reuna + 18, 600))
        if (y - reuna > 150)
            vasen << y;
    const double G = 184.4;
    const QList<double> odotetut = {165.5, G - 1, G + 17, G + 32, G + 61.75, G + 66, G + 74.5};
    ASSERT_EQ(vasen.size(), odotetut.size());
    for (int i = 0; i < odotetut.size(); ++i)
        EXPECT_NEAR(vasen[i] - reuna, odotetut[i], 0.15) << i;
    const QList<double> yla = viivat(kuva, reuna + 135, 600);
    ASSERT_GE(yla.size(), 2);
    EXPECT_NEAR(yla[0] - reuna, 5 + 8.5, 0.15);

    const QString teksti = pdfapu::teksti(tyo.file);
    for (const char* t : {"FI49 5000 9420 0287 30", "123 45672", "Virta Oy", "Virtakatu 5", "33100 TAMPERE", "1 234,50",
                          "15.3.2007", "1007", "1.3.2007", "14 pv netto", "Rivi 1"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(t))) << t << "\n" << teksti.toStdString();
}
