// The launcher's opening of invoice entry up to the focus in the invoice
// window, over a company of 5,000 customers and 2,000 products: the main
// window, the document, the invoice window and both pick lists read to
// their ends. Budget: 1 s.
//
// KOLVEK_N=<K> opens it over a company in the shape of the scale runs
// (penkki::mittakaava): K invoices, K / 20 customers, K / 100 products.
//
//   QT_QPA_PLATFORM=offscreen bench_laskunsyotto
//   KOLVEK_N=100000 bench_laskunsyotto

#include "penkkiyritys.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "app/kytkennat.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

struct Yritys : penkki::Yritys {
    QString tietokanta;

    Yritys(const penkki::Kortistot& kortistot, const penkki::Laskutus& laskutus) : penkki::Yritys(kortistot)
    {
        TyovaiheetKaytossa = -1;
        tietokanta = laskutuskanta(laskutus, QStringLiteral("2026.zeb"));
        se_KytkeKoukut();
        // The services of later work that the new document reaches.
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
    }
};

void LaskunSyotonAvaus(benchmark::State& state)
{
    const int laskuja = qEnvironmentVariableIntValue("KOLVEK_N");
    const penkki::Mittakaava m = penkki::mittakaava(laskuja);
    Yritys yritys(laskuja > 0 ? m.kortistot
                              : penkki::Kortistot{.asiakkaita = static_cast<int>(state.range(0)),
                                                  .tuotteita = static_cast<int>(state.range(1))},
                  laskuja > 0 ? m.laskutus : penkki::Laskutus{});
    for (auto _ : state) {
        KaynnistaLaskunSyotto(yritys.tietokanta);
        state.PauseTiming();
        if (!forms::findForm(QStringLiteral("frmLasku")) || !forms::findForm(QStringLiteral("frmAsiakas"))) {
            state.SkipWithError("invoice entry did not open");
            break;
        }
        OhjelmaJatkuu = -1;
        forms::unloadAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!forms::seams::failures().isEmpty())
        state.SkipWithError(forms::seams::failures().join(u' ').toStdString().c_str());
}
BENCHMARK(LaskunSyotonAvaus)->Args({5000, 2000})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
