// The clipboard copy of a record set of 10,000 to 100,000 rows: the text is
// built once, so the time grows linearly with the rows.
//
//   QT_QPA_PLATFORM=offscreen bench_leikepoyta

#include "platform/forms/application.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/output/leikepoyta.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The table is filled and the snapshot opened before the loop, so only the copy is timed, and
// every iteration copies the same open record set.
void Kopio(benchmark::State& state)
{
    QTemporaryDir kansio;
    jet::Database db = jet::CreateDatabase(kansio.filePath(QStringLiteral("kortisto.oma")),
                                           QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
    db.Execute(QStringLiteral("CREATE TABLE Kortisto (Nimi TEXT(50), Summa DOUBLE, Lkm LONG)"));
    // One transaction holds all the inserts, which spares a commit for each row while the table is
    // filled.
    db.BeginTrans();
    for (int i = 1; i <= state.range(0); ++i)
        db.Execute(QStringLiteral("INSERT INTO Kortisto (Nimi, Summa, Lkm) VALUES (?, ?, ?)"),
                   {QStringLiteral("Asiakas Oy %1").arg(i), i * 1.25, vb::Variant::fromLong(i)});
    db.CommitTrans();
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Kortisto"), jet::dbOpenSnapshot);
    for (auto _ : state)
        kolvek::se_RsLeikepoydalle(rs, true);
    // The row count is the N that the linear fit asked for at registration sets the times against.
    state.SetComplexityN(state.range(0));
    rs.Close();
    db.Close();
}
// The multiplier of 10 gives runs of 1,000, 10,000 and 100,000 rows.
BENCHMARK(Kopio)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // Qt's clipboard needs a living application object, so it is made before the benchmarks run.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
