// Sales by product over a year of 100,000 invoices with 500,000 rows (1,000
// products, one invoice in ten with an invoice discount), from the dialog's
// return to the final record set; the margin by product over the same data
// beside it. The output is the clipboard, a few milliseconds of the whole.
//
//   QT_QPA_PLATFORM=offscreen bench_tuotetilastot

#include "penkkiyritys.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/products/tuotetilastot.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Laskuja = 100000;
constexpr int RivejaLaskulla = 5;
constexpr int Tuotteita = 1000;

struct Aineisto : penkki::Yritys {
    Aineisto() : penkki::Yritys({.tuotteita = Tuotteita})
    {
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = Laskuja,
                                                          .rivejaLaskulla = RivejaLaskulla,
                                                          .vuosi = 2005,
                                                          .alennettuja = 0.1,
                                                          .reskontra = penkki::Reskontra::Ei});
        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
            auto& d = static_cast<kolvek::frmTilastoKysy&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            d.optKaikki->setValue(true);
            d.optLeikepoydalle->setValue(true);
            d.cmdTulosta->press();
        });
    }
};

Aineisto& aineisto()
{
    static Aineisto a;
    return a;
}

void MyyntiTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::MyyntiTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(penkki::tuotenumero(1) + u'\t'))
            state.SkipWithError("no report");
    }
}
BENCHMARK(MyyntiTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

void KatelaskelmaTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::KatelaskelmaTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(penkki::tuotenumero(1) + u'\t'))
            state.SkipWithError("no report");
    }
}
BENCHMARK(KatelaskelmaTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
