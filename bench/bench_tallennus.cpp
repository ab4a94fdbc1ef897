// Saving invoices: one invoice of 200 rows, and 1,000 invoices of five rows
// as a batch run saves them, each save one transaction with its counters
// and stock-log rows, against 5,000 customers and 2,000 products. Beside
// them raw SQLite inserts of the same rows, one transaction per invoice.
// Budgets: 250 ms for the 200-row save, 10 s for the 1,000.
//
// KOLVEK_N=<K> saves into a billing database of K invoices in the shape of
// the scale runs (penkki::mittakaava) instead of an empty one; the numbers
// go on from the database's own.
//
//   QT_QPA_PLATFORM=offscreen bench_tallennus
//   KOLVEK_N=100000 bench_tallennus --benchmark_filter=Tallenna5Rivia

#include "penkkiyritys.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "app/kytkennat.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int asiakkaita = 5000;
constexpr int tuotteita = 2000;

int laskujaValmiina()
{
    return qEnvironmentVariableIntValue("KOLVEK_N");
}

// The first number free in both series: the scale database's last invoice
// K is a receipt ("<K>K"), so "<K>" itself is free and follows K - 1.
int numeroidenAlku()
{
    return std::max(0, laskujaValmiina() - 1);
}

// A company with its default settings, the full card files and the stock
// log, a billing database (empty, or of KOLVEK_N invoices) and the invoice
// window.
std::unique_ptr<penkki::Yritys> valmistele()
{
    const int valmiina = laskujaValmiina();
    penkki::Kortistot kortistot{.asiakkaita = asiakkaita,
                                .tuotteita = tuotteita,
                                .maksuehdot = {{QStringLiteral("1"), QStringLiteral("14 vrk netto")}},
                                .indeksit = true};
    if (valmiina > 0) {
        kortistot.asiakkaita = std::max(asiakkaita, penkki::mittakaava(valmiina).kortistot.asiakkaita);
        kortistot.tuotteita = std::max(tuotteita, penkki::mittakaava(valmiina).kortistot.tuotteita);
    }
    auto yritys = std::make_unique<penkki::Yritys>(kortistot);
    kolvek::NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
    kolvek::OletusLaskupaiva = QStringLiteral("1.3.2007");
    kolvek::se_KytkeKoukut();
    // The stock log through its own module, as the program keeps it open.
    kolvek::vml_AlustaVarastonmuutoslokiNyt();
    yritys->avaaLaskuikkuna();
    if (valmiina > 0)
        kolvek::LaskutusTietokannanPolku =
            yritys->laskutuskanta(penkki::mittakaava(valmiina).laskutus, QStringLiteral("iso.zeb"));
    return yritys;
}

// The document's rows, its customer and number in the window, the totals
// computed.
void tayta(int numero, int riveja)
{
    kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
    jet::Database db = lasku.datTuoterivit->Database();
    db.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
    {
        jet::Transaction t(db);
        for (int i = 0; i < riveja; ++i) {
            // The default settings' rates (25,5, 13,5 and 10 %).
            const double prosentti = i % 3 == 0 ? 25.5 : i % 3 == 1 ? 13.5 : 10;
            const double brutto = 10 + i * 0.37;
            const double alv = brutto * prosentti / (100 + prosentti);
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [yhteensä mk], "
                                      "[netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, 'Rivi', 1, ?, ?, ?, ?, ?)"),
                       {penkki::tuotenumero((numero * 7 + i) % tuotteita + 1), brutto, brutto - alv, prosentti, alv,
                        brutto});
        }
        t.Commit();
    }
    lasku.datTuoterivit->Refresh();
    lasku.txtAsno->setText(penkki::asiakasnumero(numero % asiakkaita + 1));
    kolvek::LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas"));
    kolvek::Ots1Tiedot[0][1] = vb::Variant(QString::number(numeroidenAlku() + numero));
    kolvek::LaskeSummat();
}

void Tallenna200Rivia(benchmark::State& state)
{
    const auto yritys = valmistele();
    int numero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tayta(++numero, 200);
        state.ResumeTiming();
        kolvek::TallennaLaskuNyt();
        if (kolvek::TallennusPeruttu != 0)
            state.SkipWithError("the save stopped");
    }
    forms::unloadAll();
    kolvek::VarastolokiKanta = jet::Database();
}
BENCHMARK(Tallenna200Rivia)->Unit(benchmark::kMillisecond)->Iterations(5);

// One interactive save of a five-row invoice, as the user saves one.
void Tallenna5Rivia(benchmark::State& state)
{
    const auto yritys = valmistele();
    int numero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tayta(++numero, 5);
        state.ResumeTiming();
        kolvek::TallennaLaskuNyt();
        if (kolvek::TallennusPeruttu != 0)
            state.SkipWithError("the save stopped");
    }
    forms::unloadAll();
    kolvek::VarastolokiKanta = jet::Database();
}
BENCHMARK(Tallenna5Rivia)->Unit(benchmark::kMillisecond)->Iterations(20);

void EraAjo1000Laskua(benchmark::State& state)
{
    const auto yritys = valmistele();
    for (auto _ : state) {
        kolvek::AloitaEraAjonTunnisteet();
        for (int n = 1; n <= 1000; ++n) {
            state.PauseTiming();
            tayta(n, 5);
            state.ResumeTiming();
            kolvek::TallennaLaskuNyt(kolvek::Silmukassa);
            if (kolvek::TallennusPeruttu != 0) {
                state.SkipWithError("the save stopped");
                break;
            }
        }
        kolvek::LopetaEraAjonTunnisteet();
    }
    forms::unloadAll();
    kolvek::VarastolokiKanta = jet::Database();
}
BENCHMARK(EraAjo1000Laskua)->Unit(benchmark::kMillisecond)->Iterations(1);

// One settings read as a save makes it many times: a key of the company's
// settings file, and one of a file not written yet.
void LueIniHiljaa(benchmark::State& state)
{
    const auto yritys = valmistele();
    const QString tiedosto = kolvek::YritysKansio + (state.range(0) ? QStringLiteral("perus.oma")
                                                                     : QStringLiteral("tilatapa.oma"));
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvek::fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("optNetto")));
}
BENCHMARK(LueIniHiljaa)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same rows through SQLite alone: header, rows, breakdown and ledger
// row of each invoice in one transaction.
void RaakaSqlite(benchmark::State& state)
{
    const int laskuja = int(state.range(0));
    const int riveja = int(state.range(1));
    QTemporaryDir kansio;
    const QString polku = kansio.path() + QStringLiteral("/raaka.zeb");
    kolvek::LuoSaveTietokantaNyt(polku);
    sqlite3* db = nullptr;
    sqlite3_open(polku.toUtf8().constData(), &db);
    const auto valmis = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* otsikko =
        valmis("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Asiakasnumero, Loppusumma) "
               "VALUES ('x', ?1, ?1, ?2, ?3)");
    sqlite3_stmt* rivi = valmis("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Nimike, Määrä, [netto mk], "
                                "[alv %], [brutto mk], Järjestys) VALUES (?1, ?2, 'Rivi', 1, ?3, ?4, ?5, ?6)");
    sqlite3_stmt* alv = valmis("INSERT INTO [ALV-erittely] (Laskuntunniste, [Yhteensä: brutto]) VALUES (?1, ?2)");
    sqlite3_stmt* resk = valmis("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Laskutettu mk], "
                                "[Avoinna mk]) VALUES (?1, ?1, '1', ?2, ?2)");
    int tunniste = 0;
    for (auto _ : state) {
        for (int n = 0; n < laskuja; ++n) {
            ++tunniste;
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            double summa = 0;
            for (int i = 0; i < riveja; ++i) {
                const double brutto = 10 + i * 0.37;
                summa += brutto;
                sqlite3_bind_int(rivi, 1, tunniste);
                sqlite3_bind_int(rivi, 2, (tunniste * 7 + i) % tuotteita + 1);
                sqlite3_bind_double(rivi, 3, brutto / 1.22);
                sqlite3_bind_double(rivi, 4, 22);
                sqlite3_bind_double(rivi, 5, brutto);
                sqlite3_bind_int(rivi, 6, i + 1);
                sqlite3_step(rivi);
                sqlite3_reset(rivi);
            }
            sqlite3_bind_int(otsikko, 1, tunniste);
            sqlite3_bind_int(otsikko, 2, tunniste % asiakkaita + 1);
            sqlite3_bind_double(otsikko, 3, summa);
            sqlite3_step(otsikko);
            sqlite3_reset(otsikko);
            sqlite3_bind_int(alv, 1, tunniste);
            sqlite3_bind_double(alv, 2, summa);
            sqlite3_step(alv);
            sqlite3_reset(alv);
            sqlite3_bind_int(resk, 1, tunniste);
            sqlite3_bind_double(resk, 2, summa);
            sqlite3_step(resk);
            sqlite3_reset(resk);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    for (sqlite3_stmt* s : {otsikko, rivi, alv, resk})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(RaakaSqlite)->Args({1, 200})->Args({1000, 5})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
