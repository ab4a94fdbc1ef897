// The financing forecast by week over 20,000 open items (budget 2 s): a
// ledger of 10,000 open invoices due over a year and a purchase ledger of
// 10,000 open debts due over two years (every hundredth "heti"), with
// paid ones beside them. Beside it
// raw SQLite doing the same reads: both sides' rows into the work table,
// the running sum written back in due-date order, the weeks summed.
//
//   QT_QPA_PLATFORM=offscreen bench_rahoitusennuste

#include "penkkiyritys.h"

#include "payments/forecast/rahoitusennuste.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "raakasqlite.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// KOLVEK_N: the items of each side together.
const int eria = penkki::koko(20000);

struct Yritys : penkki::Yritys {
    QString zeb;
    QString zik;

    Yritys()
    {
        zeb = laskutuskanta({.laskuja = eria / 2, .vainReskontra = true});
        zik = kansio() + QStringLiteral("ostot.zik");
        jet::Database luonti = jet::CreateDatabase(zik, kolvek::JetKieliasetus);
        luonti.Execute(QStringLiteral("CREATE TABLE Ostolaskut (Laskunnumero TEXT(20), [Myyjän nimi] TEXT(50), "
                                      "[Eräpäivä] TEXT(20), Avoinna DOUBLE, Tila TEXT(1))"));
        luonti.Close();
        const raaka::Kanta kanta(zik);
        raaka::Tapahtuma t(kanta);
        raaka::Lause lisays(kanta, raaka::lisayslause("Ostolaskut", {"Laskunnumero", "Myyjän nimi", "Eräpäivä",
                                                                     "Avoinna", "Tila"}));
        // The open debts, and a paid one for every seventh that the forecast
        // leaves out.
        const int avoimia = eria - eria / 2;
        for (int i = 1; i <= avoimia + avoimia / 7; ++i) {
            const QString era = i % 100 == 0 ? QStringLiteral("heti")
                                              : QDate(2025, 1, 1).addDays(i * 73 % 730).toString(QStringLiteral("d.M.yyyy"));
            lisays.sido(1, QString::number(i))
                .sido(2, QStringLiteral("Myyjä %1 Oy").arg(i % 300))
                .sido(3, era)
                .sido(4, 10.25 + i % 500)
                .sido(5, i > avoimia ? "3" : (i % 2 ? "1" : "2"))
                .aja();
        }
        t.vahvista();
    }
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

// The week table's rows, sums and last running balance, and the work
// table's rows and the sum of its running balances.
raaka::Tulos taulut(const raaka::Kanta& kanta)
{
    raaka::Lause viikot(kanta, "SELECT count(*), total(Myynti), total(Ostot), total(Erotus) FROM Viikkoennuste");
    viikot.rivi();
    raaka::Lause erat(kanta, "SELECT count(*), total(Ennuste) FROM Rahoitusennuste");
    erat.rivi();
    return {{QStringLiteral("viikkoja"), viikot.luku(0)}, {QStringLiteral("myynti"), viikot.luku(1)},
            {QStringLiteral("ostot"), viikot.luku(2)},    {QStringLiteral("erotus"), viikot.luku(3)},
            {QStringLiteral("eria"), erat.luku(0)},       {QStringLiteral("ennusteet"), erat.luku(1)},
            {QStringLiteral("loppu"), kanta.luku("SELECT Ennuste FROM Viikkoennuste ORDER BY rowid DESC LIMIT 1")}};
}

void Viikottain(benchmark::State& state)
{
    Yritys& y = yritys();
    long viikkoja = 0;
    for (auto _ : state) {
        jet::Recordset rs = kolvek::fe_Rahoitusennuste(y.zeb, y.zik, kolvek::EnnusteListaus::Viikottain);
        rs.MoveLast();
        viikkoja = rs.RecordCount();
        rs.Close();
    }
    state.counters["viikkoja"] = double(viikkoja);
    state.counters["eria"] = eria;
}
BENCHMARK(Viikottain)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads and writes on plain SQLite: the two INSERT … SELECTs with
// the program's CDate, one ordered read that writes each running sum back
// by rowid, the weeks summed on the way and appended.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        kolvek::fe_Rahoitusennuste(y.zeb, y.zik, kolvek::EnnusteListaus::Viikottain).Close();
        jet::CloseAllDatabases();
        raaka::Tulos ohjelman;
        QByteArray erataulu, viikkotaulu;
        {
            const raaka::Kanta ohjelmanKanta(kolvek::fe_RahoitusennusteTyotiedosto());
            ohjelman = taulut(ohjelmanKanta);
            erataulu = ohjelmanKanta.luontilause("Rahoitusennuste");
            viikkotaulu = ohjelmanKanta.luontilause("Viikkoennuste");
        }
        const QString polku = kolvek::TilapaisKansio + QStringLiteral("raaka.tmp");
        QFile::remove(polku);
        raaka::Kanta kanta = raaka::Kanta::luo(polku);
        kanta.suorita(erataulu);
        kanta.suorita(viikkotaulu);
        kanta.liita(y.zeb, "r");
        kanta.liita(y.zik, "o");
        raaka::Lause tyhjaksi(kanta, "DELETE FROM Rahoitusennuste");
        raaka::Lause viikotPois(kanta, "DELETE FROM Viikkoennuste");
        raaka::Lause myynnit(kanta, QByteArray("INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Selite, Summa) SELECT "
                                               "jetn_cdate('' || \"Eräpäivä\"), 'myynti', \"Asiakkaan nimi\", "
                                               "\"Avoinna mk\" FROM r.Reskontra WHERE Tila IN ('1', '2', '7')")
                                        + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause ostot(kanta, "INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Selite, Summa) SELECT "
                                  "jetn_cdate('' || \"Eräpäivä\"), 'osto', \"Myyjän nimi\", -1 * Avoinna "
                                  "FROM o.Ostolaskut WHERE Tila IN ('1', '2')");
        raaka::Lause jarjestys(kanta, "SELECT rowid, Pvm, Tyyppi = 'myynti', Summa FROM Rahoitusennuste ORDER BY Pvm");
        raaka::Lause ennuste(kanta, "UPDATE Rahoitusennuste SET Ennuste = ? WHERE rowid = ?");
        raaka::Lause viikko(kanta, "INSERT INTO Viikkoennuste VALUES (?, ?, ?, ?, ?)");
        for (auto _ : state) {
            raaka::Tapahtuma t(kanta);
            tyhjaksi.aja();
            viikotPois.aja();
            myynnit.aja();
            ostot.aja();
            struct Rivi {
                std::optional<double> paiva;
                bool myynti;
                double summa;
            };
            std::vector<Rivi> rivit;
            double juokseva = 0;
            while (jarjestys.rivi()) {
                juokseva += jarjestys.luku(3);
                ennuste.sido(1, juokseva).sido(2, jarjestys.kokonaisluku(0)).aja();
                rivit.push_back({jarjestys.tyhja(1) ? std::nullopt : std::optional(std::floor(jarjestys.luku(1))),
                                 jarjestys.kokonaisluku(2) != 0, jarjestys.luku(3)});
            }
            jarjestys.nollaa();
            // Week ends: the first dated day's Sunday, then every seventh
            // day, the last cut to the last due date.
            double kertyma = 0;
            size_t i = 0;
            auto jakso = [&](const QString& nimi, double loppu) {
                double m = 0, o = 0;
                while (i < rivit.size() && (!rivit[i].paiva || *rivit[i].paiva <= loppu)) {
                    (rivit[i].myynti ? m : o) += rivit[i].summa;
                    ++i;
                }
                const double mk = kolvek::KaksDes(m), ok = kolvek::KaksDes(0.0 - o), ek = kolvek::KaksDes(mk - ok);
                kertyma = kolvek::KaksDes(kertyma + ek);
                viikko.sido(1, nimi).sido(2, mk).sido(3, ok).sido(4, ek).sido(5, kertyma).aja();
            };
            auto pvm = [](double d) { return vb::CStr(vb::Variant::fromDate(d)); };
            size_t eka = 0;
            while (eka < rivit.size() && !rivit[eka].paiva)
                ++eka;
            const double viimeinen = *rivit.back().paiva;
            double loppu = *rivit[eka].paiva + 7 - vb::Weekday(*rivit[eka].paiva, vb::vbMonday);
            jakso(QStringLiteral(" ... ") + pvm(loppu), loppu);
            for (double alku = loppu + 1; loppu < viimeinen; alku = loppu + 1) {
                loppu = std::min(loppu + 7, viimeinen);
                jakso(pvm(alku) + QStringLiteral(" ... ") + pvm(loppu), loppu);
            }
            t.vahvista();
        }
        raaka::vertaa(state, taulut(kanta), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}
