#pragma once
// The program-wide printer object. Drawing is the surface's; this adds the
// device, the job and its pages. A job opens with the first output (Print,
// Line, PaintPicture or NewPage) and goes to the device at EndDoc: a PDF
// file for a PDF printer, a print job for a system printer. KillDoc throws
// the job away, so nothing at all is output.

#include "platform/printer/devices.h"
#include "platform/printer/surface.h"

#include <QPageLayout>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace printer {

class PrinterObject;

// A PDF job's file that the program puts in place itself, once it has
// recorded what the file holds (a reminder's rows raised in the ledger):
// written whole under its work name and kept locked until then. Under its
// work name the next job's clean-up would take it for a killed program's,
// so the program first keeps it (a name the clean-up passes over), notes
// that name where its record goes, records, and then publishes it. A
// program killed in between leaves the kept file to whoever finds its note
// (publishLeftPdf, removeLeftPdf).
class HeldPdf {
public:
    ~HeldPdf();
    HeldPdf(const HeldPdf&) = delete;
    HeldPdf& operator=(const HeldPdf&) = delete;

    // Where the file is now.
    const QString& file() const { return m_file; }
    // The name keep() gives it: "~tuloste-….valmis" in the same folder.
    QString keptName() const;
    // Renames the whole file to keptName(); 482 when it cannot.
    void keep();
    // Renames it to a new "tuloste-….pdf" name of its folder and tells it
    // as any job's file (the job's record gets the name); the name. 482
    // when it cannot: a kept file then stays for its note.
    QString publish();
    // Removes the file, kept or not.
    void discard();

private:
    friend class PrinterObject;
    HeldPdf(PrinterObject* owner, size_t job, int fd, const QString& file, const QString& folder);
    void close();

    PrinterObject* m_owner;
    size_t m_job;
    int m_fd;
    QString m_file;
    QString m_folder;
    bool m_kept = false;
};

// What became of a kept file a program left. NotOwn: the name is no kept
// file of the program's (not "~tuloste-….valmis" right in the PDF
// printer's or the printer object's folder, or a link, a folder, a file of
// other names too); nothing was touched.
enum class LeftPdf { Done, Held, Gone, NotOwn };
// Puts a kept file (HeldPdf::keep) in place under a new name of its folder,
// told as any job's file, when no living program holds it: Done, with the
// name in `name`; Held when a living program does (or the name cannot be
// looked at now); Gone when the file is not there.
LeftPdf publishLeftPdf(const QString& keptFile, QString* name = nullptr);
// Removes a kept file, or while it is not kept yet the work file it is to be
// kept from (HeldPdf::keptName), when no living program holds it.
LeftPdf removeLeftPdf(const QString& keptFile);

class PrinterObject : public Surface {
public:
    PrinterObject();
    ~PrinterObject() override;

    QString DeviceName() const { return m_device.name; }
    QString DriverName() const { return m_device.driver; }
    QString Port() const;
    const PrinterDevice& device() const { return m_device; }

    // Follow the default printer (on at start). Turning it on switches to
    // the default printer at once.
    bool TrackDefault() const { return m_trackDefault; }
    void setTrackDefault(bool on);
    // Set Printer = Printers(i): switches to the printer of that device
    // name, letter case ignored; false (and no change) when there is none.
    // A job still open on the old printer is ended first.
    bool selectDevice(const QString& deviceName);

    QStringList Fonts() const;
    int FontCount() const { return int(Fonts().size()); }

    // Page number within the job: 1 outside a job, up by NewPage.
    int Page() const { return m_inJob ? m_page : 1; }
    int Copies() const { return m_copies; }
    void setCopies(int copies);
    // Orientation, paper size and bin take effect on the next page when a
    // job is open. Values the device does not have are refused with 380.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    int PaperSize() const { return m_paperSize; }
    void setPaperSize(int paperSize);
    int PaperBin() const { return m_paperBin; }
    void setPaperBin(int bin);

    void NewPage();
    // Sends the job to the device; 482 when the device fails (the job is
    // gone then too). Nothing to do without a job. A PDF file appears whole
    // or not at all: it is written under a work name in its folder and
    // renamed to its own name once complete.
    void EndDoc();
    void KillDoc();
    bool jobOpen() const { return m_inJob; }
    // Something was drawn in the open job (an empty Print draws nothing).
    bool jobHasOutput() const;

    // What the finished jobs were, newest last.
    struct Job {
        QString device;
        QString file;    // the PDF file, empty for a system printer
        int pages = 0;   // pages of one copy
        int copies = 1;
        bool killed = false;
    };
    const std::vector<Job>& jobs() const { return m_jobs; }
    void clearJobs() { m_jobs.clear(); }
    // The PDF file of the last job a PDF printer wrote ("" when none).
    QString lastOutputFile() const { return m_lastFile; }

    // While on, EndDoc of a PDF job writes its file whole and holds it for
    // takeHeldPdf instead of naming it; nobody is told of it until it is
    // published. Turning it off removes a held file nobody took.
    void holdPdfFiles(bool on);
    // The held file of the last job ended so; empty when there is none (the
    // job went to a system printer, or failed).
    std::unique_ptr<HeldPdf> takeHeldPdf();

    // Back to the state of a fresh program on the PDF printer (tests).
    void resetForTests();
    // Called when the device list or the default printer changes.
    void followDefault();

protected:
    Geometry geometry() const override;
    void beginOutput() override;
    bool breakPageForText(double yPx, double heightPx) override;
    void send(DrawCommand&& command) override;
    int pageNumber() const override { return Page(); }

private:
    struct PageSettings {
        int orientation = vbPRORPortrait;
        QPageSize page;
        int bin = vbPRBNAuto;
    };
    struct PageBuffer {
        PageSettings settings;
        bool touched = false;
        std::vector<DrawCommand> commands;
    };

    PageSettings currentSettings() const;
    Geometry geometryOf(const PageSettings& s) const;
    QPageLayout layoutOf(const PageSettings& s) const;
    QPointF originOf(const PageSettings& s) const;
    void openJob();
    void closeJob();
    void useDevice(const PrinterDevice& desc);
    // The job into a new file of the folder; its name.
    QString writePdfFile(const QString& folder);
    // The job into the open work file; `name` is the file's own name, for
    // its title and for the failure told. 482 when any write fails.
    void writePdf(int file, const QString& name);
    void printToSystem();
    void paintPage(QPainter& painter, const PageBuffer& page) const;

    void geometryChanged() { m_geometry.reset(); }
    friend class HeldPdf;
    void heldPublished(size_t job, const QString& file);

    PrinterDevice m_device;
    mutable std::optional<Geometry> m_geometry;
    bool m_trackDefault = true;
    int m_copies = 1;
    int m_orientation = vbPRORPortrait;
    int m_paperSize = vbPRPSA4;
    QPageSize m_paper = QPageSize(QPageSize::A4);
    int m_paperBin = vbPRBNAuto;

    bool m_inJob = false;
    int m_page = 1;
    std::vector<PageBuffer> m_pages;
    std::vector<Job> m_jobs;
    QString m_lastFile;
    bool m_holdPdf = false;
    std::unique_ptr<HeldPdf> m_held;
};

// Holds the PDF files of the printer object's jobs while it lives
// (PrinterObject::holdPdfFiles).
class PdfFilesHeld {
public:
    PdfFilesHeld();
    ~PdfFilesHeld();
    PdfFilesHeld(const PdfFilesHeld&) = delete;
    PdfFilesHeld& operator=(const PdfFilesHeld&) = delete;
};

// The printer object of the program.
PrinterObject& Printer();

// Ends a job left open (the old program's end did so). The printer object
// also does it when the application quits.
void endOpenJob();

// Told after each page a PDF job has painted into its file while the file
// is written, with the pages so far (a test stops a job there). Empty:
// nothing is told.
void setPdfPageListener(std::function<void(int pages)> listener);

// Test seam: called with a PDF job's work file as soon as it is made, before
// its locks are taken, so that a test can stop a program just there. Empty:
// nothing is told.
void setWorkFileMadeHook(std::function<void(const QString& file)> hook);

// A test's printing set-up: the machine's printers hidden, the PDF printer
// writing into the given folder as the default and current printer, no
// dialog hook, the printer object fresh, the recording empty.
void resetForTests(const QString& pdfFolder);

} // namespace printer
