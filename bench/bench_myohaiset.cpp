// The paid-late view over one year of a ledger of 100,000 invoices: 20,000
// still open, the others paid with one or two history rows before the paid
// row (about 200,000 payment rows, each with its payment date, every tenth
// late), and 2,000 open advances; every invoice is dated in the year. NaytaMyohassaMaksetut is timed
// from the call (the period dialog answered at once) to the window shown
// with its sums (budget 300 ms), beside raw SQLite doing the same
// selection, days, interest and sums.
//
//   QT_QPA_PLATFORM=offscreen bench_myohaiset

#include "penkkiyritys.h"

#include "invoicing/options/frmJakso.h"
#include "ledger/views/frmMyohassaMaksetut.h"
#include "ledger/views/myohassamaksetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "raakasqlite.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N makes the ledger small for its test.
const int laskuja = penkki::koko(100000);

// Every payment row gets a payment date by its row number: every tenth 1
// to 30 days after its due date, the others on it or up to 19 days before.
void maksupaivat(const QString& reskontra)
{
    raaka::Kanta kanta(reskontra);
    raaka::Tapahtuma t(kanta);
    raaka::Lause rivit(kanta, "SELECT Reskontratunniste, Eräpäivä FROM Reskontra WHERE Tila = '3' OR Tila = '4'");
    raaka::Lause paivitys(kanta, "UPDATE Reskontra SET \"Viimeisin suorituspäivä\" = ? WHERE Reskontratunniste = ?");
    while (rivit.rivi()) {
        const QString tunniste = rivit.teksti(0);
        const QDate era = QDate::fromString(rivit.teksti(1), QStringLiteral("d.M.yyyy"));
        const qint64 n = tunniste.toLongLong();
        const QDate maksettu = era.addDays(n % 10 == 0 ? n / 10 % 30 + 1 : -(n % 20));
        paivitys.sido(1, maksettu.toString(QStringLiteral("d.M.yyyy"))).sido(2, tunniste).aja();
    }
    t.vahvista();
}

struct Yritys : penkki::Yritys {
    QString reskontra;

    Yritys() : penkki::Yritys({.asiakkaita = 3000})
    {
        kolvek::se_IniKirjoita(kansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                               QStringLiteral("15.6.2026"));
        reskontra = laskutuskanta({.laskuja = laskuja,
                                   .vainReskontra = true,
                                   .reskontra = penkki::Reskontra::Maksettu,
                                   .avoimia = 0.2,
                                   .historia = true,
                                   .ennakoita = laskuja / 50},
                                  QStringLiteral("2025.zeb"));
        maksupaivat(reskontra);
        kolvek::se_KytkeMyohassaMaksetut();
        penkki::naytaPaaikkuna();
        forms::seams::setModalDriver(QStringLiteral("frmJakso"), [](forms::Form& f) {
            auto& d = static_cast<kolvek::frmJakso&>(f);
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(QStringLiteral("31.12.2025"));
            d.cmdOK->click();
        });
    }
};
raaka::Kerran<Yritys> yritys;

void NaytaMyohassaMaksetut(benchmark::State& state)
{
    kolvek::ReskontraTietokanta = yritys().reskontra;
    for (auto _ : state) {
        kolvek::NaytaMyohassaMaksetutNyt();
        QApplication::processEvents();
    }
    const kolvek::frmMyohassaMaksetut& ikkuna = forms::get<kolvek::frmMyohassaMaksetut>();
    if (!ikkuna.visible() || ikkuna.pnlKorko->caption().isEmpty())
        state.SkipWithError("no window with its sums");
    state.counters["riveja"] = double(ikkuna.datMyohassaMaksetut->Recordset().RecordCount());
}
BENCHMARK(NaytaMyohassaMaksetut)->Unit(benchmark::kMillisecond);

// What the view left in its result table: rows, days, settled and interest.
raaka::Tulos myohassaTaulussa(const raaka::Kanta& kanta)
{
    return raaka::luvut(kanta,
                        "SELECT count(*), total(zYlipäiviä), total(\"zSuoritusta mk\"), total(\"zKorko mk\") "
                        "FROM \"Myöhässä maksetut\"",
                        {"riveja", "ylipaivia", "suoritusta", "korko"});
}

// The same through SQLite alone, in a ".tmp" work file as the program's and
// into the program's own result table: the year's payments of states 2 to 4
// paid after their due date, their days and interest counted on the way in,
// the three sums and every row read once in the payment date's text order.
void RaakaSqlite(benchmark::State& state)
{
    const QString reskontra = yritys().reskontra;
    raaka::suojaa(state, [&] {
        raaka::Tulostaulu t = raaka::tulostaulu(reskontra, kolvek::NaytaMyohassaMaksetutNyt, "rsmydb.tmp",
                                                "Myöhässä maksetut", myohassaTaulussa);
        const raaka::Kanta& kanta = t.kanta;
        const QByteArray maksu = raaka::paivaksi("\"Viimeisin suorituspäivä\"");
        const QByteArray paivat = "CAST(" + maksu + " - " + raaka::paivaksi("Eräpäivä") + " AS INTEGER)";
        raaka::Lause tyhjennys(kanta, "DELETE FROM \"Myöhässä maksetut\"");
        raaka::Lause taytto(
            kanta, "INSERT INTO \"Myöhässä maksetut\" SELECT *, max(0, 10 * \"Suoritusta mk\" * zYlipäiviä / 36500.0) "
                   "FROM (SELECT Laskuntunniste, Reskontratunniste, \"Asiakkaan nimi\", Asiakasnumero, Laskunnumero, "
                   "Eräpäivä, \"Laskutettu mk\", \"Viimeisin suorituspäivä\", \"Suoritusta mk\", \"Ylikorkoa mk\", "
                   "\"Avoinna mk\", " +
                       paivat + " AS zYlipäiviä FROM r.Reskontra WHERE Tila IN ('2', '3', '4') AND " + maksu +
                       " BETWEEN julianday('2025-01-01') AND julianday('2025-12-31')) WHERE zYlipäiviä > 0" +
                       (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause summat(kanta, "SELECT sum(\"zSuoritusta mk\"), sum(\"zYlikorkoa mk\"), sum(\"zKorko mk\") "
                                   "FROM \"Myöhässä maksetut\"");
        raaka::Lause rivit(kanta, "SELECT * FROM \"Myöhässä maksetut\" ORDER BY zMaksupäivä");
        raaka::nakymanKierrokset(state, {&tyhjennys, &taytto}, summat, &rivit);
        raaka::vertaa(state, myohassaTaulussa(kanta), t.ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
