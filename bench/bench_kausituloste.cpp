// The ledger's period report of all customers to the screen over a billing
// database of 2,000 customers and 100,000 ledger rows, 20,000 of them open
// (every other of those partly paid), for the period 1.4.–30.9.2025: from
// the call to the report window shown (budget 10 s). Each customer's rows
// are read through the index on Reskontra.Asiakasnumero and its name
// through the card file's index on Numero, so no customer's read goes
// through the whole ledger. Beside it raw SQLite doing the same reads per
// customer, folding the events in memory and writing the same rows.
//
//   QT_QPA_PLATFORM=offscreen bench_kausituloste

#include "penkkiyritys.h"

#include "payments/periodreport/reskontrankausituloste.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "raakasqlite.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// KOLVEK_N: the ledger rows (a fiftieth of them customers); small for the
// raw side's test.
const int riveja = penkki::koko(100000);
// Both bounds belong to the period, and the same texts serve twice: they go to the program as they
// stand, and paiva() turns them into day numbers for the raw side.
const char* const Alku = "1.4.2025";
const char* const Loppu = "30.9.2025";

// One customer to fifty ledger rows, at least one however small KOLVEK_N is. The indexes are asked
// for because indeksilla() fails the run when a search doesn't use them.
struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, riveja / 50), .indeksit = true})
    {
        // The program's report, indeksilla() and the raw side all find the ledger through this
        // global, so it has to be set before any of them runs.
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = riveja,
                                                          .vainReskontra = true,
                                                          .reskontra = penkki::Reskontra::Maksettu,
                                                          .avoimia = 0.2});
        // A partly paid invoice has had its payment.
        jet::Database kanta = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        // The payment is what has been invoiced less what is still open, dated on the invoice's
        // own day: 100 invoiced with 40 open gives a payment of 60. Each such row then yields two
        // events of the same day.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suorituspäivä] = [Laskun pvm], "
                                     "[Suoritusta mk] = [Laskutettu mk] - [Avoinna mk] WHERE Tila = '2'"));
        kanta.Close();
        penkki::naytaPaaikkuna();
    }
};
// Held by pointer so that main can destroy it at a chosen moment, after the forms and databases
// are closed, and not at static destruction.
std::unique_ptr<Yritys> g_yritys;

// Both benchmarks call this first; the database is built once, on the first call, outside the
// timed loops.
void yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
}

// What a report table holds: its rows and the six totals.
raaka::Tulos taulussa(const raaka::Kanta& kanta)
{
    raaka::Tulos t{{QStringLiteral("riveja"), kanta.luku("SELECT count(*) FROM Kausituloste")}};
    // A total is known by its empty, non-Null Päiväys. The heading row above the totals leaves the
    // column Null, which = '' doesn't match. The order by rowid keeps the totals in the order
    // written, so two tables can be compared item by item.
    raaka::Lause l(kanta, "SELECT Selite, Saldo FROM Kausituloste WHERE Päiväys = '' ORDER BY rowid");
    while (l.rivi())
        t.append({l.teksti(0), l.luku(1)});
    return t;
}

void KaikkiRuudulle(benchmark::State& state)
{
    yritys();
    for (auto _ : state) {
        kolvek::reka_KaikistaAsiakkaista(QString::fromLatin1(Alku), QString::fromLatin1(Loppu),
                                         QStringLiteral("ruutu"));
        // Handles the window's pending events inside the timed loop, so the time covers showing
        // the report and not just forming it.
        QApplication::processEvents();
    }
    // Checked once after the loop: without a visible window the time would measure something other
    // than the report on screen.
    const forms::Form* ikkuna = forms::findForm(QStringLiteral("frmRuudulle"));
    if (!ikkuna || !ikkuna->visible()) {
        raaka::hylkaa(state, "no report window");
        return;
    }
    const raaka::Tulos t = taulussa(raaka::Kanta(kolvek::fe_KausitulosteKanta()));
    state.counters["riveja"] = t.value(0).second;
}
BENCHMARK(KaikkiRuudulle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plan SQLite makes of the program's statement as the database layer
// translates it: a search by an index, never a scan of the table.
void indeksilla(benchmark::State& state, const QString& polku, const QString& jetSql)
{
    jet::Database db = jet::OpenDatabase(polku);
    // The statement goes through the database layer's own translation with a sample customer
    // number, so the plan examined is that of the SQL the layer produces.
    const QString sqlite = db.connection()->prepareQuery(jetSql, {vb::Variant(QStringLiteral("1001"))}).sqlite;
    db.Close();
    const raaka::Kanta kanta(polku);
    // EXPLAIN QUERY PLAN doesn't run the statement; it returns one row a step, with the readable
    // description in column 3.
    raaka::Lause plan(kanta, "EXPLAIN QUERY PLAN " + sqlite.toUtf8());
    QString kuvaus;
    while (plan.rivi())
        kuvaus += plan.teksti(3) + u' ';
    // "SEARCH ... USING INDEX ..." passes, while a SCAN in any step fails even if another step
    // uses an index. A covering index reads "USING COVERING INDEX" and would not match either.
    if (!kuvaus.contains(QLatin1String("USING INDEX")) || kuvaus.contains(QLatin1String("SCAN")))
        raaka::hylkaa(state, (jetSql + QStringLiteral(": ") + kuvaus).toStdString());
}

double paiva(const QString& teksti)
{
    return double(QDate::fromString(teksti, QStringLiteral("d.M.yyyy")).toJulianDay());
}

// One change of a customer's balance. An invoice adds to it, a payment or cash discount is stored
// negated; paivays is the text written to the report, paiva the number used for sorting and for
// the period's bounds.
struct Tapahtuma {
    QString selite;
    QString paivays;
    double paiva;
    double summa;
};

// The same work straight on SQLite: the customers in numeric order, each
// one's ledger rows and card name by their indexes, its events sorted and
// folded, the rows written in one transaction.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        // One untimed run of the program leaves the table that the raw result is compared with at
        // the end.
        kolvek::reka_KaikistaAsiakkaista(QString::fromLatin1(Alku), QString::fromLatin1(Loppu), QString());
        raaka::Tulos ohjelman;
        QByteArray luonti;
        {
            const raaka::Kanta ohjelmanKanta(kolvek::fe_KausitulosteKanta());
            ohjelman = taulussa(ohjelmanKanta);
            // The raw table is made with the program's own CREATE statement, so both sides write
            // the same columns.
            luonti = ohjelmanKanta.luontilause("Kausituloste");
        }
        indeksilla(state, kolvek::LaskutusTietokannanPolku,
                   QStringLiteral("SELECT * FROM Reskontra WHERE Asiakasnumero = ?"));
        indeksilla(state, kolvek::Perustieto(QStringLiteral("ASIAKKAAT")),
                   QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = ?"));
        const QString polku = kolvek::TilapaisKansio + QStringLiteral("raakakausi.tmp");
        // A file left by an earlier run would otherwise already hold the table that is created
        // below.
        QFile::remove(polku);
        raaka::Kanta kanta = raaka::Kanta::luo(polku);
        kanta.suorita(luonti);
        kanta.liita(kolvek::LaskutusTietokannanPolku, "r");
        kanta.liita(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")), "k");
        // jet_val sorts the numbers by value, so 999 comes before 1001; as text it would come
        // after.
        raaka::Lause asiakkaat(kanta, "SELECT Asiakasnumero FROM r.Reskontra GROUP BY Asiakasnumero "
                                      "ORDER BY jet_val(Asiakasnumero)");
        raaka::Lause rivit(kanta, "SELECT Tila, Laskunnumero, \"Laskun pvm\", \"Laskutettu mk\", "
                                  "\"Viimeisin suorituspäivä\", \"Suoritusta mk\", \"Kassa-alea mk\", \"Avoinna mk\" "
                                  "FROM r.Reskontra WHERE Asiakasnumero = ?1");
        raaka::Lause nimi(kanta, "SELECT Nimi FROM k.Asiakkaat WHERE Numero = ?1");
        raaka::Lause lisays(kanta, raaka::lisayslause("Kausituloste", {"Asiakasnumero", "Asiakkaan nimi", "Selite",
                                                                      "Päiväys", "Summa", "Saldo"}));
        const QString alku = QString::fromLatin1(Alku);
        const QString loppu = QString::fromLatin1(Loppu);
        const double alkupaiva = paiva(alku);
        const double loppupaiva = paiva(loppu);
        // The customer's number and name only on its opening row.
        const auto kirjoita = [&](const QString* asno, const QString* n, const QString& selite,
                                  const QString& paivays, const double* summa, double saldo) {
            // The insert is reused for every row and SQLite keeps old bindings over a reset, so
            // absent values must be bound to Null or the previous row's would be written again.
            asno ? lisays.sido(1, *asno) : lisays.sidoNull(1);
            n ? lisays.sido(2, *n) : lisays.sidoNull(2);
            lisays.sido(3, selite).sido(4, paivays);
            summa ? lisays.sido(5, *summa) : lisays.sidoNull(5);
            lisays.sido(6, saldo).aja();
        };
        for (auto _ : state) {
            // Each iteration starts from an empty table, so the comparison after the loop sees the
            // rows of the last one only.
            kanta.suorita("DELETE FROM Kausituloste");
            raaka::Tapahtuma kirjoitus(kanta);
            // Opening balances, invoicing, payments, cash discounts, prepayments and closing
            // balances, in the order of selitteet below.
            double yht[6] = {0, 0, 0, 0, 0, 0};
            std::vector<Tapahtuma> tap;
            bool ensimmainen = true;
            while (asiakkaat.rivi()) {
                const QString asno = asiakkaat.teksti(0);
                tap.clear();
                rivit.sido(1, asno);
                while (rivit.rivi()) {
                    const int tila = rivit.teksti(0).toInt();
                    const QString numero = rivit.teksti(1);
                    // The state decides the events, and the ranges overlap: 1 gives the invoice
                    // alone, 2 and 3 the invoice and its payment, 4 the payment alone, 7 a
                    // prepayment. A row in state 2 with 100 invoiced and 60 paid gives +100 and
                    // -60, leaving 40.
                    if (tila >= 1 && tila <= 3)
                        tap.push_back({QStringLiteral("Lasku ") + numero, rivit.teksti(2), paiva(rivit.teksti(2)),
                                       rivit.luku(3)});
                    if (tila >= 2 && tila <= 4) {
                        const QString p = rivit.teksti(4);
                        tap.push_back({QStringLiteral("Suoritus laskuun ") + numero, p, paiva(p), -rivit.luku(5)});
                        if (rivit.luku(6) > 0)
                            tap.push_back({QStringLiteral("Kassa-alennus laskusta ") + numero, p, paiva(p),
                                           -rivit.luku(6)});
                    }
                    if (tila == 7) {
                        // A prepayment is dated by its payment day, failing that by the invoice
                        // date, and failing both by the period's last day, which keeps it inside
                        // the period.
                        const QString p = !rivit.tyhja(4) ? rivit.teksti(4)
                                          : !rivit.tyhja(2) ? rivit.teksti(2)
                                                            : loppu;
                        tap.push_back({QStringLiteral("Ennakkosuoritus"), p, paiva(p), rivit.luku(7)});
                    }
                }
                // SQLite takes no new binding on a statement still being stepped, so it is reset
                // before the next customer's number.
                rivit.nollaa();
                // One event of work left undone.
                if (raaka::vaarin() && ensimmainen && !tap.empty())
                    tap.pop_back();
                ensimmainen = false;
                // Stable, so events of one day stay in the order read: an invoice comes before its
                // own payment, and the running balance on each row depends on that.
                std::stable_sort(tap.begin(), tap.end(),
                                 [](const Tapahtuma& a, const Tapahtuma& b) { return a.paiva < b.paiva; });
                nimi.sido(1, asno);
                // A customer without a card is still reported, with an empty name.
                const QString asiakkaanNimi = nimi.rivi() ? nimi.teksti(0) : QString();
                nimi.nollaa();
                double alkusaldo = 0, saldo = 0;
                bool alkuKirjoitettu = false;
                // The opening row is put off until it is known to be needed. By then every earlier
                // event has been added to alkusaldo, because the events are sorted by day.
                const auto alkurivi = [&] {
                    kirjoita(&asno, &asiakkaanNimi, QStringLiteral("Alkusaldo"), alku, nullptr, alkusaldo);
                    yht[0] += alkusaldo;
                    alkuKirjoitettu = true;
                };
                for (const Tapahtuma& t : tap) {
                    // With +100 and -60 before the period and +50 within it, the opening row shows
                    // 40, the event row a balance of 90 and the closing row 90. Events after the
                    // last day are left out altogether.
                    if (t.paiva < alkupaiva) {
                        alkusaldo += t.summa;
                        saldo += t.summa;
                    } else if (t.paiva <= loppupaiva) {
                        if (!alkuKirjoitettu)
                            alkurivi();
                        saldo += t.summa;
                        kirjoita(nullptr, nullptr, t.selite, t.paivays, &t.summa, saldo);
                        // The first four letters of the description choose the total: "Lasku" goes
                        // to 1, "Suoritus" to 2, "Kassa-alennus" to 3, and the rest, here
                        // "Ennakkosuoritus", to 4. Rewording a description can thus move its sum
                        // to another total.
                        const QString laji = t.selite.left(4).toLower();
                        const int k = laji == QLatin1String("lask")   ? 1
                                      : laji == QLatin1String("suor") ? 2
                                      : laji == QLatin1String("kass") ? 3
                                                                      : 4;
                        yht[k] += t.summa;
                    }
                }
                // A customer with no events in the period still gets its opening and closing rows
                // if it carries a balance; with a zero balance it is left out of the report and
                // the totals.
                if (!alkuKirjoitettu && alkusaldo != 0)
                    alkurivi();
                if (!alkuKirjoitettu)
                    continue;
                kirjoita(nullptr, nullptr, QStringLiteral("Loppusaldo"), loppu, nullptr, saldo);
                yht[5] += saldo;
            }
            asiakkaat.nollaa();
            kanta.suorita("INSERT INTO Kausituloste (Asiakasnumero, \"Asiakkaan nimi\") VALUES ('', "
                          "'Asiakkaat yhteensä')");
            const char* const selitteet[] = {"Saldot kauden alussa",          "Laskutus kauden aikana",
                                             "Suoritukset kauden aikana",     "Kassa-alennukset kauden aikana",
                                             "Ennakkosuoritukset kauden aikana", "Saldot kauden lopussa"};
            // The empty Päiväys is what taulussa() recognises a total by.
            raaka::Lause yhteensa(kanta, "INSERT INTO Kausituloste (Selite, Päiväys, Saldo) VALUES (?1, '', ?2)");
            for (int i = 0; i < 6; ++i)
                yhteensa.sido(1, selitteet[i]).sido(2, yht[i]).aja();
            kirjoitus.vahvista();
        }
        raaka::vertaa(state, taulussa(kanta), ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The order matters: windows go before the databases they may be reading, and both before the
    // company whose ledger those were opened on.
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}
