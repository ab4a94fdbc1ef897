// The identifier and number searches every interactive save pays, on a
// billing database of 100,000 invoices and 500,000 rows, beside the same
// maxima in raw SQLite (CAST standing in for Val). Budget: 0.5 s each.
//
//   bench_tunnisteet --benchmark_min_time=1

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/tunnisteet.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int laskuja = 100000;
constexpr int riveja = 500000;

QTemporaryDir& kansio()
{
    static QTemporaryDir d;
    return d;
}

void aja(sqlite3* h, const char* sql)
{
    char* virhe = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &virhe) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", sql, virhe ? virhe : "?");
        sqlite3_free(virhe);
        std::abort();
    }
}

// The billing database, made once: every tenth document a receipt, five
// rows a document, one VAT breakdown and one ledger row each.
QString laskutuskanta()
{
    const QString p = kansio().path() + QStringLiteral("/lasku.zeb");
    if (QFile::exists(p))
        return p;
    if (!kolvek::LuoSaveTietokantaNyt(p))
        std::abort();
    auto yhteys = jet::sql::Connection::open(p, false, false);
    sqlite3* h = yhteys->handle();
    aja(h, "BEGIN");
    aja(h, "CREATE TEMP TABLE n (i INTEGER PRIMARY KEY)");
    aja(h, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100000) "
           "INSERT INTO n SELECT i FROM s");
    aja(h, "INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, \"Päivämäärä\", Asiakasnumero, "
           "Laskutusnimi, Loppusumma) SELECT '1.1.2024 8:00', i, CASE WHEN i % 10 = 0 THEN i || 'K' ELSE i END, "
           "'1.1.2024', i % 997, 'Asiakas ' || (i % 997), i * 1.25 FROM n");
    aja(h, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, \"Päivämäärä\", Asiakasnumero, Nimike, "
           "\"brutto mk\", \"Järjestys\") SELECT '1.1.2024 8:00', n.i, n.i, '1.1.2024', n.i % 997, 'Tuote', 10.5, r.i "
           "FROM n, (SELECT i FROM n WHERE i <= 5) AS r");
    aja(h, "INSERT INTO \"ALV-erittely\" (Istunto, Laskuntunniste, Laskunnumero, \"Päivämäärä\", Asiakasnumero, "
           "\"Yhteensä: brutto\") SELECT '1.1.2024 8:00', i, i, '1.1.2024', i % 997, i * 1.25 FROM n");
    aja(h, "INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero) "
           "SELECT '1.1.2024 8:00', i, i, '1', i % 997, i FROM n");
    aja(h, "DROP TABLE n");
    aja(h, "COMMIT");
    return p;
}

double raakaMaksimi(sqlite3* h, const char* sql)
{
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
        if (t != QStringLiteral("100001"))
            state.SkipWithError("wrong identifier");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_VapaaReskontratunniste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
