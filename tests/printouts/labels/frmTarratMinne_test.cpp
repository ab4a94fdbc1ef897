// "Tulostetaan tarrat" and the label output of the register views: where
// the labels go, tarraase.oma, and the printer put back afterwards.

#include "printouts/labels/frmTarratMinne.h"

#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/rawport.h"
#include "platform/runtime/codepage.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include "../../registers/labels/tarratesti.h"

#include <QApplication>
#include <QFile>

using namespace kolvek;

namespace {

// Fixture for the label target dialog. A test either opens the form itself and reads its controls,
// or registers a driver and then runs TulostaTarratNyt, which shows the form modally and acts on
// the answers the driver gave.
class TarratMinne : public testtuki::TarraTesti {
protected:
    // The driver is registered under the form's name outside the fixture, so it is removed here
    // before the base class tears down; left in place it could answer the dialog of a later test.
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmTarratMinne"));
        TarraTesti::TearDown();
    }

    // Must be called before the print command, since the driver runs only once the dialog comes
    // up. The action is captured by value because it is used after this method has returned. The
    // cast is unchecked and relies on the name registered here belonging to frmTarratMinne.
    void ajuri(std::function<void(frmTarratMinne&)> toimi)
    {
        forms::seams::setModalDriver(QStringLiteral("frmTarratMinne"),
                                     [toimi](forms::Form& f) { toimi(static_cast<frmTarratMinne&>(f)); });
    }

    QString toinenTulostin()
    {
        // A copy of the PDF printer's entry, so changing the name and folder leaves the original
        // device as it was. The separate folder lets a test tell from the output path which
        // printer was used.
        auto laite = *printer::findDevice(printer::pdfPrinterName());
        laite.name = QStringLiteral("Tarrakirjoitin");
        laite.folder = tilapaisKansio() + QStringLiteral("tarrakirjoitin/");
        printer::addPdfPrinter(laite);
        return laite.name;
    }
};

TEST_F(TarratMinne, OpensWithThePortsThePrintersAndTheDefaults)
{
    // Added before the form is opened, so that the printer list can include it.
    const QString toinen = toinenTulostin();
    frmTarratMinne& f = forms::get<frmTarratMinne>();
    EXPECT_EQ(f.caption(), QStringLiteral("Tulostetaan tarrat"));
    EXPECT_EQ(f.fraAsetukset->caption(), QStringLiteral("Tulostusasetukset:"));
    EXPECT_EQ(f.optArkki->caption(), QStringLiteral("Arkkitulostimelle (laser, mustesuihku)"));
    EXPECT_EQ(f.optMatriisi->caption(), QStringLiteral("Matriisikirjoittimelle (DOS tilan kautta)"));
    EXPECT_EQ(f.cboLpt->listCount(), 3);
    EXPECT_EQ(f.cboLpt->list(2), QStringLiteral("LPT3:"));
    EXPECT_EQ(f.cboLpt->text(), QStringLiteral("LPT1:"));
    EXPECT_EQ(f.cboPrinter->text(), printer::Printer().DeviceName());
    EXPECT_GE(f.cboPrinter->findItem(toinen), 0);
    EXPECT_EQ(f.txtRinnan->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtAlakkain->text(), QStringLiteral("7"));
    EXPECT_EQ(f.txtRiveja->text(), QStringLiteral("6"));
    EXPECT_EQ(f.cmdOk->caption(), QStringLiteral("&Tulosta"));
    EXPECT_EQ(f.cmdTallenna->caption(), QStringLiteral("T&allenna asetukset"));
    EXPECT_EQ(f.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));
    // The form is shown and pictured only when a picture folder is set; the checks above need no
    // visible window.
    if (!testtuki::kuvaKansio(QStringLiteral("tarrat")).isEmpty()) {
        f.Show();
        kuva(f, QStringLiteral("frmTarratMinne"));
    }
}

TEST_F(TarratMinne, SavedSettingsComeBackAtTheNextOpening)
{
    const QString toinen = toinenTulostin();
    frmTarratMinne& f = forms::get<frmTarratMinne>();
    f.optMatriisi->setValue(true);
    f.cboLpt->setText(QStringLiteral("LPT2:"));
    f.txtRiveja->setText(QStringLiteral("9"));
    f.cboPrinter->setText(toinen);
    f.cmdTallenna->press();
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("tarraase.oma")));
    // Without unloading, the next get could hand back the same form with the values still in its
    // controls, and the file would not be tested.
    forms::Unload(f);

    frmTarratMinne& g = forms::get<frmTarratMinne>();
    EXPECT_TRUE(g.optMatriisi->value());
    EXPECT_EQ(g.cboLpt->text(), QStringLiteral("LPT2:"));
    EXPECT_EQ(g.txtRiveja->text(), QStringLiteral("9"));
    EXPECT_EQ(g.cboPrinter->text(), toinen);
}

TEST_F(TarratMinne, TheMatrixChoiceWritesToThePortsFile)
{
    asiakaskortisto(3);
    const QString polku = tilapaisKansio() + QStringLiteral("lpt2.txt");
    // Sends what is written to the port into a file that can be read back.
    printer::setPortPath(QStringLiteral("LPT2:"), polku);
    ajuri([](frmTarratMinne& f) {
        f.optMatriisi->setValue(true);
        f.cboLpt->setText(QStringLiteral("LPT2:"));
        f.txtRiveja->setText(QStringLiteral("5"));
        f.cmdOk->press();
    });
    TulostaTarratNyt(KortistoRs.Clone());
    EXPECT_EQ(Peruttu, 0);
    const QStringList rivit = vb::decode(lueTiedosto(polku), vb::CodePage::Oem850).split(QStringLiteral("\r\n"));
    // Three labels of five lines give 15 line ends, and splitting at 15 separators gives 16
    // pieces.
    EXPECT_EQ(rivit.size(), 3 * 5 + 1);
    EXPECT_EQ(rivit.first(), QStringLiteral("Asiakas 1"));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("tarraase.oma"))) << "&Tulosta keeps the choice";
}

TEST_F(TarratMinne, TheSheetChoicePrintsOnThePrinterChosenAndGoesBack)
{
    asiakaskortisto(4);
    // Read before the run, to compare with the current printer after it.
    const QString ennen = printer::Printer().DeviceName();
    const QString toinen = toinenTulostin();
    ajuri([toinen](frmTarratMinne& f) {
        f.optArkki->setValue(true);
        f.cboPrinter->setText(toinen);
        f.txtRinnan->setText(QStringLiteral("2"));
        f.cmdOk->press();
    });
    TulostaTarratNyt(KortistoRs.Clone());
    EXPECT_TRUE(printer::Printer().lastOutputFile().startsWith(tilapaisKansio() + QStringLiteral("tarrakirjoitin/")));
    EXPECT_EQ(printer::Printer().DeviceName(), ennen);
    const auto a = teksti(QStringLiteral("Asiakas 1"));
    const auto b = teksti(QStringLiteral("Asiakas 2"));
    ASSERT_TRUE(a && b);
    // With two labels side by side the second starts 10.5 to the right, half of A4's 21 cm width.
    EXPECT_NEAR(b->x - a->x, 10.5, 1e-6);
}

TEST_F(TarratMinne, AFailureIsReportedUnderTheCommandsOwnTexts)
{
    asiakaskortisto(2);
    // The folder eikansio is not created, so the port's file cannot be opened and the run fails.
    printer::setPortPath(QStringLiteral("LPT3:"), tilapaisKansio() + QStringLiteral("eikansio/lpt3.txt"));
    ajuri([](frmTarratMinne& f) {
        f.optMatriisi->setValue(true);
        f.cboLpt->setText(QStringLiteral("LPT3:"));
        f.cmdOk->press();
    });
    TulostaTarratNyt(KortistoRs.Clone());
    // Stops the test here when there is no report, as front() needs a non-empty list.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("0|x1|x2:65545"));
}

TEST_F(TarratMinne, PeruutaSetsTheCancelFlagAndPrintsNothing)
{
    asiakaskortisto(3);
    const QString polku = tilapaisKansio() + QStringLiteral("lpt1.txt");
    printer::setPortPath(QStringLiteral("LPT1:"), polku);
    ajuri([](frmTarratMinne& f) {
        // With the matrix choice and the default port LPT1:, a print that went ahead would create
        // the file checked below.
        f.optMatriisi->setValue(true);
        f.cmdPeruuta->press();
    });
    TulostaTarratNyt(KortistoRs.Clone());
    EXPECT_EQ(Peruttu, -1);
    EXPECT_FALSE(QFile::exists(polku));
    // Covers the sheet route as well: nothing was drawn on the printer object either.
    EXPECT_TRUE(printer::Printer().recorded().empty());
}

} // namespace
