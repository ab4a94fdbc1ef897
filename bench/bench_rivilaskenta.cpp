// The row arithmetic: one row computed alone, and 500 rows typed one after
// another into the work table of the invoice window, each computed with
// the settings read anew and the totals recomputed after it as the grid
// does, then the VAT breakdown. Budget: 1 s for the 500 in all; the cost
// per row is reported. Each write to the work table is its own commit, so
// the folder of TMPDIR decides much of the time: compare a disk folder with
// a memory one (TMPDIR=/dev/shm).
//
// Measured here (8 cores shared with builds, TMPDIR=/dev/shm): one row
// alone 6-8 us, the settings 150 us, 500 rows into the grid's table 0.55 s
// (0.83 ms a row), with the totals after each 2.4 s (3.7 ms a row: the
// totals pass over every row so far). With the work table on this
// machine's disk each commit waits for its sync: 20 s and 23 s.
//
//   QT_QPA_PLATFORM=offscreen bench_rivilaskenta

#include "penkkiyritys.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/rows/rivilaskenta.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int riveja = 500;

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

// A company with its default settings, a customer file with one payment
// term and the invoice window on an empty document.
std::unique_ptr<penkki::Yritys> valmistele()
{
    auto yritys = std::make_unique<penkki::Yritys>(
        penkki::Kortistot{.maksuehdot = {{QStringLiteral("1"), QStringLiteral("7 vrk -2%, 14 vrk netto")}}});
    kolvek::se_KytkeSummat();
    kolvek::se_KytkeRivilaskenta();
    yritys->avaaLaskuikkuna();
    return yritys;
}

// The settings as every computed row reads them anew.
void BM_Asetukset(benchmark::State& tila)
{
    const auto yritys = valmistele();
    for (auto _ : tila)
        benchmark::DoNotOptimize(kolvek::LueRivilaskennanAsetukset());
    tila.SetItemsProcessed(tila.iterations());
    forms::unloadAll();
}
BENCHMARK(BM_Asetukset)->Unit(benchmark::kMicrosecond);

// Argument 0: the rows computed alone; 1: the totals after each row too.
void BM_500RiviaSummineen(benchmark::State& tila)
{
    const auto yritys = valmistele();
    kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
    kolvek::EraAjoKaynnissa = tila.range(0) ? 0 : -1;
    for (auto _ : tila) {
        tila.PauseTiming();
        lasku.datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        lasku.datTuoterivit->Refresh();
        tila.ResumeTiming();
        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        for (int i = 0; i < riveja; ++i) {
            const kolvek::Tuoterivi r = rivi(i);
            rivit.AddNew();
            for (const int s : {kolvek::TrTuotenumero, kolvek::TrNimike, kolvek::TrMaara, kolvek::TrAhinta,
                                kolvek::TrAleProsentti, kolvek::TrAlvProsentti})
                rivit(s).setValue(r[s]);
            rivit.Update();
            rivit.MoveLast();
            kolvek::LaskeTuoterivinLuvutNyt(kolvek::TrAhinta);
        }
        benchmark::DoNotOptimize(kolvek::LaskeALVerittely());
    }
    kolvek::EraAjoKaynnissa = 0;
    tila.counters["per rivi"] = benchmark::Counter(
        double(riveja), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    forms::unloadAll();
}
BENCHMARK(BM_500RiviaSummineen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
