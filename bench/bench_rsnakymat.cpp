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
#include "platform/jet/database.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int laskuja = 100000;
constexpr int avoimia = 20000;
constexpr int ennakoita = 2000;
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
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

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

// The same selection through SQLite alone: the result table emptied and
// filled from the attached ledger, the days counted, both sums and every
// row read once.
void RaakaSqlite(benchmark::State& state)
{
    const QString reskontra = yritys().osittain;
    const QString polku = kolvek::TilapaisKansio + QStringLiteral("raaka.tmp");
    sqlite3* db = nullptr;
    sqlite3_open(polku.toUtf8().constData(), &db);
    // The ledger's columns name the program's collation; plain byte order
    // stands in for it here.
    sqlite3_create_collation(db, "SUOMI", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = memcmp(a, b, size_t(std::min(n1, n2)));
        return c != 0 ? c : n1 - n2;
    });
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS avoimet (tunniste TEXT, rtunniste TEXT, nimi TEXT, asno TEXT, lsno TEXT, "
                 "pvm TEXT, era TEXT, laskutettu REAL, avoinna REAL, yli INTEGER)",
                 nullptr, nullptr, nullptr);
    const QByteArray liita = "ATTACH '" + reskontra.toUtf8() + "' AS r";
    sqlite3_exec(db, liita.constData(), nullptr, nullptr, nullptr);
    // d.M.yyyy as a day number, in SQL.
    const char* paivaksi = "julianday(substr(era, -4) || '-' || printf('%02d', substr(era, instr(era, '.') + 1, "
                           "instr(substr(era, instr(era, '.') + 1), '.') - 1)) || '-' || printf('%02d', substr(era, 1, "
                           "instr(era, '.') - 1)))";
    const QByteArray yli = QByteArray("UPDATE avoimet SET yli = max(0, julianday('2025-06-15') - ") + paivaksi
                           + ") WHERE era <> ''";
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM avoimet", nullptr, nullptr, nullptr);
        char* virhe = nullptr;
        sqlite3_exec(db,
                     "INSERT INTO avoimet SELECT Laskuntunniste, Reskontratunniste, \"Asiakkaan nimi\", Asiakasnumero, "
                     "Laskunnumero, \"Laskun pvm\", Eräpäivä, \"Laskutettu mk\", \"Avoinna mk\", NULL FROM r.Reskontra "
                     "WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND \"Avoinna mk\" <> 0",
                     nullptr, nullptr, &virhe);
        if (virhe) {
            state.SkipWithError(virhe);
            sqlite3_free(virhe);
            break;
        }
        sqlite3_exec(db, yli.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        double summat = 0;
        sqlite3_exec(
            db, "SELECT sum(laskutettu), sum(avoinna) FROM avoimet",
            [](void* p, int, char** arvot, char**) {
                *static_cast<double*>(p) += arvot[0] ? atof(arvot[0]) : 0;
                return 0;
            },
            &summat, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM avoimet", -1, &s, nullptr);
        int riveja = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++riveja;
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(summat);
        state.counters["riveja"] = riveja;
    }
    sqlite3_close(db);
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}
