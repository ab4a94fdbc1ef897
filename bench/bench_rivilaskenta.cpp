// The row arithmetic: one row computed alone, and 500 rows typed one after
// another into the work table of the document being entered, each computed
// with the settings read anew as the grid does. Budget: 1 s for the 500.
//
//   bench_rivilaskenta --benchmark_min_time=1

#include "invoicing/entry/asiakirja.h"
#include "invoicing/rows/rivilaskenta.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int riveja = 500;

QTemporaryDir& kansio()
{
    static QTemporaryDir d;
    return d;
}

void yritys()
{
    kolvek::YritysKansio = kansio().path() + QStringLiteral("/");
    kolvek::TilapaisKansio = kolvek::YritysKansio;
    kolvek::LuoOletusPerustiedot();
}

kolvek::Tuoterivi rivi(int i)
{
    kolvek::Tuoterivi r;
    for (vb::Variant& k : r)
        k = vb::Variant::Null();
    r[kolvek::TrTuotenumero] = vb::Variant(QString::number(1000 + i % 37));
    r[kolvek::TrNimike] = vb::Variant(QStringLiteral("Ruuvi %1").arg(i));
    r[kolvek::TrMaara] = vb::Variant(double(1 + i % 9));
    r[kolvek::TrAhinta] = vb::Variant(1.25 + (i % 50) * 0.37);
    r[kolvek::TrAleProsentti] = vb::Variant(double(i % 4 * 5));
    r[kolvek::TrAlvProsentti] = vb::Variant(i % 3 == 0 ? 22.0 : (i % 3 == 1 ? 17.0 : 8.0));
    return r;
}

void BM_YksiRivi(benchmark::State& tila)
{
    kolvek::RivilaskennanAsetukset asetukset;
    asetukset.nettohinnoittelu = true;
    asetukset.oletusAlvKoodi = QStringLiteral("22");
    asetukset.oletusYksikko = QStringLiteral("kpl");
    std::vector<kolvek::Tuoterivi> rivit;
    for (int i = 0; i < 64; ++i)
        rivit.push_back(rivi(i));
    int i = 0;
    for (auto _ : tila) {
        benchmark::DoNotOptimize(kolvek::fe_LaskeTuoterivi(rivit[i % 64], kolvek::TrAhinta, asetukset));
        ++i;
    }
    tila.SetItemsProcessed(tila.iterations());
}
BENCHMARK(BM_YksiRivi);

// Each row added as the grid adds it, then computed after its price.
void BM_500RiviaTyotauluun(benchmark::State& tila)
{
    yritys();
    for (auto _ : tila) {
        kolvek::LuoTuoteriviApuTietokantaNyt();
        jet::Database kanta = jet::OpenDatabase(kolvek::TilapaisKansio + QStringLiteral("trividb.tmp"));
        jet::Recordset rivit = kanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenDynaset);
        for (int i = 0; i < riveja; ++i) {
            const kolvek::Tuoterivi r = rivi(i);
            rivit.AddNew();
            for (const int s : {kolvek::TrTuotenumero, kolvek::TrNimike, kolvek::TrMaara, kolvek::TrAhinta,
                                kolvek::TrAleProsentti, kolvek::TrAlvProsentti})
                rivit(s).setValue(r[s]);
            rivit.Update();
            rivit.MoveLast();
            kolvek::LaskeTuoteriviTietueessa(rivit, kolvek::TrAhinta, false);
        }
        rivit.Close();
        kanta.Close();
    }
    tila.counters["rivi"] = benchmark::Counter(double(riveja) * double(tila.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_500RiviaTyotauluun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
