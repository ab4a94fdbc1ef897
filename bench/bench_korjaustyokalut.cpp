// The company list's "V&ertaa reskontra ja tuoterivit..." (printed to the
// recording printer) and "&Asnot reskontran mukaisiksi...", and the period
// list's ledger repair, on a billing database of 100,000 invoices: 500,000
// product rows, 100,000 VAT rows, and 100,000 ledger rows of which every
// 50th invoice has none, every 10th has another customer number, every
// 100th a due date of the 13th month and every 1000th no identifier.
// Beside each, raw SQLite doing the same work as one join. Budget: 2 s each.
//
//   QT_QPA_PLATFORM=offscreen bench_korjaustyokalut

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/printer/printerobject.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/korjaustyokalut.h"
#include "shell/periods/reskontrakorjaus.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Times three company tools, a printed comparison and two repairs, each next to raw SQLite
// statements that should reach the same result. kopio() builds one faulty model database and
// copies it; kopioilla() runs a repair on a new copy per iteration, while the comparison reads one
// copy throughout. asiakasnumerot(), korjattu() and tulostetut() turn the outcome into figures,
// which the raw benchmarks compare with those of the program. All copies share one path, so the
// program's figures are taken before the raw runs replace the file.
const int laskuja = penkki::koko(100000);

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_malli;

// The database, made once with its faults; each run takes a fresh copy.
QString kopio()
{
    if (!g_yritys) {
        g_yritys = std::make_unique<penkki::Yritys>();
        g_malli = g_yritys->laskutuskanta({.laskuja = laskuja}, QStringLiteral("malli.zeb"));
        // Connection and transaction live only in this block, and the commit comes before the
        // first copy, so the copies carry the faults.
        raaka::Kanta kanta(g_malli);
        raaka::Tapahtuma t(kanta);
        // The remainders of the four statements never meet: 50 ends in 0, 11 in 1, 103 in 3 and
        // 1007 in 7. A row therefore gets at most one fault, and the order of the statements does
        // not matter.
        kanta.suorita("DELETE FROM Reskontra WHERE CAST(Laskuntunniste AS INTEGER) % 50 = 0");
        kanta.suorita("UPDATE Reskontra SET Asiakasnumero = Asiakasnumero || 'x' "
                      "WHERE CAST(Laskuntunniste AS INTEGER) % 10 = 1");
        kanta.suorita("UPDATE Reskontra SET \"Eräpäivä\" = '31.13.2007' WHERE CAST(Laskuntunniste AS INTEGER) % 100 = 3");
        kanta.suorita("UPDATE Reskontra SET Laskuntunniste = NULL WHERE CAST(Laskuntunniste AS INTEGER) % 1000 = 7");
        t.vahvista();
    }
    const QString polku = g_yritys->kansio() + QStringLiteral("korjattava.zeb");
    QFile::remove(polku);
    QFile::copy(g_malli, polku);
    return polku;
}

// Each timed run on a fresh copy; answers the copy of the last run.
QString kopioilla(benchmark::State& state, const std::function<void(const QString&)>& tyo)
{
    QString polku;
    for (auto _ : state) {
        state.PauseTiming();
        polku = kopio();
        state.ResumeTiming();
        // Only this call is timed; making the copy falls in the pause.
        tyo(polku);
    }
    return polku;
}

// Reskontra is left out because it is the source the other three are measured against and
// corrected from.
const QByteArray Taulut[] = {"Tuoterivit", "ALV-erittely", "Laskuotsikot"};

// The rows whose customer number is not that of their document's ledger row.
raaka::Tulos asiakasnumerot(const QString& polku)
{
    // The join drops documents without a ledger row, and a NULL customer number on either side is
    // not counted, as <> then gives NULL. Zero thus means no differing pair, not that each row has
    // a ledger row.
    const raaka::Kanta kanta(polku);
    raaka::Tulos t;
    for (const QByteArray& taulu : Taulut)
        t << qMakePair(QString::fromLatin1(taulu),
                       kanta.luku("SELECT count(*) FROM \"" + taulu + "\" t JOIN Reskontra r ON r.Laskuntunniste = "
                                  "t.Laskuntunniste WHERE t.Asiakasnumero <> r.Asiakasnumero"));
    return t;
}

raaka::Tulos korjattu(const QString& polku)
{
    // BM_Reskontrakorjaus reads the rows without an identifier as element 2, so the order must
    // hold. The distinct count and the sum both skip NULL, which is why those rows have a figure
    // of their own.
    const raaka::Kanta kanta(polku);
    return {qMakePair(QStringLiteral("eräpäivä null"), kanta.luku("SELECT count(*) FROM Reskontra WHERE \"Eräpäivä\" IS NULL")),
            qMakePair(QStringLiteral("tunnisteet"), kanta.luku("SELECT count(DISTINCT Laskuntunniste) FROM Reskontra")),
            qMakePair(QStringLiteral("tunnisteetta"), kanta.luku("SELECT count(*) FROM Reskontra WHERE Laskuntunniste IS NULL")),
            qMakePair(QStringLiteral("tunnistesumma"),
                      kanta.luku("SELECT sum(CAST(Laskuntunniste AS INTEGER)) FROM Reskontra"))};
}

int tulostetut()
{
    // Empty texts are passed over, so the figure equals the number of invoices only while the
    // report prints one non-empty text for each.
    int n = 0;
    for (const auto& op : printer::Printer().recorded())
        n += op.kind == printer::RecordedOp::Text && !op.text.isEmpty() ? 1 : 0;
    return n;
}

void BM_Vertaa(benchmark::State& state)
{
    const QString polku = kopio();
    for (auto _ : state) {
        // Without clearing, the recording would grow from run to run and the count after the loop
        // would cover all of them.
        printer::Printer().clearRecording();
        kolvek::se_VertaaPaperille(polku);
    }
    // The invoices without a ledger row and those whose row lost its identifier.
    if (tulostetut() != laskuja / 50 + laskuja / 1000)
        raaka::hylkaa(state, "not every invoice without a ledger row was printed");
    // At 100,000 invoices this is 100,000 / 50 + 100,000 / 1000 = 2,100. The expected sum is exact
    // when the number of invoices is a multiple of 1,000.
    state.counters["rivit"] = tulostetut();
}
BENCHMARK(BM_Vertaa)->Unit(benchmark::kMillisecond);

void RaakaSqliteVertaa(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const QString polku = kopio();
        printer::Printer().clearRecording();
        kolvek::se_VertaaPaperille(polku);
        const raaka::Tulos ohjelman{qMakePair(QStringLiteral("puuttuvat"), double(tulostetut()))};
        double puuttuvia = 0;
        for (auto _ : state) {
            raaka::Kanta kanta(polku);
            // A ledger row whose identifier is NULL never equals anything, so its invoice counts
            // as missing too. NOT IN would return nothing once the ledger held a NULL. GROUP BY
            // gives one row per invoice instead of one per product row.
            raaka::Lause l(kanta, "SELECT t.Laskuntunniste FROM Tuoterivit t WHERE NOT EXISTS (SELECT 1 FROM Reskontra r "
                                  "WHERE r.Laskuntunniste = t.Laskuntunniste) GROUP BY t.Laskuntunniste");
            // Set anew in each run, so the figure compared is that of the last run alone. When
            // raaka::vaarin() is true it starts at -1 and ends one short.
            puuttuvia = raaka::vaarin() ? -1 : 0;
            while (l.rivi())
                ++puuttuvia;
        }
        raaka::vertaa(state, {qMakePair(QStringLiteral("puuttuvat"), puuttuvia)}, ohjelman);
    });
}
BENCHMARK(RaakaSqliteVertaa)->Unit(benchmark::kMillisecond);

void BM_Asnot(benchmark::State& state)
{
    const QString polku = kopioilla(state, kolvek::se_AsnotReskontranMukaisiksi);
    for (const auto& [nimi, arvo] : asiakasnumerot(polku)) {
        if (arvo != 0)
            raaka::hylkaa(state, "a customer number left unlike the ledger's");
    }
}
BENCHMARK(BM_Asnot)->Unit(benchmark::kMillisecond);

void RaakaSqliteAsnot(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        // The program's figures are read here because kopioilla() below writes its copies over the
        // same file.
        const QString ohjelmalle = kopio();
        kolvek::se_AsnotReskontranMukaisiksi(ohjelmalle);
        const raaka::Tulos ohjelman = asiakasnumerot(ohjelmalle);
        const QString polku = kopioilla(state, [](const QString& kopioitu) {
            raaka::Kanta kanta(kopioitu);
            raaka::Tapahtuma t(kanta);
            // The last ledger row of a document decides, as the row-by-row
            // updates leave it.
            const QByteArray uusi = "(SELECT r.Asiakasnumero FROM Reskontra r WHERE r.Laskuntunniste = "
                                    "\"%1\".Laskuntunniste ORDER BY r.rowid DESC LIMIT 1)";
            for (const QByteArray& taulu : Taulut) {
                // replace() changes the array in place, so it works on a copy and the %1 pattern
                // stays for the next table.
                const QByteArray u = QByteArray(uusi).replace("%1", taulu);
                // EXISTS protects rows without a ledger row: their subquery gives NULL, which
                // ifnull would turn into an empty customer number. The <> test leaves matching
                // rows unwritten. With raaka::vaarin() true invoice 1 is left out, and since 1 %
                // 10 = 1 its ledger number carries the added x, so the difference shows.
                kanta.suorita("UPDATE \"" + taulu + "\" SET Asiakasnumero = ifnull(" + u + ", '') WHERE Asiakasnumero <> ifnull(" + u
                              + ", '') AND EXISTS (SELECT 1 FROM Reskontra r WHERE r.Laskuntunniste = \"" + taulu
                              + "\".Laskuntunniste)" + (raaka::vaarin() ? " AND CAST(Laskuntunniste AS INTEGER) <> 1" : ""));
            }
            t.vahvista();
        });
        raaka::vertaa(state, asiakasnumerot(polku), ohjelman);
    });
}
BENCHMARK(RaakaSqliteAsnot)->Unit(benchmark::kMillisecond);

void BM_Reskontrakorjaus(benchmark::State& state)
{
    int muutoksia = 0;
    const QString polku = kopioilla(state, [&](const QString& kopioitu) {
        // Each run starts from the same faults and overwrites the number, so the counter shows the
        // changes of one run, not a total.
        muutoksia = kolvek::se_KorjaaReskontra(kopioitu, g_yritys->kansio() + QStringLiteral("~reskvir.tmp"));
    });
    if (korjattu(polku)[2].second != 0)
        raaka::hylkaa(state, "a ledger row left without its identifier");
    state.counters["muutoksia"] = muutoksia;
}
BENCHMARK(BM_Reskontrakorjaus)->Unit(benchmark::kMillisecond);

void RaakaSqliteReskontrakorjaus(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        const QString ohjelmalle = kopio();
        kolvek::se_KorjaaReskontra(ohjelmalle, g_yritys->kansio() + QStringLiteral("~reskvir.tmp"));
        const raaka::Tulos ohjelman = korjattu(ohjelmalle);
        const QString polku = kopioilla(state, [](const QString& kopioitu) {
            raaka::Kanta kanta(kopioitu);
            raaka::Tapahtuma t(kanta);
            // The first test passes over NULL and empty dates; rtrim catches those of spaces only.
            // jet_isdate is not built into SQLite, so the connection has to provide it.
            kanta.suorita("UPDATE Reskontra SET \"Eräpäivä\" = NULL WHERE \"Eräpäivä\" <> '' AND "
                          "(rtrim(\"Eräpäivä\") = '' OR NOT jet_isdate(\"Eräpäivä\"))");
            // Each row without an identifier gets the next one above all four tables'.
            const qint64 suurin = qint64(kanta.luku(
                "SELECT max(m) FROM (SELECT max(jet_valkey(Laskuntunniste)) m FROM Reskontra UNION ALL "
                "SELECT max(jet_valkey(Laskuntunniste)) FROM Laskuotsikot UNION ALL SELECT "
                "max(jet_valkey(Laskuntunniste)) FROM Tuoterivit UNION ALL SELECT max(jet_valkey(Laskuntunniste)) "
                "FROM \"ALV-erittely\")"));
            // Collected before any update, because giving a row its identifier takes it out of the
            // very condition this query walks.
            QList<qint64> rivit;
            {
                // No order is asked for, so which row gets which new identifier is open.
                // korjattu() compares only counts and a sum, which come out the same either way.
                raaka::Lause l(kanta, "SELECT rowid FROM Reskontra WHERE Laskuntunniste IS NULL");
                while (l.rivi())
                    rivit << l.kokonaisluku(0);
            }
            raaka::Lause aseta(kanta, "UPDATE Reskontra SET Laskuntunniste = ? WHERE rowid = ?");
            // With 100,000 as the largest identifier the rows get 100,001, 100,002 and so on,
            // clear of those in use in the four tables. When raaka::vaarin() is true the first row
            // keeps its NULL, which korjattu() counts.
            for (qint64 i = raaka::vaarin() ? 1 : 0; i < rivit.size(); ++i)
                aseta.sido(1, QString::number(suurin + 1 + i)).sido(2, rivit[i]).aja();
            t.vahvista();
        });
        raaka::vertaa(state, korjattu(polku), ohjelman);
    });
}
BENCHMARK(RaakaSqliteReskontrakorjaus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The callback gives up the company explicitly instead of leaving g_yritys to the destruction
    // of globals after main.
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
