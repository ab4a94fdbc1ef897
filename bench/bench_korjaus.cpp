// The identifiers set from the numbers (KorjaaTunnisteet) on a billing
// database of 100,000 invoices: 500,000 product rows, 100,000 VAT rows and
// 100,000 ledger rows, every identifier different from its number; the check,
// the four updates and the ledger renumbered in one transaction. Beside it
// raw SQLite running the same check and updates. Budget: 10 s.
//
//   QT_QPA_PLATFORM=offscreen bench_korjaus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "invoicing/files/tunnistekorjaus.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the program's identifier repair against the same steps in raw SQLite and checks that both
// leave the same database. kopio() makes the model database on first use and hands out a copy,
// each benchmark repairs that copy, and tulos() reduces the repaired file to named figures for
// counters or comparison. Both benchmarks share g_yritys, g_malli and one copy path, so the
// figures of a copy must be read before kopio() is called again.
const int laskuja = penkki::koko(100000);

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_malli;

// The database to repair, made once; each run takes a fresh copy.
QString kopio()
{
    // g_yritys doubles as the made-once mark: g_malli holds a path only after this block has run.
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>();
        // Numbers from 5001 on while the identifiers run from 1.
        g_malli = g_yritys->laskutuskanta({.laskuja = laskuja, .ensimmainenNumero = 5001}, QStringLiteral("malli.zeb"));
    }
    const QString polku = g_yritys->kansio() + QStringLiteral("korjattava.zeb");
    // QFile::copy does not overwrite an existing file, so the previous run's copy has to go first.
    QFile::remove(polku);
    QFile::copy(g_malli, polku);
    return polku;
}

raaka::Tulos tulos(const QString& polku)
{
    const raaka::Kanta kanta(polku);
    raaka::Tulos t;
    // The order fixes the positions in the result: BM_KorjaaTunnisteet reads the headers,
    // Laskuotsikot, as t[1].
    for (const char* taulu : {"ALV-erittely", "Laskuotsikot", "Reskontra", "Tuoterivit"})
        t << qMakePair(QString::fromLatin1(taulu),
                       kanta.luku(QByteArray("SELECT count(*) FROM \"") + taulu +
                                  "\" WHERE Laskuntunniste = Laskunnumero"));
    // Sum and distinct count work together: identifiers 0, 1, 2 sum to 3, but so do 1, 1, 1, and
    // only the count of 3 against 1 tells them apart.
    t << qMakePair(QStringLiteral("reskontratunnisteet"),
                   kanta.luku("SELECT sum(CAST(Reskontratunniste AS INTEGER)) FROM Reskontra"));
    t << qMakePair(QStringLiteral("eri reskontratunnisteita"),
                   kanta.luku("SELECT count(DISTINCT Reskontratunniste) FROM Reskontra"));
    return t;
}

void BM_KorjaaTunnisteet(benchmark::State& state)
{
    QString polku;
    for (auto _ : state) {
        state.PauseTiming();
        // The repair changes the file, so a second run on the same copy would time an already
        // repaired database.
        polku = kopio();
        state.ResumeTiming();
        kolvek::KorjaaTunnisteet(polku);
    }
    const raaka::Tulos t = tulos(polku);
    if (t[1].second != laskuja)
        raaka::hylkaa(state, "the headers' identifiers are not their numbers");
    for (const auto& [nimi, arvo] : t)
        state.counters[nimi.toStdString()] = arvo;
}
BENCHMARK(BM_KorjaaTunnisteet)->Unit(benchmark::kMillisecond);

void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const QString ohjelmalle = kopio();
        kolvek::KorjaaTunnisteet(ohjelmalle);
        const raaka::Tulos ohjelman = tulos(ohjelmalle);
        QString polku;
        for (auto _ : state) {
            state.PauseTiming();
            polku = kopio();
            state.ResumeTiming();
            raaka::Kanta kanta(polku);
            for (const char* taulu : {"ALV-erittely", "Laskuotsikot", "Reskontra", "Tuoterivit"}) {
                // ifnull turns a missing identifier into an empty string, since min and max skip
                // NULL: a number with both NULL and '5' gives '' <> '5' and is caught.
                raaka::Lause tarkistus(kanta, QByteArray("SELECT Laskunnumero FROM \"") + taulu +
                                                  "\" WHERE Laskunnumero IS NOT NULL GROUP BY Laskunnumero "
                                                  "HAVING min(ifnull(Laskuntunniste, '')) <> "
                                                  "max(ifnull(Laskuntunniste, '')) LIMIT 1");
                if (tarkistus.rivi())
                    throw raaka::Virhe("one number under two identifiers");
                kanta.luku(QByteArray("SELECT count(*) FROM \"") + taulu + '"');
            }
            raaka::Tapahtuma tapahtuma(kanta);
            for (const char* taulu : {"ALV-erittely", "Laskuotsikot", "Reskontra", "Tuoterivit"})
                kanta.suorita(QByteArray("UPDATE \"") + taulu + "\" SET Laskuntunniste = Laskunnumero");
            // The rowids are collected first and the query ends with its block, so the updates
            // never change the column a running query sorts by.
            QList<qint64> rivit;
            {
                raaka::Lause jarjestys(kanta, "SELECT rowid FROM Reskontra ORDER BY CAST(Reskontratunniste AS REAL)");
                while (jarjestys.rivi())
                    rivit << jarjestys.kokonaisluku(0);
            }
            raaka::Lause numerointi(kanta, "UPDATE Reskontra SET Reskontratunniste = ? WHERE rowid = ?");
            // The position becomes the identifier: 3, 7, 9 turn into 0, 1, 2. When raaka::vaarin()
            // is true the first row is passed over and keeps its old identifier.
            for (qint64 i = raaka::vaarin() ? 1 : 0; i < rivit.size(); ++i)
                numerointi.sido(1, QString::number(i)).sido(2, rivit[i]).aja();
            tapahtuma.vahvista();
        }
        raaka::vertaa(state, tulos(polku), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
