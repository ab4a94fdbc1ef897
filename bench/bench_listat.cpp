// The invoicing lists to the PDF printer: the full VAT breakdown of 10,000
// invoices and the invoice list of 10,000 ledger rows, in pages per second
// (budget above 50). Beside each, raw SQLite reading the same rows in the
// same order (the VAT list also each invoice's billing name by its
// identifier) and summing what the list shows; the program's figures are
// read from the printer's record.
//
//   QT_QPA_PLATFORM=offscreen bench_listat

#include "penkkiyritys.h"

#include "journals/lists/alverittelylistat.h"
#include "journals/lists/laskulistat.h"
#include "platform/printer/printerobject.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <utility>
#include <memory>

namespace {

const int laskuja = penkki::koko(10000);
const QString Istunto = QStringLiteral("1.1.2025 8:00");

struct Yritys : penkki::Yritys {
    QString laskut;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 20), .tuotteita = std::max(1, laskuja / 100)})
    {
        laskut = laskutuskanta({.laskuja = laskuja});
        kolvek::LaskutusTietokannanPolku = laskut;
        QDir().mkpath(kansio() + QStringLiteral("pdf"));
        printer::resetForTests(kansio() + QStringLiteral("pdf/"));
    }
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

QString alvEhto()
{
    return QStringLiteral("Istunto = '") + Istunto + QStringLiteral("' AND Right([Laskunnumero],1) <> 'K'");
}

QString laskujenEhto()
{
    return QStringLiteral("(Tila >= '1' AND Tila <= '3') AND (Istunto = '") + Istunto + QStringLiteral("')");
}

void alvLista()
{
    kolvek::TulostaALVerittelyListaNyt(QStringLiteral("ALV-erittely"), alvEhto());
}

void laskulista()
{
    kolvek::TulostaKasireskontraListaNyt(QStringLiteral("Laskutuslista"), laskujenEhto());
}

// From the printer's record: the rows (the texts in the date column but its
// caption), the names printed, the amounts of one column as printed and the
// bold totals ending at `summanReuna`.
raaka::Tulos tulosteessa(double pvmX, double nimiX, double reuna, double summanReuna)
{
    double riveja = 0, nimia = 0, summa = 0, yhteensa = 0;
    for (const auto& op : printer::Printer().recorded()) {
        if (op.kind != printer::RecordedOp::Text)
            continue;
        const QString t = op.text.trimmed();
        if (std::abs(op.x - pvmX) < 1e-6 && t != QStringLiteral("Pvm"))
            ++riveja;
        if (std::abs(op.x - nimiX) < 1e-6 && !t.isEmpty() && t != QStringLiteral("Asiakas"))
            ++nimia;
        bool luku = false;
        QString(t).remove(u' ').replace(u',', u'.').toDouble(&luku);
        if (!luku)
            continue;
        if (op.font.bold && std::abs(op.x2 - summanReuna) < 1e-6)
            yhteensa += kolvek::fe_yleisval(t);
        else if (!op.font.bold && std::abs(op.x2 - reuna) < 1e-6)
            summa += kolvek::fe_yleisval(t);
    }
    return {{QStringLiteral("riveja"), riveja},
            {QStringLiteral("nimia"), nimia},
            {QStringLiteral("summa"), kolvek::KaksDes(summa)},
            {QStringLiteral("yhteensa"), kolvek::KaksDes(yhteensa)}};
}

// The list printed to PDF; the pages of a job and the pages per second.
void PdfTulostimelle(benchmark::State& state, void (*lista)())
{
    yritys();
    for (auto _ : state) {
        printer::Printer().clearRecording();
        lista();
    }
    const auto& tyot = printer::Printer().jobs();
    if (tyot.empty() || tyot.back().killed) {
        state.SkipWithError("no printout");
        return;
    }
    state.counters["sivuja"] = tyot.back().pages;
    state.counters["sivua/s"] =
        benchmark::Counter(double(tyot.back().pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(PdfTulostimelle, AlvErittelylista, alvLista)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK_CAPTURE(PdfTulostimelle, Laskutuslista, laskulista)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// The list printed once for the program's figures, then the raw work timed
// and its figures compared with them.
void vertaaRaakaan(benchmark::State& state, const std::function<void()>& lista, const std::function<raaka::Tulos()>& ohjelmanLuvut,
                   const std::function<raaka::Tulos(raaka::Kanta&)>& raakaTyo)
{
    raaka::suojaa(state, [&] {
        printer::Printer().clearRecording();
        lista();
        const raaka::Tulos ohjelman = ohjelmanLuvut();
        printer::Printer().clearRecording();
        raaka::Kanta kanta(yritys().laskut);
        raaka::Tulos raakaTulos;
        for (auto _ : state)
            raakaTulos = raakaTyo(kanta);
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}

// Each amount as the list shows it.
double naytetty(double x)
{
    return kolvek::KaksDes(x);
}

// The full list's rows in Val order with each one's billing name by its
// identifier; the total column's three lines of each row and the three
// sums.
void RaakaSqliteAlv(benchmark::State& state)
{
    yritys();
    vertaaRaakaan(state, alvLista, [] { return tulosteessa(2.2, 4.1, 19.5, 19.5); }, [](raaka::Kanta& kanta) {
        raaka::Lause rivit(kanta, "SELECT Laskuntunniste, \"Yhteensä: peruste\", \"Yhteensä: vero\", "
                                  "\"Yhteensä: brutto\" FROM \"ALV-erittely\" WHERE Istunto = ?1 "
                                  "AND substr(Laskunnumero, -1) <> 'K' ORDER BY jet_valkey(Laskunnumero)");
        raaka::Lause nimi(kanta, "SELECT Laskutusnimi FROM Laskuotsikot WHERE Laskuntunniste = ?1");
        double riveja = 0, nimia = 0, summa = 0, sarakkeet[3] = {0, 0, 0};
        bool ohita = raaka::vaarin();
        rivit.sido(1, Istunto);
        while (rivit.rivi()) {
            if (std::exchange(ohita, false))
                continue;
            ++riveja;
            nimi.sido(1, rivit.teksti(0));
            if (nimi.rivi() && !nimi.teksti(0).isEmpty())
                ++nimia;
            nimi.nollaa();
            for (int o = 0; o < 3; ++o) {
                summa += naytetty(rivit.luku(1 + o));
                sarakkeet[o] += rivit.luku(1 + o);
            }
        }
        return raaka::Tulos{{QStringLiteral("riveja"), riveja},
                            {QStringLiteral("nimia"), nimia},
                            {QStringLiteral("summa"), naytetty(summa)},
                            {QStringLiteral("yhteensa"),
                             naytetty(naytetty(sarakkeet[0]) + naytetty(sarakkeet[1]) + naytetty(sarakkeet[2]))}};
    });
}
BENCHMARK(RaakaSqliteAlv)->Unit(benchmark::kMillisecond);

// The invoice list's ledger rows in Val order; the amounts as shown and
// their total, which is the sum of the amounts as shown.
void RaakaSqliteLaskut(benchmark::State& state)
{
    yritys();
    vertaaRaakaan(state, laskulista, [] { return tulosteessa(2.9, 4.7, 19.2, 19.0); }, [](raaka::Kanta& kanta) {
        raaka::Lause rivit(kanta, "SELECT \"Laskutettu mk\", \"Asiakkaan nimi\" FROM Reskontra WHERE Tila >= '1' "
                                  "AND Tila <= '3' AND Istunto = ?1 ORDER BY jet_valkey(Laskunnumero)");
        double riveja = 0, nimia = 0, summa = 0;
        bool ohita = raaka::vaarin();
        rivit.sido(1, Istunto);
        while (rivit.rivi()) {
            if (std::exchange(ohita, false))
                continue;
            ++riveja;
            nimia += rivit.teksti(1).isEmpty() ? 0 : 1;
            summa += naytetty(rivit.luku(0));
        }
        return raaka::Tulos{{QStringLiteral("riveja"), riveja},
                            {QStringLiteral("nimia"), nimia},
                            {QStringLiteral("summa"), naytetty(summa)},
                            {QStringLiteral("yhteensa"), naytetty(summa)}};
    });
}
BENCHMARK(RaakaSqliteLaskut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
