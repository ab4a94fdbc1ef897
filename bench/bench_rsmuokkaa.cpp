// The ledger's maintenance on a ledger of 100,000 invoices: "Poista
// &maksettuja..." with half of the invoices paid before the date (budget
// 5 s; each run on a fresh copy, the copy untimed) and the date check of
// "Korjaa &reskontra" with a bad date on every thousandth row (budget 2 s).
// Raw SQLite beside each does the same work set-wise.
//
//   QT_QPA_PLATFORM=offscreen bench_rsmuokkaa

#include "penkkiyritys.h"

#include "ledger/maintenance/rsmuokkaa.h"
#include "platform/jet/database.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const int laskuja = penkki::koko(100000);
const char* const Ennen = "1.1.2026";

struct Yritys : penkki::Yritys {
    QString reskontra;
    QString tarkistettava;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        // Half open (the first ones), half paid in 2025 with their history
        // rows; every fiftieth an open advance.
        reskontra = laskutuskanta({.laskuja = laskuja,
                                   .vainReskontra = true,
                                   .reskontra = penkki::Reskontra::Maksettu,
                                   .avoimia = 0.5,
                                   .historia = true,
                                   .ennakoita = laskuja / 50});
        tarkistettava = kansio() + QStringLiteral("tarkistettava.zeb");
        QFile::copy(reskontra, tarkistettava);
        jet::Database kanta = jet::OpenDatabase(tarkistettava);
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET Eräpäivä = 'heti' WHERE Val(Reskontratunniste) Mod 1000 = 7"));
        kanta.Close();
    }

    // A fresh copy of the ledger to delete from.
    QString kopio(const QString& nimi) const
    {
        const QString polku = kansio() + nimi;
        jet::CloseAllDatabases();
        QFile::remove(polku);
        QFile::copy(reskontra, polku);
        return polku;
    }
};
raaka::Kerran<Yritys> yritys;

// What stays: rows and the open sum.
raaka::Tulos jaljella(const raaka::Kanta& kanta)
{
    raaka::Lause l(kanta, "SELECT count(*), total(\"Avoinna mk\"), count(DISTINCT Laskuntunniste) FROM Reskontra");
    l.rivi();
    return {{QStringLiteral("riveja"), l.luku(0)},
            {QStringLiteral("avoinna"), l.luku(1)},
            {QStringLiteral("laskuja"), l.luku(2)}};
}

void PoistaMaksettuja(benchmark::State& state)
{
    int poistettu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString polku = yritys().kopio(QStringLiteral("poisto.zeb"));
        state.ResumeTiming();
        poistettu = kolvek::fe_PoistaMaksetutEnnen(polku, QString::fromLatin1(Ennen));
    }
    state.counters["poistettu"] = poistettu;
}
BENCHMARK(PoistaMaksettuja)->Unit(benchmark::kMillisecond)->Iterations(3);

void KorjaaReskontra(benchmark::State& state)
{
    int virheita = 0;
    const QString raportti = yritys().kansio() + QStringLiteral("~reskvir.tmp");
    for (auto _ : state)
        virheita = kolvek::fe_TarkistaReskontranPaivat(yritys().tarkistettava, raportti);
    state.counters["virheita"] = virheita;
}
BENCHMARK(KorjaaReskontra)->Unit(benchmark::kMillisecond)->Iterations(3);

// The deletion in two set-wise statements on another copy; what stays is
// compared with what the program left.
void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const QString ohjelmanPolku = yritys().kopio(QStringLiteral("ohjelma.zeb"));
        kolvek::fe_PoistaMaksetutEnnen(ohjelmanPolku, QString::fromLatin1(Ennen));
        jet::CloseAllDatabases();
        raaka::Tulos ohjelman;
        {
            const raaka::Kanta k(ohjelmanPolku);
            ohjelman = jaljella(k);
        }
        const QByteArray ehto =
            "\"Viimeisin suorituspäivä\" IS NOT NULL AND \"Viimeisin suorituspäivä\" <> '' AND \"Avoinna mk\" IS NOT NULL "
            "AND jet_year(jet_datekey(\"Viimeisin suorituspäivä\")) BETWEEN 1981 AND 2029 "
            "AND jet_datekey(\"Viimeisin suorituspäivä\") < jet_datekey('1.1.2026') "
            "AND \"Avoinna mk\" < 0.0001 AND \"Avoinna mk\" > -0.0001";
        const QByteArray raja = raaka::vaarin() ? " LIMIT -1 OFFSET 1" : "";
        raaka::Tulos raa;
        for (auto _ : state) {
            state.PauseTiming();
            const QString polku = yritys().kopio(QStringLiteral("raaka.zeb"));
            raaka::Kanta kanta(polku);
            state.ResumeTiming();
            {
                raaka::Tapahtuma t(kanta);
                kanta.suorita("DELETE FROM Reskontra WHERE Laskunnumero = 'ENSU' AND Reskontratunniste IN "
                              "(SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = '0' AND " + ehto + ")");
                kanta.suorita("DELETE FROM Reskontra WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM Reskontra "
                              "WHERE Laskuntunniste <> '0' AND " + ehto + raja + ")");
                t.vahvista();
            }
            state.PauseTiming();
            raa = jaljella(kanta);
            state.ResumeTiming();
        }
        raaka::vertaa(state, raa, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
