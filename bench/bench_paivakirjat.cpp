// The journals for bookkeeping: "tuoteriveittäin" over 10,000 invoices of
// five rows (50,000 rows), and the payment journal over 10,000 payments,
// each from the dialog's return to the screen step (journal built beside
// its path, signs turned, put in place). Budgets: 2 s and 1 s. The
// payment journal of 10,000 and 20,000 payments under one voucher number,
// each of another customer, every tenth paid over into an advance (a day's
// bank statement booked as one voucher): linear in the payments. KOLVEK_N:
// a year of that many invoices over every month instead, March timed.
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=100000] bench_paivakirjat

#include "penkkiyritys.h"

#include "invoicing/database/laskutuskanta.h"
#include "journals/database/paivakirjakanta.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/payments/suorituspaivakirja.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<penkki::Yritys> g_yritys;

bool skaalattu()
{
    return qEnvironmentVariableIntValue("KOLVEK_N") > 0;
}

QString alku()
{
    return skaalattu() ? QStringLiteral("1.4.2005") : QStringLiteral("1.3.2005");
}

QString loppu()
{
    return skaalattu() ? QStringLiteral("30.4.2005") : QStringLiteral("31.3.2005");
}

// A company with its default settings and a billing database of 10,000
// invoices of five rows, each paid, all dated in March 2005. KOLVEK_N: the
// scale run's company of that many invoices over the year 2005 instead (a
// fifth open, every tenth paid over, advance payments), and the journals
// of April, a twelfth of them with over- and underpayments among its own.
void valmistele()
{
    if (g_yritys)
        return;
    if (skaalattu()) {
        penkki::Mittakaava m = penkki::mittakaava(qEnvironmentVariableIntValue("KOLVEK_N"));
        m.laskutus.ensimmainenNumero = 1000;
        m.laskutus.vuosi = 2005;
        g_yritys = std::make_unique<penkki::Yritys>(m.kortistot);
        kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(m.laskutus, QStringLiteral("2005.zeb"));
        // The card files' look-up indexes, as the program adds them at opening.
        kolvek::se_LisaaKortistonIndeksit(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")));
        kolvek::se_LisaaKortistonIndeksit(kolvek::Perustieto(QStringLiteral("TUOTTEET")));
        return;
    }
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = 1});
    const int laskuja = penkki::koko(0);
    kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta({.laskuja = laskuja > 0 ? laskuja : 10000,
                                                                .ensimmainenNumero = 1000,
                                                                .vuosi = 2005,
                                                                .kuukausi = laskuja > 0 ? 0 : 3,
                                                                .reskontra = penkki::Reskontra::Maksettu},
                                                               QStringLiteral("2005.zeb"));
}

void Tuoteriveittain(benchmark::State& state)
{
    valmistele();
    const kolvek::LaskPvkAsetukset a =
        penkki::tuoteriveittainAsetukset(alku(), loppu(), kolvek::YritysKansio + QStringLiteral("_siirto.zam"));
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
    a.alku = alku();
    a.loppu = loppu();
    a.myyntisaamiset = QStringLiteral("1500");
    a.saadutEnnakot = QStringLiteral("2600");
    a.tositelaji = QStringLiteral("SU");
    a.perintakulutili = QStringLiteral("3300");
    valmistele();
    a.polku = kolvek::YritysKansio + QStringLiteral("_siirto2.zam");
    for (auto _ : state) {
        jet::Database laskutus = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        kolvek::UusiPaivakirja pvk(a.polku, kolvek::SuorituspaivakirjanTaulu);
        kolvek::fe_SuorituspaivakirjanRivit(a, laskutus, [&](const kolvek::Paivakirjarivi& r) { pvk.lisaa(r); });
        pvk.korvaa();
        laskutus.Close();
    }
}
BENCHMARK(Suorituspaivakirja)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ledger of that many payments of March under voucher 1.
QString yhdenTositteenKanta(int maksuja)
{
    const QString polku = kolvek::YritysKansio + QStringLiteral("yksitosite%1.zeb").arg(maksuja);
    if (QFile::exists(polku))
        return polku;
    if (!kolvek::LuoSaveTietokantaNyt(polku))
        throw std::runtime_error("no database");
    jet::Database kanta = jet::OpenDatabase(polku);
    jet::Transaction tapahtuma(kanta);
    const QString lause = QStringLiteral(
        "INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Laskunnumero, Tila, Asiakasnumero, "
        "[Asiakkaan nimi], [Laskun pvm], [Laskutettu mk], [Avoinna mk], [Viimeisin suoritus mk], [Suoritusta mk], "
        "[Ylikorkoa mk], [Kassa-alea mk], [Suorituksen tositenumero], [Viimeisin suorituspäivä], "
        "[Suorituksen istunto], Istunto, Pankkitili) VALUES (?, ?, ?, ?, ?, ?, '15.3.2005', ?, ?, ?, ?, 0, 0, '1', "
        "'15.3.2005', 'IST', 'IST', '1910')");
    for (int i = 1; i <= maksuja; ++i) {
        const QString n = QString::number(i);
        const bool yli = i % 10 == 0;
        kanta.Execute(lause, {n, n, n, QStringLiteral("3"), n, QStringLiteral("Asiakas ") + n, 100.0, 0.0,
                              yli ? 110.0 : 100.0, 100.0, 100.0});
        if (yli)
            kanta.Execute(lause, {QString::number(maksuja + i), QStringLiteral("0"), QStringLiteral("ENSU"),
                                  QStringLiteral("7"), n, QStringLiteral("Asiakas ") + n, vb::Variant::Null(), -10.0,
                                  10.0, 0.0, 0.0});
    }
    tapahtuma.Commit();
    kanta.Close();
    return polku;
}

void SuorituspaivakirjaYhdellaTositteella(benchmark::State& state)
{
    valmistele();
    kolvek::SuorPvkAsetukset a;
    a.alku = QStringLiteral("1.3.2005");
    a.loppu = QStringLiteral("31.3.2005");
    a.myyntisaamiset = QStringLiteral("1500");
    a.saadutEnnakot = QStringLiteral("2600");
    a.tositelaji = QStringLiteral("SU");
    a.perintakulutili = QStringLiteral("3300");
    a.polku = kolvek::YritysKansio + QStringLiteral("_siirto3.zam");
    const QString polku = yhdenTositteenKanta(int(state.range(0)));
    for (auto _ : state) {
        jet::Database laskutus = jet::OpenDatabase(polku);
        kolvek::UusiPaivakirja pvk(a.polku, kolvek::SuorituspaivakirjanTaulu);
        int ennakoita = 0;
        kolvek::fe_SuorituspaivakirjanRivit(a, laskutus, [&](const kolvek::Paivakirjarivi& r) {
            if (r.kredit == a.saadutEnnakot)
                ++ennakoita;
            pvk.lisaa(r);
        });
        if (ennakoita != int(state.range(0) / 10))
            throw std::runtime_error("each advance once");
        pvk.korvaa();
        laskutus.Close();
    }
}
BENCHMARK(SuorituspaivakirjaYhdellaTositteella)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
