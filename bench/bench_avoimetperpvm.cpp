// Open invoices as at a date over a ledger where every paid invoice closed
// after the date: its payments by the date are in history rows ("4"), its
// closing payment after it, so every invoice is listed and step 5 runs its
// statements for each paid one. The fast method is timed on a ledger of
// 10,000 invoices (20,000 payment rows; budget 1 s) and of 100,000 (200,000
// payment rows): the time must grow linearly, no statement of step 5 may
// read the whole table. The slow method beside it on the small ledger, and
// raw SQLite doing the same selection set-wise.
//
//   QT_QPA_PLATFORM=offscreen bench_avoimetperpvm

#include "penkkiyritys.h"

#include "ledger/views/avoimetperpvm.h"
#include "ledger/views/frmAvoimetPerPvm.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// KOLVEK_N makes both ledgers small for the raw side's test.
const int suuri = penkki::koko(100000);
const int pieni = std::min(10000, suuri);
const char* const Paiva = "31.12.2025";

// The benchmark company's ledger with the payments moved: a history row
// carries the part it paid on the invoice date, the closing row pays the
// rest on 15.1. of the next year.
QString teeReskontra(const penkki::Yritys& yritys, int laskuja, const QString& nimi)
{
    const QString polku = yritys.laskutuskanta({.laskuja = laskuja,
                                                .vainReskontra = true,
                                                .reskontra = penkki::Reskontra::Maksettu,
                                                .avoimia = 0.2,
                                                .historia = true,
                                                .ennakoita = laskuja / 50},
                                               nimi);
    jet::Database kanta = jet::OpenDatabase(polku);
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suorituspäivä] = [Laskun pvm], "
                                 "[Suoritusta mk] = ([Laskutettu mk] - [Avoinna mk]) / 2, [Kassa-alea mk] = 0 "
                                 "WHERE Tila = '4'"));
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suorituspäivä] = '15.1.2026' WHERE Tila = '3'"));
    kanta.Close();
    return polku;
}

struct Yritys : penkki::Yritys {
    QString pieniKanta;
    QString suuriKanta;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        pieniKanta = teeReskontra(*this, pieni, QStringLiteral("pieni.zeb"));
        suuriKanta = pieni == suuri ? pieniKanta : teeReskontra(*this, suuri, QStringLiteral("suuri.zeb"));
        penkki::naytaPaaikkuna();
    }
};
raaka::Kerran<Yritys> yritys;

void nayta(benchmark::State& state, const QString& reskontra, const QString& tapa)
{
    kolvek::ReskontraTietokanta = reskontra;
    for (auto _ : state) {
        kolvek::NaytaAvoimetPerPvm(QString::fromLatin1(Paiva), QString(), QString(), QString(), tapa);
        QApplication::processEvents();
    }
    kolvek::frmAvoimetPerPvm* ikkuna =
        dynamic_cast<kolvek::frmAvoimetPerPvm*>(forms::findForm(QStringLiteral("frmAvoimetPerPvm")));
    if (!ikkuna || !ikkuna->visible() || ikkuna->pnlAvoinna->caption().isEmpty()) {
        state.SkipWithError("no window with its sums");
        return;
    }
    state.counters["riveja"] = double(ikkuna->datAvoimetPerPvm->Recordset().RecordCount());
}

void NopeaTapa(benchmark::State& state)
{
    nayta(state, state.range(0) == 0 ? yritys().pieniKanta : yritys().suuriKanta, QStringLiteral("uusi"));
    state.counters["laskuja"] = state.range(0) == 0 ? pieni : suuri;
}
BENCHMARK(NopeaTapa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void HidasTapa(benchmark::State& state)
{
    nayta(state, yritys().pieniKanta, QString());
}
BENCHMARK(HidasTapa)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the view left in its result table: rows and both sums.
raaka::Tulos taulussa(const raaka::Kanta& kanta)
{
    return raaka::luvut(kanta,
                        "SELECT count(*), total(\"zLaskutettu mk\"), total(\"zAvoinna mk\") FROM \"Avoimet-per-pvm\"",
                        {"riveja", "laskutettu", "avoinna"});
}

// The fast method's selection in a few set-wise statements: the rows of
// the invoices dated by the date that are open today or closed after it;
// of a paid invoice only its current row, open by what was paid or
// discounted by the date.
void RaakaSqlite(benchmark::State& state)
{
    const QString reskontra = yritys().pieniKanta;
    raaka::suojaa(state, [&] {
        raaka::Tulostaulu t = raaka::tulostaulu(
            reskontra,
            [] {
                kolvek::NaytaAvoimetPerPvm(QString::fromLatin1(Paiva), QString(), QString(), QString(),
                                           QStringLiteral("uusi"));
            },
            "rsapdb.tmp", "Avoimet-per-pvm", taulussa);
        const raaka::Kanta& kanta = t.kanta;
        kanta.suorita("CREATE INDEX ix ON \"Avoimet-per-pvm\" (zLaskuntunniste)");
        kanta.suorita("CREATE TEMP TABLE m (id TEXT COLLATE SUOMI PRIMARY KEY, s REAL, mx REAL)");
        const QByteArray paiva = "jet_datekey('31.12.2025')";
        raaka::Lause tyhjennys(kanta, "DELETE FROM \"Avoimet-per-pvm\"");
        raaka::Lause taytto(
            kanta,
            "INSERT INTO \"Avoimet-per-pvm\" SELECT Tila, Laskuntunniste, Reskontratunniste, \"Asiakkaan nimi\", "
            "Asiakasnumero, Laskunnumero, \"Laskun pvm\", Eräpäivä, \"Laskutettu mk\", \"Avoinna mk\", "
            "\"Viimeisin suorituspäivä\", \"Suoritusta mk\", \"Kassa-alea mk\" FROM r.Reskontra "
            "WHERE Tila IN ('1', '2', '3', '4') AND jet_datekey(\"Laskun pvm\") <= " + paiva +
                " AND Laskuntunniste IN (SELECT Laskuntunniste FROM r.Reskontra WHERE Tila IN ('1', '2', '3', '4') "
                "AND jet_datekey(\"Laskun pvm\") <= " + paiva +
                " AND (Tila IN ('1', '2') OR (\"Avoinna mk\" = 0 AND trim(coalesce(\"Viimeisin suorituspäivä\", '')) "
                "<> '' AND jet_datekey(\"Viimeisin suorituspäivä\") > " + paiva + ")))" +
                (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause maksetut(kanta, "INSERT INTO m SELECT zLaskuntunniste, "
                                     "(SELECT sum(\"zMaksu mk\" + \"zKassaAle mk\") FROM \"Avoimet-per-pvm\" b "
                                     "WHERE b.zLaskuntunniste = a.zLaskuntunniste AND jet_datekey(b.zMaksupäivä) <= " +
                                         paiva +
                                         "), (SELECT max(jet_val(c.zReskontratunniste)) FROM \"Avoimet-per-pvm\" c "
                                         "WHERE c.zLaskuntunniste = a.zLaskuntunniste) FROM \"Avoimet-per-pvm\" a "
                                         "WHERE a.rowid IN (SELECT min(rowid) FROM \"Avoimet-per-pvm\" GROUP BY "
                                         "zLaskuntunniste) AND trim(coalesce(a.zMaksupäivä, '')) <> ''");
        raaka::Lause poisto(kanta, "DELETE FROM \"Avoimet-per-pvm\" WHERE rowid IN (SELECT t.rowid FROM "
                                   "\"Avoimet-per-pvm\" t JOIN m ON m.id = t.zLaskuntunniste "
                                   "WHERE jet_val(t.zReskontratunniste) <> m.mx)");
        raaka::Lause avoinna(kanta, "UPDATE \"Avoimet-per-pvm\" SET \"zAvoinna mk\" = \"zLaskutettu mk\" - "
                                    "coalesce((SELECT s FROM m WHERE m.id = zLaskuntunniste), 0) "
                                    "WHERE zLaskuntunniste IN (SELECT id FROM m)");
        raaka::Lause pois(kanta, "DELETE FROM m");
        raaka::Lause summat(kanta,
                            "SELECT sum(\"zLaskutettu mk\"), sum(\"zAvoinna mk\") FROM \"Avoimet-per-pvm\"");
        raaka::nakymanKierrokset(state, {&tyhjennys, &pois, &taytto, &maksetut, &poisto, &avoinna}, summat);
        raaka::vertaa(state, taulussa(kanta), t.ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
