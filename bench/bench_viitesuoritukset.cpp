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

#include "invoicing/database/laskutuskanta.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int laskuja = 100000;
constexpr int maksuja = 10000;

QString viite(int lasku)
{
    return QString::number(100000 + lasku);
}

double avoinna(int lasku)
{
    return 100.0 + lasku % 50;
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
        const qint64 sentit = qint64(avoinna(lasku) * 100);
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
struct Yritys {
    QTemporaryDir kansio;
    QString tiedosto;

    Yritys()
    {
        kolvek::YritysKansio = kansio.path() + QStringLiteral("/");
        kolvek::TilapaisKansio = kolvek::YritysKansio;
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        kolvek::LuoOletusRsPerustiedot();
        kolvek::ReskontraTietokanta = kolvek::YritysKansio + QStringLiteral("laskut.zeb");
        kolvek::LuoSaveTietokantaNyt(kolvek::ReskontraTietokanta);
        jet::Database db = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        {
            jet::Transaction t(db);
            for (int i = 0; i < laskuja; ++i)
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Tila, Viitenumero, "
                                          "[Avoinna mk], [Laskutettu mk], [Eräpäivä], Laskunnumero) "
                                          "VALUES (?, ?, '1', ?, ?, ?, ?, ?)"),
                           {QString::number(i + 1), QString::number(i + 1), viite(i), avoinna(i), avoinna(i),
                            QStringLiteral("%1.%2.2025").arg(i % 28 + 1).arg(i % 12 + 1), QString::number(i + 1)});
            t.Commit();
        }
        db.Close();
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
