// The sums under the report window's Double columns over 10,000 to 100,000
// rows: one pass over a clone, so the time grows linearly with the rows.
// The whole screen report (window, grid and sums) is measured beside it.
//
//   QT_QPA_PLATFORM=offscreen bench_ruudulle

#include "penkkiyritys.h"

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/output/ruudulle.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A bare main window under the name frmMDI, shown before the report window is opened.
class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI")) {}
};

// Owns one benchmark's table and the recordset over it. The folder is declared first and so
// destroyed last, after the destructor has closed the recordset and then the database whose file
// lies in it.
struct Aineisto {
    QTemporaryDir kansio;
    jet::Database db;
    jet::Recordset rs;

    explicit Aineisto(long riveja)
    {
        db = jet::CreateDatabase(kansio.filePath(QStringLiteral("tilasto.tmp")),
                                 QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Tilasto (Nimi TEXT(50), Myynti DOUBLE, Kate DOUBLE, Lkm LONG)"));
        db.BeginTrans();
        // Every seventh Kate is Null, so the sums also meet empty values: row 7 has none, row 8
        // has 4. Over 10,000 rows Myynti adds up to 62,506,250.
        for (long i = 1; i <= riveja; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tilasto VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("Asiakas Oy %1").arg(i), i * 1.25, i % 7 ? vb::Variant(i * 0.5) : vb::Variant::Null(),
                        vb::Variant::fromLong(i)});
        db.CommitTrans();
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tilasto"));
    }
    ~Aineisto()
    {
        rs.Close();
        db.Close();
    }
};

void Summat(benchmark::State& state)
{
    Aineisto a(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvek::fe_RsRuudulleSummat(a.rs));
    // The row count is what the linear fit is made against. A multiplier of 10 over this range
    // gives just two sizes, 10,000 and 100,000 rows.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Summat)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void RaporttiRuudulle(benchmark::State& state)
{
    Aineisto a(state.range(0));
    forms::get<frmPaa>().Show();
    for (auto _ : state) {
        kolvek::se_RsRuudulle(a.rs, true);
        // Pending window events are handled inside the timed loop, so the work they bring counts
        // towards the report.
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
    // The forms go while the recordset is still open; it is closed only when the local data set is
    // destroyed on leaving the function.
    forms::unloadAll();
}
BENCHMARK(RaporttiRuudulle)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
