// The user's own SQL reports over a year of 100,000 invoices (500,000 rows).
// "Laskutuslista 2" (slot 2) from "&Suorita" to the filled sum panels: the
// slot saved first (design mode), the statement on its read-only
// connection, the grid bound and formatted, the last record reached and the
// Double column summed. Beside it raw SQLite reads the same rows and sums
// Loppusumma; the row counts and the sums must agree to the cent.
// "Tuoteryhmien kuukausimyynnit" (slot 9), the crosstab of the year's rows
// by product group and month, is reported beside a raw GROUP BY of the same
// sums.
// KOLVEK_N sets the number of invoices (products a hundredth of them).
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_sqlraportti

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/sqlkyselyt.h"
#include "statistics/sqlreports/frmSQLtilasto.h"

#include <benchmark/benchmark.h>

namespace {

int laskuja()
{
    return penkki::koko(100000);
}

struct Aineisto : penkki::Yritys {
    Aineisto()
        : penkki::Yritys({.asiakkaita = std::max(1, laskuja() / 20), .tuotteita = std::max(1, laskuja() / 100)})
    {
        kolvek::LaskutusTietokannanPolku =
            laskutuskanta({.laskuja = laskuja(), .rivejaLaskulla = 5, .vuosi = 2005});
        // The default slots answer with the current year.
        vb::setNow(vb::DateSerial(2005, 6, 1));
        kolvek::AlustaSQLkysely();
        kolvek::ValittuTietokanta = kolvek::LaskutusTietokannanPolku;
    }
};

raaka::Kerran<Aineisto> aineisto;

// The tool on the slot, run once as the list's click runs it.
kolvek::frmSQLtilasto& tyokalu(int paikka)
{
    aineisto();
    kolvek::frmSQLtilasto& f = forms::get<kolvek::frmSQLtilasto>();
    if (f.cboKysely->listIndex() != paikka)
        f.cboKysely->setListIndex(paikka);
    return f;
}

double luvuksi(QString teksti)
{
    teksti.remove(u' ');
    return teksti.replace(u',', u'.').toDouble();
}

raaka::Tulos ohjelmanTulos(kolvek::frmSQLtilasto& f)
{
    jet::Recordset rs = f.dat->Recordset();
    rs.MoveLast();
    return {{QStringLiteral("rivejä"), double(rs.RecordCount())},
            {QStringLiteral("loppusumma"), luvuksi(f.pnlSaranSumma(6)->caption())}};
}

void Laskutuslista(benchmark::State& state)
{
    kolvek::frmSQLtilasto& f = tyokalu(2);
    for (auto _ : state) {
        f.cmdSuorita->press();
        if (!f.pnlSaranSumma.contains(6) || !f.pnlSaranSumma(6)->visible())
            raaka::hylkaa(state, "no sum panel");
    }
}
BENCHMARK(Laskutuslista)->Unit(benchmark::kMillisecond)->Iterations(3);

void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        kolvek::frmSQLtilasto& f = tyokalu(2);
        f.cmdSuorita->press();
        const raaka::Tulos ohjelman = ohjelmanTulos(f);
        raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        raaka::Lause lause(kanta,
                           "SELECT Laskunnumero, \"Päivämäärä\", Asiakasnumero, Laskutusnimi, Viitenumero, "
                           "\"Eräpäivä\", Loppusumma FROM Laskuotsikot WHERE "
                               + raaka::paivaksi("\"Päivämäärä\"")
                               + " BETWEEN julianday('2005-01-01') AND julianday('2005-12-31')");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            double rivit = 0, summa = 0;
            bool ohita = raaka::vaarin();
            while (lause.rivi()) {
                if (ohita) {
                    ohita = false;
                    continue;
                }
                for (int i = 0; i < 6; ++i)
                    benchmark::DoNotOptimize(lause.teksti(i));
                summa += lause.luku(6);
                ++rivit;
            }
            lause.nollaa();
            raakaTulos = {{QStringLiteral("rivejä"), rivit}, {QStringLiteral("loppusumma"), summa}};
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

// The crosstab's groups and the sum of its cells.
raaka::Tulos ristiintaulukko(kolvek::frmSQLtilasto& f)
{
    jet::Recordset rs = f.dat->Recordset().Clone();
    double ryhmia = 0, summa = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++ryhmia;
        for (int i = 1; i < rs.Fields().Count(); ++i)
            summa += rs(i).Value().isNull() ? 0 : rs(i).Value().toDouble();
    }
    return {{QStringLiteral("ryhmiä"), ryhmia}, {QStringLiteral("netto"), summa}};
}

void Kuukausimyynnit(benchmark::State& state)
{
    kolvek::frmSQLtilasto& f = tyokalu(9);
    for (auto _ : state) {
        f.cmdSuorita->press();
        if (f.dat->Recordset().RecordCount() == 0)
            raaka::hylkaa(state, "no groups");
    }
}
BENCHMARK(Kuukausimyynnit)->Unit(benchmark::kMillisecond)->Iterations(3);

void KuukausimyynnitRaaka(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        kolvek::frmSQLtilasto& f = tyokalu(9);
        f.cmdSuorita->press();
        const raaka::Tulos ohjelman = ristiintaulukko(f);
        raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        raaka::Lause lause(kanta,
                           "SELECT \"Tuoteryhmä\", CAST(strftime('%m', " + raaka::paivaksi("\"Päivämäärä\"")
                               + ") AS INTEGER), Sum(\"netto mk\") FROM Tuoterivit WHERE CAST(strftime('%Y', "
                               + raaka::paivaksi("\"Päivämäärä\"")
                               + ") AS INTEGER) = 2005 GROUP BY 1, 2 ORDER BY 1, 2");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            QString edellinen;
            double ryhmia = 0, summa = 0;
            bool ohita = raaka::vaarin();
            while (lause.rivi()) {
                if (ohita) {
                    ohita = false;
                    continue;
                }
                const QString ryhma = lause.teksti(0);
                if (ryhmia == 0 || ryhma != edellinen)
                    ++ryhmia;
                edellinen = ryhma;
                summa += lause.luku(2);
            }
            lause.nollaa();
            raakaTulos = {{QStringLiteral("ryhmiä"), ryhmia}, {QStringLiteral("netto"), summa}};
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(KuukausimyynnitRaaka)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { aineisto.pura(); });
}
