// The multi-row serial run over the customer card file: 5,000 customers,
// each invoice of three rows (a product with its card's name and price, a
// text from the customer's name field at 2 x 10,00, a constant row at
// 1 x 5,50), from the dialog's button to the run's end, each invoice saved
// in loop mode.
// Beside it raw SQLite doing the same inserts: per customer a header, its
// three rows, its VAT breakdown and its ledger row, one transaction an
// invoice; failing when the invoices, their rows or their sums differ from
// the program's.
// Budget: 20 s for the run; the time per invoice is reported.
// KOLVEK_N: the customers.
//
//   QT_QPA_PLATFORM=offscreen bench_sarjalaskutus

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"
#include "orders/serial/sarjalaskutus.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kolvek;

const int asiakkaita = penkki::koko(5000);
// The VAT per cent, used both for the dialog's fields and for the raw rows, so the two runs
// compute from the same rate.
constexpr double Alv = 25.5;

// Rounds to whole cents, halves away from zero. The constant row gives 5.5 * 1.255 = 6.9025, which
// becomes 6.90.
double senteiksi(double x)
{
    return std::round(x * 100) / 100;
}

// Invoices, rows, the rows' gross sum and the headers' totals.
raaka::Tulos tulos(const QString& polku)
{
    const raaka::Kanta kanta(polku);
    return {{QStringLiteral("laskuja"), kanta.luku("SELECT Count(*) FROM Laskuotsikot")},
            {QStringLiteral("riveja"), kanta.luku("SELECT Count(*) FROM Tuoterivit")},
            {QStringLiteral("brutto"), kanta.luku("SELECT Sum(\"brutto mk\") FROM Tuoterivit")},
            {QStringLiteral("loppusumma"), kanta.luku("SELECT Sum(Loppusumma) FROM Laskuotsikot")},
            {QStringLiteral("reskontra"), kanta.luku("SELECT Count(*) FROM Reskontra")}};
}

// Empties the four tables a run writes to, in one transaction, and leaves the tables themselves in
// place. It serves the program's database as well as the raw one. The brackets are needed for the
// hyphen in ALV-erittely.
void tyhjenna(const QString& polku)
{
    jet::Database db = jet::OpenDatabase(polku);
    jet::Transaction t(db);
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
        db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
    t.Commit();
}

// The company and the program state the run needs, set up in order: session and default date,
// hooks, stock log, invoice window, and last the driver that fills in the dialog.
struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = asiakkaita, .tuotteita = 50, .indeksit = true})
    {
        NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
        OletusLaskupaiva = QStringLiteral("1.3.2007");
        se_KytkeKoukut();
        vml_AlustaVarastonmuutoslokiNyt();
        // These two hooks get an empty function only if nothing has filled them by now, so a real
        // handler connected above is kept.
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka})
            if (!k->taytetty())
                k->aseta([] {});
        avaaLaskuikkuna();
        // The driver answers the modal dialog in place of a user: it fills the three rows and
        // presses the button. It is registered once and serves every later run.
        forms::seams::setModalDriver(QStringLiteral("frmSarjalaskutusMonirivinen"), [](forms::Form& f) {
            auto& d = static_cast<frmSarjalaskutusMonirivinen&>(f);
            // The fields are given a decimal comma, so 25.5 is typed as 25,5.
            const QString alv = QString::number(Alv).replace(u'.', u',');
            // The first row gets no name or price here; the raw run takes the same two values from
            // the product card.
            d.txtTuoteno(0)->setText(penkki::tuotenumero(1));
            d.txtMaara(0)->setText(QStringLiteral("1"));
            d.txtAlvPros(0)->setText(alv);
            d.lstSelite(1)->setText(QStringLiteral("Nimi"));
            d.txtMaara(1)->setText(QStringLiteral("2"));
            d.txtAhinta(1)->setText(QStringLiteral("10"));
            d.txtAlvPros(1)->setText(alv);
            d.txtSelite(2)->setText(QStringLiteral("Kuukausimaksu"));
            d.txtMaara(2)->setText(QStringLiteral("1"));
            d.txtAhinta(2)->setText(QStringLiteral("5,5"));
            d.txtAlvPros(2)->setText(alv);
            // Pressed last, since all three rows must be filled in before the dialog is accepted.
            d.cmdOK->press();
        });
    }
};
raaka::Kerran<Yritys> yritys;

// An empty billing database and the card file for the file dialog.
void valmistele()
{
    // Called for its effect: the company must have been set up before the paths and settings below
    // are used.
    yritys();
    tyhjenna(LaskutusTietokannanPolku);
    forms::seams::nextFile(Perustieto(QStringLiteral("ASIAKKAAT")));
    // The run ends by telling what it saved: numbers 1 to the last customer's.
    QStringList numerot;
    // The numbers start from 1 because the tables were just emptied. The expected text has to be
    // registered before the run, or its closing message would count as one nobody expected.
    for (int i = 1; i <= asiakkaita; ++i)
        numerot << QString::number(i);
    forms::seams::expectMessage(SarjalaskutuksenLoppuviesti(numerot));
}

// The run through the hook of the menu entry; its milliseconds.
double ajaOhjelma()
{
    // A clock of its own, so that the time can also be had outside a benchmark loop; nanoseconds
    // are turned into milliseconds, 3,500,000 into 3.5.
    QElapsedTimer kello;
    kello.start();
    SarjalaskutaMonirivinen();
    return double(kello.nsecsElapsed()) / 1e6;
}

// The run's figures; a box nobody expected fails the benchmark.
raaka::Tulos ohjelmanTulos(benchmark::State& state)
{
    const QStringList virheet = forms::seams::failures();
    if (!virheet.isEmpty())
        raaka::hylkaa(state, virheet.join(u' ').toStdString());
    return tulos(LaskutusTietokannanPolku);
}

void MonirivinenSarjalaskutus(benchmark::State& state)
{
    double ms = 0;
    for (auto _ : state) {
        // Emptying the tables and building the expected message stay outside the timing, as does
        // reading the results afterwards.
        state.PauseTiming();
        valmistele();
        state.ResumeTiming();
        ms += ajaOhjelma();
        state.PauseTiming();
        const raaka::Tulos t = ohjelmanTulos(state);
        // The figures are picked by position, so this depends on tulos listing the invoices first
        // and the rows second.
        if (t.value(0).second != asiakkaita || t.value(1).second != 3.0 * asiakkaita)
            raaka::hylkaa(state, "not one invoice of three rows a customer");
        state.ResumeTiming();
    }
    // The mean over all invoices of all iterations: 10,000 ms for one run of 5,000 customers gives
    // 2.
    state.counters["ms/lasku"] = ms / (double(asiakkaita) * double(state.iterations()));
}
BENCHMARK(MonirivinenSarjalaskutus)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same invoices through SQLite alone.
void RaakaSqlite(benchmark::State& state)
{
    raaka::suojaa(state, [&] {
        // The program runs once first, outside the timed loop, to give the figures the raw run is
        // compared with. The raw rows go to a database file of their own, so the two do not mix.
        valmistele();
        ajaOhjelma();
        const raaka::Tulos ohjelman = ohjelmanTulos(state);
        const QString polku = yritys().kansio() + QStringLiteral("raaka.zeb");
        yritys().laskutuskanta({}, QStringLiteral("raaka.zeb"));
        raaka::Tulos raakaTulos;
        for (auto _ : state) {
            state.PauseTiming();
            tyhjenna(polku);
            state.ResumeTiming();
            // Opening the database, attaching the card files and preparing the statements all fall
            // within the timing.
            raaka::Kanta kanta(polku);
            kanta.liita(Perustieto(QStringLiteral("ASIAKKAAT")), "a");
            kanta.liita(Perustieto(QStringLiteral("TUOTTEET")), "t");
            // The product card is read once, ahead of the customers, and its name and price are
            // reused on every invoice.
            raaka::Lause tuote(kanta, "SELECT Nimike, Myyntihinta FROM t.Tuotteet WHERE Tuotenumero = ?");
            tuote.sido(1, penkki::tuotenumero(1));
            if (!tuote.rivi())
                throw raaka::Virhe("no product");
            const QString tuotenimi = tuote.teksti(0);
            const double hinta = tuote.luku(1);
            tuote.nollaa();
            // This statement stays open halfway through its rows while each invoice is committed.
            // It reads only the attached card file, whereas the inserts go to the billing
            // database. Ordering by rowid gives the first card in the file invoice 1.
            raaka::Lause asiakkaat(kanta, "SELECT Numero, Nimi, Osoite, Paikka FROM a.Asiakkaat ORDER BY rowid");
            raaka::Lause otsikko(kanta, raaka::lisayslause("Laskuotsikot", {"Istunto", "Laskuntunniste",
                                                                             "Laskunnumero", "Päivämäärä",
                                                                             "Asiakasnumero", "Laskutusnimi",
                                                                             "Laskutusosoite", "Laskutuspaikka",
                                                                             "Loppusumma"}));
            raaka::Lause rivi(kanta, raaka::lisayslause("Tuoterivit", {"Istunto", "Laskuntunniste", "Laskunnumero",
                                                                       "Asiakasnumero", "Tuotenumero", "Nimike",
                                                                       "Määrä", "a-hinta", "alv %", "brutto mk"}));
            raaka::Lause alv(kanta, raaka::lisayslause("ALV-erittely", {"Laskuntunniste", "Laskunnumero",
                                                                         "Yhteensä: brutto"}));
            raaka::Lause reskontra(kanta, raaka::lisayslause("Reskontra", {"Reskontratunniste", "Laskuntunniste",
                                                                           "Laskunnumero", "Asiakasnumero",
                                                                           "Laskutettu mk"}));
            struct Rivi {
                QString tuote, nimike;
                double maara, hinta, alv;
            };
            // In the deliberately wrong mode the first invoice loses its last row, the one of
            // 6.90. With 5,000 customers that leaves 14,999 rows instead of 15,000 and lower sums,
            // which the comparison at the end must notice.
            const int pois = raaka::vaarin() ? 1 : 0;
            int numero = 0;
            while (asiakkaat.rivi()) {
                // The running number serves as both the invoice's identifier and its number.
                const QString id = QString::number(++numero);
                const QString asno = asiakkaat.teksti(0);
                const Rivi rivit[] = {{penkki::tuotenumero(1), tuotenimi, 1, hinta, Alv},
                                      {QString(), asiakkaat.teksti(1), 2, 10, Alv},
                                      {QString(), QStringLiteral("Kuukausimaksu"), 1, 5.5, Alv}};
                raaka::Tapahtuma tx(kanta);
                double summa = 0;
                // The rows come before the header because the header needs their total. Each row
                // is rounded before it is added, so the total matches the sum of the stored rows:
                // the text row 2 * 10 * 1.255 = 25.10 and the constant row 6.90 make 32.00 beside
                // the product.
                for (int r = 0; r < 3 - (numero == 1 ? pois : 0); ++r) {
                    const Rivi& x = rivit[r];
                    const double brutto = senteiksi(x.maara * x.hinta * (1 + x.alv / 100));
                    summa += brutto;
                    // The text and constant rows have no product number, and their empty string is
                    // stored as Null.
                    rivi.sido(1, "penkki").sido(2, id).sido(3, id).sido(4, asno).sidoTaiNull(5, x.tuote)
                        .sido(6, x.nimike).sido(7, x.maara).sido(8, x.hinta).sido(9, x.alv).sido(10, brutto).aja();
                }
                otsikko.sido(1, "penkki").sido(2, id).sido(3, id).sido(4, "1.3.2007").sido(5, asno)
                    .sido(6, asiakkaat.teksti(1)).sido(7, asiakkaat.teksti(2)).sido(8, asiakkaat.teksti(3))
                    .sido(9, summa).aja();
                alv.sido(1, id).sido(2, id).sido(3, summa).aja();
                reskontra.sido(1, id).sido(2, id).sido(3, id).sido(4, asno).sido(5, summa).aja();
                // Header, rows, VAT and ledger row become permanent together, once for each
                // invoice.
                tx.vahvista();
            }
            state.PauseTiming();
            // Every invoice is committed by now, so the separate connection that tulos opens sees
            // them all.
            raakaTulos = tulos(polku);
            state.ResumeTiming();
        }
        raaka::vertaa(state, raakaTulos, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The company is taken down first; then the program's global stock log database is replaced by
    // an empty one, so it is given up here and not during static destruction.
    return raaka::ajaJaSulje(argc, argv, [] {
        yritys.pura();
        kolvek::VarastolokiKanta = jet::Database();
    });
}
