// The identifier and number searches every interactive save pays, on a
// billing database of 100,000 invoices and 500,000 rows, beside the same
// maxima in raw SQLite (CAST standing in for Val). Budget: 0.5 s each.
//
//   bench_tunnisteet --benchmark_min_time=1

#include "penkkiyritys.h"

#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/tunnisteet.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Times the program's searches for a free identifier or the largest number and, for two of them,
// the matching maxima in plain SQLite. Whichever benchmark runs first builds the database through
// laskutuskanta(), ahead of its timed loop, and the others reuse the file. Each loop checks its
// answer against the value that laskuja implies, so a wrong result is reported as an error.
constexpr int laskuja = 100000;

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_laskutuskanta;

// The billing database, made once: every tenth document a receipt, five
// rows a document, one VAT breakdown and one ledger row each.
QString laskutuskanta()
{
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>();
        g_laskutuskanta = g_yritys->laskutuskanta({.laskuja = laskuja, .kuitteja = 0.1});
    }
    return g_laskutuskanta;
}

double raakaMaksimi(sqlite3* h, const char* sql)
{
    // A statement that fails to prepare leaves st null, which step and finalize tolerate; the
    // result is then 0, as for an empty table, and the callers' checks reject it.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    double m = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        m = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return m;
}

void BM_VarmastiVapaaLaskuntunniste(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = laskutuskanta();
    kolvek::HaeTunnisteAina = QStringLiteral("True");
    for (auto _ : state) {
        const std::optional<QString> t = kolvek::VarmastiVapaaLaskuntunniste();
        // One past laskuja, written out, so it must change with that constant; an empty optional
        // also compares unequal and counts as an error.
        if (t != QStringLiteral("100001"))
            state.SkipWithError("wrong identifier");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_VarmastiVapaaLaskuntunniste)->Unit(benchmark::kMillisecond);

void BM_Laskuntunniste_Raaka(benchmark::State& state)
{
    auto yhteys = jet::sql::Connection::open(laskutuskanta(), false, false);
    sqlite3* h = yhteys->handle();
    for (auto _ : state) {
        double m = 0;
        // The cast makes the comparison numeric: as text, 99999 would rank above 100000. The
        // largest of the four tables' maxima counts.
        for (const char* sql : {"SELECT MAX(CAST(Laskuntunniste AS REAL)) FROM Reskontra",
                                "SELECT MAX(CAST(Laskuntunniste AS REAL)) FROM Laskuotsikot",
                                "SELECT MAX(CAST(Laskuntunniste AS REAL)) FROM Tuoterivit",
                                "SELECT MAX(CAST(Laskuntunniste AS REAL)) FROM \"ALV-erittely\""})
            m = std::max(m, raakaMaksimi(h, sql));
        if (m != laskuja)
            state.SkipWithError("wrong maximum");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Laskuntunniste_Raaka)->Unit(benchmark::kMillisecond);

void BM_SuurinLaskunnumero(benchmark::State& state)
{
    kolvek::LaskutusTietokannanPolku = laskutuskanta();
    for (auto _ : state) {
        const QString n = kolvek::SuurinLaskunnumeroNyt();
        // One below laskuja, because every tenth document is a receipt, the 100000th among them,
        // and the raw query below likewise leaves out numbers ending in K.
        if (n != QStringLiteral("99999"))
            state.SkipWithError("wrong number");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SuurinLaskunnumero)->Unit(benchmark::kMillisecond);

void BM_Laskunnumero_Raaka(benchmark::State& state)
{
    auto yhteys = jet::sql::Connection::open(laskutuskanta(), false, false);
    sqlite3* h = yhteys->handle();
    for (auto _ : state) {
        // Without the filter the cast would read the leading digits of a number such as 100000K
        // and return 100000.
        const double m = raakaMaksimi(
            h, "SELECT MAX(CAST(Laskunnumero AS REAL)) FROM Laskuotsikot WHERE substr(Laskunnumero, -1) <> 'K'");
        if (m != laskuja - 1)
            state.SkipWithError("wrong maximum");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Laskunnumero_Raaka)->Unit(benchmark::kMillisecond);

// The ledger-row identifier, the other search of every save.
void BM_VapaaReskontratunniste(benchmark::State& state)
{
    const QString p = laskutuskanta();
    kolvek::HaeTunnisteAina = QStringLiteral("True");
    for (auto _ : state) {
        const std::optional<QString> t = kolvek::VapaaReskontratunniste(p);
        // With one ledger row a document, the next free identifier is again laskuja + 1.
        if (t != QStringLiteral("100001"))
            state.SkipWithError("wrong identifier");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_VapaaReskontratunniste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The function destroys the shared g_yritys, which would otherwise live until static
    // destruction after main.
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
