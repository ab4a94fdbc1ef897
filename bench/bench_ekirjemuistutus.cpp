// The e-letter payment reminders over a ledger of 100,000 rows, 20,000 of
// them open, of 5,000 customers who all have overdue rows (budget 3 s). The
// run reads the ledger's candidate rows once, not once per customer. Beside
// it raw SQLite doing the same reads: the open rows of states 1 and 2 for
// the customers, then every candidate row of states 1, 2 and 7 with its days
// and interest.
//
//   QT_QPA_PLATFORM=offscreen bench_ekirjemuistutus

#include "penkkiyritys.h"

#include "platform/forms/seams.h"
#include "raakasqlite.h"
#include "reminders/eletter/karhuekirje.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// KOLVEK_N makes the ledger small for the raw side's test.
const int laskuja = penkki::koko(100000);
const char* const Paiva = "15.12.2025";

raaka::Tulos tulos(double kirjeita, double riveja, double avoin, double korko)
{
    return {{QStringLiteral("kirjeita"), kirjeita},
            {QStringLiteral("riveja"), riveja},
            {QStringLiteral("avoinna"), kolvek::KaksDes(avoin)},
            {QStringLiteral("korko"), kolvek::KaksDes(korko)}};
}

struct Yritys : penkki::Yritys {
    QString reskontra;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 20)})
    {
        const std::pair<const char*, QString> asetukset[] = {{"KÄSITTELYPÄIVÄ", QString::fromLatin1(Paiva)},
                                                             {"KORKOPROSENTTI", QStringLiteral("10")}};
        for (const auto& [avain, arvo] : asetukset)
            kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QString::fromUtf8(avain), arvo);
        penkki::Laskutus l;
        l.laskuja = laskuja;
        l.vainReskontra = true;
        l.reskontra = penkki::Reskontra::Maksettu;
        l.avoimia = 0.2;
        reskontra = laskutuskanta(l);
        kolvek::ReskontraTietokanta = reskontra;
    }
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

QString tiedosto()
{
    return yritys().kansio() + QStringLiteral("MUISTUTUS.EPL");
}

// One run; the letters counted and the table rows of the file.
raaka::Tulos karhua()
{
    kolvek::KarhueKirjeAsetukset a;
    a.tiedosto = tiedosto();
    a.lomakepohja = QStringLiteral("EPL8DEFF");
    forms::seams::expectMessage(QStringLiteral("Karhuttu "));
    const auto t = kolvek::KarhuaEraantyneeteKirje(a);
    if (!t)
        throw std::runtime_error("no file");
    QFile f(a.tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("file not readable");
    double riveja = 0;
    while (!f.atEnd()) {
        const QByteArray rivi = f.readLine();
        riveja += rivi.size() > 3 && rivi.startsWith(" 1") && rivi[2] >= '1' && rivi[2] <= '9' ? 1 : 0;
    }
    return tulos(t->kirjeita, riveja, t->avoin, t->korko);
}

void KarhuaEKirjeeksi(benchmark::State& state)
{
    yritys();
    raaka::Tulos t;
    raaka::suojaa(state, [&] {
        for (auto _ : state)
            t = karhua();
    });
    for (const auto& [nimi, arvo] : t)
        state.counters[nimi.toStdString()] = arvo;
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
}
BENCHMARK(KarhuaEKirjeeksi)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads in plain SQLite: the customers with an overdue open row of
// state 1 or 2, then every candidate row (states 1, 2, 7, a due date) of
// those customers due before the day, with days and interest at 10 %.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        const raaka::Tulos ohjelman = karhua();
        raaka::Kanta kanta(y.reskontra);
        const QByteArray paiva = QByteArray("jet_datekey('") + Paiva + "')";
        raaka::Lause asiakkaat(kanta, "SELECT DISTINCT Asiakasnumero FROM Reskontra WHERE Tila IN ('1', '2') "
                                      "AND \"Avoinna mk\" <> 0 AND Eräpäivä <> '' AND jet_datekey(Eräpäivä) < "
                                          + paiva);
        raaka::Lause rivit(kanta, "SELECT Asiakasnumero, \"Avoinna mk\", " + paiva
                                      + " - jet_datekey(Eräpäivä) FROM Reskontra WHERE Eräpäivä IS NOT NULL "
                                        "AND Tila IN ('1', '2', '7')");
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            std::map<QString, bool> valitut;
            while (asiakkaat.rivi())
                valitut[asiakkaat.teksti(0)] = true;
            asiakkaat.nollaa();
            double riveja = 0, avoin = 0, korko = 0;
            bool ohita = raaka::vaarin();
            while (rivit.rivi()) {
                const double paivia = rivit.luku(2);
                if (paivia <= 0 || !valitut.count(rivit.teksti(0)))
                    continue;
                if (ohita) {
                    ohita = false;
                    continue;
                }
                const double a = rivit.luku(1);
                const double i = 10 * a * paivia / 36500;
                avoin += a;
                korko += i < 0 ? 0 : kolvek::KaksDes(i);
                ++riveja;
            }
            rivit.nollaa();
            raakaTulos = tulos(double(valitut.size()), riveja, avoin, korko);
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
