// The common search's result set over a customer card file of 5,000 cards:
// Hae with the condition of the 1,111 cards whose name begins with
// "Asiakas 1", until the result window shows them, beside raw SQLite reading
// the same rows. Budget: 200 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_haku

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "registers/search/frmKoHakutulos.h"
#include "registers/search/haku.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// The size fixes the expected hits too, since the check after the timed loop counts them from this
// same number, so a smaller company is still verified.
const int asiakkaita = penkki::koko(5000);
const QString Ehto = QStringLiteral("[Nimi] LIKE 'Asiakas 1*'");

// Held globally, not as a local static, so that main's closing step can destroy the company after
// the card file is closed.
std::unique_ptr<penkki::Yritys> g_yritys;

// The customer card file as the row view holds it, searched from there.
void avaaKortisto()
{
    // Whichever benchmark runs first pays for the company, so either one also works when run
    // alone.
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = asiakkaita});
    kolvek::HakuKonteksti = QStringLiteral("asiakas");
    kolvek::KortistoRs = penkki::asiakaskortistoKayttoon().OpenRecordset(kolvek::KortistoLahdetaulu, jet::dbOpenDynaset);
}

// The number of cards in the result window, or -1 when it is not visible, which no real count can
// equal. A search that showed nothing is thus told apart from one that found nothing.
long naytettyja()
{
    kolvek::frmKoHakutulos& tulos = forms::get<kolvek::frmKoHakutulos>();
    return tulos.visible() ? tulos.datHakutulos->Recordset().RecordCount() : -1;
}

void BM_HaeNayttaa(benchmark::State& state)
{
    avaaKortisto();
    // Fetched once before the loop, so that the cost of a first creation stays out of the measured
    // time.
    forms::get<kolvek::frmKoHakutulos>();
    for (auto _ : state) {
        state.PauseTiming();
        // Each round must start from a hidden window, or the visible check could pass on an
        // earlier round's window. The events of hiding are handled while the clock stands.
        forms::get<kolvek::frmKoHakutulos>().Hide();
        QApplication::processEvents();
        state.ResumeTiming();
        kolvek::HaeNyt(Ehto);
        // Pending window events belong to the measured time, as the budget runs until the cards
        // are shown.
        QApplication::processEvents();
    }
    // Checked once, on the last round's window. With 5,000 cards the names beginning with 1 are 1,
    // 10-19, 100-199 and 1000-1999: 1 + 10 + 100 + 1000 = 1,111.
    if (naytettyja() != penkki::ykkosellaAlkavia(asiakkaita))
        raaka::hylkaa(state, "the result window does not show the matching cards");
    state.counters["osumia"] = static_cast<double>(naytettyja());
}
BENCHMARK(BM_HaeNayttaa)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    avaaKortisto();
    raaka::suojaa(state, [&] {
        // The program's own search runs once, untimed, to give the count that the raw side is
        // compared with.
        kolvek::HaeNyt(Ehto);
        raaka::Tulos ohjelman;
        ohjelman << qMakePair(QStringLiteral("osumia"), static_cast<double>(naytettyja()));
        raaka::Kanta kanta(kolvek::KortistoTietokanta);
        // The same condition as Ehto, with SQLite's % for *. The deliberate error skips one row;
        // SQLite takes OFFSET only after a LIMIT, and -1 means no limit.
        raaka::Lause haku(kanta, QByteArray("SELECT * FROM Asiakkaat WHERE Nimi LIKE 'Asiakas 1%'")
                                     + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        double riveja = 0;
        for (auto _ : state) {
            // Cleared each round, so that the comparison sees one round's rows and not their
            // running sum.
            riveja = 0;
            const int sarakkeita = sqlite3_column_count(haku.s());
            while (haku.rivi()) {
                for (int i = 0; i < sarakkeita; ++i)
                    benchmark::DoNotOptimize(haku.teksti(i));
                ++riveja;
            }
            haku.nollaa();
        }
        raaka::vertaa(state, {qMakePair(QStringLiteral("osumia"), riveja)}, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        // The card file is closed first, while the company that made its files still exists.
        penkki::suljeKortisto();
        g_yritys.reset();
    });
}
