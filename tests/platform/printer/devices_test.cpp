// The printers the object prints on: chosen by device name, the default
// printer it follows while it tracks it, and the printer dialog's hook.

#include "tulostintesti.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace printer;

class Tulostimet : public TulostinTesti {};

TEST_F(Tulostimet, PrintersAreChosenByDeviceNameIgnoringCase)
{
    const PrinterDevice tarra = lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    QStringList nimet;
    for (const PrinterInfo& i : Printers())
        nimet << i.DeviceName;
    // The PDF printer is listed before the added one, without having been added here.
    EXPECT_EQ(nimet, (QStringList{pdfPrinterName(), QStringLiteral("Tarrakirjoitin")}));

    PrinterObject& p = Printer();
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
    EXPECT_EQ(p.Port(), pdfKansio());
    p.setScaleMode(vbCentimeters);
    // This opens a job on the PDF printer, so that the switch below has one to end.
    p.Print(QStringLiteral("PDF-tulostimelle"));

    // Switching ends the job on the old printer.
    ASSERT_TRUE(p.selectDevice(QStringLiteral("TARRAKIRJOITIN")));
    EXPECT_EQ(pdfTiedostot().size(), 1);
    // The name comes back as the device was added, not in the capitals it was asked for.
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    // Twips per pixel are 1440 divided by the resolution: 1440 / 300 = 4.8 here, and the PDF
    // printer's 2.4 further down means 600 dpi.
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 4.8);
    EXPECT_EQ(p.ScaleMode(), vbCentimeters); // the drawing state stays
    p.Print(QStringLiteral("tarralle"));
    p.EndDoc();
    // The job printed after the switch goes to the folder of the chosen device.
    EXPECT_EQ(QDir(tarra.folder).entryList({QStringLiteral("*.pdf")}).size(), 1);

    // A name that matches no device returns false and leaves the earlier choice in place.
    EXPECT_FALSE(p.selectDevice(QStringLiteral("Ei tällaista")));
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    // An older name of the PDF printer, again in other letter case; DeviceName gives the present
    // name.
    ASSERT_TRUE(p.selectDevice(QStringLiteral("pdf-TULOSTIN")));
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 2.4);
}

TEST_F(Tulostimet, TheObjectFollowsTheDefaultPrinterWhileItTracksIt)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    PrinterObject& p = Printer();
    EXPECT_TRUE(p.TrackDefault());
    EXPECT_EQ(defaultPrinterName(), pdfPrinterName());

    setDefaultPrinter(QStringLiteral("tarrakirjoitin"));
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("Tarrakirjoitin"));
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));

    // With tracking off, a change of the default leaves the object where it is.
    p.setTrackDefault(false);
    setDefaultPrinter(QString());
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Tarrakirjoitin"));
    // Turning tracking on moves the object to the current default at once, with no further
    // setDefaultPrinter call.
    p.setTrackDefault(true);
    EXPECT_EQ(p.DeviceName(), pdfPrinterName());
}

TEST_F(Tulostimet, ThePrinterDialogHookChoosesThePrinterAndCopies)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    PrinterDialogRequest nahty;
    setPrinterDialogHook([&](PrinterDialogRequest& r) {
        // Copied before the hook changes anything, so the checks below see the request as it
        // arrived: the caller set only the flags, and the device and the list were filled in on
        // the way.
        nahty = r;
        r.device = QStringLiteral("Tarrakirjoitin");
        r.copies = 3;
        return true;
    });
    PrinterDialogRequest pyynto;
    pyynto.flags = 1310860;
    ASSERT_TRUE(showPrinterDialog(pyynto));
    EXPECT_EQ(nahty.flags, 1310860);
    EXPECT_EQ(nahty.device, pdfPrinterName());
    EXPECT_EQ(nahty.devices, (QStringList{pdfPrinterName(), QStringLiteral("Tarrakirjoitin")}));
    // What the hook writes into the request reaches the caller's own object.
    EXPECT_EQ(pyynto.copies, 3);
    // An accepted choice becomes the default printer as well as the one Printer() prints on.
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("Tarrakirjoitin"));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));

    // Cancel changes nothing.
    setPrinterDialogHook([](PrinterDialogRequest& r) {
        // The device is changed before refusing, to show that the return value decides and not
        // what the request holds.
        r.device = pdfPrinterName();
        return false;
    });
    PrinterDialogRequest peruttu;
    EXPECT_FALSE(showPrinterDialog(peruttu));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));

    // Without a hook the dialog is taken as accepted as it stands.
    setPrinterDialogHook(nullptr);
    PrinterDialogRequest ilman;
    ilman.copies = 2;
    EXPECT_TRUE(showPrinterDialog(ilman));
    EXPECT_EQ(ilman.copies, 2);
    // The printer is still the one accepted in the first dialog.
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tarrakirjoitin"));
}

TEST_F(Tulostimet, ThePdfPrinterHasAFinnishNameAndItsOldNameStillFindsIt)
{
    EXPECT_EQ(pdfPrinterName(), QStringLiteral("PDF-tiedosto"));
    for (const QString& nimi : {QStringLiteral("PDF-tiedosto"), QStringLiteral("pdf-tulostin")}) {
        const std::optional<PrinterDevice> laite = findDevice(nimi);
        // Stops here when nothing was found, as the lines below dereference the optional.
        ASSERT_TRUE(laite) << nimi.toStdString();
        EXPECT_EQ(laite->name, pdfPrinterName());
        EXPECT_EQ(laite->kind, PrinterDevice::Kind::Pdf);
    }
}

TEST_F(Tulostimet, EveryPdfFileWrittenIsToldToTheHookAndNothingElse)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300);
    QStringList kerrotut;
    // The hook keeps a reference to the local list, so it must not be called once this test has
    // ended.
    setPdfWrittenHook([&](const QString& laite, const QString& tiedosto) {
        EXPECT_TRUE(QFileInfo(tiedosto).size() > 0) << "told only when written whole";
        kerrotut << laite + QStringLiteral(": ") + tiedosto;
    });
    PrinterObject& p = Printer();
    p.Print(QStringLiteral("yksi"));
    p.EndDoc();
    p.Print(QStringLiteral("heitetään pois"));
    // A discarded job writes no file, so the hook must stay silent about it.
    p.KillDoc();
    ASSERT_TRUE(p.selectDevice(QStringLiteral("Tarrakirjoitin")));
    p.Print(QStringLiteral("tarra"));
    p.EndDoc();
    // The discarded job is still counted and sits at index 1, which is why the files expected
    // below are those of jobs 0 and 2.
    ASSERT_EQ(p.jobs().size(), 3u);
    EXPECT_EQ(kerrotut, (QStringList{pdfPrinterName() + QStringLiteral(": ") + p.jobs()[0].file,
                                     QStringLiteral("Tarrakirjoitin: ") + p.jobs()[2].file}));

    // A test's reset empties it.
    resetForTests(pdfKansio());
    p.Print(QStringLiteral("kaksi"));
    p.EndDoc();
    // The job after the reset ended too, yet the list keeps its two entries because the hook is
    // gone.
    EXPECT_EQ(kerrotut.size(), 2);
}
