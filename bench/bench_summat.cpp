// The totals as the row grid recomputes them: 500 rows added one after
// another to the work table, the totals recomputed after each (a pass over
// all rows through a clone), then the VAT breakdown. Budget, with the row
// arithmetic: 1 s in all; the cost per row is reported. Argument 0 writes
// the rows alone, 1 recomputes the totals too: the difference is the
// totals' share.
//
//   QT_QPA_PLATFORM=offscreen bench_summat

#include "penkkiyritys.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int riveja = 500;

// A company with its default settings, a customer file with one payment
// term and the invoice window on an empty document.
std::unique_ptr<penkki::Yritys> valmistele()
{
    auto yritys = std::make_unique<penkki::Yritys>(
        penkki::Kortistot{.maksuehdot = {{QStringLiteral("1"), QStringLiteral("7 vrk -2%, 14 vrk netto")}}});
    kolvek::se_KytkeSummat();
    yritys->avaaLaskuikkuna();
    return yritys;
}

void RivitJaSummat(benchmark::State& state)
{
    const auto yritys = valmistele();
    kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
    for (auto _ : state) {
        state.PauseTiming();
        lasku.datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        lasku.datTuoterivit->Refresh();
        state.ResumeTiming();
        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        for (int i = 0; i < riveja; ++i) {
            const double prosentti = i % 3 == 0 ? 22 : i % 3 == 1 ? 17 : 8;
            const double brutto = 10 + i * 0.37;
            const double alv = brutto * prosentti / (100 + prosentti);
            rivit.AddNew();
            rivit(QStringLiteral("Tuotenumero")).setValue(vb::Variant(QString::number(i)));
            rivit(QStringLiteral("Määrä")).setValue(vb::Variant(1.0));
            rivit(QStringLiteral("yhteensä mk")).setValue(vb::Variant(brutto));
            rivit(QStringLiteral("netto mk")).setValue(vb::Variant(brutto - alv));
            rivit(QStringLiteral("alv %")).setValue(vb::Variant(prosentti));
            rivit(QStringLiteral("alv mk")).setValue(vb::Variant(alv));
            rivit(QStringLiteral("brutto mk")).setValue(vb::Variant(brutto));
            rivit.Update();
            if (state.range(0))
                kolvek::LaskeSummat();
        }
        benchmark::DoNotOptimize(kolvek::LaskeALVerittely());
    }
    state.counters["per rivi"] =
        benchmark::Counter(double(riveja), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    forms::unloadAll();
}
BENCHMARK(RivitJaSummat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
