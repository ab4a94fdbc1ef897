// Address labels on real card files: the sheet's grid on the PDF printer,
// the product phase's bars, and matrix labels through a raw port set to a
// file.

#include "registers/labels/tarrat.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/rawport.h"
#include "platform/runtime/codepage.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include "tarratesti.h"

#include <QFile>
#include <optional>

using namespace kolvek;

namespace {

class Tarrat : public testtuki::TarraTesti {
protected:
    static int laji(printer::RecordedOp::Kind k)
    {
        int n = 0;
        for (const auto& op : printer::Printer().recorded())
            n += op.kind == k ? 1 : 0;
        return n;
    }

    // The port's file, set for LPT1:.
    QString porttiTiedosto()
    {
        const QString polku = tilapaisKansio() + QStringLiteral("lpt1.txt");
        printer::setPortPath(QStringLiteral("LPT1:"), polku);
        return polku;
    }
    QStringList tiedostonRivit(const QString& polku)
    {
        const QString sisalto = vb::decode(lueTiedosto(polku), vb::CodePage::Oem850);
        QStringList rivit = sisalto.split(QStringLiteral("\r\n"));
        EXPECT_EQ(rivit.last(), QString()) << "every line ends CR LF";
        rivit.removeLast();
        return rivit;
    }
};

TEST_F(Tarrat, ThreeBySevenPutsThe22ndLabelAtTheTopLeftOfPage2)
{
    asiakaskortisto(22);
    AkTarrat(3, 7, QStringLiteral("frmRivitila"));

    const auto ensimmainen = teksti(QStringLiteral("Asiakas 1"));
    const auto toinen = teksti(QStringLiteral("Asiakas 2"));
    const auto neljas = teksti(QStringLiteral("Asiakas 4"));
    const auto viimeinen = teksti(QStringLiteral("Asiakas 22"));
    ASSERT_TRUE(ensimmainen && toinen && neljas && viimeinen);
    EXPECT_EQ(ensimmainen->page, 1);
    EXPECT_NEAR(ensimmainen->x, 1.0, 1e-6);
    EXPECT_NEAR(ensimmainen->y, 0.3, 1e-6);
    EXPECT_NEAR(toinen->x - ensimmainen->x, 7.0, 1e-6) << "labels 21 / 3 cm wide";
    EXPECT_NEAR(neljas->x, 1.0, 1e-6);
    EXPECT_NEAR(neljas->y - ensimmainen->y, 29.7 / 7, 1e-6) << "rows 29.7 / 7 cm apart";
    EXPECT_EQ(viimeinen->page, 2);
    EXPECT_NEAR(viimeinen->x, 1.0, 1e-6);
    EXPECT_NEAR(viimeinen->y, 0.3, 1e-6);
    EXPECT_EQ(teksti(QStringLiteral("Asiakas 21"))->page, 1);

    // Lines 1, 3 and 4 (Lisänimi is empty) one text line apart.
    const auto osoite = teksti(QStringLiteral("Katu 1"));
    ASSERT_TRUE(osoite);
    EXPECT_NEAR(osoite->x, 1.0, 1e-6);
    EXPECT_GT(osoite->y, ensimmainen->y);
    EXPECT_EQ(ensimmainen->font.name, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(ensimmainen->font.size, 10);
    EXPECT_FALSE(ensimmainen->transparent);
    EXPECT_EQ(laji(printer::RecordedOp::EndDoc), 1);
    EXPECT_TRUE(QFile::exists(printer::Printer().lastOutputFile()));
}

TEST_F(Tarrat, AValueWiderThanTheLabelIsCutFromTheRight)
{
    asiakaskortisto(1);
    const QString pitka = QStringLiteral("Osakeyhtiö Pitkänimisen Tukkukaupan Pohjois-Suomen Aluekonttori");
    KortistoRs.Edit();
    KortistoRs(QStringLiteral("Nimi")).setValue(vb::Variant(pitka));
    KortistoRs.Update();
    TarratPaperille(KortistoRs.Clone(), 3, 7, fe_AsiakastarranSarakkeet());

    const auto kaikki = tekstit();
    ASSERT_FALSE(kaikki.empty());
    const auto& nimi = kaikki.front();
    EXPECT_TRUE(pitka.startsWith(nimi.text)) << nimi.text.toStdString();
    EXPECT_LT(nimi.text.size(), pitka.size());
    EXPECT_LE(nimi.x2 - nimi.x, 21.0 / 3 - 1.8 + 1e-6) << "text 5.2 cm wide at most";
    EXPECT_GT(nimi.x2 - nimi.x, 4.5) << "cut only as far as needed";
}

TEST_F(Tarrat, TheProductPhasePrintsNameNumberPriceAndTheBarsOfTheNumber)
{
    tuotekortisto(2);
    Tyovaihe = QStringLiteral("tk");
    TarratPaperille(KortistoRs.Clone(), 3, 7, fe_TuotetarranSarakkeet());

    const auto nimike = teksti(QStringLiteral("Tuote 1"));
    const auto numero = teksti(QStringLiteral("101"));
    const auto hinta = teksti(QStringLiteral("1"));
    ASSERT_TRUE(nimike && numero && hinta);
    EXPECT_LT(nimike->y, numero->y);
    EXPECT_LT(numero->y, hinta->y);
    EXPECT_GT(laji(printer::RecordedOp::FilledBox), 20) << "the bars of *101*";
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("tarrat")); !kansio.isEmpty())
        pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80, kansio + QStringLiteral("tuotetarrat.png"));
}

TEST_F(Tarrat, AnEmptySetPrintsNothing)
{
    asiakaskortisto(0);
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
    TarratPaperille(KortistoRs.Clone(), 3, 7, fe_AsiakastarranSarakkeet());
    EXPECT_TRUE(tekstit().empty());
}

TEST_F(Tarrat, APrinterThatFailsEndsTheJobWithOneReport)
{
    asiakaskortisto(2);
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Rikki");
    laite.folder = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
    printer::addPdfPrinter(laite);
    ASSERT_TRUE(printer::Printer().selectDevice(laite.name));
    TarratPaperille(KortistoRs.Clone(), 3, 7, fe_AsiakastarranSarakkeet());
    ASSERT_EQ(raportit.size(), 1) << "the line's primitive reports it, the labels stop";
    EXPECT_TRUE(raportit.front().moduuli.endsWith(QStringLiteral("TulostaSaraanMahtuen")));
    EXPECT_FALSE(printer::Printer().jobOpen());
}

TEST_F(Tarrat, AColumnTheSetLacksEndsTheJobAndIsReportedUnderTheRoutine)
{
    asiakaskortisto(2);
    jet::Recordset kaksi = jet::OpenDatabase(KortistoTietokanta)
                               .OpenRecordset(QStringLiteral("SELECT Nimi, Osoite FROM Asiakkaat"), jet::dbOpenSnapshot);
    TarratPaperille(kaksi, 3, 7, fe_AsiakastarranSarakkeet());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("0|KoRsTulosta|TarratPaperille"));
    EXPECT_FALSE(printer::Printer().jobOpen());
}

TEST_F(Tarrat, MatrixLabelsTakeTheLinesPerLabelAsAsked)
{
    asiakaskortisto(2);
    const QString polku = porttiTiedosto();
    struct Tapaus {
        int rivejaTarrassa;
        int tyhjia;
    };
    for (const Tapaus t : {Tapaus{6, 2}, Tapaus{0, 2}, Tapaus{3, 0}, Tapaus{8, 4}}) {
        SCOPED_TRACE(t.rivejaTarrassa);
        se_rsTarratMatriisille(KortistoRs.Clone(), QStringLiteral("LPT1:"), t.rivejaTarrassa,
                               fe_AsiakastarranSarakkeet());
        QStringList odotettu;
        for (int i = 1; i <= 2; ++i) {
            odotettu << QStringLiteral("Asiakas %1").arg(i) << QString() << QStringLiteral("Katu %1").arg(i)
                     << (i == 1 ? QStringLiteral("33101 TAMPERE") : QStringLiteral("00100 HELSINKI"));
            for (int j = 0; j < t.tyhjia; ++j)
                odotettu << QString();
        }
        EXPECT_EQ(tiedostonRivit(polku), odotettu);
    }
}

TEST_F(Tarrat, MatrixLabelsAreOemWithoutTrailingBlanks)
{
    asiakaskortisto(1);
    KortistoRs.Edit();
    KortistoRs(QStringLiteral("Nimi")).setValue(vb::Variant(QStringLiteral("Åke Öhman   ")));
    KortistoRs.Update();
    const QString polku = tilapaisKansio() + QStringLiteral("tarrat.txt");
    se_rsTarratMatriisille(KortistoRs.Clone(), polku, 4, fe_AsiakastarranSarakkeet());
    EXPECT_EQ(lueTiedosto(polku).left(11), vb::encode(QStringLiteral("Åke Öhman\r\n"), vb::CodePage::Oem850));
}

TEST_F(Tarrat, TwelveMatrixLabelsAreWrittenWithoutAQuestion)
{
    asiakaskortisto(12);
    const QString polku = porttiTiedosto();
    se_rsTarratMatriisille(KortistoRs.Clone(), QStringLiteral("LPT1:"), 6, fe_AsiakastarranSarakkeet());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(tiedostonRivit(polku).size(), 12 * 6);
}

TEST_F(Tarrat, ThirteenAskForTheAlignmentLabelWhichYesWritesToThePort)
{
    asiakaskortisto(13);
    asetaKello(13, 12, 2026, 9, 5);
    const QString polku = porttiTiedosto();
    const QString kysymys = QStringLiteral("Tulostetaanko kohdistus/otsikkotarra");
    QStringList kohdistus;
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(kysymys, forms::vbCancel);
    se_rsTarratMatriisille(KortistoRs.Clone(), QStringLiteral("LPT1:"), 6, fe_AsiakastarranSarakkeet());
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Postitustarrat kaikille (13 kpl)"));
    EXPECT_EQ(laatikot[0].buttons & 7, forms::vbYesNoCancel);
    EXPECT_EQ(tiedostonRivit(polku),
              (QStringList{QStringLiteral("Tulostetaan kpl:13"), QStringLiteral("sunnuntai 13.12.2026, kello 09:05"),
                           QStringLiteral("Katuosoite 123 A1"), QStringLiteral("00000 XXXXXXXXXXX")}))
        << "Cancel writes no labels after it";

    // No: the labels replace the alignment label in the port's file.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(kysymys, forms::vbNo);
    se_rsTarratMatriisille(KortistoRs.Clone(), QStringLiteral("LPT1:"), 6, fe_AsiakastarranSarakkeet());
    const QStringList rivit = tiedostonRivit(polku);
    EXPECT_EQ(rivit.size(), 13 * 6);
    EXPECT_EQ(rivit.first(), QStringLiteral("Asiakas 1"));
}

TEST_F(Tarrat, CancellingTheQuestionWritesNothing)
{
    asiakaskortisto(13);
    const QString polku = porttiTiedosto();
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko kohdistus/otsikkotarra"), forms::vbCancel);
    se_rsTarratMatriisille(KortistoRs.Clone(), QStringLiteral("LPT1:"), 6, fe_AsiakastarranSarakkeet());
    EXPECT_FALSE(QFile::exists(polku));
}

} // namespace
