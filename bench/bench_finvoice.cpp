// Finvoice messages of 10,000 saved invoices of ten rows each into one file,
// without the envelope, through the dialog's OK: the range of the invoices'
// own numbers and the range 1 - 999,999,999, which must cost the same (the
// run takes the stored numbers, not every number of the range).
// Budget: 2 s for the run; the wide range within 10 % of it. A range of one
// invoice is also timed. KOLVEK_N: a billing database of that many
// invoices, the run over the first 10,000 (the wide range takes them all).
//
//   QT_QPA_PLATFORM=offscreen bench_finvoice

#include "penkkiyritys.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "platform/forms/form.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int laskuja = 10000;
const int kannassa = penkki::koko(laskuja);
constexpr int riveja = 10;
constexpr int asiakkaita = 500;
constexpr int ensimmainen = 1001;

std::unique_ptr<penkki::Yritys> g_yritys;

void valmistele()
{
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
    kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(
        {.laskuja = kannassa, .rivejaLaskulla = riveja, .ensimmainenNumero = ensimmainen, .vuosi = 2005});
}

void aja(benchmark::State& state, const QString& eka, const QString& vika)
{
    valmistele();
    const QString tiedosto = kolvek::YritysKansio + QStringLiteral("L.XML");
    for (auto _ : state) {
        auto& f = forms::get<kolvek::frmXmlFinvoice>();
        f.txtEkaLsno->setText(eka);
        f.txtVikaLsno->setText(vika);
        f.txtTiedosto->setText(tiedosto);
        f.txtSellerPartyIdentifier->setText(QStringLiteral("1234567-1"));
        f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI2112345600000785"));
        f.optEiToimenpiteita->setValue(true);
        f.cmdOK->press();
    }
    QFile t(tiedosto);
    state.counters["tavua"] = double(t.size());
}

void OmatNumerot(benchmark::State& state)
{
    aja(state, QString::number(ensimmainen), QString::number(ensimmainen + laskuja - 1));
}
BENCHMARK(OmatNumerot)->Unit(benchmark::kMillisecond)->Iterations(3);

void KokoNumeroalue(benchmark::State& state)
{
    aja(state, QStringLiteral("1"), QStringLiteral("999999999"));
}
BENCHMARK(KokoNumeroalue)->Unit(benchmark::kMillisecond)->Iterations(3);

// One invoice out of the 10,000: reads only that invoice's rows.
void YksiLasku(benchmark::State& state)
{
    aja(state, QStringLiteral("6000"), QStringLiteral("6000"));
}
BENCHMARK(YksiLasku)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
