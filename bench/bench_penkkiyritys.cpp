// The making of the benchmarks' company in the shape of the scale runs:
// 10,000, 100,000 and 1,000,000 invoices of five rows, with N / 20
// customers and N / 100 products, each run checked for its row counts.
// What the other benchmarks pay before they measure anything.
//
//   bench_penkkiyritys --benchmark_filter=Mittakaava/10000/

#include "penkkiyritys.h"

#include "platform/jet/database.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

double riveja(const QString& polku, const QString& taulu)
{
    jet::Database db = jet::OpenDatabase(polku, false, true);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + taulu + u']', jet::dbOpenSnapshot);
    const double n = rs(0).Value().number();
    rs.Close();
    db.Close();
    return n;
}

void Mittakaava(benchmark::State& state)
{
    const int laskuja = int(state.range(0));
    const penkki::Mittakaava m = penkki::mittakaava(laskuja);
    for (auto _ : state) {
        auto yritys = std::make_unique<penkki::Yritys>(m.kortistot);
        const QString polku = yritys->laskutuskanta(m.laskutus);
        state.PauseTiming();
        const double maksettuja = laskuja - laskuja / 5;
        // A paid invoice has one or two history rows before its paid row.
        const double reskontrarivit = laskuja + maksettuja * 1.5 + m.laskutus.ennakoita;
        if (riveja(polku, QStringLiteral("Laskuotsikot")) != laskuja
            || riveja(polku, QStringLiteral("Tuoterivit")) != 5.0 * laskuja
            || std::abs(riveja(polku, QStringLiteral("Reskontra")) - reskontrarivit) > 1
            || riveja(yritys->kansio() + QStringLiteral("asiakas.zoc"), QStringLiteral("Asiakkaat")) != laskuja / 20
            || riveja(yritys->kansio() + QStringLiteral("tuote.zup"), QStringLiteral("Tuotteet")) != laskuja / 100)
            state.SkipWithError("wrong row counts");
        state.counters["MiB"] = double(QFileInfo(polku).size()) / (1 << 20);
        jet::CloseAllDatabases();
        yritys.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Mittakaava)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
