// The customer summary over 5,000 customers, 100,000 invoices of a year with
// 500,000 rows and a ledger of 120,000 rows (an open row an invoice and
// 20,000 open advance payments), from the dialog's return to the final
// record set; the output is the clipboard, a few milliseconds of the whole.
// Beside it raw SQLite forms the same figures in one statement: the rows'
// sums and rounded margins per customer joined to the product card, the
// open and overdue ledger amounts of the customers listed. Their totals
// must agree to the cent.
// KOLVEK_N sets the number of invoices (customers a twentieth of them,
// products a hundredth, advance payments a fifth).
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=10000] bench_asiakasyhteenveto

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "statistics/dialogs/frmTilastoAsYv.h"
#include "statistics/summary/asiakasyhteenveto.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

int laskuja()
{
    return penkki::koko(100000);
}

struct Aineisto : penkki::Yritys {
    Aineisto()
        : penkki::Yritys({.asiakkaita = std::max(1, laskuja() / 20), .tuotteita = std::max(1, laskuja() / 100)})
    {
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = laskuja(),
                                                          .rivejaLaskulla = 5,
                                                          .vuosi = 2005,
                                                          .reskontra = penkki::Reskontra::Avoin,
                                                          .ennakoita = laskuja() / 5});
        QFile f(kansio() + QStringLiteral("maarkate.oma"));
        if (f.open(QIODevice::WriteOnly))
            f.write("optNetto = True\r\noptBrutto = False\r\n");
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsYv"), [](forms::Form& lomake) {
            auto& d = static_cast<kolvek::frmTilastoAsYv&>(lomake);
            d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            d.optAsnoKaikki->setValue(true);
            d.txtEraantynytPvm->setText(QStringLiteral("15.6.2005"));
            d.optOstos->setValue(true);
            d.optKaikki->setValue(true);
            d.optLeikepoydalle->setValue(true);
            d.cmdTulosta->press();
        });
    }
};

std::unique_ptr<Aineisto> g_aineisto;
Aineisto& aineisto()
{
    if (!g_aineisto)
        g_aineisto = std::make_unique<Aineisto>();
    return *g_aineisto;
}

// The customers and the column totals of the clipboard's lines.
raaka::Tulos leikepoydalta()
{
    double summat[5] = {0, 0, 0, 0, 0};
    double asiakkaita = 0;
    for (const QString& rivi : forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList k = rivi.split(u'\t');
        for (int i = 0; i < 5; ++i)
            summat[i] += QString(k.value(i + 2)).replace(u',', u'.').toDouble();
        ++asiakkaita;
    }
    return {{QStringLiteral("asiakkaita"), asiakkaita}, {QStringLiteral("veroton"), summat[0]},
            {QStringLiteral("verollinen"), summat[1]}, {QStringLiteral("kate"), summat[2]},
            {QStringLiteral("avoinna"), summat[3]},    {QStringLiteral("erääntynyt"), summat[4]}};
}

void Asiakasyhteenveto(benchmark::State& state)
{
    aineisto();
    for (auto _ : state) {
        kolvek::AsiakasyhteenvetoNyt();
        if (forms::clipboardGetText().isEmpty())
            raaka::hylkaa(state, "no report");
    }
}
BENCHMARK(Asiakasyhteenveto)->Unit(benchmark::kMillisecond)->Iterations(3);

void RaakaSqlite(benchmark::State& state)
{
    aineisto();
    raaka::suojaa(state, [&] {
        kolvek::AsiakasyhteenvetoNyt();
        const raaka::Tulos ohjelman = leikepoydalta();
        raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        kanta.liita(kolvek::Perustieto(QStringLiteral("TUOTTEET")), "t");
        const QByteArray paiva = raaka::paivaksi("r.\"Päivämäärä\"");
        // Int(x * 100 + 0.5) / 100: Int rounds down, also below zero.
        const QByteArray kate = "(r.\"netto mk\" - p.Ostohinta * r.\"Määrä\") * 100 + 0.5";
        raaka::Lause lause(
            kanta,
            "WITH g AS (SELECT r.Asiakasnumero AS a, Sum(r.\"netto mk\") AS v, Sum(r.\"brutto mk\") AS b, "
            "Sum((CAST(" + kate + " AS INTEGER) - (CAST(" + kate + " AS INTEGER) > " + kate + ")) / 100.0) AS k "
            "FROM Tuoterivit AS r LEFT JOIN t.Tuotteet AS p ON p.Tuotenumero = r.Tuotenumero WHERE " + paiva
            + " BETWEEN julianday('2005-01-01') AND julianday('2005-12-31') GROUP BY r.Asiakasnumero), "
              "l AS (SELECT Asiakasnumero AS a, Sum(\"Avoinna mk\") AS o, "
              "Sum(CASE WHEN trim(coalesce(\"Eräpäivä\", '')) <> '' AND jet_datekey(\"Eräpäivä\") "
              "< jet_datekey('15.6.2005') THEN \"Avoinna mk\" ELSE 0 END) AS e FROM Reskontra "
              "WHERE Tila IN ('1', '2', '7') AND \"Avoinna mk\" <> 0 GROUP BY Asiakasnumero) "
              "SELECT g.v, g.b, g.k, coalesce(l.o, 0), coalesce(l.e, 0) FROM g LEFT JOIN l ON l.a = g.a");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            double summat[5] = {0, 0, 0, 0, 0};
            double asiakkaita = 0;
            bool ohita = raaka::vaarin();
            while (lause.rivi()) {
                if (ohita) {
                    ohita = false;
                    continue;
                }
                for (int i = 0; i < 5; ++i)
                    summat[i] += lause.luku(i);
                ++asiakkaita;
            }
            lause.nollaa();
            raakaTulos = {{QStringLiteral("asiakkaita"), asiakkaita}, {QStringLiteral("veroton"), summat[0]},
                          {QStringLiteral("verollinen"), summat[1]},  {QStringLiteral("kate"), summat[2]},
                          {QStringLiteral("avoinna"), summat[3]},     {QStringLiteral("erääntynyt"), summat[4]}};
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_aineisto.reset(); });
}
