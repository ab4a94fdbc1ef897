// The sales counter check (TarkistaMyyntitilasto) of a product register of
// 2,000 products against a billing database of 100,000 invoices and 500,000
// rows, one invoice in ten with an invoice discount: the copy, the scaling
// of each invoice's rows, the sums per product, the list and the correction
// of every card (the cards start at 0). Beside it raw SQLite doing the same
// statements: the copy by VACUUM INTO, one sum and one UPDATE an invoice by
// its identifier, an index on the copy's product numbers and one sum a
// product, the list and the cards written in one transaction. Budget: 10 s.
// KOLVEK_N sets the invoices (products one in fifty of them).
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_tilastontarkistus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/counters/tilastontarkistus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Fixed once for the process, so both benchmarks work on the same size. The product count is
// derived from it: 100,000 / 50 = 2,000.
const int laskuja = penkki::koko(100000);

// Shared by both benchmarks and owner of the test data. It is empty until aineisto fills it, and
// main hands over the callback that releases it.
std::unique_ptr<penkki::Yritys> g_yritys;

// Builds the data on the first call only. It must run before nollaaKortit, tulos or ohjelmalla,
// which depend on the paths set here.
void aineisto()
{
    if (g_yritys)
        return;
    // The lower bound keeps one product when the invoice count is below 50: 30 / 50 is 0 in
    // integer division.
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.tuotteita = std::max(1, laskuja / 50)});
    kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(
        {.laskuja = laskuja, .rivejaLaskulla = 5, .alennettuja = 0.1, .reskontra = penkki::Reskontra::Ei});
    kolvek::KortistoTila = QStringLiteral("tuote");
    // nollaaKortit, tulos and the raw side open the product register through this same path, so
    // they all see the same cards.
    kolvek::KortistoTietokanta = kolvek::Perustieto(QStringLiteral("TUOTTEET"));
    kolvek::KortistoLahdetaulu = QStringLiteral("Tuotteet");
}

// Every card back at 0 before a run.
void nollaaKortit()
{
    // Without this reset a second run would start from cards that are already corrected, and the
    // raw side would find no differences to list or write.
    raaka::Kanta kanta(kolvek::KortistoTietokanta);
    kanta.suorita("UPDATE Tuotteet SET \"Myyty kpl\" = 0, \"Myyty mk\" = 0");
}

// The list and the corrected cards.
raaka::Tulos tulos(const QString& lista)
{
    // Sums up one finished run as named numbers, so that two runs can be compared. The cards are
    // read as they stand now, so call it before the next nollaaKortit.
    raaka::Tulos t;
    {
        const raaka::Kanta kanta(lista);
        // Keep the row count first: TarkistaMyyntitilasto reads it as t[0].
        t << qMakePair(QStringLiteral("listattuja"), kanta.luku("SELECT count(*) FROM Tilastontarkistus"));
        t << qMakePair(QStringLiteral("tark summa"), kanta.luku("SELECT sum(\"tark summa\") FROM Tilastontarkistus"));
        t << qMakePair(QStringLiteral("tark kpl"), kanta.luku("SELECT sum(\"tark kpl\") FROM Tilastontarkistus"));
    }
    const raaka::Kanta kortit(kolvek::KortistoTietokanta);
    t << qMakePair(QStringLiteral("myyty mk"), kortit.luku("SELECT sum(\"Myyty mk\") FROM Tuotteet"));
    t << qMakePair(QStringLiteral("myyty kpl"), kortit.luku("SELECT sum(\"Myyty kpl\") FROM Tuotteet"));
    return t;
}

// One complete run of the program's own check. The answers are registered first because the
// questions come up during the call.
void ohjelmalla()
{
    forms::seams::expectMessage(
        QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. Etenemistä voit seurata "
                       "otsikkopalkkiin ilmestyvästä laskurista. Jatketaanko?"),
        forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko paperille?"), forms::vbNo);
    // Yes makes the run write to the cards, which is why they need resetting between runs and why
    // tulos reads them too.
    forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbYes);
    kolvek::TarkistaMyyntitilastoNyt();
}

void TarkistaMyyntitilasto(benchmark::State& state)
{
    aineisto();
    penkki::naytaPaaikkuna();
    for (auto _ : state) {
        // Resetting the cards is preparation, so its time is left out of the measurement.
        state.PauseTiming();
        nollaaKortit();
        state.ResumeTiming();
        ohjelmalla();
    }
    const raaka::Tulos t = tulos(kolvek::fe_TilastontarkistusKanta());
    // Demands a list row for each product, 2,000 by default; a shorter list would mean less work
    // was timed than intended.
    if (t[0].second != std::max(1, laskuja / 50))
        raaka::hylkaa(state, "not every product was listed");
    for (const auto& [nimi, arvo] : t)
        state.counters[nimi.toStdString()] = arvo;
}
// A fixed count of three replaces the library's own choice, so a minimum time option does not
// change it.
BENCHMARK(TarkistaMyyntitilasto)->Unit(benchmark::kMillisecond)->Iterations(3);

// KaksDes for the raw statements: the rounding the counters use.
void kaksDes(sqlite3_context* c, int, sqlite3_value** v)
{
    // NULL is passed through, because sqlite3_value_double would turn it into 0.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    sqlite3_result_double(c, kolvek::KaksDes(sqlite3_value_double(v[0])));
}

void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        aineisto();
        nollaaKortit();
        // An untimed run of the program gives the reference result. It is read before the loop,
        // since nollaaKortit wipes the corrected cards.
        ohjelmalla();
        const raaka::Tulos ohjelman = tulos(kolvek::fe_TilastontarkistusKanta());
        const QString kopio = g_yritys->kansio() + QStringLiteral("raaka2.tmp");
        const QString lista = g_yritys->kansio() + QStringLiteral("raaka.tmp");
        for (auto _ : state) {
            state.PauseTiming();
            nollaaKortit();
            // VACUUM INTO fails if its target already exists with content, so the previous round's
            // copy has to go first.
            QFile::remove(kopio);
            QFile::remove(lista);
            state.ResumeTiming();
            {
                // All scaling is done on the copy, so the billing database stays the same for each
                // round.
                raaka::Kanta laskut(kolvek::LaskutusTietokannanPolku);
                raaka::Lause vacuum(laskut, "VACUUM INTO ?");
                vacuum.sido(1, kopio).aja();
            }
            raaka::Kanta k(kopio);
            // SQLite functions belong to one connection and are looked up when a statement is
            // prepared, so this must come before skaalaus.
            raaka::tarkista(k.h(),
                            sqlite3_create_function_v2(k.h(), "kaksdes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                       nullptr, kaksDes, nullptr, nullptr, nullptr),
                            "kaksdes");
            {
                // One transaction for all invoices avoids a separate commit for each UPDATE.
                raaka::Tapahtuma t(k);
                raaka::Lause otsikot(k, "SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot");
                raaka::Lause summa(k, "SELECT sum(\"brutto mk\") FROM Tuoterivit WHERE Laskuntunniste = ?");
                raaka::Lause skaalaus(k, "UPDATE Tuoterivit SET \"brutto mk\" = kaksdes(\"brutto mk\" * ?) "
                                         "WHERE Laskuntunniste = ?");
                // Normally true from the start, so nothing is skipped. With raaka::vaarin() the
                // first invoice whose factor is not 1 stays unscaled.
                bool ohitettu = !raaka::vaarin();
                while (otsikot.rivi()) {
                    const QString tunniste = otsikot.teksti(0);
                    summa.sido(1, tunniste);
                    const double s = summa.rivi() ? summa.luku(0) : 0;
                    summa.nollaa();
                    // Rows summing to 0 give no usable factor and would mean dividing by zero, so
                    // they keep their values.
                    if (s == 0)
                        continue;
                    // Rows summing to 200 with a total of 180 give 0.9, and a row of 50 becomes
                    // 45. Going through 15 digits removes the last bits of noise, so
                    // 0.9999999999999999 becomes exactly 1.
                    const double kerroin = QString::number(otsikot.luku(1) / s, 'g', 15).toDouble();
                    if (kerroin != 1 && !ohitettu) {
                        ohitettu = true;
                        continue;
                    }
                    skaalaus.sido(1, kerroin).sido(2, tunniste).aja();
                }
                t.vahvista();
            }
            // Without the index, each product's sum would scan the whole row table.
            k.suorita("CREATE INDEX raakaTuote ON Tuoterivit (Tuotenumero)");
            raaka::Kanta l = raaka::Kanta::luo(lista);
            l.suorita("CREATE TABLE Tilastontarkistus (Numero TEXT, \"vanha kpl\" REAL, \"tark kpl\" REAL, "
                      "\"vanha summa\" REAL, \"tark summa\" REAL)");
            raaka::Kanta kortit(kolvek::KortistoTietokanta);
            {
                raaka::Tapahtuma tl(l);
                raaka::Lause tuotteet(kortit, "SELECT Tuotenumero, \"Myyty kpl\", \"Myyty mk\" FROM Tuotteet");
                raaka::Lause summat(k, "SELECT sum(\"brutto mk\"), sum(\"Määrä\") FROM Tuoterivit "
                                       "WHERE Tuotenumero = ?");
                raaka::Lause lisays(l, "INSERT INTO Tilastontarkistus VALUES (?, ?, ?, ?, ?)");
                while (tuotteet.rivi()) {
                    summat.sido(1, tuotteet.teksti(0));
                    // A sum without GROUP BY gives exactly one row even when nothing matches, so
                    // the return value needs no test.
                    summat.rivi();
                    const double m = summat.luku(0);
                    const double kpl = summat.luku(1);
                    summat.nollaa();
                    // An empty card field never counts as a difference. A card at 0 against a sum
                    // of 45 is listed.
                    const bool eroaa = (!tuotteet.tyhja(2) && tuotteet.luku(2) != m) ||
                                       (!tuotteet.tyhja(1) && tuotteet.luku(1) != kpl);
                    // Parameters count from 1 but result columns from 0: column 1, the old
                    // quantity, goes to parameter 2.
                    if (eroaa)
                        lisays.sido(1, tuotteet.teksti(0))
                            .sidoSarake(2, tuotteet.s(), 1)
                            .sido(3, kpl)
                            .sidoSarake(4, tuotteet.s(), 2)
                            .sido(5, m)
                            .aja();
                }
                tl.vahvista();
            }
            {
                raaka::Tapahtuma tk(kortit);
                raaka::Lause erot(l, "SELECT Numero, \"tark kpl\", \"tark summa\" FROM Tilastontarkistus");
                // If several cards share a product number, only the one with the lowest rowid is
                // corrected.
                raaka::Lause korjaus(kortit, "UPDATE Tuotteet SET \"Myyty kpl\" = ?, \"Myyty mk\" = ? "
                                             "WHERE rowid = (SELECT rowid FROM Tuotteet WHERE Tuotenumero = ? "
                                             "ORDER BY rowid LIMIT 1)");
                while (erot.rivi())
                    korjaus.sido(1, erot.luku(1)).sido(2, erot.luku(2)).sido(3, erot.teksti(0)).aja();
                // tulos reads the cards through a connection of its own, which sees only committed
                // changes.
                tk.vahvista();
            }
        }
        // Compares the last round with the reference, outside the timed loop.
        raaka::vertaa(state, tulos(lista), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The callback lets the data be released explicitly instead of waiting for static destruction
    // after main.
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
