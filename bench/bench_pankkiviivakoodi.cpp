// The bank barcode of one invoice: its symbol text from the account, the
// reference, the amount and the due date, and the module pattern the
// printer draws, per call. No database work, so there is no raw SQLite
// side to set beside it.
//
//   QT_QPA_PLATFORM=offscreen bench_pankkiviivakoodi

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "shared/state/ohjelmatila.h"
#include "shared/values/code128.h"
#include "shared/values/pankkiviivakoodi.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PankkiviivakoodiJaKuvio(benchmark::State& state)
{
    kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    const QString tili = QStringLiteral("123456-785");
    const QString erapaiva = QStringLiteral("15.3.2007");
    // Every call a different amount and reference, as invoice after invoice.
    QStringList viitteet;
    for (int i = 0; i < 1000; ++i)
        viitteet << QString::number(1000 + i);
    qint64 n = 0;
    for (auto _ : state) {
        const int i = int(n++ % 1000);
        const QString kuvio = kolvek::fe_Code128Kuvio(
            kolvek::fe_PankkiviivakoodiTeksti(tili, viitteet[i], 10.0 + i * 1.25, erapaiva));
        if (kuvio.size() != 332) {
            raaka::hylkaa(state, "the pattern is not 332 modules");
            break;
        }
        benchmark::DoNotOptimize(kuvio.constData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PankkiviivakoodiJaKuvio);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
