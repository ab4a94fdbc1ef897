#include "platform/printer/printerobject.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace printer {

namespace {

QPrinter::PaperSource sourceOfBin(int bin)
{
    switch (bin) {
    case vbPRBNUpper: return QPrinter::OnlyOne;
    case vbPRBNLower: return QPrinter::Lower;
    case vbPRBNMiddle: return QPrinter::Middle;
    case vbPRBNManual: return QPrinter::Manual;
    case vbPRBNEnvelope: return QPrinter::Envelope;
    case vbPRBNEnvManual: return QPrinter::EnvelopeManual;
    case vbPRBNTractor: return QPrinter::Tractor;
    case vbPRBNSmallFmt: return QPrinter::SmallFormat;
    case vbPRBNLargeFmt: return QPrinter::LargeFormat;
    case vbPRBNLargeCapacity: return QPrinter::LargeCapacity;
    case vbPRBNCassette: return QPrinter::Cassette;
    case 15: return QPrinter::FormSource;
    default: return QPrinter::Auto;
    }
}

QString outputFolder(const PrinterDevice& d)
{
    QString folder = d.folder.isEmpty() ? pdfFolder() : d.folder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A new file for every job: "tuloste-<date>-<time>.pdf", numbered when
// several jobs end within the same second. Within a second the search goes
// on from the last number given, so a run of jobs does not test every
// earlier name again.
QString newPdfName(const QString& folder)
{
    static QString lastStem;
    static int lastNumber = 1;
    const QString stem = folder + QStringLiteral("tuloste-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    int n = stem == lastStem ? lastNumber + 1 : 1;
    const auto nameOf = [&stem](int k) {
        return k == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral("-%1.pdf").arg(k);
    };
    QString name = nameOf(n);
    while (QFileInfo::exists(name))
        name = nameOf(++n);
    lastStem = stem;
    lastNumber = n;
    return name;
}

[[noreturn]] void deviceFailure(const QString& what)
{
    vb::raise(482, {}, what);
}

std::function<void(int)>& pageListener()
{
    static std::function<void(int)> listener;
    return listener;
}

std::function<void(const QString&)>& workFileMadeHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The job's file could not be written whole: nothing was saved, and the
// user is told so in words he can act on.
[[noreturn]] void writeFailure(const QString& name)
{
    vb::raise(482,
              QStringLiteral("Tulostinvirhe: tiedostoa ") + QDir::toNativeSeparators(name)
                  + QStringLiteral(" ei voitu kirjoittaa, joten tulostetta ei tallennettu. Levy voi olla täynnä."),
              name);
}

// A job's file while it is being written: a work name in the target folder
// (a rename within the folder puts it in place in one step), which no reader
// takes for a printout. Its writer holds the file's locks from before it
// has the work name to its rename, so a work file whose locks can be taken
// is one a killed program left, of whichever workstation: the file is made
// under a name the clean-up never looks at, locked, and only then given the
// work name. The names are the machine's, the process's and a random part,
// so no two jobs share one.
const QString WorkPrefix = QStringLiteral("~tuloste-");

// A name as a job makes it, WorkPrefix, "<machine>-<process>-<random hex>"
// and the ending: no other file of the folder (the user's own
// "~tuloste-poissa.tmp") is taken for a job's, nor a name no folder can hold.
bool isWorkName(const QString& name, const QString& suffix)
{
    if (QFile::encodeName(name).size() > NAME_MAX || !name.startsWith(WorkPrefix) || !name.endsWith(suffix))
        return false;
    const QStringView middle = QStringView(name).sliced(WorkPrefix.size(), name.size() - WorkPrefix.size() - suffix.size());
    const qsizetype randomDash = middle.lastIndexOf(u'-');
    const qsizetype processDash = randomDash > 0 ? middle.lastIndexOf(u'-', randomDash - 1) : -1;
    if (processDash < 1)
        return false;
    const QStringView process = middle.sliced(processDash + 1, randomDash - processDash - 1);
    const QStringView random = middle.sliced(randomDash + 1);
    if (process.isEmpty() || random.isEmpty() || random.size() > 8)
        return false;
    for (const QChar c : process)
        if (c < u'0' || c > u'9')
            return false;
    for (const QChar c : random)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

class WorkFile {
public:
    explicit WorkFile(const QString& folder)
    {
        QString machine = QSysInfo::machineHostName();
        machine.replace(QLatin1Char('/'), QLatin1Char('_'));
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            const QString stem = folder + WorkPrefix + machine + QLatin1Char('-') + QString::number(::getpid()) +
                                 QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
            const QString made = stem + QStringLiteral(".uusi");
            const int fd = ::open(QFile::encodeName(made).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return;
            }
            if (const auto& hook = workFileMadeHook())
                hook(made);
            // Nobody else opens this name. A file system that refuses locks
            // prints unlocked, as it always did.
            vb::lockOpenFile(fd);
            m_name = stem + QStringLiteral(".tmp");
            if (vb::renameNoReplace(made, m_name)) {
                m_fd = fd;
                return;
            }
            const bool taken = errno == EEXIST;
            ::unlink(QFile::encodeName(made).constData());
            ::close(fd);
            if (!taken)
                return;
        }
    }
    ~WorkFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The open file and its locks to whoever holds the file on.
    int release() { return std::exchange(m_fd, -1); }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    bool made() const { return m_fd >= 0; }
    const QString& name() const { return m_name; }
    int handle() const { return m_fd; }

private:
    QString m_name;
    int m_fd = -1;
};

// The writer's device: the work file, remembering any write that did not go
// whole into the file. The writer looks at none of its writes, and a close
// (the writer's own at its end, too) would clear an earlier write's error.
class PdfDevice : public QFile {
public:
    bool failed() const { return m_failed || error() != QFileDevice::NoError; }
    void close() override
    {
        if (isOpen() && !flush())
            m_failed = true;
        QFile::close();
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 n = QFile::writeData(data, len);
        if (n != len)
            m_failed = true;
        return n;
    }

private:
    bool m_failed = false;
};

// A whole file kept for its program's record (HeldPdf::keep): a name the
// clean-up below never looks at.
const QString KeptSuffix = QStringLiteral(".valmis");

// The file renamed onto a new "tuloste-….pdf" name of the folder, never
// over a file: another program may have printed into the folder meanwhile.
// 482 when the rename fails otherwise.
QString putInPlace(const QString& file, const QString& folder, QString name)
{
    while (!vb::renameNoReplace(file, name)) {
        if (errno != EEXIST)
            deviceFailure(name);
        name = newPdfName(folder);
    }
    return name;
}

// A left file's name as the program makes it: "~tuloste-….valmis" (or the
// work file it is kept from) right in a print folder, the PDF printer's or
// the printer object's. A note naming anything else is no note of ours.
bool isLeftFileName(const QString& path, const QString& suffix)
{
    if (path.contains(QChar(0)))
        return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    if (!isWorkName(name, suffix) || QFile::encodeName(path).size() >= PATH_MAX)
        return false;
    if (folder == pdfFolder())
        return true;
    const PrinterDevice& d = Printer().device();
    return d.kind == PrinterDevice::Kind::Pdf && folder == outputFolder(d);
}

// A file the program made: a regular file of one name, no link.
bool isOwnFile(const struct stat& s)
{
    return S_ISREG(s.st_mode) && s.st_nlink == 1;
}

// The file opened and locked, when no living program holds it: -1 when
// one does (`why` Held), when the name stands for no file (Gone) or for
// what the program never makes (NotOwn: a link, a folder, a file of other
// names too). Held too when the name cannot be looked at now, or when what
// stands there carries a record lock (a database in use, whose other name
// may be swapped in and out there: it is never opened, see
// vb::openOwnFile). The name stands for the file locked; no link is
// followed.
int takeLeftFile(const QString& path, LeftPdf& why)
{
    const int fd = vb::openOwnFile(path, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ENOENT ? LeftPdf::Gone : errno == ELOOP ? LeftPdf::NotOwn : LeftPdf::Held;
        return -1;
    }
    if (vb::lockOpenFile(fd) != vb::LockFile::NoError) {
        why = LeftPdf::Held;
        ::close(fd);
        return -1;
    }
    struct stat held = {};
    struct stat named = {};
    const bool same = ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
                      && isOwnFile(held) && isOwnFile(named) && held.st_dev == named.st_dev
                      && held.st_ino == named.st_ino;
    if (!same) {
        ::close(fd);
        // Renamed or replaced meanwhile: by whom, another try tells.
        return takeLeftFile(path, why);
    }
    return fd;
}

// What the jobs of killed programs left in the folder: the work files no
// living writer holds.
void removeLeftWorkFiles(const QString& folder)
{
    const QStringList names =
        QDir(folder).entryList({WorkPrefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isWorkName(name, QStringLiteral(".tmp")))
            continue;
        const QString path = folder + name;
        // Only a work file of the program's own: a link, a pipe or a file of
        // other names (closing it would let go of a database's locks) under
        // such a name is left as it is, never opened.
        const int fd = vb::openOwnFile(path, O_RDWR | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (vb::lockOpenFile(fd) == vb::LockFile::NoError && vb::isNamedFile(fd, path))
            ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
}

} // namespace

PrinterObject::PrinterObject()
{
    std::optional<PrinterDevice> d = findDevice(defaultPrinterName());
    if (!d)
        d = findDevice(pdfPrinterName());
    useDevice(*d);
}

PrinterObject::~PrinterObject() = default;

QString PrinterObject::Port() const
{
    if (m_device.kind == PrinterDevice::Kind::Pdf)
        return outputFolder(m_device);
    return m_device.port;
}

void PrinterObject::useDevice(const PrinterDevice& desc)
{
    m_device = desc;
    m_paper = desc.page;
    m_paperSize = paperSizeCode(desc.page);
    m_orientation = vbPRORPortrait;
    m_paperBin = desc.defaultBin;
    geometryChanged();
    setCurrentX(0);
    setCurrentY(0);
    deviceChanged();
}

bool PrinterObject::selectDevice(const QString& deviceName)
{
    std::optional<PrinterDevice> d = findDevice(deviceName);
    if (!d)
        return false;
    if (d->name == m_device.name && d->kind == m_device.kind) {
        // Same printer: its settings may have changed (a PDF folder).
        m_device.folder = d->folder;
        m_device.port = d->port;
        return true;
    }
    if (m_inJob)
        EndDoc();
    useDevice(*d);
    return true;
}

void PrinterObject::setTrackDefault(bool on)
{
    m_trackDefault = on;
    if (on)
        followDefault();
}

void PrinterObject::followDefault()
{
    if (!m_trackDefault)
        return;
    const QString name = defaultPrinterName();
    if (name.compare(m_device.name, Qt::CaseInsensitive) != 0)
        selectDevice(name);
}

QStringList PrinterObject::Fonts() const
{
    return fontNames();
}

void PrinterObject::setCopies(int copies)
{
    if (copies < 1 || copies > 9999)
        vb::raise(380);
    m_copies = copies;
}

void PrinterObject::setOrientation(int orientation)
{
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        vb::raise(380);
    m_orientation = orientation;
    if (!m_inJob)
        geometryChanged();
}

void PrinterObject::setPaperSize(int paperSize)
{
    const QPageSize size = pageSizeOf(paperSize);
    const auto& allowed = m_device.paperSizes;
    if (!size.isValid()
        || (!allowed.empty() && std::find(allowed.begin(), allowed.end(), paperSize) == allowed.end()))
        vb::raise(380);
    m_paperSize = paperSize;
    m_paper = size;
    if (!m_inJob)
        geometryChanged();
}

void PrinterObject::setPaperBin(int bin)
{
    const auto& bins = m_device.bins;
    if (std::find(bins.begin(), bins.end(), bin) == bins.end())
        vb::raise(380, {}, QStringLiteral("PaperBin"));
    m_paperBin = bin;
}

PrinterObject::PageSettings PrinterObject::currentSettings() const
{
    return PageSettings{m_orientation, m_paper, m_paperBin};
}

QPageLayout PrinterObject::layoutOf(const PageSettings& s) const
{
    return QPageLayout(s.page,
                       s.orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QPointF PrinterObject::originOf(const PageSettings& s) const
{
    const QMarginsF& m = m_device.margins;
    // Turned a quarter to the left: the upright page's top edge is on the left.
    const double left = s.orientation == vbPRORLandscape ? m.top() : m.left();
    const double top = s.orientation == vbPRORLandscape ? m.right() : m.top();
    return QPointF(std::round(left * m_device.dpiX / 72.0), std::round(top * m_device.dpiY / 72.0));
}

Surface::Geometry PrinterObject::geometryOf(const PageSettings& s) const
{
    const QSizeF mm = s.page.size(QPageSize::Millimeter);
    const bool landscape = s.orientation == vbPRORLandscape;
    const double wMm = landscape ? mm.height() : mm.width();
    const double hMm = landscape ? mm.width() : mm.height();
    const QMarginsF& m = m_device.margins;
    const double marginsX = landscape ? m.top() + m.bottom() : m.left() + m.right();
    const double marginsY = landscape ? m.left() + m.right() : m.top() + m.bottom();
    Geometry g;
    g.dpiX = m_device.dpiX;
    g.dpiY = m_device.dpiY;
    g.widthPx = std::round(wMm / 25.4 * g.dpiX) - std::round(marginsX * g.dpiX / 72.0);
    g.heightPx = std::round(hMm / 25.4 * g.dpiY) - std::round(marginsY * g.dpiY / 72.0);
    return g;
}

Surface::Geometry PrinterObject::geometry() const
{
    if (!m_geometry)
        m_geometry = m_inJob && !m_pages.empty() ? geometryOf(m_pages.back().settings)
                                                 : geometryOf(currentSettings());
    return *m_geometry;
}

void PrinterObject::openJob()
{
    if (m_device.kind == PrinterDevice::Kind::Pdf) {
        const QString folder = outputFolder(m_device);
        const QFileInfo info(folder);
        if (!QDir().mkpath(folder) || !info.isDir() || !info.isWritable())
            deviceFailure(folder);
    } else if (QPrinterInfo::printerInfo(m_device.name).isNull()) {
        deviceFailure(m_device.name);
    }
    m_inJob = true;
    m_page = 1;
    m_pages.clear();
    m_pages.push_back(PageBuffer{currentSettings(), false, {}});
    geometryChanged();
}

void PrinterObject::beginOutput()
{
    if (!m_inJob)
        openJob();
    m_pages.back().touched = true;
}

bool PrinterObject::breakPageForText(double yPx, double heightPx)
{
    // Text that does not fit below goes on a new page, as it always did.
    if (yPx <= 0.5 || yPx + heightPx <= geometry().heightPx + 0.5)
        return false;
    NewPage();
    m_pages.back().touched = true;
    return true;
}

void PrinterObject::send(DrawCommand&& command)
{
    m_pages.back().commands.push_back(std::move(command));
}

void PrinterObject::NewPage()
{
    if (!m_inJob)
        openJob();
    m_pages.push_back(PageBuffer{currentSettings(), false, {}});
    ++m_page;
    geometryChanged();
    setCurrentX(0);
    setCurrentY(0);
    record(makeOp(RecordedOp::NewPage));
}

bool PrinterObject::jobHasOutput() const
{
    return m_inJob && std::any_of(m_pages.begin(), m_pages.end(), [](const PageBuffer& page) {
               return !page.commands.empty();
           });
}

void PrinterObject::closeJob()
{
    m_inJob = false;
    m_pages.clear();
    m_page = 1;
    geometryChanged();
    setCurrentX(0);
    setCurrentY(0);
}

void PrinterObject::KillDoc()
{
    if (!m_inJob)
        return;
    record(makeOp(RecordedOp::KillDoc));
    Job job{m_device.name, {}, int(m_pages.size()), m_copies, true};
    closeJob();
    m_jobs.push_back(job);
}

void PrinterObject::EndDoc()
{
    if (!m_inJob)
        return;
    record(makeOp(RecordedOp::EndDoc));
    // NewPage right before EndDoc leaves no blank page behind.
    if (m_pages.size() > 1 && !m_pages.back().touched && m_pages.back().commands.empty())
        m_pages.pop_back();
    Job job{m_device.name, {}, int(m_pages.size()), m_copies, false};
    try {
        if (m_device.kind == PrinterDevice::Kind::Pdf) {
            job.file = writePdfFile(outputFolder(m_device));
            m_lastFile = job.file;
        } else {
            printToSystem();
        }
    } catch (...) {
        closeJob();
        throw;
    }
    closeJob();
    m_jobs.push_back(job);
    if (!job.file.isEmpty())
        tellPdfWritten(job.device, job.file);
}

QString PrinterObject::writePdfFile(const QString& folder)
{
    removeLeftWorkFiles(folder);
    QString name = newPdfName(folder);
    WorkFile workFile(folder);
    if (!workFile.made())
        writeFailure(name);
    const QString work = workFile.name();
    try {
        writePdf(workFile.handle(), name);
        if (m_holdPdf) {
            m_held.reset(new HeldPdf(this, m_jobs.size(), workFile.release(), work, folder));
            return {};
        }
        name = putInPlace(work, folder, name);
    } catch (...) {
        QFile::remove(work); // no half-written PDF left behind
        throw;
    }
    return name;
}

void PrinterObject::holdPdfFiles(bool on)
{
    m_holdPdf = on;
    if (!on)
        m_held.reset();
}

std::unique_ptr<HeldPdf> PrinterObject::takeHeldPdf()
{
    return std::move(m_held);
}

void PrinterObject::heldPublished(size_t job, const QString& file)
{
    if (job < m_jobs.size())
        m_jobs[job].file = file;
    m_lastFile = file;
    tellPdfWritten(m_device.name, file);
}

HeldPdf::HeldPdf(PrinterObject* owner, size_t job, int fd, const QString& file, const QString& folder)
    : m_owner(owner), m_job(job), m_fd(fd), m_file(file), m_folder(folder)
{
}

HeldPdf::~HeldPdf()
{
    // A kept file is its program's note's to put in place or remove.
    if (m_fd >= 0 && !m_kept)
        ::unlink(QFile::encodeName(m_file).constData());
    close();
}

void HeldPdf::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString HeldPdf::keptName() const
{
    if (m_kept)
        return m_file;
    QString name = m_file;
    if (name.endsWith(QStringLiteral(".tmp")))
        name.chop(4);
    return name + KeptSuffix;
}

void HeldPdf::keep()
{
    if (m_kept)
        return;
    const QString kept = keptName();
    if (m_fd < 0 || !vb::renameNoReplace(m_file, kept))
        deviceFailure(kept);
    m_file = kept;
    m_kept = true;
}

QString HeldPdf::publish()
{
    if (m_fd < 0)
        deviceFailure(m_file);
    const QString name = putInPlace(m_file, m_folder, newPdfName(m_folder));
    m_file = name;
    close();
    if (m_owner)
        m_owner->heldPublished(m_job, name);
    return name;
}

void HeldPdf::discard()
{
    if (m_fd >= 0)
        ::unlink(QFile::encodeName(m_file).constData());
    close();
}

LeftPdf publishLeftPdf(const QString& keptFile, QString* name)
{
    if (!isLeftFileName(keptFile, KeptSuffix))
        return LeftPdf::NotOwn;
    LeftPdf why = LeftPdf::Gone;
    const int fd = takeLeftFile(keptFile, why);
    if (fd < 0)
        return why;
    const vb::Descriptor file(fd);
    const QString folder = QFileInfo(keptFile).absolutePath() + QLatin1Char('/');
    const QString placed = putInPlace(keptFile, folder, newPdfName(folder));
    if (name)
        *name = placed;
    tellPdfWritten(Printer().DeviceName(), placed);
    return LeftPdf::Done;
}

LeftPdf removeLeftPdf(const QString& keptFile)
{
    if (!isLeftFileName(keptFile, KeptSuffix))
        return LeftPdf::NotOwn;
    const auto remove = [](const QString& file) {
        LeftPdf why = LeftPdf::Gone;
        const int fd = takeLeftFile(file, why);
        if (fd < 0)
            return why;
        ::unlink(QFile::encodeName(file).constData());
        ::close(fd);
        return LeftPdf::Done;
    };
    const LeftPdf kept = remove(keptFile);
    if (kept != LeftPdf::Gone)
        return kept;
    // Not kept yet: the work file it is kept from.
    const LeftPdf work = remove(keptFile.chopped(KeptSuffix.size()) + QStringLiteral(".tmp"));
    if (work != LeftPdf::Gone)
        return work;
    // Kept between the two looks: by a living program.
    struct stat s = {};
    return ::lstat(QFile::encodeName(keptFile).constData(), &s) == 0 ? LeftPdf::Held : LeftPdf::Gone;
}

void PrinterObject::writePdf(int file, const QString& name)
{
    // Written through the work file the job holds locked, by a second
    // descriptor of it: its close tells of a write a network share had not
    // made yet, while the first one keeps the locks until the rename.
    vb::Descriptor out(::fcntl(file, F_DUPFD_CLOEXEC, 0));
    if (out.fd() < 0)
        writeFailure(name);
    PdfDevice device;
    if (!device.open(out.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        writeFailure(name);
    const int dpi = int(std::lround(m_device.dpiY));
    const std::function<void(int)> listener = pageListener();
    int written = 0;
    {
        QPdfWriter writer(&device);
        writer.setResolution(dpi);
        writer.setCreator(QStringLiteral("Kolvek Laskutus"));
        writer.setTitle(QFileInfo(name).completeBaseName());
        writer.setPageLayout(layoutOf(m_pages.front().settings));
        QPainter painter;
        bool first = true;
        for (int copy = 0; copy < m_copies; ++copy) {
            for (const PageBuffer& page : m_pages) {
                if (first) {
                    if (!painter.begin(&writer))
                        writeFailure(name);
                    first = false;
                } else {
                    writer.setPageLayout(layoutOf(page.settings));
                    if (!writer.newPage())
                        writeFailure(name);
                }
                paintPage(painter, page);
                if (listener)
                    listener(++written);
            }
        }
        if (!painter.end())
            writeFailure(name);
    }
    // A full disk shows at a write, at the last buffer's or at the close.
    device.close();
    struct stat made = {};
    const bool empty = ::fstat(out.fd(), &made) != 0 || made.st_size <= 0;
    if (out.close() != 0 || device.failed() || empty)
        writeFailure(name);
}

void PrinterObject::printToSystem()
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_device.name);
    if (info.isNull())
        deviceFailure(m_device.name);
    QPrinter device(info, QPrinter::HighResolution);
    device.setResolution(int(std::lround(m_device.dpiY)));
    device.setFullPage(true);
    device.setCopyCount(m_copies);
    device.setCollateCopies(true);
    device.setDocName(QCoreApplication::applicationName());
    device.setPageLayout(layoutOf(m_pages.front().settings));
    if (m_pages.front().settings.bin != m_device.defaultBin)
        device.setPaperSource(sourceOfBin(m_pages.front().settings.bin));
    QPainter painter;
    if (!painter.begin(&device))
        deviceFailure(m_device.name);
    bool first = true;
    for (const PageBuffer& page : m_pages) {
        if (!first) {
            device.setPageLayout(layoutOf(page.settings));
            if (!device.newPage()) {
                device.abort();
                deviceFailure(m_device.name);
            }
        }
        first = false;
        paintPage(painter, page);
    }
    if (!painter.end())
        deviceFailure(m_device.name);
}

// One page's drawing, moved past the device's margins and kept inside the
// page.
void PrinterObject::paintPage(QPainter& painter, const PageBuffer& page) const
{
    const Geometry g = geometryOf(page.settings);
    painter.save();
    painter.translate(originOf(page.settings));
    painter.setClipRect(QRectF(0, 0, g.widthPx, g.heightPx));
    for (const DrawCommand& c : page.commands)
        paintCommand(painter, c);
    painter.restore();
}

void PrinterObject::resetForTests()
{
    closeJob();
    holdPdfFiles(false);
    resetDrawingState();
    m_jobs.clear();
    m_lastFile.clear();
    m_copies = 1;
    m_trackDefault = true;
    std::optional<PrinterDevice> d = findDevice(defaultPrinterName());
    if (!d)
        d = findDevice(pdfPrinterName());
    useDevice(*d);
}

PrinterObject& Printer()
{
    static PrinterObject* object = [] {
        auto* p = new PrinterObject;
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
                try {
                    endOpenJob();
                } catch (...) {
                    // The program is ending: nobody is left to tell.
                }
            });
        return p;
    }();
    return *object;
}

void endOpenJob()
{
    Printer().EndDoc();
}

PdfFilesHeld::PdfFilesHeld()
{
    Printer().holdPdfFiles(true);
}

PdfFilesHeld::~PdfFilesHeld()
{
    Printer().holdPdfFiles(false);
}

void setPdfPageListener(std::function<void(int pages)> listener)
{
    pageListener() = std::move(listener);
}

void setWorkFileMadeHook(std::function<void(const QString& file)> hook)
{
    workFileMadeHook() = std::move(hook);
}

void resetForTests(const QString& folder)
{
    Printer().resetForTests(); // drops a job a previous test left open
    setSystemPrintersEnabled(false);
    removeAddedPrinters();
    setPdfFolder(folder);
    setPrinterDialogHook(nullptr);
    setPdfWrittenHook(nullptr);
    setPdfPageListener(nullptr);
    setWorkFileMadeHook(nullptr);
    // The default goes back to the system's, which is the PDF printer now.
    setDefaultPrinter(QString());
    Printer().resetForTests();
}

} // namespace printer
