// The margin per salesperson over a year of 100,000 invoices with 500,000
// rows (5,000 customers, 1,000 products, 20 salespeople), from the dialog's
// return to the final record set (the clipboard output a few milliseconds
// of it). Beside it raw SQLite forms the same sums in one statement: each
// row of a product in the card file scaled by its invoice's amount payable
// over its rows' gross, its margin against the card's purchase price
// rounded to cents, summed by salesperson; the figures are compared with
// the program's zzKateMyyjittain.
// KOLVEK_N sets the number of invoices.
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_katemyyjittain

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/margins/katelaskenta.h"
#include "statistics/salespeople/myyjatilastot.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Myyjia = 20;

struct Aineisto : penkki::Yritys {
    Aineisto() : penkki::Yritys({.asiakkaita = 5000, .tuotteita = 1000})
    {
        const int laskuja = penkki::koko(100000);
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = laskuja,
                                                          .rivejaLaskulla = 5,
                                                          .vuosi = 2005,
                                                          .alennettuja = 0.1,
                                                          .reskontra = penkki::Reskontra::Ei});
        // The salespeople take the invoices in turn.
        jet::Database k = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteemme = 'Myyjä ' & (Val(Laskuntunniste) Mod %1)")
                      .arg(Myyjia));
        k.Close();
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

// The program's result: salespeople and the three sums.
raaka::Tulos ohjelmanTulos()
{
    raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
    return raaka::luvut(kanta,
                        "SELECT count(*), Sum(\"Verollinen myynti\"), Sum(\"Veroton myynti\"), Sum(Kate) "
                        "FROM zzKateMyyjittain",
                        {QStringLiteral("myyjia"), QStringLiteral("verollinen"), QStringLiteral("veroton"),
                         QStringLiteral("kate")});
}

void KatelaskelmaMyyjittain(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::KatelaskelmaMyyjittainNyt();
        if (!forms::clipboardGetText().startsWith(QStringLiteral("Myyjä 0\t")))
            raaka::hylkaa(state, "no report");
    }
}
BENCHMARK(KatelaskelmaMyyjittain)->Unit(benchmark::kMillisecond)->Iterations(3);

void KatelaskelmaMyyjittainRaakaSqlite(benchmark::State& state)
{
    aineisto();
    kolvek::KatelaskelmaMyyjittainNyt();
    const raaka::Tulos ohjelman = ohjelmanTulos();
    const bool brutto = kolvek::fe_OstohinnatBrutto();
    // Int(x*100+0.5)/100: the floor of the shifted cents.
    const QByteArray kate = "(r.\"netto mk\" * r.k - coalesce(r.oh, 0) * r.\"Määrä\")";
    const QByteArray sentit = "(" + kate + " * 100 + 0.5)";
    const QByteArray pyoristetty =
        "((CAST(" + sentit + " AS INTEGER) - (" + sentit + " < CAST(" + sentit + " AS INTEGER))) / 100.0)";
    const QByteArray lause =
        "WITH s AS (SELECT Laskuntunniste AS t, Sum(\"brutto mk\") AS b FROM Tuoterivit GROUP BY Laskuntunniste), "
        "r AS (SELECT h.Viitteemme AS myyja, rr.\"brutto mk\", rr.\"netto mk\", rr.\"Määrä\", p.Tuotenumero AS pn, "
        + QByteArray(brutto ? "p.Ostohinta / (1 + coalesce(p.ALVkoodi, 0) / 100.0)" : "p.Ostohinta")
        + " AS oh, CASE WHEN s.b IS NULL OR s.b = 0 THEN 1 WHEN h.Loppusumma IS NULL OR h.Loppusumma = 0 THEN 0 "
          "ELSE h.Loppusumma / s.b END AS k "
          "FROM Tuoterivit AS rr JOIN Laskuotsikot AS h ON h.Laskuntunniste = rr.Laskuntunniste "
          "LEFT JOIN s ON s.t = rr.Laskuntunniste LEFT JOIN t.Tuotteet AS p ON p.Tuotenumero = rr.Tuotenumero "
          "WHERE substr(rr.\"Päivämäärä\", -4) = '2005'"
        + QByteArray(raaka::vaarin() ? " AND rr.rowid <> 1" : "")
        + "), g AS (SELECT myyja, "
          "Sum(CASE WHEN r.pn IS NULL THEN r.\"brutto mk\" ELSE r.\"brutto mk\" * r.k END) AS vm, "
          "Sum(CASE WHEN r.pn IS NULL THEN r.\"netto mk\" ELSE r.\"netto mk\" * r.k END) AS nm, "
          "Sum(CASE WHEN r.pn IS NULL THEN NULL ELSE "
        + pyoristetty
        + " END) AS km FROM r GROUP BY myyja) "
          "SELECT count(*), Sum(vm), Sum(nm), Sum(km) FROM g";
    raaka::suojaa(state, [&] {
        raaka::Tulos tulos;
        for (auto _ : state) {
            raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
            kanta.liita(kolvek::Perustieto(QStringLiteral("TUOTTEET")), "t");
            tulos = raaka::luvut(kanta, lause,
                                 {QStringLiteral("myyjia"), QStringLiteral("verollinen"), QStringLiteral("veroton"),
                                  QStringLiteral("kate")});
        }
        raaka::vertaa(state, tulos, ohjelman);
    });
}
BENCHMARK(KatelaskelmaMyyjittainRaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
