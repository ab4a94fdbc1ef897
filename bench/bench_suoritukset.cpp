// The payments of one month over the ledger of 100,000 invoices and 200,000
// payment rows (history "4" without a payment date, paid "3" dated in every
// month of 2025), 20,000 open invoices and 2,000 advances. NaytaSuoritukset
// over March is timed from the call to the window shown with its sums
// (budget 300 ms), beside raw SQLite doing the same selection and sums.
//
//   QT_QPA_PLATFORM=offscreen bench_suoritukset

#include "penkkiyritys.h"

#include "ledger/views/frmSuoritukset.h"
#include "ledger/views/suoritukset.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N makes the ledger small for its test.
const int laskuja = penkki::koko(100000);

struct Yritys : penkki::Yritys {
    QString reskontra;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        reskontra = laskutuskanta({.laskuja = laskuja,
                                   .vainReskontra = true,
                                   .reskontra = penkki::Reskontra::Maksettu,
                                   .avoimia = 0.2,
                                   .historia = true,
                                   .ennakoita = laskuja / 50},
                                  QStringLiteral("2025.zeb"));
        penkki::naytaPaaikkuna();
    }
};
raaka::Kerran<Yritys> yritys;

const QString Alku = QStringLiteral("1.3.2025");
const QString Loppu = QStringLiteral("31.3.2025");

void NaytaSuoritukset(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = yritys().reskontra;
    for (auto _ : state) {
        kolvek::NaytaSuoritukset(Alku, Loppu);
        QApplication::processEvents();
    }
    const kolvek::frmSuoritukset& ikkuna = forms::get<kolvek::frmSuoritukset>();
    if (!ikkuna.visible() || ikkuna.pnlMaksettu->caption().isEmpty())
        state.SkipWithError("no window with its sums");
    state.counters["riveja"] = double(ikkuna.datSuoritukset->Recordset().RecordCount());
}
BENCHMARK(NaytaSuoritukset)->Unit(benchmark::kMillisecond);

// What the view left in its result table: rows and the four sums.
raaka::Tulos suorituksetTaulussa(const raaka::Kanta& kanta)
{
    return raaka::luvut(kanta,
                        "SELECT count(*), total(\"zMaksettu mk\"), total(\"zSuoritusta mk\"), "
                        "total(\"zYlikorkoa mk\"), total(\"zKassa-alea mk\") FROM Suoritukset",
                        {"riveja", "maksettu", "suoritusta", "ylikorkoa", "kassaalea"});
}

// The same selection through SQLite alone, into a table of the program's
// layout in a ".tmp" work file: the payment rows and the advances of the
// month (d.M.yyyy read as a date in SQL), the four sums and every row read
// once.
void RaakaSqlite(benchmark::State& state)
{
    const QString reskontra = yritys().reskontra;
    raaka::suojaa(state, [&] {
        raaka::Tulostaulu t = raaka::tulostaulu(
            reskontra, [] { kolvek::NaytaSuoritukset(Alku, Loppu); }, "rssudb.tmp", "Suoritukset", suorituksetTaulussa);
        const raaka::Kanta& kanta = t.kanta;
        const QByteArray p = "\"Viimeisin suorituspäivä\"";
        const QByteArray paiva = raaka::paivaksi(p);
        const QByteArray jaksolla = " AND " + paiva + " BETWEEN julianday('2025-03-01') AND julianday('2025-03-31')";
        const QByteArray sarakkeet = "INSERT INTO Suoritukset (zReskontratunniste, zTositenumero, zLaskunnumero, "
                                     "\"zAsiakkaan nimi\", \"zLaskutettu mk\", zMaksupäivä, \"zMaksettu mk\", "
                                     "\"zSuoritusta mk\", \"zYlikorkoa mk\", \"zKassa-alea mk\", zKpTili) "
                                     "SELECT Reskontratunniste, \"Suorituksen tositenumero\", Laskunnumero, "
                                     "\"Asiakkaan nimi\", \"Laskutettu mk\", " + p + ", ";
        const QByteArray loput = ", \"Suoritusta mk\", \"Ylikorkoa mk\", \"Kassa-alea mk\", Pankkitili FROM r.Reskontra ";
        raaka::Lause tyhjennys(kanta, "DELETE FROM Suoritukset");
        raaka::Lause maksut(kanta, sarakkeet + "\"Viimeisin suoritus mk\"" + loput +
                                       "WHERE Tila IN ('2', '3', '4')" + jaksolla +
                                       (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause ennakot(kanta, sarakkeet + "-1 * \"Avoinna mk\"" + loput +
                                        "WHERE Tila = '7' AND \"Laskutettu mk\" IS NOT NULL" + jaksolla);
        raaka::Lause summat(kanta, "SELECT sum(\"zMaksettu mk\"), sum(\"zSuoritusta mk\"), sum(\"zYlikorkoa mk\"), "
                                   "sum(\"zKassa-alea mk\") FROM Suoritukset");
        raaka::Lause rivit(kanta, "SELECT * FROM Suoritukset");
        raaka::nakymanKierrokset(state, {&tyhjennys, &maksut, &ennakot}, summat, &rivit);
        raaka::vertaa(state, suorituksetTaulussa(kanta), t.ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
