// The record-set paths beside the same work done with raw SQLite calls.
// Each pair runs in one program; the ratio of their times is the measure.
//
//   bench_jet --benchmark_min_time=1

#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/variant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");
constexpr int lukuRivit = 100000;
// Also the middle size of the search runs and the number of rows copied between files.
constexpr int hakuRivit = 10000;

QTemporaryDir& kansio()
{
    // Made at the first call and removed with its files when the program ends, so the benchmarks
    // share the files they leave here.
    static QTemporaryDir d;
    return d;
}

QString polku(const QString& nimi) { return kansio().path() + QLatin1Char('/') + nimi; }

// The record-set code addresses the fields by position, 0 to 3, so the order of these columns must
// not change.
const char* const luonti = "CREATE TABLE Rivit (Numero TEXT (20), Nimi TEXT (255), Summa DOUBLE, Maara LONG)";

// A file with n rows, made once per name.
QString tiedosto(const QString& nimi, int n)
{
    // An existing file is returned as it is and n is then ignored, so one name must always go with
    // one row count.
    const QString p = polku(nimi);
    if (QFile::exists(p))
        return p;
    jet::Database db = jet::CreateDatabase(p, kieli);
    db.Execute(QString::fromUtf8(luonti));
    // One transaction around all the rows; otherwise each INSERT would be committed by itself and
    // the preparation would take far longer.
    jet::Transaction t(db);
    // The values follow from i alone, so files of equal size hold equal rows. Row 1000 gets the
    // name number 1000 % 997 = 3, Summa 1250 and Maara 0. The letters outside ASCII make the text
    // conversion do real work.
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Rivit (Numero, Nimi, Summa, Maara) VALUES (?, ?, ?, ?)"),
                   {QString::number(i), QStringLiteral("Asiakas %1 äöå").arg(i % 997), i * 1.25, i % 10});
    t.Commit();
    db.Close();
    return p;
}

// The raw side runs on the engine's own handle, so that the same collation
// and column rules are in force, but with no layer between.
std::shared_ptr<jet::sql::Connection> avaaRaaka(const QString& p)
{
    return jet::sql::Connection::open(p, false, false);
}

// Reading: every field of every row as the program's values.

void BM_Lue_Tietuejoukko(benchmark::State& state)
{
    // Made before the loop, so the 100,000 inserts are never timed. The raw reader uses the same
    // file, whichever of the two comes first.
    const QString p = tiedosto(QStringLiteral("luku.tmp"), lukuRivit);
    jet::Database db = jet::OpenDatabase(p);
    for (auto _ : state) {
        // Opened anew in each round, so the opening is part of the time, as preparing the
        // statement is on the raw side.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"), jet::dbOpenSnapshot);
        double summa = 0;
        qsizetype merkit = 0;
        while (!rs.Eof()) {
            // The lengths and sums use every field, and DoNotOptimize keeps the results alive, so
            // the compiler cannot drop the reading.
            merkit += rs(0).Value().text().size() + rs(1).Value().text().size();
            summa += rs(2).Value().number() + rs(3).Value().number();
            rs.MoveNext();
        }
        benchmark::DoNotOptimize(summa);
        benchmark::DoNotOptimize(merkit);
    }
    state.SetItemsProcessed(state.iterations() * lukuRivit);
}
BENCHMARK(BM_Lue_Tietuejoukko)->Unit(benchmark::kMillisecond);

void BM_Lue_Raaka(benchmark::State& state)
{
    const QString p = tiedosto(QStringLiteral("luku.tmp"), lukuRivit);
    auto raaka = avaaRaaka(p);
    sqlite3* h = raaka->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT Numero, Nimi, Summa, Maara FROM Rivit ORDER BY rowid", -1, &st, nullptr);
        double summa = 0;
        qsizetype merkit = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Building a QString charges the raw side for the conversion from UTF-8 as well, so
            // that both sides end with the same kind of value.
            const QString a = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                sqlite3_column_bytes(st, 0));
            const QString b = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                sqlite3_column_bytes(st, 1));
            merkit += a.size() + b.size();
            summa += sqlite3_column_double(st, 2) + sqlite3_column_int(st, 3);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(summa);
        benchmark::DoNotOptimize(merkit);
    }
    state.SetItemsProcessed(state.iterations() * lukuRivit);
}
BENCHMARK(BM_Lue_Raaka)->Unit(benchmark::kMillisecond);

// Inserting 100,000 rows in one transaction.

void BM_Lisaa_AddNew(benchmark::State& state)
{
    int kierros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new file for each round, so that every round inserts into an empty table and none pays
        // for the rows of an earlier one.
        const QString p = polku(QStringLiteral("lisays%1.tmp").arg(++kierros));
        jet::Database db = jet::CreateDatabase(p, kieli);
        db.Execute(QString::fromUtf8(luonti));
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"));
        state.ResumeTiming();
        {
            // The inner block destroys the transaction object before the clock stops and before
            // the record set and database are closed.
            jet::Transaction t(db);
            for (int i = 0; i < lukuRivit; ++i) {
                rs.AddNew();
                rs(0) = QString::number(i);
                rs(1) = QStringLiteral("Asiakas äöå");
                rs(2) = i * 1.25;
                rs(3) = i % 10;
                rs.Update();
            }
            // The commit is inside the measured time, as COMMIT is on the raw side.
            t.Commit();
        }
        state.PauseTiming();
        rs.Close();
        db.Close();
        QFile::remove(p);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lukuRivit);
}
BENCHMARK(BM_Lisaa_AddNew)->Unit(benchmark::kMillisecond);

void BM_Lisaa_Raaka(benchmark::State& state)
{
    int kierros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString p = polku(QStringLiteral("raaka%1.tmp").arg(++kierros));
        jet::CreateDatabase(p, kieli).Execute(QString::fromUtf8(luonti));
        // The layer lets go of the new file before the raw connection opens it.
        jet::CloseAllDatabases();
        auto raaka = avaaRaaka(p);
        sqlite3* h = raaka->handle();
        state.ResumeTiming();
        // Without an explicit BEGIN SQLite would commit after every INSERT, and the pair would no
        // longer compare the same work.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO Rivit (Numero, Nimi, Summa, Maara) VALUES (?1, ?2, ?3, ?4)", -1, &st,
                           nullptr);
        // The name is converted once and outlives the statement, so it can be bound as
        // SQLITE_STATIC without a copy. The number's buffer dies at the end of each pass, so
        // SQLite must take its own copy with SQLITE_TRANSIENT.
        const QByteArray nimi = QStringLiteral("Asiakas äöå").toUtf8();
        for (int i = 0; i < lukuRivit; ++i) {
            const QByteArray numero = QByteArray::number(i);
            sqlite3_bind_text(st, 1, numero.constData(), int(numero.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, nimi.constData(), int(nimi.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 3, i * 1.25);
            sqlite3_bind_int(st, 4, i % 10);
            sqlite3_step(st);
            // A stepped statement must be reset before it takes new values. The old bindings
            // survive the reset, but all four are set again on the next pass.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Drops the connection before its file is removed.
        raaka.reset();
        QFile::remove(p);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lukuRivit);
}
BENCHMARK(BM_Lisaa_Raaka)->Unit(benchmark::kMillisecond);

// FindFirst/FindNext through 10,000 rows, one row in ten matching. The
// raw side walks the same rows with a WHERE that SQLite evaluates. Run at
// three sizes: the time must grow with the rows, not with their square.

void BM_Etsi_FindNext(benchmark::State& state)
{
    const int n = int(state.range(0));
    // The size is part of the name, because a file once made is never remade for another row
    // count.
    const QString p = tiedosto(QStringLiteral("haku%1.tmp").arg(n), n);
    jet::Database db = jet::OpenDatabase(p);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"));
    // Every stored name begins with "Asiakas", so LIKE, which must ignore case here, passes every
    // row and Maara alone decides: 5,000 rows give 500 hits. The text comparison is there for its
    // cost.
    const QString ehto = QStringLiteral("Maara = 3 AND Nimi LIKE 'asiakas*'");
    for (auto _ : state) {
        int osumat = 0;
        // Each FindNext goes on from the last hit, and the final one runs through the tail to set
        // NoMatch. A round thus covers the table once.
        rs.FindFirst(ehto);
        while (!rs.NoMatch()) {
            ++osumat;
            rs.FindNext(ehto);
        }
        benchmark::DoNotOptimize(osumat);
    }
    // Counts the rows searched, not the hits, so that the rate compares with the raw side's.
    state.SetItemsProcessed(state.iterations() * n);
    // Gives the library the n of each run; from the three sizes Complexity() fits how the time
    // grows.
    state.SetComplexityN(n);
}
BENCHMARK(BM_Etsi_FindNext)->Arg(5000)->Arg(hakuRivit)->Arg(2 * hakuRivit)->Complexity()->Unit(benchmark::kMillisecond);

void BM_Etsi_Raaka(benchmark::State& state)
{
    // A file of its own beside the sized ones, with the same rows as the 10,000-row one; the
    // copying benchmarks read it as their source.
    const QString p = tiedosto(QStringLiteral("haku.tmp"), hakuRivit);
    auto raaka = avaaRaaka(p);
    sqlite3* h = raaka->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT rowid FROM Rivit WHERE Maara = 3 AND Nimi LIKE 'asiakas%' ORDER BY rowid", -1,
                           &st, nullptr);
        int osumat = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++osumat;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(osumat);
    }
    state.SetItemsProcessed(state.iterations() * hakuRivit);
}
BENCHMARK(BM_Etsi_Raaka)->Unit(benchmark::kMillisecond);

// Opening the same statement text 10,000 times and reading its one row, on
// a small table so that what is measured is the opening, not the search.

void BM_Avaa_Toistuva(benchmark::State& state)
{
    // Numero is the row's index as text, so among 20 rows exactly one equals '5'.
    const QString p = tiedosto(QStringLiteral("pieni.tmp"), 20);
    jet::Database db = jet::OpenDatabase(p);
    const QString lause = QStringLiteral("SELECT Nimi, Summa FROM Rivit WHERE Numero = '5'");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The record set lives for one pass only, so each pass pays for opening, reading one
            // field and letting go.
            jet::Recordset rs = db.OpenRecordset(lause, jet::dbOpenSnapshot);
            benchmark::DoNotOptimize(rs(1).Value().number());
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Avaa_Toistuva)->Unit(benchmark::kMillisecond);

// Careful raw code keeps its statement prepared and only resets it, as the
// layer keeps its own.
void BM_Avaa_Raaka(benchmark::State& state)
{
    const QString p = tiedosto(QStringLiteral("pieni.tmp"), 20);
    auto raaka = avaaRaaka(p);
    sqlite3* h = raaka->handle();
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop; the persistent flag tells SQLite that the statement will be
    // kept and reused for long.
    sqlite3_prepare_v3(h, "SELECT Nimi, Summa FROM Rivit WHERE Numero = '5' ORDER BY rowid", -1,
                       SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Stepped until SQLite reports no more rows, then reset so that the next pass runs the
            // query from the start.
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Avaa_Raaka)->Unit(benchmark::kMillisecond);

// A 10,000-row INSERT ... SELECT ... IN 'file' into an emptied table.

void BM_Siirra_In(benchmark::State& state)
{
    const QString lahde = tiedosto(QStringLiteral("haku.tmp"), hakuRivit);
    const QString p = polku(QStringLiteral("kohde.tmp"));
    // The target file stays between calls, as the library may call this function several times and
    // the raw side uses it too. Rows left in it do no harm, because each round begins by deleting
    // them.
    if (!QFile::exists(p))
        jet::CreateDatabase(p, kieli).Execute(QString::fromUtf8(luonti));
    jet::Database db = jet::OpenDatabase(p);
    const QString lause = QStringLiteral("INSERT INTO Rivit SELECT * FROM Rivit IN '%1'").arg(lahde);
    for (auto _ : state) {
        // The emptying is timed on both sides. The first round may find an empty table; later ones
        // delete the 10,000 rows of the round before.
        db.Execute(QStringLiteral("DELETE * FROM Rivit"));
        db.Execute(lause);
        // Read straight after the INSERT, since the DELETE before it affects rows of its own.
        if (db.RecordsAffected() != hakuRivit)
            state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * hakuRivit);
}
BENCHMARK(BM_Siirra_In)->Unit(benchmark::kMillisecond);

void BM_Siirra_Raaka(benchmark::State& state)
{
    const QString lahde = tiedosto(QStringLiteral("haku.tmp"), hakuRivit);
    const QString p = polku(QStringLiteral("kohde.tmp"));
    if (!QFile::exists(p))
        jet::CreateDatabase(p, kieli).Execute(QString::fromUtf8(luonti));
    // The target may still be open in the layer from the other benchmark or from its creation just
    // above.
    jet::CloseAllDatabases();
    auto raaka = avaaRaaka(p);
    sqlite3* h = raaka->handle();
    const QByteArray l = QFile::encodeName(lahde);
    for (auto _ : state) {
        sqlite3_exec(h, "DELETE FROM Rivit", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // Attached and detached in every round, so the raw side also pays for reaching the source
        // file. Binding the path spares quoting it inside the SQL text.
        sqlite3_prepare_v2(h, "ATTACH ?1 AS lahde", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, l.constData(), int(l.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // No BEGIN surrounds the round, so the DELETE and this INSERT are each committed on their
        // own.
        sqlite3_exec(h,
                     "INSERT INTO main.Rivit (Numero, Nimi, Summa, Maara) SELECT Numero, Nimi, Summa, Maara "
                     "FROM lahde.Rivit ORDER BY rowid",
                     nullptr, nullptr, nullptr);
        // Must follow the copy in every round; while the name lahde is in use, the next ATTACH
        // under it would fail.
        sqlite3_exec(h, "DETACH lahde", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * hakuRivit);
}
BENCHMARK(BM_Siirra_Raaka)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main is enough here, as the benchmarks hold their databases in local objects
// and the shared folder removes itself at exit.
BENCHMARK_MAIN();
