// Finvoice messages of 10,000 saved invoices of ten rows each into one file,
// without the envelope, through the dialog's OK: the range of the invoices'
// own numbers and the range 1 - 999,999,999, which must cost the same (the
// run takes the stored numbers, not every number of the range).
// Budget: 2 s for the run; the wide range within 10 % of it. A range of one
// invoice and of a thousand in the middle are also timed; KOLVEK_N sets the
// company's size (the run then takes its first 10,000).
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=100000] bench_finvoice

#include "penkkiyritys.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "platform/forms/form.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int riveja = 10;
constexpr int ensimmainen = 1001;

// KOLVEK_N: the scale run's company of that many invoices (five rows each,
// N / 20 customers, N / 100 products) instead of the 10,000 of ten rows.
int skaala()
{
    return qEnvironmentVariableIntValue("KOLVEK_N");
}

int laskuja()
{
    return skaala() > 0 ? skaala() : 10000;
}

std::unique_ptr<penkki::Yritys> g_yritys;

void valmistele()
{
    if (g_yritys)
        return;
    if (skaala() > 0) {
        penkki::Mittakaava m = penkki::mittakaava(skaala());
        m.laskutus.ensimmainenNumero = ensimmainen;
        m.laskutus.vuosi = 2005;
        g_yritys = std::make_unique<penkki::Yritys>(m.kortistot);
        kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(m.laskutus);
        // The card files' look-up indexes, as the program adds them at opening.
        kolvek::se_LisaaKortistonIndeksit(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")));
        kolvek::se_LisaaKortistonIndeksit(kolvek::Perustieto(QStringLiteral("TUOTTEET")));
        return;
    }
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = 500});
    kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(
        {.laskuja = laskuja(), .rivejaLaskulla = riveja, .ensimmainenNumero = ensimmainen, .vuosi = 2005});
}

void aja(benchmark::State& state, const QString& eka, const QString& vika)
{
    valmistele();
    const QString tiedosto = kolvek::YritysKansio + QStringLiteral("L.XML");
    for (auto _ : state)
        penkki::finvoiceDialogilla(eka, vika, tiedosto);
    QFile t(tiedosto);
    state.counters["tavua"] = double(t.size());
}

void OmatNumerot(benchmark::State& state)
{
    // The budget's 10,000 invoices, also out of a larger company.
    aja(state, QString::number(ensimmainen), QString::number(ensimmainen + std::min(laskuja(), 10000) - 1));
}
BENCHMARK(OmatNumerot)->Unit(benchmark::kMillisecond)->Iterations(3);

void KokoNumeroalue(benchmark::State& state)
{
    aja(state, QStringLiteral("1"), QStringLiteral("999999999"));
}
BENCHMARK(KokoNumeroalue)->Unit(benchmark::kMillisecond)->Iterations(3);

// One invoice in the middle: reads only that invoice's header, rows and card.
void YksiLasku(benchmark::State& state)
{
    const QString keskella = QString::number(ensimmainen + laskuja() / 2);
    aja(state, keskella, keskella);
}
BENCHMARK(YksiLasku)->Unit(benchmark::kMillisecond)->Iterations(3);

// A thousand invoices in the middle (a tenth of the default company).
void TuhatLaskua(benchmark::State& state)
{
    const int eka = ensimmainen + laskuja() / 2;
    aja(state, QString::number(eka), QString::number(eka + 999));
}
BENCHMARK(TuhatLaskua)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
