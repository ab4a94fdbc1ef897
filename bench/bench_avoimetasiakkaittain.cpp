// Open invoices by customer to the PDF printer over a ledger of 100,000 rows
// of 2,000 customers, 20,000 of the rows open (budget 10 s). Each
// customer's rows are read through the ledger's index on Asiakasnumero, so
// the 2,000 reads together pass the open rows' customers' rows once, not
// the ledger 2,000 times. Beside it raw SQLite doing the same reads: the
// customer list, then each customer's open rows with their days, interest
// and overdue amount.
//
//   QT_QPA_PLATFORM=offscreen bench_avoimetasiakkaittain

#include "penkkiyritys.h"

#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "platform/printer/printerobject.h"
#include "raakasqlite.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"

#include <QDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// KOLVEK_N makes the ledger small for the raw side's test.
const int laskuja = penkki::koko(100000);
const char* const Paiva = "15.6.2025";

// As the printout rounds a shown amount.
double sentteina(double x)
{
    return kolvek::KaksDes(x);
}

// The figures both sides give: per column the rows' cells and the sum rows'.
raaka::Tulos tulos(double lohkoja, double riveja, const double (&avoinna)[2], const double (&eraantynyt)[2])
{
    return {{QStringLiteral("lohkoja"), lohkoja},
            {QStringLiteral("riveja"), riveja},
            {QStringLiteral("avoinna"), sentteina(avoinna[0])},
            {QStringLiteral("avoinna summariveilla"), sentteina(avoinna[1])},
            {QStringLiteral("eraantynyt"), sentteina(eraantynyt[0])},
            {QStringLiteral("eraantynyt summariveilla"), sentteina(eraantynyt[1])}};
}

struct Yritys : penkki::Yritys {
    QString reskontra;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 50)})
    {
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                               QString::fromLatin1(Paiva));
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KORKOPROSENTTI"),
                               QStringLiteral("10"));
        reskontra = laskutuskanta({.laskuja = laskuja,
                                   .vainReskontra = true,
                                   .reskontra = penkki::Reskontra::Maksettu,
                                   .avoimia = 0.2});
        kolvek::ReskontraTietokanta = reskontra;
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

// What the printout shows, from the printer's record: the blocks, the rows
// (the lines with a days cell; the sum rows have none) and the totals of
// the Avoinna and Erääntynyt cells of the rows and of the sum rows.
raaka::Tulos tulosteessa()
{
    const auto& opit = printer::Printer().recorded();
    std::map<QString, double> oikeat;
    for (const auto& op : opit) {
        if (op.kind == printer::RecordedOp::Text
            && (op.text == QStringLiteral("Avoinna") || op.text == QStringLiteral("Ylipäiviä")
                || op.text == QStringLiteral("Erääntynyt")))
            oikeat[op.text] = op.x2;
    }
    struct Rivi {
        bool paivat = false;
        double avoinna = 0, eraantynyt = 0;
    };
    std::map<std::pair<int, long long>, Rivi> rivit;
    double lohkoja = 0;
    for (const auto& op : opit) {
        if (op.kind != printer::RecordedOp::Text)
            continue;
        lohkoja += op.font.size == 12 ? 1 : 0;
        bool luku = false;
        const double arvo = QString(op.text).replace(u',', u'.').toDouble(&luku);
        if (!luku)
            continue;
        const auto sarakkeessa = [&](const char* nimi) {
            return std::abs(op.x2 - oikeat[QString::fromUtf8(nimi)]) < 0.01;
        };
        Rivi& r = rivit[{op.page, std::llround(op.y * 1000)}];
        r.paivat = r.paivat || sarakkeessa("Ylipäiviä");
        r.avoinna += sarakkeessa("Avoinna") ? arvo : 0;
        r.eraantynyt += sarakkeessa("Erääntynyt") ? arvo : 0;
    }
    double riveja = 0, avoinna[2] = {0, 0}, eraantynyt[2] = {0, 0};
    for (const auto& [kohta, r] : rivit) {
        riveja += r.paivat ? 1 : 0;
        avoinna[r.paivat ? 0 : 1] += r.avoinna;
        eraantynyt[r.paivat ? 0 : 1] += r.eraantynyt;
    }
    return tulos(lohkoja, riveja, avoinna, eraantynyt);
}

void PdfTulostimelle(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        printer::Printer().clearRecording();
        kolvek::AvoimetAsiakkaittainNyt();
    }
    const auto& tyot = printer::Printer().jobs();
    if (tyot.empty() || tyot.back().killed) {
        state.SkipWithError("no printout");
        return;
    }
    state.counters["sivuja"] = tyot.back().pages;
    for (const auto& [nimi, arvo] : tulosteessa())
        state.counters[nimi.toStdString()] = arvo;
}
BENCHMARK(PdfTulostimelle)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same reads in plain SQLite: the customers by name and number, then
// each one's open rows through the index; days from the day keys (a due
// date that is no date counts 0), interest at 10 %, what is overdue; the
// figures as the printout rounds them.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        printer::Printer().clearRecording();
        kolvek::AvoimetAsiakkaittainNyt();
        const raaka::Tulos ohjelman = tulosteessa();
        printer::Printer().clearRecording();

        raaka::Kanta kanta(y.reskontra);
        raaka::Lause asiakkaat(kanta, "SELECT Asiakasnumero, \"Asiakkaan nimi\" FROM Reskontra GROUP BY Asiakasnumero, "
                                      "\"Asiakkaan nimi\" ORDER BY \"Asiakkaan nimi\", Asiakasnumero");
        raaka::Lause rivit(kanta, QByteArray("SELECT \"Avoinna mk\", CASE WHEN jet_datekey(Eräpäivä) > -1000000 "
                                             "THEN max(0, jet_datekey('")
                                      + Paiva
                                      + "') - jet_datekey(Eräpäivä)) ELSE 0 END FROM Reskontra "
                                        "WHERE Asiakasnumero = ?1 AND \"Asiakkaan nimi\" = ?2 "
                                        "AND Tila IN ('1', '2', '7') AND \"Avoinna mk\" <> 0");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            double lohkoja = 0, riveja = 0, avoinna[2] = {0, 0}, eraantynyt[2] = {0, 0};
            bool ohita = raaka::vaarin();
            while (asiakkaat.rivi()) {
                rivit.sido(1, asiakkaat.teksti(0)).sido(2, asiakkaat.teksti(1));
                double avoinnaSumma = 0, eraantynytSumma = 0;
                int n = 0;
                while (rivit.rivi()) {
                    const double auki = rivit.luku(0);
                    const double paivia = rivit.luku(1);
                    const double korko = std::max(0.0, 10 * auki * paivia / 36500);
                    const double erassa = paivia > 0 ? auki + korko : 0;
                    avoinna[0] += sentteina(auki);
                    eraantynyt[0] += sentteina(erassa);
                    // A sum row adds up the figures as shown.
                    avoinnaSumma += sentteina(auki);
                    eraantynytSumma += sentteina(erassa);
                    ++n;
                }
                rivit.nollaa();
                if (n == 0)
                    continue;
                if (ohita) {
                    ohita = false;
                    continue;
                }
                ++lohkoja;
                riveja += n;
                avoinna[1] += sentteina(avoinnaSumma);
                eraantynyt[1] += sentteina(eraantynytSumma);
            }
            asiakkaat.nollaa();
            raakaTulos = tulos(lohkoja, riveja, avoinna, eraantynyt);
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
