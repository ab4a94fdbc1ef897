// The ledger's open and overdue views over a ledger of 100,000 invoices:
// 200,000 payment rows (history "4" and paid "3"), 20,000 invoices still
// open ("1" or "2") and 2,000 open advances. NaytaAvoimetLaskut is timed
// from the call to the window shown with its sums (budget 100 ms), beside
// raw SQLite doing the same selection, days and sums; then the overdue view,
// and the open view with every invoice open.
//
//   QT_QPA_PLATFORM=offscreen bench_rsnakymat

#include "penkkiyritys.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "raakasqlite.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N makes the ledger small for its test.
const int laskuja = penkki::koko(100000);
const int avoimia = laskuja / 5;
const int ennakoita = laskuja / 50;
const char* const kasittelypaiva = "15.6.2025";

// The ledger alone: the first share of the invoices open (every other half
// paid), every other one paid in full with one or two history rows before
// its paid row, and the open advances.
QString teeReskontra(const penkki::Yritys& yritys, const QString& nimi, double avoinnaOsuus)
{
    return yritys.laskutuskanta({.laskuja = laskuja,
                                 .vainReskontra = true,
                                 .reskontra = penkki::Reskontra::Maksettu,
                                 .avoimia = avoinnaOsuus,
                                 .historia = true,
                                 .ennakoita = ennakoita},
                                nimi);
}

struct Yritys : penkki::Yritys {
    QString osittain;
    QString kaikkiAvoinna;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                               QString::fromLatin1(kasittelypaiva));
        osittain = teeReskontra(*this, QStringLiteral("2025.zeb"), double(avoimia) / laskuja);
        kaikkiAvoinna = teeReskontra(*this, QStringLiteral("avoimet.zeb"), 1);
        penkki::naytaPaaikkuna();
    }
};
raaka::Kerran<Yritys> yritys;

void naytaAvoimet(benchmark::State& state, const QString& reskontra)
{
    kolvek::ReskontraTietokanta = reskontra;
    for (auto _ : state) {
        kolvek::NaytaAvoimetLaskutNyt();
        QApplication::processEvents();
    }
    const kolvek::frmAvoimetLaskut& ikkuna = forms::get<kolvek::frmAvoimetLaskut>();
    if (!ikkuna.visible() || ikkuna.pnlAvoinna->caption().isEmpty())
        state.SkipWithError("no window with its sums");
    state.counters["riveja"] = double(ikkuna.datAvoimetLaskut->Recordset().RecordCount());
}

void NaytaAvoimetLaskut(benchmark::State& state)
{
    naytaAvoimet(state, yritys().osittain);
}
BENCHMARK(NaytaAvoimetLaskut)->Unit(benchmark::kMillisecond);

void NaytaEraantyneetLaskut(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = yritys().osittain;
    for (auto _ : state) {
        kolvek::NaytaEraantyneetLaskut();
        QApplication::processEvents();
    }
    const kolvek::frmEraantyneetLaskut& ikkuna = forms::get<kolvek::frmEraantyneetLaskut>();
    if (!ikkuna.visible() || ikkuna.pnlAvoinna->caption().isEmpty())
        state.SkipWithError("no window with its sums");
    state.counters["riveja"] = double(ikkuna.datEraantyneetLaskut->Recordset().RecordCount());
}
BENCHMARK(NaytaEraantyneetLaskut)->Unit(benchmark::kMillisecond);

void NaytaAvoimetKaikkiAvoinna(benchmark::State& state)
{
    naytaAvoimet(state, yritys().kaikkiAvoinna);
}
BENCHMARK(NaytaAvoimetKaikkiAvoinna)->Unit(benchmark::kMillisecond);

// What an open view left in its result table: rows, both sums and the
// days overdue.
raaka::Tulos avoimetTaulussa(const raaka::Kanta& kanta)
{
    return raaka::luvut(kanta,
                        "SELECT count(*), total(\"zLaskutettu mk\"), total(\"zAvoinna mk\"), total(\"zYlipäiviä\") "
                        "FROM \"Avoimet laskut\"",
                        {"riveja", "laskutettu", "avoinna", "ylipaivia"});
}

// The same selection through SQLite alone, in a ".tmp" work file as the
// program's (so unsynced, with its cache) and into the program's own result
// table: the table emptied and filled from the attached ledger with the
// days counted on the way in, both sums and every row read once.
void RaakaSqlite(benchmark::State& state)
{
    const QString reskontra = yritys().osittain;
    raaka::suojaa(state, [&] {
        // The program's view once: its table to fill, its result to match.
        raaka::Tulostaulu t = raaka::tulostaulu(reskontra, kolvek::NaytaAvoimetLaskutNyt, "rsavdb.tmp",
                                                "Avoimet laskut", avoimetTaulussa);
        const raaka::Kanta& kanta = t.kanta;
        const QByteArray yli = "julianday('2025-06-15') - " + raaka::paivaksi("Eräpäivä");
        raaka::Lause tyhjennys(kanta, "DELETE FROM \"Avoimet laskut\"");
        raaka::Lause taytto(
            kanta, "INSERT INTO \"Avoimet laskut\" (zLaskuntunniste, zReskontratunniste, \"zAsiakkaan nimi\", "
                   "zAsiakasnumero, zLaskunnumero, \"zLaskun pvm\", zEräpäivä, \"zLaskutettu mk\", \"zAvoinna mk\", "
                   "zYlipäiviä) SELECT Laskuntunniste, Reskontratunniste, \"Asiakkaan nimi\", Asiakasnumero, "
                   "Laskunnumero, \"Laskun pvm\", Eräpäivä, \"Laskutettu mk\", \"Avoinna mk\", max(0, " +
                       yli + ") FROM r.Reskontra WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND "
                             "\"Avoinna mk\" <> 0" +
                       (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause summat(kanta, "SELECT sum(\"zLaskutettu mk\"), sum(\"zAvoinna mk\") FROM \"Avoimet laskut\"");
        raaka::Lause rivit(kanta, "SELECT * FROM \"Avoimet laskut\"");
        raaka::nakymanKierrokset(state, {&tyhjennys, &taytto}, summat, &rivit);
        raaka::vertaa(state, avoimetTaulussa(kanta), t.ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
