// A 200-page se_RsPaperille report of a real record set to the PDF printer
// (budget: above 50 pages/s), beside the same rows printed straight through
// the printer object, which is what the printer layer itself manages (its
// own 200-page list is bench_tulostin's).
//
//   bench_rspaperille --benchmark_min_time=1

#include "penkkiyritys.h"

#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/format.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");
// 50 rows a page in 10 pt; the sum row still fits on the 200th page.
constexpr int riveja = 200 * 50 - 10;

// The folder is a function-local static, made on the first call and removed with its contents when
// the process ends, so both benchmarks share the files in it.
QTemporaryDir& kansio()
{
    static QTemporaryDir d;
    return d;
}

// Returns the path of the report's database and fills it only when the file is not there yet.
// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count, and the second benchmark reads the same rows, so they are written once per process.
QString tietokanta()
{
    const QString p = kansio().path() + QStringLiteral("/raportti.tmp");
    if (QFile::exists(p))
        return p;
    jet::Database db = jet::CreateDatabase(p, kieli);
    db.Execute(QStringLiteral("CREATE TABLE Rivit (Numero TEXT (20), Nimi TEXT (255), Pvm DATETIME, Summa DOUBLE)"));
    // One transaction spans all 9,990 inserts and has to be committed before Close.
    jet::Transaction t(db);
    // Sums start at -1000 and rise by 7.35 a row: row 136 holds -0.40 and row 137 holds 6.95, so
    // negative and positive amounts are both printed. Dates repeat after 400 rows.
    for (int i = 0; i < riveja; ++i)
        db.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?, ?)"),
                   {QString::number(100000 + i),
                    QStringLiteral("Asiakas Oy %1, Pitkäkatu %2, Jyväskylä ja muut kunnat").arg(i).arg(i % 97),
                    vb::Variant::fromDate(45000 + i % 400), i * 7.35 - 1000});
    t.Commit();
    db.Close();
    return p;
}

// Points the printer and the program's folder globals at the temporary folder, so it has to run
// before anything is printed. Both benchmarks call it ahead of their timed loop.
void valmistele()
{
    printer::resetForTests(kansio().path() + QStringLiteral("/"));
    kolvek::OhjelmaKansio = kansio().path() + QStringLiteral("/");
    kolvek::YritysKansio = kolvek::OhjelmaKansio;
    kolvek::YritysNimi = QStringLiteral("Kolvek Bench Oy");
}

void RsPaperille200Sivua(benchmark::State& state)
{
    valmistele();
    jet::Database db = jet::OpenDatabase(tietokanta());
    int sivut = 0;
    for (auto _ : state) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"), jet::dbOpenSnapshot);
        // Declared inside the loop, so every report starts with both strings empty.
        QString leveydet, koodit;
        kolvek::se_RsPaperilleEiAlatekstia(rs, QStringLiteral("Myynti asiakkaittain"), QStringLiteral("Kaikki"),
                                           QString(), QString(), leveydet, koodit, QString(), 10, QString());
        printer::Printer().clearRecording();
        // The page count is read after clearRecording, so this relies on the job list outliving
        // the cleared recording. The newest job is the report just printed.
        sivut += printer::Printer().jobs().back().pages;
    }
    if (printer::Printer().jobs().back().pages != 200)
        state.SkipWithError("the report was not 200 pages");
    // kIsRate divides the pages of all iterations by the measured time: 2,000 pages in 4 s show as
    // 500.
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    db.Close();
}
BENCHMARK(RsPaperille200Sivua)->Unit(benchmark::kMillisecond);

// The same rows in the same columns straight through the printer object:
// no cutting to fit, no sums, one heading line a page.
void SamatRivitTulostimelle(benchmark::State& state)
{
    valmistele();
    jet::Database db = jet::OpenDatabase(tietokanta());
    int sivut = 0;
    for (auto _ : state) {
        printer::PrinterObject& p = printer::Printer();
        p.setScaleMode(printer::vbCentimeters);
        p.setFontTransparent(false);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        const double h = p.TextHeight(QStringLiteral("dq"));
        // Four equal columns share what is right of the 1.5 cm margin, with 0.1 cm set aside for
        // each. On a 21 cm wide scale a column is 4.775 cm and they start at 1.5, 6.375, 11.25 and
        // 16.125.
        const double leveys = (p.ScaleWidth() - 1.5 - 4 * 0.1) / 4;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"), jet::dbOpenSnapshot);
        p.setCurrentY(3.5);
        while (!rs.Eof()) {
            // The row's height on the page is kept here and set again for each cell, so the
            // columns stay level whatever printing a cell does to the position.
            const double y = p.CurrentY();
            for (int i = 0; i < 4; ++i) {
                p.setCurrentX(1.5 + i * (leveys + 0.1));
                p.setCurrentY(y);
                const vb::Variant arvo = rs[i].Value();
                p.PrintNoLineEnd(i == 3 ? vb::Format(arvo, QStringLiteral("##############0.00")) : arvo.toString());
            }
            p.setCurrentY(y + 1.1 * h);
            rs.MoveNext();
            // Checked once the position has moved on to the next row: a row that would reach into
            // the bottom 2.5 cm goes to a new page, after the closing line is drawn on this one.
            if (p.CurrentY() > p.ScaleHeight() - 2.5 - h) {
                p.Line(1.5, p.ScaleHeight() - 2.5, p.ScaleWidth(), p.ScaleHeight() - 2.5);
                p.NewPage();
                p.setCurrentY(3.5);
            }
        }
        // The job has to be ended before its page count is read from the job list below.
        p.EndDoc();
        p.clearRecording();
        sivut += p.jobs().back().pages;
    }
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    db.Close();
}
BENCHMARK(SamatRivitTulostimelle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
