// Reference payments: a bank file of 10,000 payment records against a
// ledger of 100,000 open invoices with distinct references (about 5 %
// partial, 5 % over, 1 % unmatched, some references paid twice). Each
// phase of the run on its own: reading the file into the work database,
// the corrections (which end with the separation of unmatched payments),
// the separation alone, and the proposal; then the phases together. Beside
// them raw SQLite doing the same look-ups and writes in one transaction.
// Budget: the whole run, booking included, under 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_viitesuoritukset

#include "penkkiyritys.h"

#include "payments/booking/ktlkirjaus.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int laskuja = 100000;
constexpr int maksuja = 10000;

// Invoice `lasku` (0 to 99,999) of the file is the ledger's invoice lasku + 1.
QString viite(int lasku)
{
    return penkki::viitenumero(lasku + 1);
}

double avoinna(int lasku)
{
    return penkki::loppusumma(lasku + 1, 5, 0);
}

struct Tietue {
    QString viite;
    qint64 sentit;
};

// The payments of the file: every tenth invoice, some partly, some over,
// some in two payments, some of references nobody knows.
QList<Tietue> maksut()
{
    QList<Tietue> t;
    for (int k = 0; t.size() < maksuja; ++k) {
        const int lasku = k * 10 % laskuja;
        const qint64 sentit = qRound64(avoinna(lasku) * 100);
        if (k % 100 == 0)
            t << Tietue{QStringLiteral("9") + viite(lasku), sentit};
        else if (k % 20 == 1)
            t << Tietue{viite(lasku), sentit - 1000};
        else if (k % 20 == 2)
            t << Tietue{viite(lasku), sentit + 500};
        else if (k % 50 == 3)
            t << Tietue{viite(lasku), sentit / 2} << Tietue{viite(lasku), sentit - sentit / 2};
        else
            t << Tietue{viite(lasku), sentit};
    }
    t.resize(maksuja);
    return t;
}

QStringList tiedostonRivit()
{
    QStringList rivit{QStringLiteral("0250311") + QString(15, QLatin1Char(' ')) + QStringLiteral("1") +
                      QString(67, QLatin1Char(' '))};
    qint64 summa = 0;
    for (const Tietue& t : maksut()) {
        rivit << QStringLiteral("3") + QStringLiteral("12345600000785") + QStringLiteral("250311250310") +
                     QStringLiteral("ARK").leftJustified(16) + t.viite.rightJustified(20, QLatin1Char('0')) +
                     QStringLiteral("MAKSAJA").leftJustified(12) + QStringLiteral("1A") +
                     QString::number(t.sentit).rightJustified(10, QLatin1Char('0')) + QStringLiteral("0A ");
        summa += t.sentit;
    }
    rivit << QStringLiteral("9") + QString::number(maksuja).rightJustified(6, QLatin1Char('0')) +
                 QString::number(summa).rightJustified(11, QLatin1Char('0')) + QString(17, QLatin1Char('0'));
    return rivit;
}

// The company, its ledger of open invoices and the bank's file, made once.
struct Yritys : penkki::Yritys {
    QString tiedosto;

    // The ledger as made, for the booking to start from each time.
    static QString alku() { return kolvek::YritysKansio + QStringLiteral("laskut-alku.zeb"); }

    Yritys()
    {
        kolvek::ReskontraTietokanta = laskutuskanta({.laskuja = laskuja, .vainReskontra = true});
        QFile::copy(kolvek::ReskontraTietokanta, alku());
        tiedosto = kolvek::YritysKansio + QStringLiteral("pankki.ktl");
        vb::writeLines(tiedosto, tiedostonRivit());
    }
};

Yritys& yritys()
{
    static Yritys y;
    return y;
}

// The run up to the phase measured.
void lue()
{
    kolvek::LuoKTLapuDB();
    if (!kolvek::PoimiKTLtiedot(yritys().tiedosto))
        throw std::runtime_error("the file was not read");
}

void Luku(benchmark::State& state)
{
    yritys();
    for (auto _ : state)
        lue();
}
BENCHMARK(Luku)->Unit(benchmark::kMillisecond);

void OikaisuJaErottelu(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        state.ResumeTiming();
        kolvek::OikaiseKTLtiedot();
    }
}
BENCHMARK(OikaisuJaErottelu)->Unit(benchmark::kMillisecond);

void Erottelu(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        state.ResumeTiming();
        kolvek::EriytaLoytymattomat();
    }
}
BENCHMARK(Erottelu)->Unit(benchmark::kMillisecond);

void Ehdotus(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        lue();
        kolvek::OikaiseKTLtiedot();
        state.ResumeTiming();
        kolvek::PaivitaKTLapu();
    }
}
BENCHMARK(Ehdotus)->Unit(benchmark::kMillisecond);

void KaikkiVaiheet(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
    }
}
BENCHMARK(KaikkiVaiheet)->Unit(benchmark::kMillisecond);

// Raw SQLite: the open rows read once into a hash, the payments written
// into a work table with their matched row, in one transaction.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    const QList<Tietue> tietueet = maksut();
    const QString polku = kolvek::YritysKansio + QStringLiteral("raaka.tmp");
    for (auto _ : state) {
        QFile::remove(polku);
        sqlite3* db = nullptr;
        sqlite3_open(polku.toUtf8().constData(), &db);
        sqlite3_exec(db, ("ATTACH '" + kolvek::ReskontraTietokanta.toStdString() + "' AS r").c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "CREATE TABLE KTL (Viite TEXT, Markkaa REAL, Tunniste TEXT, Avoinna REAL, Jaa REAL)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QHash<QString, std::pair<QString, double>> avoimet;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT Viitenumero, Reskontratunniste, [Avoinna mk] FROM r.Reskontra "
                           "WHERE Tila = '1' OR Tila = '2'",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            avoimet.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                           {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                            sqlite3_column_double(s, 2)});
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "INSERT INTO KTL VALUES (?, ?, ?, ?, ?)", -1, &s, nullptr);
        for (const Tietue& t : tietueet) {
            const auto osuma = avoimet.constFind(t.viite);
            const QByteArray v = t.viite.toUtf8();
            sqlite3_bind_text(s, 1, v.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 2, t.sentit / 100.0);
            if (osuma != avoimet.cend()) {
                const QByteArray tunniste = osuma->first.toUtf8();
                sqlite3_bind_text(s, 3, tunniste.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(s, 4, osuma->second);
                sqlite3_bind_double(s, 5, osuma->second - t.sentit / 100.0);
            } else {
                sqlite3_bind_null(s, 3);
                sqlite3_bind_null(s, 4);
                sqlite3_bind_null(s, 5);
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

// The ledger as it was before any booking.
void reskontraAlkuun()
{
    jet::CloseAllDatabases();
    QFile::remove(kolvek::ReskontraTietokanta);
    QFile::copy(Yritys::alku(), kolvek::ReskontraTietokanta);
}

void Kirjaus(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        reskontraAlkuun();
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
        state.ResumeTiming();
        if (!kolvek::KirjaaKTLreskontraan())
            throw std::runtime_error("the booking failed");
    }
}
BENCHMARK(Kirjaus)->Unit(benchmark::kMillisecond);

void KaikkiVaiheetKirjauksineen(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        state.PauseTiming();
        reskontraAlkuun();
        state.ResumeTiming();
        lue();
        kolvek::OikaiseKTLtiedot();
        kolvek::PaivitaKTLapu();
        kolvek::KirjaaKTLreskontraan();
    }
}
BENCHMARK(KaikkiVaiheetKirjauksineen)->Unit(benchmark::kMillisecond);

// Raw SQLite booking: the open rows read once with their rowids, each
// payment's row updated by rowid and its identity inserted, in one
// transaction.
void RaakaSqliteKirjaus(benchmark::State& state)
{
    yritys();
    const QList<Tietue> tietueet = maksut();
    for (auto _ : state) {
        state.PauseTiming();
        reskontraAlkuun();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(kolvek::ReskontraTietokanta.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS Kirjatut (Tunnistus TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QHash<QString, std::pair<qint64, double>> avoimet;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT Viitenumero, rowid, [Avoinna mk] FROM Reskontra WHERE Tila = '1' OR Tila = '2'",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            avoimet.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                           {sqlite3_column_int64(s, 1), sqlite3_column_double(s, 2)});
        sqlite3_finalize(s);
        sqlite3_stmt* paivitys = nullptr;
        sqlite3_prepare_v2(db, "UPDATE Reskontra SET Tila = ?, [Avoinna mk] = ?, [Suoritusta mk] = ?, "
                               "[Suorituksen tositenumero] = ? WHERE rowid = ?", -1, &paivitys, nullptr);
        sqlite3_stmt* lisays = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Kirjatut VALUES (?)", -1, &lisays, nullptr);
        int tosite = 1;
        for (const Tietue& t : tietueet) {
            auto osuma = avoimet.find(t.viite);
            if (osuma == avoimet.end())
                continue;
            const double maksu = t.sentit / 100.0;
            const double jaa = std::max(0.0, osuma->second - maksu);
            sqlite3_bind_text(paivitys, 1, jaa > 0 ? "2" : "3", -1, SQLITE_STATIC);
            sqlite3_bind_double(paivitys, 2, jaa);
            sqlite3_bind_double(paivitys, 3, osuma->second - jaa);
            sqlite3_bind_int(paivitys, 4, tosite++);
            sqlite3_bind_int64(paivitys, 5, osuma->first);
            sqlite3_step(paivitys);
            sqlite3_reset(paivitys);
            osuma->second = jaa;
            const QByteArray v = t.viite.toUtf8();
            sqlite3_bind_text(lisays, 1, v.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(lisays);
            sqlite3_reset(lisays);
        }
        sqlite3_finalize(paivitys);
        sqlite3_finalize(lisays);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(RaakaSqliteKirjaus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
