// The totals as the row grid recomputes them: 500 rows added one after
// another to the work table, the totals recomputed after each (a pass over
// all rows through a clone), then the VAT breakdown. Budget, with the row
// arithmetic: 1 s in all; the cost per row is reported. Argument 0 writes
// the rows alone, 1 recomputes the totals too: the difference is the
// totals' share.
//
//   QT_QPA_PLATFORM=offscreen bench_summat

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI")) {}
};

constexpr int riveja = 500;

// A company with its default settings, a customer file with one payment
// term and the invoice window on an empty document.
void valmistele(const QTemporaryDir& kansio)
{
    kolvek::YritysKansio = kansio.path() + QStringLiteral("/");
    kolvek::TilapaisKansio = kolvek::YritysKansio;
    kolvek::LuoOletusPerustiedot();
    jet::Database asiakkaat =
        jet::CreateDatabase(kolvek::YritysKansio + QStringLiteral("asiakas.zoc"), kolvek::JetKieliasetus);
    asiakkaat.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Nimi TEXT (255))"));
    asiakkaat.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
    asiakkaat.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '7 vrk -2%, 14 vrk netto')"));
    asiakkaat.Close();
    kolvek::LaskutusTietokannanPolku = kolvek::YritysKansio + QStringLiteral("laskut.zeb");
    kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku);
    kolvek::LuoTuoteriviApuTietokantaNyt();
    kolvek::se_KytkeSummat();
    forms::get<frmPaa>().Show();
    forms::get<kolvek::frmLasku>().Show();
}

void RivitJaSummat(benchmark::State& state)
{
    QTemporaryDir kansio;
    valmistele(kansio);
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
    QApplication app(argc, argv);
    // A box nobody answers must not stop the run.
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
