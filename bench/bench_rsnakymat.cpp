// The ledger's open and overdue views over a ledger of 100,000 invoices:
// 200,000 payment rows (history "4" and paid "3"), 20,000 invoices still
// open ("1" or "2") and 2,000 open advances. NaytaAvoimetLaskut is timed
// from the call to the window shown with its sums (budget 100 ms), beside
// raw SQLite doing the same selection, days and sums; then the overdue view,
// and the open view with every invoice open.
//
//   QT_QPA_PLATFORM=offscreen bench_rsnakymat

#include "invoicing/database/laskutuskanta.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI")) {}
};

constexpr int laskuja = 100000;
constexpr int avoimia = 20000;
constexpr int ennakoita = 2000;
const char* const kasittelypaiva = "15.6.2025";

// A due date in 2025 spread over the year, as the ledger stores it.
QByteArray erapaiva(int n)
{
    const int kuukausi = n % 12 + 1;
    const int paiva = n % 28 + 1;
    return QByteArray::number(paiva) + '.' + QByteArray::number(kuukausi) + ".2025";
}

// The ledger: the first `avoimiaLaskuja` invoices open, every other one
// paid in full with one or two history rows before its paid row, and the
// open advances.
void taytaReskontra(const QString& polku, int avoimiaLaskuja)
{
    kolvek::LuoSaveTietokantaNyt(polku);
    sqlite3* db = nullptr;
    sqlite3_open(polku.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero, "
                       "[Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], [Asiakkaan nimi], [Monesko karhu], "
                       "Karhupäivä) VALUES (?1, ?2, ?3, ?4, ?5, '1.1.2025', ?6, ?7, ?8, ?9, '0', '')",
                       -1, &s, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int rivi = 0;
    const auto lisaa = [&](int lasku, const char* tila, const QByteArray& lsno, const QByteArray& era, double laskutettu,
                           double avoinna) {
        ++rivi;
        const QByteArray tunniste = QByteArray::number(lasku);
        const QByteArray asno = QByteArray::number(lasku % 3000 + 1);
        const QByteArray nimi = "Asiakas " + asno + " Oy";
        const QByteArray rt = QByteArray::number(rivi);
        sqlite3_bind_text(s, 1, tunniste.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, rt.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, tila, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 4, asno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, lsno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 6, era.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 7, laskutettu);
        sqlite3_bind_double(s, 8, avoinna);
        sqlite3_bind_text(s, 9, nimi.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (int n = 1; n <= laskuja; ++n) {
        const QByteArray lsno = QByteArray::number(1000 + n);
        const double summa = 50 + n % 500;
        if (n <= avoimiaLaskuja) {
            lisaa(n, n % 2 ? "1" : "2", lsno, erapaiva(n), summa, n % 2 ? summa : summa / 2);
        } else {
            // 80,000 paid invoices: 80,000 paid rows and 120,000 history rows.
            const int historia = n % 2 ? 1 : 2;
            for (int h = 0; h < historia; ++h)
                lisaa(n, "4", lsno, erapaiva(n), summa, summa / 2);
            lisaa(n, "3", lsno, erapaiva(n), summa, 0);
        }
    }
    for (int n = 1; n <= ennakoita; ++n)
        lisaa(laskuja + n, "7", "ENSU", QByteArray(), 0, -(10 + n % 90));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

struct Yritys {
    QTemporaryDir kansio;
    QString osittain;
    QString kaikkiAvoinna;
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys) {
        g_yritys = std::make_unique<Yritys>();
        kolvek::YritysKansio = g_yritys->kansio.path() + QStringLiteral("/");
        kolvek::TilapaisKansio = kolvek::YritysKansio + QStringLiteral("tmp/");
        QDir().mkpath(kolvek::TilapaisKansio);
        kolvek::LuoOletusRsPerustiedot();
        kolvek::se_IniKirjoita(kolvek::YritysKansio + QStringLiteral("rsperus.oma"), QString(),
                               QStringLiteral("KÄSITTELYPÄIVÄ"), QString::fromLatin1(kasittelypaiva));
        g_yritys->osittain = kolvek::YritysKansio + QStringLiteral("2025.zeb");
        g_yritys->kaikkiAvoinna = kolvek::YritysKansio + QStringLiteral("avoimet.zeb");
        taytaReskontra(g_yritys->osittain, avoimia);
        taytaReskontra(g_yritys->kaikkiAvoinna, laskuja);
        forms::get<frmPaa>().Show();
    }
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
    QApplication app(argc, argv);
    // A box nobody answers must not stop the run.
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::detail::discardAllForms();
    jet::CloseAllDatabases();
    g_yritys.reset();
    return 0;
}
