// Jobs and pages, a device that cannot take the job, copies, orientation,
// paper bins, a job's file that appears whole or not at all (also on a full
// disk, and with several programs printing into one folder), and a job left
// open when the program ends.
//
// A test page that uses everything the printouts use, printed on the PDF
// printer, checked through the recording and through a rendering of the PDF.
// Set KOLVEK_KOESIVU to a folder to keep the PDF and its pages as PNG.

#include "support/lapsiohjelma.h"
#include "support/pdfapu.h"
#include "support/tiedostokoko.h"
#include "support/toinenkirjoittaja.h"
#include "support/vaihtaja.h"
#include "tulostintesti.h"
#include "support/virheet.h"

#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace printer;
using testtuki::virhe;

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
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
    p.Print(QStringLiteral("toka"));
    p.NewPage(); // right before EndDoc: no blank page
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
    EXPECT_EQ(lajit, (std::vector<RecordedOp::Kind>{RecordedOp::Text, RecordedOp::NewPage, RecordedOp::Text,
                                                    RecordedOp::NewPage, RecordedOp::EndDoc}));

    // NewPage before any output leaves a blank first page; so does a second
    // NewPage in a row.
    p.NewPage();
    p.NewPage();
    p.Print(QStringLiteral("kolmas"));
    EXPECT_EQ(p.Page(), 3);
    p.EndDoc();
    EXPECT_EQ(p.jobs().back().pages, 3);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 3);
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
    ASSERT_EQ(p.jobs().size(), 1u);
    EXPECT_TRUE(p.jobs()[0].killed);
    EXPECT_EQ(p.recorded().back().kind, RecordedOp::KillDoc);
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

TEST_F(Tulostustyo, OnlyWhatIsDrawnCountsAsTheJobsOutput)
{
    PrinterObject& p = Printer();
    EXPECT_FALSE(p.jobHasOutput());
    p.Print(); // opens the job, draws nothing
    EXPECT_TRUE(p.jobOpen());
    p.NewPage();
    EXPECT_FALSE(p.jobHasOutput());
    p.Print(QStringLiteral("x"));
    EXPECT_TRUE(p.jobHasOutput());
    p.KillDoc();
    EXPECT_FALSE(p.jobHasOutput());
    p.Line(0, 0, 100, 0);
    EXPECT_TRUE(p.jobHasOutput());
    p.EndDoc();
    EXPECT_FALSE(p.jobHasOutput());
}

TEST_F(Tulostustyo, JobsEndedInQuickSuccessionGetAFileEach)
{
    PrinterObject& p = Printer();
    QStringList tiedostot;
    for (int i = 1; i <= 6; ++i) {
        p.Print(QString::number(i));
        p.EndDoc();
        tiedostot << p.lastOutputFile();
    }
    tiedostot.removeDuplicates();
    EXPECT_EQ(tiedostot.size(), 6);
    EXPECT_EQ(pdfTiedostot().size(), 6);
    for (const QString& t : tiedostot)
        EXPECT_EQ(pdfapu::sivukoot(t).size(), 1) << t.toStdString();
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
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 4);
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
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), pystyLeveys);
    p.NewPage();
    EXPECT_GT(p.ScaleWidth(), p.ScaleHeight());
    p.Print(QStringLiteral("vaaka"));
    p.EndDoc();
    const QList<QSizeF> koot = pdfapu::sivukoot(p.lastOutputFile());
    ASSERT_EQ(koot.size(), 2);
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
    for (int lokero : {vbPRBNUpper, vbPRBNLower, vbPRBNMiddle, vbPRBNManual, vbPRBNAuto}) {
        EXPECT_EQ(virhe([&] { p.setPaperBin(lokero); }), 0) << lokero;
        EXPECT_EQ(p.PaperBin(), lokero);
    }
    EXPECT_EQ(virhe([&] { p.setPaperBin(vbPRBNTractor); }), 380);
    EXPECT_EQ(virhe([&] { p.setPaperBin(0); }), 380);
    EXPECT_EQ(p.PaperBin(), vbPRBNAuto);

    lisaaTulostin(QStringLiteral("Tarrakirjoitin"), 300, {vbPRBNAuto});
    ASSERT_TRUE(p.selectDevice(QStringLiteral("Tarrakirjoitin")));
    EXPECT_EQ(virhe([&] { p.setPaperBin(p.PaperBin()); }), 0);
    EXPECT_EQ(virhe([&] { p.setPaperBin(vbPRBNUpper); }), 380);
}

TEST_F(Tulostustyo, ADeviceThatCannotTakeTheJobRaises482)
{
    // The PDF folder cannot be made: a file stands in its way.
    const QString este = tilapaisKansio() + QStringLiteral("este");
    QFile f(este);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    setPdfFolder(este + QStringLiteral("/pdf/"));
    PrinterObject& p = Printer();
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
    QFile tilalle(tilapaisKansio() + QStringLiteral("katoava"));
    ASSERT_TRUE(tilalle.open(QIODevice::WriteOnly));
    tilalle.close();
    EXPECT_EQ(virhe([&] { p.EndDoc(); }), 482);
    EXPECT_FALSE(p.jobOpen());

    setPdfFolder(pdfKansio());
    p.Print(QStringLiteral("toimii"));
    p.EndDoc();
    EXPECT_EQ(pdfTiedostot().size(), 1);
}

namespace {

// The job of pages that the file tests print.
void sivuja(PrinterObject& p, int n)
{
    p.setScaleMode(vbCentimeters);
    for (int sivu = 1; sivu <= n; ++sivu) {
        if (sivu > 1)
            p.NewPage();
        p.Print(QStringLiteral("sivu %1").arg(sivu));
        p.Line(1, 1, 15, 20);
    }
}

void kolmeSivua(PrinterObject& p)
{
    sivuja(p, 3);
}

QStringList tyotiedostot(const QString& kansio)
{
    return QDir(kansio).entryList({QStringLiteral("~tuloste-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// The child of the test below prints into the folder given and stops, as if
// killed, once the second page is in its file.
const char* const Katkaistava = "KOLVEK_KATKAISTAVA_TULOSTE";

// A program killed while it writes a job's file (kill -9: nothing of it
// runs after) leaves no file of a job's name, only its work file, which the
// next job printed into the folder removes. The next job's file is whole,
// and the name told is the file's.
TEST_F(Tulostustyo, AJobKilledWhileItsFileIsWrittenLeavesNoPrintoutFile)
{
    if (qEnvironmentVariableIsSet(Katkaistava)) {
        resetForTests(qEnvironmentVariable(Katkaistava));
        setPdfPageListener([](int sivuja) {
            if (sivuja != 2)
                return;
            std::printf("kesken\n");
            std::fflush(stdout);
            for (;;)
                QThread::msleep(100);
        });
        PrinterObject& p = Printer();
        kolmeSivua(p);
        p.EndDoc();
        ADD_FAILURE() << "the job was not stopped";
        return;
    }
    const std::unique_ptr<QProcess> lapsi =
        testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Katkaistava), pdfKansio()}});
    ASSERT_TRUE(lapsi->waitForStarted(120000));
    QByteArray tuloste;
    while (!tuloste.contains("kesken\n")) {
        if (!lapsi->waitForReadyRead(120000))
            break;
        tuloste += lapsi->readAll();
    }
    ASSERT_TRUE(tuloste.contains("kesken\n")) << (tuloste + lapsi->readAll()).toStdString();
    lapsi->kill();
    ASSERT_TRUE(lapsi->waitForFinished(120000));

    EXPECT_TRUE(pdfTiedostot().isEmpty()) << pdfTiedostot().join(u' ').toStdString();
    EXPECT_EQ(tyotiedostot(pdfKansio()).size(), 1);

    QStringList kerrotut;
    setPdfWrittenHook([&](const QString&, const QString& tiedosto) { kerrotut << tiedosto; });
    PrinterObject& p = Printer();
    kolmeSivua(p);
    p.EndDoc();
    ASSERT_EQ(pdfTiedostot().size(), 1);
    EXPECT_EQ(kerrotut, QStringList{pdfKansio() + pdfTiedostot().first()});
    EXPECT_EQ(p.lastOutputFile(), pdfKansio() + pdfTiedostot().first());
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 3);
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty());
}

// A work file a living program is writing stays, whatever workstation and
// process its name gives (workstations can share a name, and the process is
// not this machine's); one no living program holds goes, also another
// workstation's.
TEST_F(Tulostustyo, AWorkFileIsRemovedOnlyWhenNoLivingProgramHoldsIt)
{
    const QString kirjoitettava =
        QStringLiteral("~tuloste-") + QSysInfo::machineHostName() + QStringLiteral("-999999999-7f.tmp");
    ASSERT_TRUE(QDir().mkpath(pdfKansio()));
    const int toinen = ::open(QFile::encodeName(pdfKansio() + kirjoitettava).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(toinen, 0);
    ASSERT_EQ(vb::lockOpenFile(toinen), vb::LockFile::NoError);
    QFile jatetty(pdfKansio() + QStringLiteral("~tuloste-toinenkone-123-7f.tmp"));
    ASSERT_TRUE(jatetty.open(QIODevice::WriteOnly));
    jatetty.close();

    PrinterObject& p = Printer();
    kolmeSivua(p);
    p.EndDoc();
    ::close(toinen);

    EXPECT_EQ(tyotiedostot(pdfKansio()), QStringList{kirjoitettava});
    ASSERT_EQ(pdfTiedostot().size(), 1);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 3);
}

// A held job's file stands under no job's name, told to nobody, until it is
// published. Kept, it outlives the clean-up of the jobs printed meanwhile;
// one its program left kept (its file closed unpublished, as a kill leaves
// it) is put in place, or removed, only once no living program holds it.
// One given up before it was kept leaves nothing.
TEST_F(Tulostustyo, AHeldJobsFileStandsUnderAJobsNameOnlyOncePublished)
{
    QStringList kerrotut;
    setPdfWrittenHook([&](const QString&, const QString& tiedosto) { kerrotut << tiedosto; });
    PrinterObject& p = Printer();
    const auto pidettava = [&] {
        const PdfFilesHeld pito;
        kolmeSivua(p);
        p.EndDoc();
        return p.takeHeldPdf();
    };
    std::unique_ptr<HeldPdf> pidetty = pidettava();
    ASSERT_TRUE(pidetty);
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    EXPECT_TRUE(kerrotut.isEmpty());
    EXPECT_EQ(tyotiedostot(pdfKansio()), QStringList{QFileInfo(pidetty->file()).fileName()});
    EXPECT_EQ(removeLeftPdf(pidetty->keptName()), LeftPdf::Held);
    pidetty->keep();
    EXPECT_EQ(pidetty->file(), pidetty->keptName());
    EXPECT_EQ(publishLeftPdf(pidetty->file()), LeftPdf::Held);
    kolmeSivua(p);
    p.EndDoc();
    EXPECT_TRUE(QFile::exists(pidetty->file()));
    const QString nimi = pidetty->publish();
    EXPECT_EQ(pdfTiedostot().size(), 2);
    EXPECT_EQ(kerrotut, QStringList({p.jobs()[1].file, nimi}));
    EXPECT_EQ(p.jobs()[0].file, nimi);
    EXPECT_EQ(pdfapu::sivukoot(nimi).size(), 3);
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty());

    QString jatetyt[2];
    for (QString& jatetty : jatetyt) {
        std::unique_ptr<HeldPdf> kesken = pidettava();
        kesken->keep();
        jatetty = kesken->file();
    }
    kolmeSivua(p);
    p.EndDoc();
    EXPECT_EQ(tyotiedostot(pdfKansio()).size(), 2);
    QString paikalla;
    EXPECT_EQ(publishLeftPdf(jatetyt[0], &paikalla), LeftPdf::Done);
    EXPECT_EQ(kerrotut.last(), paikalla);
    EXPECT_EQ(pdfapu::sivukoot(paikalla).size(), 3);
    EXPECT_EQ(publishLeftPdf(jatetyt[0]), LeftPdf::Gone);
    EXPECT_EQ(removeLeftPdf(jatetyt[1]), LeftPdf::Done);
    EXPECT_EQ(removeLeftPdf(jatetyt[1]), LeftPdf::Gone);
    EXPECT_EQ(pdfTiedostot().size(), 4);

    pidettava().reset();
    EXPECT_EQ(pdfTiedostot().size(), 4);
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty());
}

// While two other processes swap a hard link to a database this process
// holds in a transaction and a small file of their own in and out, one at a
// job's work-file name and one at a kept letter's name, this one prints
// PDFs (each job cleaning the folder up) and publishes and removes the
// kept letter over and over: no descriptor of the database is opened and
// closed, so its lock stays. Another program cannot commit meanwhile, this
// one's COMMIT goes through, and neither's rows are lost.
TEST_F(Tulostustyo, ADatabasesOtherNameSwappedInAtAPrintFilesNameNeverLetsGoOfItsLock)
{
    if (testtuki::ToinenKirjoittaja::lapsena())
        return;
    const QString kanta = tilapaisKansio() + QStringLiteral("laskut.zeb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(kanta).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    const auto aja = [&](const char* lause) { return sqlite3_exec(db, lause, nullptr, nullptr, nullptr); };
    const auto rivit = [&](const char* nimi) {
        sqlite3_stmt* kysely = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM T WHERE Nimi = ?", -1, &kysely, nullptr);
        sqlite3_bind_text(kysely, 1, nimi, -1, SQLITE_STATIC);
        const int n = sqlite3_step(kysely) == SQLITE_ROW ? sqlite3_column_int(kysely, 0) : -1;
        sqlite3_finalize(kysely);
        return n;
    };
    ASSERT_EQ(aja("CREATE TABLE T (Nimi TEXT)"), SQLITE_OK);
    ASSERT_EQ(aja("BEGIN IMMEDIATE; INSERT INTO T VALUES ('tama')"), SQLITE_OK);

    ASSERT_TRUE(QDir().mkpath(pdfKansio()));
    const QString runko = pdfKansio() + QStringLiteral("~tuloste-toinenkone-4242-7f");
    const QString kirje = runko + QStringLiteral(".valmis");
    {
        const testtuki::Vaihtaja tyonNimella(kanta, runko + QStringLiteral(".tmp"));
        const testtuki::Vaihtaja kirjeenNimella(kanta, kirje);
        PrinterObject& p = Printer();
        for (int i = 0; i < 30; ++i) {
            p.Print(QStringLiteral("työ %1").arg(i));
            p.EndDoc();
            for (int k = 0; k < 40; ++k) {
                publishLeftPdf(kirje);
                removeLeftPdf(kirje);
            }
        }
    }

    testtuki::ToinenKirjoittaja toinen;
    toinen.avaa(kanta, QStringLiteral("INSERT INTO T VALUES ('toinen')"));
    EXPECT_EQ(toinen.kirjoita(), testtuki::ToinenKirjoittaja::Odotti) << "the lock went with a descriptor closed";
    EXPECT_EQ(aja("COMMIT"), SQLITE_OK) << sqlite3_errmsg(db);
    EXPECT_EQ(toinen.kirjoita(), testtuki::ToinenKirjoittaja::Tallennettu);
    EXPECT_EQ(rivit("tama"), 1);
    EXPECT_EQ(rivit("toinen"), 50);
    sqlite3_stmt* tarkistus = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &tarkistus, nullptr);
    EXPECT_EQ(sqlite3_step(tarkistus), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(tarkistus, 0)), "ok");
    sqlite3_finalize(tarkistus);
    sqlite3_close(db);
}

// A job whose file fails halfway leaves neither a file of a job's name nor
// its work file, and the next job prints.
TEST_F(Tulostustyo, AJobEndedByAnErrorWhileItsFileIsWrittenLeavesNoFile)
{
    setPdfPageListener([](int sivuja) {
        if (sivuja == 2)
            vb::raise(61);
    });
    PrinterObject& p = Printer();
    kolmeSivua(p);
    EXPECT_EQ(virhe([&] { p.EndDoc(); }), 61);
    EXPECT_FALSE(p.jobOpen());
    EXPECT_TRUE(pdfTiedostot().isEmpty());
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty());

    setPdfPageListener(nullptr);
    kolmeSivua(p);
    p.EndDoc();
    ASSERT_EQ(pdfTiedostot().size(), 1);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 3);
}

namespace {

// A PDF whole to its end: the trailer a writer cut short never wrote.
bool kokonainen(const QString& polku)
{
    const QByteArray pdf = pdfapu::lue(polku);
    return pdf.startsWith("%PDF-") && pdf.contains("startxref") && pdf.trimmed().endsWith("%%EOF");
}

// The children of the file tests below: the folder to print into, and what
// they are to do there.
const char* const LapsenKansio = "KOLVEK_TULOSTEKANSIO";
const char* const LapsenRaja = "KOLVEK_TIEDOSTORAJA";
const char* const LapsenJatko = "KOLVEK_JATKOMERKKI";
const char* const LapsenNimi = "KOLVEK_TULOSTAJA";

} // namespace

// A PDF the disk cannot hold: the job fails with the printer error, which
// says in Finnish that the file could not be written; no file of a job's
// name is left, nor its work file, and nobody is told of a file. The child
// limits its own files' size (the full disk) and prints a job of many
// pages; the control prints it without a limit. The limits cut the file
// early and halfway, in the writes while pages are painted, and at its
// last byte, which only the last buffer's write meets.
TEST_F(Tulostustyo, APdfTheDiskCannotHoldIsAPrinterErrorAndLeavesNoFile)
{
    const int Sivuja = 40;
    if (qEnvironmentVariableIsSet(LapsenKansio)) {
        resetForTests(qEnvironmentVariable(LapsenKansio));
        QStringList kerrotut;
        setPdfWrittenHook([&](const QString&, const QString& tiedosto) { kerrotut << tiedosto; });
        PrinterObject& p = Printer();
        sivuja(p, Sivuja);
        const rlim_t raja = qEnvironmentVariable(LapsenRaja).toULongLong();
        std::optional<testtuki::TiedostokokoRaja> taysi;
        if (raja > 0)
            taysi.emplace(raja);
        int numero = 0;
        QString kuvaus;
        try {
            p.EndDoc();
        } catch (const vb::Error& e) {
            numero = e.number();
            kuvaus = e.description();
        }
        taysi.reset();
        EXPECT_FALSE(p.jobOpen());
        if (raja == 0) {
            EXPECT_EQ(numero, 0) << kuvaus.toStdString();
            EXPECT_EQ(kerrotut, QStringList{p.lastOutputFile()});
            return;
        }
        EXPECT_EQ(numero, 482);
        EXPECT_TRUE(kuvaus.startsWith(QStringLiteral("Tulostinvirhe: tiedostoa ")) &&
                    kuvaus.endsWith(QStringLiteral(" ei voitu kirjoittaa, joten tulostetta ei tallennettu. "
                                                   "Levy voi olla täynnä.")))
            << kuvaus.toStdString();
        EXPECT_TRUE(kerrotut.isEmpty()) << kerrotut.join(u' ').toStdString();
        return;
    }
    const auto tulosta = [&](qint64 raja) {
        const std::unique_ptr<QProcess> lapsi = testtuki::kaynnistaLapsi(
            testtuki::tamaTesti(),
            {{QString::fromLatin1(LapsenKansio), pdfKansio()}, {QString::fromLatin1(LapsenRaja), QString::number(raja)}});
        testtuki::odotaLoppuun(*lapsi);
    };
    tulosta(0);
    ASSERT_EQ(pdfTiedostot().size(), 1);
    const QString verrokki = pdfKansio() + pdfTiedostot().first();
    EXPECT_TRUE(kokonainen(verrokki));
    EXPECT_EQ(pdfapu::sivukoot(verrokki).size(), Sivuja);
    const qint64 koko = QFileInfo(verrokki).size();
    ASSERT_GT(koko, 2 * 16384) << "a file of a few write buffers";

    for (const qint64 raja : {qint64(4096), koko / 2, koko - 1}) {
        SCOPED_TRACE(raja);
        tulosta(raja);
        EXPECT_EQ(pdfTiedostot(), QStringList{QFileInfo(verrokki).fileName()});
        EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty()) << tyotiedostot(pdfKansio()).join(u' ').toStdString();
    }
}

// A work file another program has just made, not yet locked, is not taken
// for a killed program's by the clean-up of a job printed meanwhile: the
// child stops just after making its file until this program has printed
// into the same folder, and then writes its job as if nothing had happened.
TEST_F(Tulostustyo, AWorkFileJustMadeIsNotRemovedByAnotherProgramsJob)
{
    if (qEnvironmentVariableIsSet(LapsenJatko)) {
        resetForTests(qEnvironmentVariable(LapsenKansio));
        const QString jatko = qEnvironmentVariable(LapsenJatko);
        setWorkFileMadeHook([&](const QString& tiedosto) {
            std::printf("tehty %s\n", QFile::encodeName(tiedosto).constData());
            std::fflush(stdout);
            EXPECT_TRUE(testtuki::odotaTiedostoa(jatko));
        });
        PrinterObject& p = Printer();
        kolmeSivua(p);
        EXPECT_EQ(virhe([&] { p.EndDoc(); }), 0);
        EXPECT_TRUE(kokonainen(p.lastOutputFile()));
        return;
    }
    const QString jatko = tilapaisKansio() + QStringLiteral("jatka");
    const std::unique_ptr<QProcess> lapsi = testtuki::kaynnistaLapsi(
        testtuki::tamaTesti(),
        {{QString::fromLatin1(LapsenKansio), pdfKansio()}, {QString::fromLatin1(LapsenJatko), jatko}});
    ASSERT_TRUE(lapsi->waitForStarted(120000));
    QByteArray tuloste;
    while (!tuloste.contains("tehty ") || !tuloste.mid(tuloste.indexOf("tehty ")).contains('\n')) {
        if (!lapsi->waitForReadyRead(120000))
            break;
        tuloste += lapsi->readAll();
    }
    const qsizetype alku = tuloste.indexOf("tehty ");
    ASSERT_GE(alku, 0) << (tuloste + lapsi->readAll()).toStdString();
    const QString tehty = QFile::decodeName(tuloste.mid(alku + 6, tuloste.indexOf('\n', alku) - alku - 6));

    PrinterObject& p = Printer();
    kolmeSivua(p);
    p.EndDoc();
    EXPECT_TRUE(QFile::exists(tehty)) << tehty.toStdString();
    ASSERT_TRUE(QFile(jatko).open(QIODevice::WriteOnly));
    testtuki::odotaLoppuun(*lapsi);

    ASSERT_EQ(pdfTiedostot().size(), 2);
    for (const QString& nimi : pdfTiedostot()) {
        EXPECT_TRUE(kokonainen(pdfKansio() + nimi)) << nimi.toStdString();
        EXPECT_EQ(pdfapu::sivukoot(pdfKansio() + nimi).size(), 3);
    }
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty()) << tyotiedostot(pdfKansio()).join(u' ').toStdString();
}

// Programs printing into one folder at once, each job's clean-up going
// through the others' work files: no job fails, and each job's PDF is the
// one work file it made, never taken from it meanwhile; every file is
// whole under its own name. Each program waits a moment between making its
// work file and locking it, where another's clean-up would meet the file.
TEST_F(Tulostustyo, ProgramsPrintingIntoOneFolderAtOnceLoseNoJob)
{
    const int ohjelmia = 8;
    const int toita = testtuki::kierrokset(40);
    if (qEnvironmentVariableIsSet(LapsenNimi)) {
        const QString kansio = qEnvironmentVariable(LapsenKansio);
        resetForTests(kansio);
        std::vector<ino_t> tehdyt;
        setWorkFileMadeHook([&](const QString& tiedosto) {
            struct stat tehty = {};
            EXPECT_EQ(::stat(QFile::encodeName(tiedosto).constData(), &tehty), 0);
            tehdyt.push_back(tehty.st_ino);
            QThread::msleep(1);
        });
        ASSERT_TRUE(testtuki::valmiinaLahtoon(kansio + QStringLiteral("lahto"), qEnvironmentVariable(LapsenNimi)));
        PrinterObject& p = Printer();
        QStringList viat;
        for (int i = 0; i < toita; ++i) {
            tehdyt.clear();
            p.Print(QStringLiteral("työ %1").arg(i));
            try {
                p.EndDoc();
            } catch (const vb::Error& e) {
                viat << QStringLiteral("työ %1: %2 %3").arg(i).arg(e.number()).arg(e.description());
                continue;
            }
            struct stat pdf = {};
            if (tehdyt.size() != 1)
                viat << QStringLiteral("työ %1: työtiedostoja tehtiin %2").arg(i).arg(tehdyt.size());
            else if (::stat(QFile::encodeName(p.lastOutputFile()).constData(), &pdf) != 0 || pdf.st_ino != tehdyt.front())
                viat << QStringLiteral("työ %1: PDF ei ole työn tekemä tiedosto").arg(i);
        }
        EXPECT_TRUE(viat.isEmpty()) << viat.join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(QDir().mkpath(pdfKansio()));
    std::vector<std::unique_ptr<QProcess>> lapset;
    QStringList nimet;
    for (int i = 0; i < ohjelmia; ++i) {
        nimet << QString::number(i);
        lapset.push_back(testtuki::kaynnistaLapsi(
            testtuki::tamaTesti(),
            {{QString::fromLatin1(LapsenKansio), pdfKansio()}, {QString::fromLatin1(LapsenNimi), nimet.last()}}));
    }
    ASSERT_TRUE(testtuki::annaLahto(pdfKansio() + QStringLiteral("lahto"), nimet));
    for (auto& lapsi : lapset)
        testtuki::odotaLoppuun(*lapsi);

    const QStringList tiedostot = pdfTiedostot();
    EXPECT_EQ(tiedostot.size(), ohjelmia * toita);
    int rikki = 0;
    for (const QString& nimi : tiedostot)
        rikki += kokonainen(pdfKansio() + nimi) ? 0 : 1;
    EXPECT_EQ(rikki, 0);
    EXPECT_TRUE(tyotiedostot(pdfKansio()).isEmpty()) << tyotiedostot(pdfKansio()).join(u' ').toStdString();
}

TEST_F(Tulostustyo, AJobLeftOpenIsEndedWhenTheProgramEnds)
{
    Printer().Print(QStringLiteral("jäi auki"));
    endOpenJob();
    EXPECT_FALSE(Printer().jobOpen());
    EXPECT_EQ(pdfTiedostot().size(), 1);
}

namespace {

// Pixel of a rendering at dpi of a point given in centimetres from the top
// left of the printable area (1/6 inch in from the paper's edges).
QPoint kohta(double xCm, double yCm, int dpi)
{
    return QPoint(int((xCm / 2.54 + 1.0 / 6) * dpi), int((yCm / 2.54 + 1.0 / 6) * dpi));
}

bool tumma(const QImage& kuva, QPoint p)
{
    return qGray(kuva.pixel(p)) < 80;
}

// A hairline lands on one of the neighbouring rows or columns.
bool tummaLahella(const QImage& kuva, QPoint p)
{
    for (int d = -1; d <= 1; ++d) {
        if (tumma(kuva, p + QPoint(0, d)) || tumma(kuva, p + QPoint(d, 0)))
            return true;
    }
    return false;
}

bool valkoinen(const QImage& kuva, QPoint p)
{
    return qGray(kuva.pixel(p)) > 240;
}

// A text cut from the right until it fits the width.
QString mahduta(const Surface& s, QString teksti, double leveys)
{
    while (!teksti.isEmpty() && s.TextWidth(teksti) > leveys)
        teksti.chop(1);
    return teksti;
}

const char* const viivakoodi = "11010011101011000110100100111011001";

} // namespace

class Koesivu : public TulostinTesti {
protected:
    Picture logo()
    {
        QImage kuva(240, 120, QImage::Format_RGB32);
        kuva.fill(QColor(30, 80, 160));
        QPainter piirto(&kuva);
        piirto.fillRect(QRect(10, 10, 100, 100), QColor(240, 200, 0));
        piirto.end();
        const QString polku = tilapaisKansio() + QStringLiteral("logo.png");
        kuva.save(polku);
        return LoadPicture(polku);
    }

    void tulosta()
    {
        PrinterObject& p = Printer();
        // Open the job as the invoice print does: an empty line, back to the top.
        p.Print();
        p.setScaleMode(vbCentimeters);
        p.setCurrentY(0);

        p.setFont(FontInfo{QStringLiteral("Arial"), 14, true});
        p.setCurrentX(1.5);
        p.setCurrentY(1.0);
        p.Print(QStringLiteral("Koesivu – Kolvek Laskutus"));
        p.setFont(FontInfo{});
        p.setFontTransparent(false);
        const double rivi = 1.1 * p.TextHeight(QStringLiteral("dq"));

        p.setCurrentX(1.5);
        p.PrintNoLineEnd(QStringLiteral("Times New Roman 10 pt: Äänekoski, Öljytie 5, 40100 Jyväskylä"));
        p.setCurrentY(p.CurrentY() + rivi);
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(12);
        p.setFontBold(true);
        p.setCurrentX(1.5);
        p.PrintNoLineEnd(QStringLiteral("Courier New 12 lihavoitu 0123456789"));
        p.setFont(FontInfo{QStringLiteral("Times New Roman"), 8, false, true});
        p.setCurrentY(p.CurrentY() + 1.2 * rivi);
        p.setCurrentX(1.5);
        p.PrintNoLineEnd(QStringLiteral("Times New Roman 8 kursiivi"));
        p.setFont(FontInfo{});

        // Amounts ending at x = 18.
        p.setCurrentY(4);
        for (const char* summa : {"1 234,50", "12,00", "999 999,99"}) {
            const QString s = QString::fromUtf8(summa);
            p.setCurrentX(18 - p.TextWidth(s));
            p.PrintNoLineEnd(s);
            p.setCurrentY(p.CurrentY() + rivi);
        }
        // A name cut to a 4 cm column, the column framed.
        p.setCurrentY(4);
        p.setCurrentX(1.5);
        p.PrintNoLineEnd(mahduta(p, QStringLiteral("Osakeyhtiö Pitkänimisen Asiakkaan Tukkukauppa"), 4));
        p.Line(1.5, 3.95, 5.5, 4.05 + rivi, -1, LineBox::B);

        // Rules: solid to the right edge, then dashed.
        p.Line(1.5, 6, p.ScaleWidth(), 6);
        p.setDrawStyle(vbDash);
        p.Line(1.5, 6.5, p.ScaleWidth(), 6.5);
        p.setDrawStyle(vbSolid);

        // Boxes: filled, wide outline, filled outline.
        p.Line(2, 8, 4, 9, -1, LineBox::BF);
        p.setDrawWidth(5);
        p.Line(5, 8, 8, 10, -1, LineBox::B);
        p.setDrawWidth(1);
        p.setFillStyle(vbFSSolid);
        p.setFillColor(0xC0C0C0);
        p.Line(9, 8, 12, 10, -1, LineBox::B);
        p.setFillStyle(vbFSTransparent);

        // Opaque text on a filled box.
        p.Line(13, 8, 18, 10, 0x808080, LineBox::BF);
        p.setCurrentX(13.5);
        p.setCurrentY(8.7);
        p.PrintNoLineEnd(QStringLiteral("Läpinäkymätön teksti"));

        // A picture 3 cm wide, its height by the aspect.
        p.PaintPicture(logo(), 2, 11, 3.0);

        // A giro frame in millimetres.
        p.setScaleMode(vbMillimeters);
        p.setDrawWidth(int(0.5 * 56.7 / p.TwipsPerPixelX()));
        p.Line(10, 160, 190, 160);
        p.Line(10, 160, 10, 200);
        p.Line(100, 160, 100, 200);
        p.Line(10, 200, 190, 200);
        p.setDrawWidth(1);
        p.setFont(FontInfo{QStringLiteral("Arial"), 7});
        p.setCurrentX(12);
        p.setCurrentY(162);
        p.PrintNoLineEnd(QStringLiteral("Saajan tilinumero"));

        // Bars of 4 device pixels, placed in pixels from a centimetre position.
        p.setScaleMode(vbCentimeters);
        p.setCurrentX(2);
        p.setCurrentY(22);
        p.setScaleMode(vbPixels);
        const double x0 = std::round(p.CurrentX()), y0 = std::round(p.CurrentY());
        const int moduuli = 4;
        p.setDrawWidth(moduuli);
        for (int i = 0; viivakoodi[i]; ++i) {
            if (viivakoodi[i] == '1')
                p.Line(x0 + i * moduuli, y0, x0 + i * moduuli, y0 + 300, -1, LineBox::B);
        }
        p.setDrawWidth(1);
        p.setScaleMode(vbCentimeters);

        // Footer of page 1, centred.
        p.setFont(FontInfo{QStringLiteral("Times New Roman"), 14, false, true});
        p.Line(1.5, p.ScaleHeight() - 2.5, p.ScaleWidth(), p.ScaleHeight() - 2.5);
        p.Print();
        p.Print();
        const QString sivu = QStringLiteral("Sivu %1").arg(p.Page());
        p.setCurrentX((p.ScaleWidth() - p.TextWidth(sivu)) / 2);
        p.Print(sivu);

        // Page 2: a cross over the printable area.
        p.NewPage();
        p.setFont(FontInfo{});
        p.Print(QStringLiteral("Toinen sivu"));
        p.Line(0, 0, p.ScaleWidth(), p.ScaleHeight());
        p.Line(p.ScaleWidth(), 0, 0, p.ScaleHeight());
        p.EndDoc();
    }
};

TEST_F(Koesivu, TheRecordingHoldsWhatWasAskedWhere)
{
    tulosta();
    PrinterObject& p = Printer();
    const auto& ops = p.recorded();

    const auto otsikko = p.recordedText(QStringLiteral("Koesivu – Kolvek Laskutus"));
    ASSERT_EQ(otsikko.size(), 1u);
    EXPECT_DOUBLE_EQ(otsikko[0].x, 1.5);
    EXPECT_DOUBLE_EQ(otsikko[0].y, 1.0);
    EXPECT_EQ(otsikko[0].font.name, QStringLiteral("Arial"));
    EXPECT_TRUE(otsikko[0].font.bold);
    EXPECT_DOUBLE_EQ(otsikko[0].font.size, 14);

    for (const char* summa : {"1 234,50", "12,00", "999 999,99"}) {
        const auto op = p.recordedText(QString::fromUtf8(summa));
        ASSERT_EQ(op.size(), 1u) << summa;
        EXPECT_NEAR(op[0].x2, 18, 1e-9) << summa;
        EXPECT_FALSE(op[0].transparent);
    }

    const auto nimi = std::find_if(ops.begin(), ops.end(), [](const RecordedOp& op) {
        return op.kind == RecordedOp::Text && op.text.startsWith(QStringLiteral("Osakeyhtiö"));
    });
    ASSERT_NE(nimi, ops.end());
    EXPECT_LT(nimi->x2 - nimi->x, 4);
    EXPECT_LT(nimi->text.size(), 45);

    // The filled box, in device pixels at 600 dpi: whole pixels, end points included.
    const auto laatikko = std::find_if(ops.begin(), ops.end(), [](const RecordedOp& op) {
        return op.kind == RecordedOp::FilledBox && op.x == 2;
    });
    ASSERT_NE(laatikko, ops.end());
    EXPECT_EQ(laatikko->device, QRectF(QPointF(472, 1890), QPointF(946, 2127)));

    int palkit = 0;
    double edellinen = -1;
    for (const RecordedOp& op : ops) {
        if (op.kind == RecordedOp::Box && op.scaleMode == vbPixels) {
            EXPECT_EQ(op.device.width(), 4);
            EXPECT_EQ(op.device.height(), 304);
            if (edellinen >= 0) {
                EXPECT_EQ(std::fmod(op.device.left() - edellinen, 4.0), 0);
            }
            edellinen = op.device.left();
            ++palkit;
        }
    }
    EXPECT_EQ(palkit, 19);

    const auto alatunniste = p.recordedText(QStringLiteral("Sivu 1"));
    ASSERT_EQ(alatunniste.size(), 1u);
    EXPECT_NEAR((alatunniste[0].x + alatunniste[0].x2) / 2, p.ScaleWidth() / 2, 1e-9);
    EXPECT_TRUE(alatunniste[0].font.italic);
    EXPECT_EQ(p.recordedText(QStringLiteral("Toinen sivu")).at(0).page, 2);
    EXPECT_EQ(pdfapu::sivukoot(p.lastOutputFile()).size(), 2);
}

TEST_F(Koesivu, TheRenderedPdfShowsTextLinesAndBoxesWhereTheyWereDrawn)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu";
    tulosta();
    const QString pdf = Printer().lastOutputFile();
    const int dpi = 100;
    const QImage s1 = pdfapu::renderoi(pdf, 1, dpi, tilapaisKansio() + QStringLiteral("s1.png"));
    const QImage s2 = pdfapu::renderoi(pdf, 2, dpi, tilapaisKansio() + QStringLiteral("s2.png"));
    ASSERT_FALSE(s1.isNull());
    ASSERT_FALSE(s2.isNull());
    EXPECT_NEAR(s1.width(), 827, 1); // A4 at 100 dpi
    EXPECT_NEAR(s1.height(), 1169, 1);

    EXPECT_TRUE(tumma(s1, kohta(3, 8.5, dpi)));          // filled box
    EXPECT_TRUE(valkoinen(s1, kohta(1.5, 8.5, dpi)));    // beside it
    EXPECT_TRUE(valkoinen(s1, kohta(6.5, 9, dpi)));      // inside the outline
    EXPECT_TRUE(tumma(s1, kohta(5, 9, dpi)));            // its wide edge
    EXPECT_TRUE(tummaLahella(s1, kohta(10, 6, dpi)));    // the solid rule
    EXPECT_TRUE(tummaLahella(s1, kohta(20, 6, dpi)));    // ... to the right edge
    EXPECT_TRUE(valkoinen(s1, kohta(10, 7, dpi)));
    EXPECT_EQ(qGray(s1.pixel(kohta(10.5, 9, dpi))), 192); // filled outline
    EXPECT_TRUE(tummaLahella(s1, kohta(10, 18, dpi)));   // giro frame: 100 mm across
    EXPECT_TRUE(tummaLahella(s1, kohta(5, 16, dpi)));    // ... 160 mm down
    EXPECT_TRUE(valkoinen(s1, kohta(5, 18, dpi)));
    // The logo's blue and yellow.
    const QColor sininen = s1.pixelColor(kohta(4.5, 11.2, dpi));
    EXPECT_GT(sininen.blue(), 120);
    EXPECT_LT(sininen.red(), 80);
    const QColor keltainen = s1.pixelColor(kohta(2.6, 11.6, dpi));
    EXPECT_GT(keltainen.red(), 200);
    EXPECT_LT(keltainen.blue(), 60);
    // Opaque text: white cells inside the grey box.
    int valkoisia = 0;
    for (int x = kohta(13.6, 0, dpi).x(); x < kohta(16, 0, dpi).x(); ++x)
        valkoisia += valkoinen(s1, QPoint(x, kohta(0, 8.85, dpi).y())) ? 1 : 0;
    EXPECT_GT(valkoisia, 20);
    // Text is there: dark pixels along the title's line.
    int tummia = 0;
    for (int x = kohta(1.5, 0, dpi).x(); x < kohta(8, 0, dpi).x(); ++x)
        tummia += tumma(s1, QPoint(x, kohta(0, 1.3, dpi).y())) ? 1 : 0;
    EXPECT_GT(tummia, 20);

    // Page 2: the cross meets in the middle, the corners stay white.
    EXPECT_TRUE(tummaLahella(s2, kohta(20.15 / 2, 28.85 / 2, dpi)));
    EXPECT_TRUE(valkoinen(s2, kohta(10, 3, dpi)));

    // The bars at the printer's own 600 dpi: 4 pixels each, edges on the grid.
    const QPoint alku = kohta(2, 22, 600) - QPoint(20, -100);
    const QImage palkit = pdfapu::renderoi(pdf, 1, 600, tilapaisKansio() + QStringLiteral("palkit.png"),
                                           QRect(alku, QSize(200, 20)));
    ASSERT_FALSE(palkit.isNull());
    QString nahty;
    for (int x = 0; x < palkit.width(); ++x)
        nahty += tumma(palkit, QPoint(x, 10)) ? QLatin1Char('1') : QLatin1Char('0');
    QString odotettu;
    for (const char* c = viivakoodi; *c; ++c)
        odotettu += QString(4, QLatin1Char(*c));
    EXPECT_TRUE(nahty.contains(QStringLiteral("0") + odotettu + QStringLiteral("0"))) << qPrintable(nahty);

    const QByteArray kansio = qgetenv("KOLVEK_KOESIVU");
    if (!kansio.isEmpty()) {
        const QString k = QString::fromLocal8Bit(kansio) + QLatin1Char('/');
        QDir().mkpath(k);
        QFile::remove(k + QStringLiteral("koesivu.pdf"));
        QFile::copy(pdf, k + QStringLiteral("koesivu.pdf"));
        pdfapu::renderoi(pdf, 1, 150, k + QStringLiteral("koesivu-1.png"));
        pdfapu::renderoi(pdf, 2, 50, k + QStringLiteral("koesivu-2.png"));
        palkit.save(k + QStringLiteral("palkit.png"));
    }
}
