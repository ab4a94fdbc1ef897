// The per-row functions of the statistics' statements on their own: the
// factor pass that rounds amounts through Format and CDbl, and the period
// condition that converts the date text of every row.
//
//   bench_sqlfunktiot

#include "platform/jet/database.h"
#include "platform/runtime/variant.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Riveja = 100000;
constexpr int RivejaLaskulla = 5;

// The table is built on the first call and shared by both benchmarks. The folder is declared
// before the database, so it is destroyed after it.
jet::Database& kanta()
{
    static QTemporaryDir kansio;
    static jet::Database db = [] {
        jet::Database d = jet::CreateDatabase(kansio.path() + QStringLiteral("/rivit.tmp"),
                                              QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        d.Execute(QStringLiteral("CREATE TABLE Rivit (Pvm TEXT (20), Summa DOUBLE, Kerroin DOUBLE, Tulos DOUBLE)"));
        jet::Transaction t(d);
        for (int i = 0; i < Riveja; ++i) {
            // Five rows in a row belong to one invoice and share its date and factor, which makes
            // 20,000 invoices.
            const int lasku = i / RivejaLaskulla;
            // Days stop at 28, so each date exists in every month: invoice 13 is dated 14.2.2005.
            // The amounts run from 10 to 50 within an invoice, and every tenth invoice has the
            // factor 0.9.
            d.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?, 0)"),
                      {QStringLiteral("%1.%2.2005").arg(1 + lasku % 28).arg(1 + lasku % 12),
                       12.4 * (1 + i % RivejaLaskulla) / 1.24, lasku % 10 == 0 ? 0.9 : 1.0});
        }
        t.Commit();
        return d;
    }();
    return db;
}

void Kerroin(benchmark::State& state)
{
    jet::Database& db = kanta();
    // Only Tulos is written and it is not read, so every iteration does the same work. The first
    // row gives 10 * 0.9 = 9.00.
    for (auto _ : state)
        db.Execute(QStringLiteral("UPDATE Rivit SET Tulos = CDbl(Format(Summa * Kerroin, '0.00'))"));
    state.SetItemsProcessed(state.iterations() * Riveja);
}
BENCHMARK(Kerroin)->Unit(benchmark::kMillisecond);

void Jakso(benchmark::State& state)
{
    jet::Database& db = kanta();
    for (auto _ : state) {
        // Dates stored as text have to be converted before they can be compared in date order.
        // Both ends are included; March to September takes in 58,340 of the 100,000 rows.
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM Rivit WHERE CDate(Pvm) BETWEEN DateValue('1.3.2005') "
                           "AND DateValue('30.9.2005')"));
        benchmark::DoNotOptimize(rs(0).Value().number());
    }
    state.SetItemsProcessed(state.iterations() * Riveja);
}
BENCHMARK(Jakso)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
