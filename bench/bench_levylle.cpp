// The CSV transfer file of a record set: 10,000 and 100,000 rows, so that
// the time per row shows whether the writing stays linear (budget: 100,000
// rows under 1 s).
//
//   bench_levylle --benchmark_min_time=1

#include "penkkiyritys.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/output/levylle.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

// Made at the first call and kept until the program exits, so the databases and the CSV file share
// one directory, which is then removed.
QTemporaryDir& kansio()
{
    static QTemporaryDir d;
    return d;
}

QString polku(const QString& nimi) { return kansio().path() + QLatin1Char('/') + nimi; }

// Returns the path of a database with n rows, filling it only when its file does not exist yet.
// The row count is in the name, so 10000 gives rivit10000.tmp, and the library's repeated calls of
// the benchmark function reuse it.
QString tietokanta(int n)
{
    const QString p = polku(QStringLiteral("rivit%1.tmp").arg(n));
    if (QFile::exists(p))
        return p;
    jet::Database db = jet::CreateDatabase(p, kieli);
    db.Execute(QStringLiteral("CREATE TABLE Rivit (Numero TEXT (20), Nimi TEXT (255), Summa DOUBLE, Maara LONG)"));
    jet::Transaction t(db);
    // Each name holds quotation marks and letters outside ASCII, so the writer meets both on every
    // row. Names repeat after 997 rows: rows 1 and 998 both get number 1.
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Rivit (Numero, Nimi, Summa, Maara) VALUES (?, ?, ?, ?)"),
                   {QString::number(i), QStringLiteral("Asiakas \"%1\" äöå").arg(i % 997), i * 1.25, i % 10});
    t.Commit();
    db.Close();
    return p;
}

class frmVienti : public forms::Form {
public:
    forms::CommonDialog* CommonDialog1;
    frmVienti() : Form(QStringLiteral("frmVienti"))
    {
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    }
};

void RsLevylleCsv(benchmark::State& state)
{
    const int n = int(state.range(0));
    jet::Database db = jet::OpenDatabase(tietokanta(n));
    frmVienti ikkuna;
    forms::seams::reset();
    const QString kohde = polku(QStringLiteral("vienti.csv"));
    for (auto _ : state) {
        // Opening the snapshot is inside the timed loop, so its cost counts in the time per row.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"), jet::dbOpenSnapshot);
        forms::seams::nextFile(kohde);
        kolvek::se_RsLevylleCsv(*ikkuna.CommonDialog1, rs);
    }
    // QFile gives size 0 for a missing file too, so this catches both no file and an empty one.
    if (QFile(kohde).size() == 0)
        state.SkipWithError("no file written");
    // Rows times iterations gives a rate in rows per second, comparable between the two sizes.
    state.SetItemsProcessed(state.iterations() * n);
    db.Close();
}
BENCHMARK(RsLevylleCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
