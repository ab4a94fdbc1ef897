// The journals for bookkeeping: "tuoteriveittäin" over 10,000 invoices of
// five rows (50,000 rows), and the payment journal over 10,000 payments,
// each from the dialog's return to the screen step (journal built beside
// its path, signs turned, put in place). Budgets: 2 s and 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_paivakirjat

#include "invoicing/database/laskutuskanta.h"
#include "journals/database/paivakirjakanta.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/payments/suorituspaivakirja.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int laskuja = 10000;
constexpr int riveja = 5;

QTemporaryDir& kansio()
{
    static QTemporaryDir k;
    return k;
}

// A company with its default settings and a billing database of the
// invoices and the ledger's payments, all dated in March 2005.
void valmistele()
{
    kolvek::YritysKansio = kansio().path() + QStringLiteral("/");
    kolvek::TilapaisKansio = kolvek::YritysKansio;
    kolvek::LuoOletusPerustiedot();
    kolvek::LaskutusTietokannanPolku = kolvek::YritysKansio + QStringLiteral("2005.zeb");
    jet::Database k = jet::CreateDatabase(kolvek::LaskutusTietokannanPolku, kolvek::JetKieliasetus);
    k.Execute(kolvek::fe_LuoTauluLause(QStringLiteral("Laskuotsikot"), kolvek::fe_LaskuotsikoidenSarakkeet()));
    k.Execute(kolvek::fe_LuoTauluLause(QStringLiteral("Tuoterivit"), kolvek::fe_TuoterivienSarakkeet()));
    k.Execute(kolvek::fe_LuoTauluLause(QStringLiteral("Reskontra"), kolvek::fe_ReskontranSarakkeet()));
    jet::Transaction t(k);
    for (int l = 0; l < laskuja; ++l) {
        const QString tunniste = QStringLiteral("T%1").arg(l);
        const QString paiva = QStringLiteral("%1.3.2005").arg(1 + l % 31);
        double brutto = 0;
        for (int r = 0; r < riveja; ++r) {
            const double netto = 10 + (l * 7 + r * 3) % 90 + 0.35;
            const double alv = r == 4 ? 14 : 22;
            brutto += netto * (1 + alv / 100);
            k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Tuoteryhmä, "
                                     "Nimike, [yhteensä mk], [netto mk], [alv %], [brutto mk], [kp-tili]) "
                                     "VALUES (?, ?, ?, 'RYHMÄ1', 'Tuote', ?, ?, ?, ?, ?)"),
                      {tunniste, QString::number(1000 + l), paiva, netto, netto, alv, netto * (1 + alv / 100),
                       r == 3 ? QStringLiteral("3100") : QString()});
        }
        k.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Laskutusnimi, "
                                 "Loppusumma) VALUES (?, ?, ?, 'Asiakas Oy', ?)"),
                  {tunniste, QString::number(1000 + l), paiva, std::round(brutto * 10) / 10});
        const double p = l % 10 == 0 ? std::round(brutto) + 5 : std::round(brutto * 100) / 100;
        k.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskunnumero, Asiakasnumero, "
                                 "[Suorituksen tositenumero], [Viimeisin suorituspäivä], [Viimeisin suoritus mk], "
                                 "[Suoritusta mk], [Ylikorkoa mk], [Kassa-alea mk], Pankkitili, [Asiakkaan nimi], "
                                 "[Suorituksen istunto], [Kassa-ale tili]) "
                                 "VALUES (?, ?, '1', ?, ?, ?, ?, 0, ?, '1910', 'Asiakas Oy', 'S', '3500')"),
                  {tunniste, QString::number(1000 + l), QString::number(5000 + l), paiva, p,
                   l % 10 == 0 ? p - 5 : p, l % 7 == 0 ? 1.25 : 0.0});
    }
    t.Commit();
    k.Close();
}

void Tuoteriveittain(benchmark::State& state)
{
    kolvek::LaskPvkAsetukset a;
    a.alku = QStringLiteral("1.3.2005");
    a.loppu = QStringLiteral("31.3.2005");
    a.ekaTosite = 1;
    a.tositelaji = QStringLiteral("MY");
    a.myyntisaamiset = QStringLiteral("1500");
    a.kateismyynti = QStringLiteral("1700");
    a.amnTili = {QStringLiteral("3000"), QStringLiteral("3010"), QStringLiteral("3020"), QString(),
                 QStringLiteral("3040"), QStringLiteral("3050")};
    a.maTili = {QStringLiteral("2939"), QStringLiteral("2938"), QStringLiteral("2937"), QString()};
    a.kanta = {22, 17, 8, 0};
    a.tapa = kolvek::LaskPvkAsetukset::Tuoteriveittain;
    a.kustp = true;
    a.polku = kolvek::YritysKansio + QStringLiteral("_siirto.zam");
    for (auto _ : state) {
        jet::Database laskutus = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        kolvek::UusiPaivakirja pvk(a.polku, kolvek::LaskutuspaivakirjanTaulu);
        benchmark::DoNotOptimize(kolvek::TaytaLaskutuspaivakirja(a, laskutus, pvk));
        pvk.korvaa();
        laskutus.Close();
    }
}
BENCHMARK(Tuoteriveittain)->Unit(benchmark::kMillisecond)->Iterations(3);

void Suorituspaivakirja(benchmark::State& state)
{
    kolvek::SuorPvkAsetukset a;
    a.alku = QStringLiteral("1.3.2005");
    a.loppu = QStringLiteral("31.3.2005");
    a.myyntisaamiset = QStringLiteral("1500");
    a.saadutEnnakot = QStringLiteral("2600");
    a.tositelaji = QStringLiteral("SU");
    a.perintakulutili = QStringLiteral("3300");
    a.polku = kolvek::YritysKansio + QStringLiteral("_siirto2.zam");
    for (auto _ : state) {
        jet::Database laskutus = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        kolvek::UusiPaivakirja pvk(a.polku, kolvek::SuorituspaivakirjanTaulu);
        pvk.lisaa(kolvek::fe_SuorituspaivakirjanRivit(a, laskutus));
        pvk.korvaa();
        laskutus.Close();
    }
}
BENCHMARK(Suorituspaivakirja)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A box nobody answers must not stop the run.
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    valmistele();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
