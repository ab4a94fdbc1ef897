/*
 * Keeps the program's list of printers and decides which one is the default. A single registry
 * holds the settings, the added PDF printers and the hooks, and the functions here work on it.
 * Devices are described afresh when asked for, so a change of PDF folder or of the system's
 * printers shows at the next call. findDevice turns a name into a full description, and both the
 * default printer and the dialog go through it. The dialog's result comes back through
 * setDefaultPrinter, which stores the name before telling the printer object.
 */
#include "platform/printer/devices.h"

#include "platform/printer/printerobject.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace printer {

namespace {

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};

// Several codes may share a page, and the order matters for the way back: paperSizeCode takes the
// first match, so codes 1, 2 and 18 all give Letter but Letter gives 1, and A4 gives 9 rather than
// 10.
const PaperCode paperCodes[] = {
    {1, QPageSize::Letter},      {2, QPageSize::Letter},       {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},      {5, QPageSize::Legal},        {6, QPageSize::Statement},
    {7, QPageSize::Executive},   {8, QPageSize::A3},           {9, QPageSize::A4},
    {10, QPageSize::A4},         {11, QPageSize::A5},          {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},      {14, QPageSize::FanFoldGermanLegal}, {15, QPageSize::Quarto},
    {16, QPageSize::Imperial10x14}, {17, QPageSize::Tabloid},  {18, QPageSize::Letter},
    {19, QPageSize::Envelope9},  {20, QPageSize::Comm10E},     {21, QPageSize::Envelope11},
    {22, QPageSize::Envelope12}, {23, QPageSize::Envelope14},  {27, QPageSize::DLE},
    {28, QPageSize::C5E},        {29, QPageSize::EnvelopeC3},  {30, QPageSize::EnvelopeC4},
    {31, QPageSize::EnvelopeC6}, {32, QPageSize::EnvelopeC65}, {33, QPageSize::EnvelopeB4},
    {34, QPageSize::EnvelopeB5}, {35, QPageSize::EnvelopeB6},
};

// Qt's paper sources in the order of the old bin codes 1..11, then 14, 15.
int binOfSource(QPrinter::PaperSource s)
{
    switch (s) {
    case QPrinter::OnlyOne: return vbPRBNUpper;
    case QPrinter::Lower: return vbPRBNLower;
    case QPrinter::Middle: return vbPRBNMiddle;
    case QPrinter::Manual: return vbPRBNManual;
    case QPrinter::Envelope: return vbPRBNEnvelope;
    case QPrinter::EnvelopeManual: return vbPRBNEnvManual;
    case QPrinter::Auto: return vbPRBNAuto;
    case QPrinter::Tractor: return vbPRBNTractor;
    case QPrinter::SmallFormat: return vbPRBNSmallFmt;
    case QPrinter::LargeFormat: return vbPRBNLargeFmt;
    case QPrinter::LargeCapacity: return vbPRBNLargeCapacity;
    case QPrinter::Cassette: return vbPRBNCassette;
    case QPrinter::FormSource: return 15;
    // 0 is no bin code; systemDevice does not find it among the bins it offers and falls back to
    // the automatic one.
    default: return 0;
    }
}

// The state shared by all functions here. An empty pdfFolder or defaultOverride means not set.
struct Registry {
    QString pdfFolder;
    QString defaultOverride;
    std::vector<PrinterDevice> added;
    bool systemEnabled = true;
    PrinterDialogHook dialogHook;
    PdfWrittenHook pdfWrittenHook;
};

// Built at the first call, so it is ready even for a caller that runs during static
// initialisation.
Registry& registry()
{
    static Registry r;
    return r;
}

PrinterDevice builtinPdf()
{
    PrinterDevice s;
    s.kind = PrinterDevice::Kind::Pdf;
    s.name = pdfPrinterName();
    s.port = pdfFolder();
    return s;
}

// The switch is read at each call, so hiding the printers takes effect at once in both the list
// and the search by name.
QList<QPrinterInfo> systemPrinters()
{
    if (!registry().systemEnabled)
        return {};
    return QPrinterInfo::availablePrinters();
}

// Asks Qt for the details of one printer. This creates a QPrinter, which is why Printers fills its
// entries from QPrinterInfo alone.
PrinterDevice systemDevice(const QPrinterInfo& info)
{
    PrinterDevice s;
    s.kind = PrinterDevice::Kind::System;
    s.name = info.printerName();
    s.driver = info.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : info.makeAndModel();
    s.port = info.location().isEmpty() ? QStringLiteral("CUPS:") + info.printerName() : info.location();
    QPrinter p(info, QPrinter::HighResolution);
    s.dpiX = s.dpiY = p.resolution() > 0 ? p.resolution() : 600;
    const QPageLayout layout = p.pageLayout();
    s.page = layout.pageSize().isValid() ? layout.pageSize() : QPageSize(QPageSize::A4);
    s.margins = layout.minimumMargins();
    // The margins are kept for an upright page, so those of a landscape default are turned by a
    // quarter. With left 1, top 2, right 3 and bottom 4, the result is left 4, top 1, right 2 and
    // bottom 3.
    if (layout.orientation() == QPageLayout::Landscape)
        s.margins = QMarginsF(s.margins.bottom(), s.margins.left(), s.margins.top(), s.margins.right());
    // Qt does not tell a printer's trays: offer the ones the program's tray
    // settings choose from, and let the print system ignore what it lacks.
    s.defaultBin = binOfSource(p.paperSource());
    // The default bin must be one of those offered. A printer set to its envelope feeder gives 5,
    // which is not in the standard list, and so becomes vbPRBNAuto.
    if (std::find(s.bins.begin(), s.bins.end(), s.defaultBin) == s.bins.end())
        s.defaultBin = vbPRBNAuto;
    for (const QPageSize& size : info.supportedPageSizes()) {
        const int code = paperSizeCode(size);
        // Sizes without a code are left out. If none has one the list stays empty, which stands
        // for every known code.
        if (code != vbPRPSUser)
            s.paperSizes.push_back(code);
    }
    return s;
}

} // namespace

QPageSize pageSizeOf(int paperSize)
{
    for (const PaperCode& p : paperCodes) {
        if (p.code == paperSize)
            return QPageSize(p.id);
    }
    return QPageSize();
}

// Compares by equivalent size rather than by id, so a page that was built from its measurements
// can still find its code.
int paperSizeCode(const QPageSize& size)
{
    for (const PaperCode& p : paperCodes) {
        if (QPageSize(p.id).isEquivalentTo(size))
            return p.code;
    }
    return vbPRPSUser;
}

QString pdfPrinterName()
{
    return QStringLiteral("PDF-tiedosto");
}

// The entries follow the order in which findDevice searches: system printers, the built-in PDF
// printer, then the added ones.
std::vector<PrinterInfo> Printers()
{
    std::vector<PrinterInfo> list;
    for (const QPrinterInfo& info : systemPrinters()) {
        list.push_back({info.printerName(),
                        info.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : info.makeAndModel(),
                        info.location().isEmpty() ? QStringLiteral("CUPS:") + info.printerName()
                                                  : info.location()});
    }
    const PrinterDevice pdf = builtinPdf();
    list.push_back({pdf.name, pdf.driver, pdf.port});
    for (const PrinterDevice& s : registry().added)
        list.push_back({s.name, s.driver, s.folder.isEmpty() ? pdfFolder() : s.folder});
    return list;
}

// The first match wins, so an added printer with the name of a system printer is not reached while
// the system's printers are enabled. Blanks around the name are ignored, and a blank name finds
// nothing.
std::optional<PrinterDevice> findDevice(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QPrinterInfo& info : systemPrinters()) {
        if (info.printerName().compare(wanted, Qt::CaseInsensitive) == 0)
            return systemDevice(info);
    }
    if (pdfPrinterName().compare(wanted, Qt::CaseInsensitive) == 0
        || wanted.compare(QLatin1String("PDF-tulostin"), Qt::CaseInsensitive) == 0)
        return builtinPdf();
    for (const PrinterDevice& s : registry().added) {
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0) {
            // The port is filled in on a copy, so the stored entry keeps its empty port and
            // follows a later change of the PDF folder.
            PrinterDevice copy = s;
            if (copy.port.isEmpty())
                copy.port = copy.folder.isEmpty() ? pdfFolder() : copy.folder;
            return copy;
        }
    }
    return std::nullopt;
}

QString defaultPrinterName()
{
    Registry& r = registry();
    if (!r.defaultOverride.isEmpty()) {
        // A chosen printer that can't be found is passed over but not forgotten, so it becomes the
        // default again once it is back. The device's own spelling is returned: "pdf-tulostin"
        // gives "PDF-tiedosto" when no system printer has that name.
        if (std::optional<PrinterDevice> d = findDevice(r.defaultOverride))
            return d->name;
    }
    // QPrinterInfo is asked directly here, not through systemPrinters, so the switch needs its own
    // check; otherwise a hidden printer could become the default.
    if (r.systemEnabled) {
        const QString system = QPrinterInfo::defaultPrinterName();
        if (!system.isEmpty())
            return system;
    }
    return pdfPrinterName();
}

// The name is not checked here; defaultPrinterName does that whenever it is asked.
void setDefaultPrinter(const QString& deviceName)
{
    registry().defaultOverride = deviceName.trimmed();
    Printer().followDefault();
}

QString pdfFolder()
{
    QString folder = registry().pdfFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
    }
    // Accepts folders written with backslashes, and the closing slash lets callers append a file
    // name directly: "C:\jobs" becomes "C:/jobs/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Stored as given; pdfFolder tidies it when reading. Setting an empty folder goes back to the
// documents folder.
void setPdfFolder(const QString& folder)
{
    registry().pdfFolder = folder;
}

void addPdfPrinter(const PrinterDevice& desc)
{
    PrinterDevice s = desc;
    s.kind = PrinterDevice::Kind::Pdf;
    auto& added = registry().added;
    for (PrinterDevice& existing : added) {
        if (existing.name.compare(s.name, Qt::CaseInsensitive) == 0) {
            // Replaces the entry in place, so the printer keeps its position in the list.
            existing = s;
            return;
        }
    }
    added.push_back(s);
}

void removeAddedPrinters()
{
    registry().added.clear();
}

void setSystemPrintersEnabled(bool enabled)
{
    registry().systemEnabled = enabled;
}

bool systemPrintersEnabled()
{
    return registry().systemEnabled;
}

// An empty function removes the hook.
void setPrinterDialogHook(PrinterDialogHook hook)
{
    registry().dialogHook = std::move(hook);
}

bool hasPrinterDialogHook()
{
    return bool(registry().dialogHook);
}

// Fills in the devices and the preselected one itself, overwriting what the caller put there;
// flags and copies are the caller's. Cancelling leaves the default printer as it was.
bool showPrinterDialog(PrinterDialogRequest& request)
{
    request.devices.clear();
    for (const PrinterInfo& p : Printers())
        request.devices.append(p.DeviceName);
    request.device = defaultPrinterName();
    if (request.copies < 1)
        request.copies = 1;
    // Copy the hook: it may install another one while it runs.
    PrinterDialogHook hook = registry().dialogHook;
    if (hook && !hook(request))
        return false;
    // Checked again because the hook may have changed the number: 0 copies from the dialog comes
    // back as 1.
    if (request.copies < 1)
        request.copies = 1;
    // A name that matches no device leaves the default alone, and the dialog still counts as
    // accepted. With no hook the preselected device is stored, so it then stays chosen even if the
    // system's default changes.
    if (std::optional<PrinterDevice> chosen = findDevice(request.device))
        setDefaultPrinter(chosen->name);
    return true;
}

void setPdfWrittenHook(PdfWrittenHook hook)
{
    registry().pdfWrittenHook = std::move(hook);
}

void tellPdfWritten(const QString& device, const QString& file)
{
    // Copied: the hook may install another one while it runs.
    const PdfWrittenHook hook = registry().pdfWrittenHook;
    if (hook)
        hook(device, file);
}

} // namespace printer
