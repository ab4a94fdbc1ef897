// The launcher's opening of invoice entry up to the focus in the invoice
// window, over a company of 5,000 customers and 2,000 products: the main
// window, the document, the invoice window and both pick lists read to
// their ends. Budget: 1 s. KOLVEK_N: the scale runs' company of that many
// invoices (N / 20 customers, N / 100 products), its billing database full.
//
//   QT_QPA_PLATFORM=offscreen bench_laskunsyotto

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

    Yritys(int asiakkaita, int tuotteita) : penkki::Yritys({.asiakkaita = asiakkaita, .tuotteita = tuotteita})
    {
        TyovaiheetKaytossa = -1;
        // The numbering reads the billing database when the entry opens.
        tietokanta = laskutuskanta(penkki::koko(0) > 0 ? penkki::mittakaava(penkki::koko(0)).laskutus
                                                       : penkki::Laskutus{},
                                   QStringLiteral("2026.zeb"));
        se_KytkeKoukut();
        // The services of later work that the new document reaches.
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
    }
};

void LaskunSyotonAvaus(benchmark::State& state)
{
    Yritys yritys(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
const penkki::Kortistot Kortistot =
    penkki::koko(0) > 0 ? penkki::mittakaava(penkki::koko(0)).kortistot : penkki::Kortistot{5000, 2000};
BENCHMARK(LaskunSyotonAvaus)->Args({Kortistot.asiakkaita, Kortistot.tuotteita})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
