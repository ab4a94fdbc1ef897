// The invoice range export (VieLaskutSiirtotiedostoon) of 100,000 invoices:
// 500,000 product rows, 100,000 VAT rows and 100,000 ledger rows, with the
// checks that keep an invoice without an identifier of its own or a row
// without its header out of the file. Beside it the copy alone: the same
// four tables of the same range into a new file by the same statements,
// without a check. The checks should stay a small part of the export.
// KOLVEK_N: the invoices.
//
//   QT_QPA_PLATFORM=offscreen bench_siirtovienti

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "invoicing/transfer/siirtotietokanta.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int laskuja = penkki::koko(100000);

std::unique_ptr<penkki::Yritys> g_yritys;

void valmistele()
{
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>();
        kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta({.laskuja = laskuja});
    }
}

QString tiedosto()
{
    const QString polku = g_yritys->kansio() + QStringLiteral("siirto.zes");
    QFile::remove(polku);
    return polku;
}

// The headers and rows the file holds.
void tarkista(benchmark::State& state, const QString& polku)
{
    const raaka::Kanta kanta(polku);
    if (kanta.luku("SELECT count(*) FROM Laskuotsikot") != laskuja
        || kanta.luku("SELECT count(*) FROM Tuoterivit") != 5.0 * laskuja
        || kanta.luku("SELECT count(*) FROM \"ALV-erittely\"") != laskuja
        || kanta.luku("SELECT count(*) FROM Reskontra") != laskuja)
        raaka::hylkaa(state, "the file lacks rows of the range");
}

void BM_VieLaskutSiirtotiedostoon(benchmark::State& state)
{
    valmistele();
    QString polku;
    for (auto _ : state) {
        state.PauseTiming();
        polku = tiedosto();
        state.ResumeTiming();
        if (!kolvek::VieLaskutSiirtotiedostoon(QStringLiteral("1"), QString::number(laskuja), polku))
            raaka::hylkaa(state, "the export refused the range");
    }
    tarkista(state, polku);
}
BENCHMARK(BM_VieLaskutSiirtotiedostoon)->Unit(benchmark::kMillisecond);

// The export's copy without its checks: each table's rows of the range into
// a new file, as the export copies them.
void BM_PelkkaKopio(benchmark::State& state)
{
    valmistele();
    const QString lahde = jet::sql::quoteText(kolvek::LaskutusTietokannanPolku);
    QString polku;
    for (auto _ : state) {
        state.PauseTiming();
        polku = tiedosto();
        state.ResumeTiming();
        jet::Database kohde = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
        for (const char* t : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"}) {
            const QString taulu = QString::fromUtf8(t);
            kohde.Execute(QStringLiteral("SELECT [%1].* INTO [%1] FROM [%1] IN %2 WHERE ValKey([Laskuntunniste]) "
                                         "BETWEEN 1 AND %3")
                              .arg(taulu, lahde, QString::number(laskuja)));
        }
        kohde.Close();
    }
    tarkista(state, polku);
}
BENCHMARK(BM_PelkkaKopio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}
