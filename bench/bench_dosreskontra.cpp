// The DOS paid-items import: a .mak file of 10,000 lines added through
// "Yhdistä DOS-&maksetut (.mak)..." with its dialog answered, into a billing
// database of 100,000 invoices (their ledger rows, a fifth open) and 2,000
// customers. Beside it raw SQLite doing the same: the identifiers and the
// voucher number taken under the write lock, the same inserts with bound
// values in one transaction, the voucher file written after the commit.
// KOLVEK_N: the invoices of the billing database (its test runs it small).
// Budget: 1 s.
//
//   QT_QPA_PLATFORM=offscreen bench_dosreskontra

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "payments/imports/dosreskontra.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Riveja = 10000;
const int laskuja = penkki::koko(100000);
// SQLite LIKE form of the mark that imported rows carry in Vapaa teksti. The clean-up in alkuun
// spells the same prefix with the Jet wildcard *, so the two must change together.
const QByteArray Tuotu = "Luettu DOS-tiedostosta %";

std::unique_ptr<penkki::Yritys> g_yritys;
QString g_tiedosto;

// Line i: customer 1000 + i mod 2000, invoice 200000 + i, billed i mod 1000
// + 0.50, paid all but the cash discount of every tenth.
QString rivi(int i)
{
    const int laskutettu = i % 1000;
    const int ale = i % 10 == 0 ? 1 : 0;
    const auto maara = [](int euroa, int sentit) {
        return (QString::number(euroa) + u',' + QString::number(sentit).rightJustified(2, u'0')).rightJustified(9);
    };
    return QString::number(1000 + i % 2000) + QString::number(200000 + i) + QStringLiteral("01.03.2415.03.24") +
           maara(laskutettu, 50) + QStringLiteral("10.03.24") + maara(laskutettu - ale, 50) + maara(ale, 0);
}

void valmistele()
{
    // Both benchmarks call this, and only the first call builds the database and the .mak file.
    // The imported rows of one benchmark are therefore still there when the next begins, which is
    // why alkuun has to run before each import.
    if (g_yritys)
        return;
    g_yritys = std::make_unique<penkki::Yritys>(penkki::Kortistot{.asiakkaita = 2000});
    penkki::Laskutus laskutus;
    laskutus.laskuja = laskuja;
    laskutus.reskontra = penkki::Reskontra::Maksettu;
    laskutus.avoimia = 0.2;
    kolvek::LaskutusTietokannanPolku = g_yritys->laskutuskanta(laskutus);
    // Ledger and billing share one database file. The raw side relies on this when it looks for
    // identifiers in the invoice tables through its ledger connection.
    kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
    QStringList rivit;
    for (int i = 1; i <= Riveja; ++i)
        rivit << rivi(i);
    g_tiedosto = g_yritys->kansio() + QStringLiteral("maksetut.mak");
    vb::writeLines(g_tiedosto, rivit);
    penkki::naytaPaaikkuna();
    kolvek::se_KytkeDOSreskontra();
}

QString tositteet()
{
    return kolvek::YritysKansio + QStringLiteral("suortosn.oma");
}

// The ledger as it was before the import, the voucher file at 41.
void alkuun()
{
    jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    // Only rows with the import's text go, so the generated ledger stays and each run starts from
    // the same highest identifiers.
    kanta.Execute(QStringLiteral("DELETE FROM Reskontra WHERE [Vapaa teksti] LIKE 'Luettu DOS-tiedostosta *'"));
    kanta.Close();
    // With 41 as the last number used, the first imported line gets voucher 42 and the last of
    // 10,000 gets 10041.
    vb::writeLines(tositteet(), {QStringLiteral("41")});
}

raaka::Tulos tulos(const raaka::Kanta& kanta)
{
    const QByteArray ehto = " FROM Reskontra WHERE \"Vapaa teksti\" LIKE '" + Tuotu + "'";
    // BM_YhdistaDOSmaksetut reads entries 0 and 6 by position, so new figures belong at the end.
    // The identifier figure adds two distinct counts: 10,000 lines without a duplicate give
    // 20,000. The last figure comes from the voucher file, not from the database. SQLite's total()
    // gives 0 where sum() would give NULL on no rows.
    return {qMakePair(QStringLiteral("riveja"), kanta.luku("SELECT count(*)" + ehto)),
            qMakePair(QStringLiteral("laskutettu"), kanta.luku("SELECT total(\"Laskutettu mk\")" + ehto)),
            qMakePair(QStringLiteral("suoritettu"), kanta.luku("SELECT total(\"Suoritusta mk\")" + ehto)),
            qMakePair(QStringLiteral("ale"), kanta.luku("SELECT total(\"Kassa-alea mk\")" + ehto)),
            qMakePair(QStringLiteral("tunnisteita"),
                      kanta.luku("SELECT count(DISTINCT Laskuntunniste) + count(DISTINCT Reskontratunniste)" + ehto)),
            qMakePair(QStringLiteral("tositteet"),
                      kanta.luku("SELECT total(CAST(\"Suorituksen tositenumero\" AS INTEGER))" + ehto)),
            qMakePair(QStringLiteral("viimeisin"), vb::readLines(tositteet()).value(0).toDouble())};
}

void BM_YhdistaDOSmaksetut(benchmark::State& state)
{
    valmistele();
    for (auto _ : state) {
        state.PauseTiming();
        // Resetting the ledger and queueing the dialog's file answer are done for every iteration,
        // outside the timed part. Without the reset a second run would add its lines to those of
        // the first.
        alkuun();
        forms::seams::nextFile(g_tiedosto);
        state.ResumeTiming();
        kolvek::mnuTiedostoYhdistaDOSmak_Click();
    }
    const raaka::Kanta kanta(kolvek::ReskontraTietokanta);
    const raaka::Tulos t = tulos(kanta);
    // This sees the state after the last iteration only, as alkuun wiped the earlier ones.
    if (t[0].second != Riveja || t[6].second != 41 + Riveja)
        raaka::hylkaa(state, "the ledger does not hold every line, or the voucher file is wrong");
    state.counters["riveja"] = t[0].second;
}
BENCHMARK(BM_YhdistaDOSmaksetut)->Unit(benchmark::kMillisecond);

// The largest Val of an identifier column, 0 when there is none.
qint64 suurin(const raaka::Kanta& kanta, const QByteArray& sarake, const QByteArray& taulu)
{
    // The identifiers are bound as text, and as text "9" sorts above "10", so they are cast before
    // the maximum is taken.
    return qint64(kanta.luku("SELECT max(CAST(\"" + sarake + "\" AS INTEGER)) FROM \"" + taulu + "\""));
}

void RaakaSqlite(benchmark::State& state)
{
    valmistele();
    raaka::suojaa(state, [&] {
        // The program's own import runs once untimed, and its figures are kept as the yardstick
        // for the raw rows.
        alkuun();
        forms::seams::nextFile(g_tiedosto);
        kolvek::mnuTiedostoYhdistaDOSmak_Click();
        raaka::Tulos ohjelman;
        {
            // The inner block ends this connection before the program's databases are closed and
            // the raw writing connection is opened.
            const raaka::Kanta kanta(kolvek::ReskontraTietokanta);
            ohjelman = tulos(kanta);
        }
        const QString kassaAleTili = kolvek::RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        const QString maksutili = kolvek::RsPerustieto(QStringLiteral("MAKSUTILI"));
        // The prefix must match the mark, or alkuun would not remove the raw rows and tulos would
        // not count them.
        const QString teksti = QStringLiteral("Luettu DOS-tiedostosta ") + g_tiedosto.toLower();
        jet::CloseAllDatabases();
        raaka::Kanta kanta(kolvek::ReskontraTietokanta);
        raaka::Lause lisays(
            kanta, raaka::lisayslause("Reskontra", {"Asiakasnumero", "Laskunnumero", "Laskun pvm", "Eräpäivä",
                                                    "Laskutettu mk", "Avoinna mk", "Tila", "Laskuntunniste",
                                                    "Reskontratunniste", "Vapaa teksti", "Viimeisin suorituspäivä",
                                                    "Viimeisin suoritus mk", "Suoritusta mk", "Kassa-alea mk",
                                                    "Viimeisin suoritus numero", "Kassa-ale tili", "Pankkitili",
                                                    "Suorituksen tositenumero"}));
        // When vaarin() is set, one line is left out on purpose, so that the comparison at the end
        // has a difference to find.
        const int luettavia = Riveja - (raaka::vaarin() ? 1 : 0);
        // Turns a padded field into a number: "     9,50" becomes "9.50" and then 9.5.
        const auto maara = [](const QString& s) {
            QString t = s;
            t.remove(u' ');
            return t.replace(u',', u'.').toDouble();
        };
        for (auto _ : state) {
            state.PauseTiming();
            alkuun();
            state.ResumeTiming();
            const QStringList rivit = vb::readLines(g_tiedosto);
            raaka::Tapahtuma t(kanta);
            qint64 lasku = 0;
            // An invoice identifier may be in use in any of these four tables, so the new ones
            // start above the highest of them all. A number taken from the ledger alone could tie
            // a new row to an existing invoice.
            for (const char* taulu : {"Reskontra", "Laskuotsikot", "Tuoterivit", "ALV-erittely"})
                lasku = std::max(lasku, suurin(kanta, "Laskuntunniste", taulu));
            qint64 rivi = suurin(kanta, "Reskontratunniste", "Reskontra");
            raaka::Laskuri laskuri(tositteet());
            qint64 tosite = qint64(laskuri.arvo());
            for (int i = 0; i < luettavia; ++i) {
                const QString& r = rivit[i];
                const double suoritus = maara(r.mid(43, 9));
                // The parameter numbers follow the column list given to lisayslause, so a column
                // added there shifts every later number here. The trip through toLongLong drops
                // leading zeros from the invoice number. The paid amount is bound twice, as latest
                // payment and as total paid, and the open amount is a fixed 0.
                lisays.sido(1, r.left(4))
                    .sido(2, QString::number(r.mid(4, 6).toLongLong()))
                    .sido(3, r.mid(10, 8))
                    .sido(4, r.mid(18, 8))
                    .sido(5, maara(r.mid(26, 9)))
                    .sido(6, 0.0)
                    .sido(7, "3")
                    .sido(8, QString::number(++lasku))
                    .sido(9, QString::number(++rivi))
                    .sido(10, teksti)
                    .sido(11, r.mid(35, 8))
                    .sido(12, suoritus)
                    .sido(13, suoritus)
                    .sido(14, maara(r.mid(52, 9)))
                    .sido(15, "1")
                    .sido(16, kassaAleTili)
                    .sido(17, maksutili)
                    .sido(18, QString::number(++tosite));
                lisays.aja();
            }
            t.vahvista();
            // Written only after the commit, so an import that fails before it leaves the voucher
            // file at its old number.
            laskuri.kirjoita(QString::number(tosite));
        }
        // Checks the rows of the last iteration against the program's run from before the loop.
        raaka::vertaa(state, tulos(kanta), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The fixture is a global, so its release is handed to aja instead of being left to static
    // destruction.
    return penkki::aja(argc, argv, [] { g_yritys.reset(); });
}
