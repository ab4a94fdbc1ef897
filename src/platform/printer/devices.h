#pragma once
// The printers the program can print on: the system's printers (CUPS, through
// Qt's print support), a PDF printer that is always there and writes every
// job to a PDF file, and further PDF printers a caller adds. The default
// printer, switching by device name, and the printer dialog's hook.

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace printer {

enum PaperBin {
    vbPRBNUpper = 1, vbPRBNLower = 2, vbPRBNMiddle = 3, vbPRBNManual = 4,
    vbPRBNEnvelope = 5, vbPRBNEnvManual = 6, vbPRBNAuto = 7, vbPRBNTractor = 8,
    vbPRBNSmallFmt = 9, vbPRBNLargeFmt = 10, vbPRBNLargeCapacity = 11, vbPRBNCassette = 14,
};

enum Orientation { vbPRORPortrait = 1, vbPRORLandscape = 2 };

enum PaperSize {
    vbPRPSLetter = 1, vbPRPSLegal = 5, vbPRPSExecutive = 7, vbPRPSA3 = 8, vbPRPSA4 = 9,
    vbPRPSA5 = 11, vbPRPSB5 = 13, vbPRPSEnv10 = 20, vbPRPSEnvDL = 27, vbPRPSEnvC5 = 28,
    vbPRPSEnvC4 = 30, vbPRPSEnvC6 = 31, vbPRPSUser = 256,
};

// The page of an old paper size code; an invalid size for a code we do not know.
QPageSize pageSizeOf(int paperSize);
// The code of a page size, vbPRPSUser when it has none.
int paperSizeCode(const QPageSize& size);

// An item of the Printers collection.
struct PrinterInfo {
    QString DeviceName;
    QString DriverName;
    QString Port;
};

struct PrinterDevice {
    enum class Kind { Pdf, System };

    Kind kind = Kind::Pdf;
    QString name;
    QString driver = QStringLiteral("PDF");
    QString port;
    double dpiX = 600, dpiY = 600;
    QPageSize page = QPageSize(QPageSize::A4);
    // The margins the device cannot print on, in points, for an upright page.
    QMarginsF margins = QMarginsF(12, 12, 12, 12);
    std::vector<int> bins = {vbPRBNUpper, vbPRBNLower, vbPRBNMiddle, vbPRBNManual, vbPRBNAuto};
    int defaultBin = vbPRBNAuto;
    // Paper size codes the device takes; empty = every code we know.
    std::vector<int> paperSizes;
    // PDF: the folder of the files; empty = the PDF folder setting.
    QString folder;
};

// Device name of the PDF printer that is always in the list: "PDF-tiedosto".
// The name it had before, "PDF-tulostin", still finds it.
QString pdfPrinterName();

// The system's printers in their order, then the PDF printers.
std::vector<PrinterInfo> Printers();
// The device with this name, the letter case ignored.
std::optional<PrinterDevice> findDevice(const QString& name);

// The default printer: the one the printer dialog last chose, else the
// system's default, else the PDF printer.
QString defaultPrinterName();
// What the printer dialog does to the default printer; "" goes back to the
// system's own default. The printer object follows while it tracks it.
void setDefaultPrinter(const QString& deviceName);

// The folder the PDF printer writes to (ends with "/"): the user's
// documents folder unless set.
QString pdfFolder();
void setPdfFolder(const QString& folder);

// Further PDF printers, e.g. a label printer's stand-in; a name already in
// the list is replaced.
void addPdfPrinter(const PrinterDevice& desc);
void removeAddedPrinters();
// Tests hide the machine's own printers so that nothing reaches paper.
void setSystemPrintersEnabled(bool enabled);
bool systemPrintersEnabled();

// The printer dialog. The printer layer does not show windows: the forms
// layer (or a test) installs the dialog as a hook. The hook gets the
// printers, the preselected device and the copies, may change the device
// and the copies, and returns false when the user cancels.
struct PrinterDialogRequest {
    int flags = 0;
    QStringList devices;
    QString device;
    int copies = 1;
};
using PrinterDialogHook = std::function<bool(PrinterDialogRequest& request)>;
void setPrinterDialogHook(PrinterDialogHook hook);
bool hasPrinterDialogHook();
// Shows the dialog. On OK the chosen device becomes the default printer
// (the printer object follows when it tracks the default) and the request
// holds the chosen copies. Without a hook the dialog is taken as accepted
// unchanged. Returns false when cancelled.
bool showPrinterDialog(PrinterDialogRequest& request);

// Where a PDF printer's job went. The printer layer shows no windows: the
// program installs what tells the user; without a hook nothing is told.
// Called after the file is written whole, with the device and the file.
using PdfWrittenHook = std::function<void(const QString& device, const QString& file)>;
void setPdfWrittenHook(PdfWrittenHook hook);
void tellPdfWritten(const QString& device, const QString& file);

} // namespace printer
