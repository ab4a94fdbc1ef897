// Jobs and pages, devices and their failures, the default printer and the
// printer dialog's hook.

#include "support/pdfapu.h"
#include "tulostintesti.h"
#include "support/virheet.h"

#include "platform/runtime/error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace printer;
using testtuki::virhe;

// Adds nothing to the fixture, whose setup and teardown reset the printer around each test, so the
// tests can count jobs and files from zero.
class Tulostustyo : public TulostinTesti {};

TEST_F(Tulostustyo, TheFirstOutputOpensTheJobAndPagesAreCountedWithinIt)
{
    PrinterObject& p = Printer();
    EXPECT_EQ(p.Page(), 1);
    p.setScaleMode(vbCentimeters);
    p.setCurrentY(5); // positioning is no output
    EXPECT_FALSE(p.jobOpen());

    p.Print(QStringLiteral("eka"));
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(p.Page(), 1);
    p.setCurrentX(3);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    // NewPage moves both coordinates back to the origin, so the X set to 3 just above is gone.
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
    p.Print(QStringLiteral("toka"));
    p.NewPage(); // right before EndDoc: no blank page
    // Page() gives the page the next output would land on: 1, then 2 after the first NewPage, then
    // 3. Nothing is drawn on page 3, so the job below counts 2 pages and the PDF holds 2.
    EXPECT_EQ(p.Page(), 3);
    p.EndDoc();
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(p.Page(), 1);

    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_EQ(p.jobs()[0].pages, 2);
    EXPECT_FALSE(p.jobs()[0].killed);
    EXPECT_EQ(p.jobs()[0].device, pdfPrinterName());
    ASSERT_EQ(pdfTiedostot().size(), 1);
    EXPECT_EQ(p.lastOutputFile(), pdfKansio() + pdfTiedostot().first());
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 2);

    EXPECT_EQ(p.recordedText(QStringLiteral("eka")).at(0).page, 1);
    EXPECT_EQ(p.recordedText(QStringLiteral("toka")).at(0).page, 2);
    std::vector<RecordedOp::Kind> lajit;
    for (const RecordedOp& op : p.recorded())
        lajit.push_back(op.kind);
    // The record lists calls, not sheets: the last NewPage stands in it although it added no page
    // to the PDF.
    EXPECT_EQ(lajit, (std::vector<RecordedOp::Kind>{RecordedOp::Text, RecordedOp::NewPage, RecordedOp::Text,
                                                    RecordedOp::NewPage, RecordedOp::EndDoc}));

    // NewPage before any output leaves a blank first page; so does a second
    // NewPage in a row.
    p.NewPage();
    p.NewPage();
    p.Print(QStringLiteral("kolmas"));
    // Pages 1 and 2 stay empty and the text lands on page 3, so empty pages are kept when
    // something follows them.
    EXPECT_EQ(p.Page(), 3);
    p.EndDoc();
    EXPECT_EQ(p.jobs().back().pages, 3);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 3);
    // The second job goes to a file of its own beside the first one's.
    EXPECT_EQ(pdfTiedostot().size(), 2);
}

TEST_F(Tulostustyo, KillDocOutputsNothing)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.Print(QStringLiteral("pois"));
    p.Line(1, 1, 5, 1);
    p.NewPage();
    p.Print(QStringLiteral("pois myös"));
    p.KillDoc();
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(p.Page(), 1);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    // A killed job still enters the job list, marked as killed, though it leaves no file.
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_TRUE(p.jobs()[0].killed);
    EXPECT_EQ(p.recorded().back().kind, RecordedOp::KillDoc);
    // The record holds the page the job had reached when it was killed, while Page() has already
    // gone back to 1.
    EXPECT_EQ(p.recorded().back().page, 2);

    p.EndDoc(); // nothing open: nothing happens
    p.KillDoc();
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    EXPECT_EQ(p.jobs().size(), 1u);

    // The next output starts a fresh job.
    p.Print(QStringLiteral("uusi"));
    EXPECT_EQ(p.Page(), 1);
    p.EndDoc();
    EXPECT_EQ(pdfTiedostot().size(), 1);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 1);
}

TEST_F(Tulostustyo, CopiesRepeatTheWholeDocument)
{
    PrinterObject& p = Printer();
    p.setCopies(2);
    p.Print(QStringLiteral("1"));
    p.NewPage();
    p.Print(QStringLiteral("2"));
    p.EndDoc();
    EXPECT_EQ(p.jobs().back().copies, 2);
    // Two pages in two copies give 2 x 2 = 4 pages in one file: the copies are written out in the
    // PDF itself.
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 4);
    // A refused count raises 380 and leaves the earlier value of 2 in force.
    EXPECT_EQ(virhe([&] { p.setCopies(0); }), 380);
    EXPECT_EQ(p.Copies(), 2);
}

TEST_F(Tulostustyo, OrientationChangesFromTheNextPage)
{
    PrinterObject& p = Printer();
    p.setScaleMode(vbCentimeters);
    p.Print(QStringLiteral("pysty"));
    const double pystyLeveys = p.ScaleWidth();
    p.setOrientation(vbPRORLandscape);
    // The page under way keeps its measures; the new orientation shows in the scale only after
    // NewPage.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), pystyLeveys);
    p.NewPage();
    EXPECT_GT(p.ScaleWidth(), p.ScaleHeight());
    p.Print(QStringLiteral("vaaka"));
    p.EndDoc();
    const QList<QSizeF> koot = pdfapu::sivukoot(p.lastOutputFile());
    ASSERT_EQ(koot.size(), 2);
    // Sizes are in points, 72 to the inch: A4 is 210 / 25.4 * 72 = 595.3 wide and 297 / 25.4 * 72
    // = 841.9 high, and landscape swaps the two.
    EXPECT_NEAR(koot[0].width(), 595.3, 0.5);
    EXPECT_NEAR(koot[0].height(), 841.9, 0.5);
    EXPECT_NEAR(koot[1].width(), 841.9, 0.5);
    EXPECT_NEAR(koot[1].height(), 595.3, 0.5);
}

TEST_F(Tulostustyo, APaperBinTheDeviceLacksIsRefused)
{
    PrinterObject& p = Printer();
    // The probe of the invoice print: assigning the bin its own value.
    EXPECT_EQ(virhe([&] { p.setPaperBin(p.PaperBin()); }), 0);
    EXPECT_EQ(p.PaperBin(), vbPRBNAuto);
    // Auto comes last so that the bin is known when the two refused values below are tried: both
    // must leave it at Auto.
    for (int lokero : {vbPRBNUpper, vbPRBNLower, vbPRBNMiddle, vbPRBNManual, vbPRBNAuto}) {
        EXPECT_EQ(virhe([&] { p.setPaperBin(lokero); }), 0) << lokero;
        EXPECT_EQ(p.PaperBin(), lokero);
    }
    EXPECT_EQ(virhe([&] { p.setPaperBin(vbPRBNTractor); }), 380);
    EXPECT_EQ(virhe([&] { p.setPaperBin(0); }), 380);
    EXPECT_EQ(p.PaperBin(), vbPRBNAuto);

    // Bins belong to the device: this printer has only Auto, so Upper, accepted above, is refused
    // here. Adding a printer does not select it, hence the separate selectDevice.
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300, {vbPRBNAuto});
    ASSERT_TRUE(p.selectDevice(QStringLiteral("Tarrakirjoitin")));
    EXPECT_EQ(virhe([&] { p.setPaperBin(p.PaperBin()); }), 0);
    EXPECT_EQ(virhe([&] { p.setPaperBin(vbPRBNUpper); }), 380);
}

TEST_F(Tulostustyo, ADeviceThatCannotTakeTheJobRaises482)
{
    // The PDF folder cannot be made: a file stands in its way.
    const QString este = tilapaisKansio() + QStringLiteral("este");
    // A regular file cannot have a folder below it whatever rights the user has, so the failure
    // does not depend on who runs the test.
    QFile f(este);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    setPdfFolder(este + QStringLiteral("/pdf/"));
    PrinterObject& p = Printer();
    // The error comes with the first output, since that is what opens the job, and the failed
    // attempt leaves no job open.
    EXPECT_EQ(virhe([&] { p.Print(QStringLiteral("ei mene")); }), 482);
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(p.Page(), 1);

    // The folder goes away while the job is open: EndDoc fails, and the job
    // is over all the same.
    const QString kansio = tilapaisKansio() + QStringLiteral("katoava/");
    setPdfFolder(kansio);
    p.Print(QStringLiteral("alkaa"));
    ASSERT_TRUE(p.jobOpen());
    ASSERT_TRUE(QDir(kansio).removeRecursively());
    // A plain file takes the folder's name so that EndDoc cannot simply make the folder again.
    QFile tilalle(tilapaisKansio() + QStringLiteral("katoava"));
    ASSERT_TRUE(tilalle.open(QIODevice::WriteOnly));
    tilalle.close();
    EXPECT_EQ(virhe([&] { p.EndDoc(); }), 482);
    EXPECT_FALSE(p.jobOpen());

    // After both failures the same object prints normally once the folder is usable, and the
    // folder holds the PDF of this job alone.
    setPdfFolder(pdfKansio());
    p.Print(QStringLiteral("toimii"));
    p.EndDoc();
    EXPECT_EQ(pdfTiedostot().size(), 1);
}

TEST_F(Tulostustyo, PrintersAreChosenByDeviceNameIgnoringCase)
{
    const PrinterDevice tarra = lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    QStringList nimet;
    for (const PrinterInfo& i : Printers())
        nimet << i.DeviceName;
    EXPECT_EQ(nimet, (QStringList{pdfPrinterName(), QStringLiteral("Tarrakirjoitin")}));

    PrinterObject& p = Printer();
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
    EXPECT_EQ(p.Port(), pdfKansio());
    p.setScaleMode(vbCentimeters);
    p.Print(QStringLiteral("PDF-tulostimelle"));

    // Switching ends the job on the old printer.
    ASSERT_TRUE(p.selectDevice(QStringLiteral("TARRAKIRJOITIN")));
    EXPECT_EQ(pdfTiedostot().size(), 1);
    // The name comes back as it was registered, not as the caller spelled it.
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    // An inch is 1440 twips, so 300 dots per inch give 1440 / 300 = 4.8; the 2.4 further down
    // corresponds to 600 dots on the PDF printer.
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 4.8);
    EXPECT_EQ(p.ScaleMode(), vbCentimeters); // the drawing state stays
    p.Print(QStringLiteral("tarralle"));
    p.EndDoc();
    EXPECT_EQ(QDir(tarra.folder).entryList({QStringLiteral("*.pdf")}).size(), 1);

    // An unknown name returns false and leaves the chosen printer as it was.
    EXPECT_FALSE(p.selectDevice(QStringLiteral("Ei tällaista")));
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    ASSERT_TRUE(p.selectDevice(QStringLiteral("pdf-TULOSTIN")));
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 2.4);
}

TEST_F(Tulostustyo, TheObjectFollowsTheDefaultPrinterWhileItTracksIt)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    PrinterObject& p = Printer();
    EXPECT_TRUE(p.TrackDefault());
    EXPECT_EQ(defaultPrinterName(), pdfPrinterName());

    setDefaultPrinter(QStringLiteral("tarrakirjoitin"));
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("Tarrakirjoitin"));
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));

    p.setTrackDefault(false);
    setDefaultPrinter(QString());
    // The empty name put the PDF printer back as the default, but with tracking off the object
    // stays where it was.
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    p.setTrackDefault(true);
    // Turning tracking on again moves the object to the current default at once, without a new
    // setDefaultPrinter.
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
}

TEST_F(Tulostustyo, ThePrinterDialogHookChoosesThePrinterAndCopies)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    PrinterDialogRequest nahty;
    // The hook refers to nahty, a local of this test, so it must not be called after the test
    // ends; it keeps a copy of the request as it came in, before changing it.
    setPrinterDialogHook([&](PrinterDialogRequest& r) {
        nahty = r;
        r.device = QStringLiteral("Tarrakirjoitin");
        r.copies = 3;
        return true;
    });
    PrinterDialogRequest pyynto;
    pyynto.flags = 1310860;
    ASSERT_TRUE(showPrinterDialog(pyynto));
    EXPECT_EQ(nahty.flags, 1310860);
    // The caller set only the flags; the current default printer and the list of devices were
    // filled in before the hook was called.
    EXPECT_EQ(nahty.device, pdfPrinterName());
    EXPECT_EQ(nahty.devices, (QStringList{pdfPrinterName(), QStringLiteral("Tarrakirjoitin")}));
    EXPECT_EQ(pyynto.copies, 3);
    // An accepted choice becomes the default printer, and the printer object follows because it
    // tracks the default.
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("Tarrakirjoitin"));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));

    // Cancel changes nothing.
    setPrinterDialogHook([](PrinterDialogRequest& r) {
        r.device = pdfPrinterName();
        return false;
    });
    PrinterDialogRequest peruttu;
    // The hook names another device before it returns false, so this shows that its edits are
    // dropped on cancel.
    EXPECT_FALSE(showPrinterDialog(peruttu));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));

    // Without a hook the dialog is taken as accepted as it stands.
    setPrinterDialogHook(nullptr);
    PrinterDialogRequest ilman;
    ilman.copies = 2;
    EXPECT_TRUE(showPrinterDialog(ilman));
    EXPECT_EQ(ilman.copies, 2);
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));
}

TEST_F(Tulostustyo, AJobLeftOpenIsEndedWhenTheProgramEnds)
{
    Printer().Print(QStringLiteral("jäi auki"));
    // endOpenJob is called directly in place of a real program end; the open job is finished into
    // a PDF, not killed.
    endOpenJob();
    EXPECT_FALSE(Printer().jobOpen());
    EXPECT_EQ(pdfTiedostot().size(), 1);
}
