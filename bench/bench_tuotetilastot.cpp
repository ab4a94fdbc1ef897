// Sales by product over a year of 100,000 invoices with 500,000 rows (1,000
// products, one invoice in ten with an invoice discount), from the dialog's
// return to the final record set; the margin by product over the same data
// beside it. The output is the clipboard, a few milliseconds of the whole.
// Beside them raw SQLite does the same sums in one statement (each row of a
// discounted invoice scaled to its total, summed by product, joined to the
// product's card): sales by product must stay within twice its time.
// KOLVEK_N sets the number of invoices (products a hundredth of them).
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_tuotetilastot

#include "penkkiyritys.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/runtime/text.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/products/tuotetilastot.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int RivejaLaskulla = 5;

int laskuja()
{
    const int n = qEnvironmentVariableIntValue("KOLVEK_N");
    return n > 0 ? n : 100000;
}

struct Aineisto : penkki::Yritys {
    Aineisto() : penkki::Yritys({.tuotteita = std::max(1, laskuja() / 100)})
    {
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = laskuja(),
                                                          .rivejaLaskulla = RivejaLaskulla,
                                                          .vuosi = 2005,
                                                          .alennettuja = 0.1,
                                                          .reskontra = penkki::Reskontra::Ei});
        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
            auto& d = static_cast<kolvek::frmTilastoKysy&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            d.optKaikki->setValue(true);
            d.optLeikepoydalle->setValue(true);
            d.cmdTulosta->press();
        });
    }
};

Aineisto& aineisto()
{
    static Aineisto a;
    return a;
}

void MyyntiTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::MyyntiTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(penkki::tuotenumero(1) + u'\t'))
            state.SkipWithError("no report");
    }
}
BENCHMARK(MyyntiTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows on the clipboard: one a product sold.
qsizetype leikepoydanRivit()
{
    return forms::clipboardGetText().split(u'\n', Qt::SkipEmptyParts).size();
}

void MyyntiTuotteittainSQLite(benchmark::State& state)
{
    aineisto();
    kolvek::MyyntiTuotteittainNyt();
    const qsizetype ohjelmalla = leikepoydanRivit();
    const QByteArray lause =
        "WITH s AS (SELECT Laskuntunniste AS t, Sum(\"brutto mk\") AS b FROM Tuoterivit "
        "WHERE substr(\"Päivämäärä\", -4) = '2005' GROUP BY Laskuntunniste), "
        "k AS (SELECT h.Laskuntunniste AS t, h.Loppusumma / s.b AS kerroin FROM Laskuotsikot AS h "
        "JOIN s ON s.t = h.Laskuntunniste WHERE h.\"Ale mk\" <> 0 AND s.b <> 0 AND h.Loppusumma <> 0 "
        "AND substr(h.\"Päivämäärä\", -4) = '2005'), "
        "g AS (SELECT r.Tuotenumero AS koodi, Sum(r.\"Määrä\") AS m, "
        "Sum(round(r.\"yhteensä mk\" * coalesce(k.kerroin, 1), 2)) AS y, "
        "Sum(round(r.\"ale mk\" * coalesce(k.kerroin, 1), 2)) AS ale, "
        "Sum(round(r.\"netto mk\" * coalesce(k.kerroin, 1), 2)) AS n, "
        "Sum(round(r.\"alv mk\" * coalesce(k.kerroin, 1), 2)) AS v, "
        "Sum(round(r.\"brutto mk\" * coalesce(k.kerroin, 1), 2)) AS b "
        "FROM Tuoterivit AS r LEFT JOIN k ON k.t = r.Laskuntunniste "
        "WHERE substr(r.\"Päivämäärä\", -4) = '2005' GROUP BY r.Tuotenumero) "
        "SELECT g.koodi, p.Tuoteryhmä, p.Nimike, g.m, p.Yksikkö, p.Myyntihinta, g.y, g.ale, g.n, p.ALVkoodi, "
        "g.v, g.b FROM g LEFT JOIN t.Tuotteet AS p ON p.Tuotenumero = g.koodi ORDER BY g.koodi";
    const QByteArray tuotteet = kolvek::Perustieto(QStringLiteral("TUOTTEET")).toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        qsizetype ryhmia = 0;
        int rc = sqlite3_open_v2(QFile::encodeName(kolvek::LaskutusTietokannanPolku).constData(), &db,
                                 SQLITE_OPEN_READONLY, nullptr);
        // The files' text columns compare in the program's Finnish order.
        if (rc == SQLITE_OK)
            rc = sqlite3_create_collation_v2(
                db, "SUOMI", SQLITE_UTF8, nullptr,
                [](void*, int n1, const void* p1, int n2, const void* p2) {
                    return vb::compareFinnishUtf8(static_cast<const char*>(p1), n1, static_cast<const char*>(p2), n2);
                },
                nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, ("ATTACH '" + tuotteet + "' AS t").constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, lause.constData(), int(lause.size()), &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            ++ryhmia;
            benchmark::DoNotOptimize(sqlite3_column_double(st, 11));
        }
        if (rc != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (ryhmia != ohjelmalla)
            state.SkipWithError("raw SQLite summed another number of products");
    }
}
BENCHMARK(MyyntiTuotteittainSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

void KatelaskelmaTuotteittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::KatelaskelmaTuotteittainNyt();
        if (!forms::clipboardGetText().startsWith(penkki::tuotenumero(1) + u'\t'))
            state.SkipWithError("no report");
    }
}
BENCHMARK(KatelaskelmaTuotteittain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
