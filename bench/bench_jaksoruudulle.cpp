// "Valitulta jaksolta &ruudulle..." of invoice entry over a billing database
// of 100,000 invoices (a tenth of them receipts) with their ledger rows:
// from the period dialog's "&OK" to the report window shown with Laskutettu
// summed (budget 1 s), for a month and for the whole year, beside raw
// SQLite reading the same selection and summing it.
//
//   QT_QPA_PLATFORM=offscreen bench_jaksoruudulle

#include "penkkiyritys.h"

#include "invoicing/entry/raporttivalikko.h"
#include "invoicing/options/frmJakso.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "raakasqlite.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// KOLVEK_N makes the database small for its test.
const int laskuja = penkki::koko(100000);

struct Yritys : penkki::Yritys {
    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 20)})
    {
        kolvek::LaskutusTietokannanPolku = laskutuskanta({.laskuja = laskuja,
                                                          .kuitteja = 0.1,
                                                          .reskontra = penkki::Reskontra::Maksettu,
                                                          .avoimia = 0.2,
                                                          .historia = true});
        penkki::naytaPaaikkuna();
    }
};
std::unique_ptr<Yritys> g_yritys;

void yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
}

struct Jakso {
    const char* alku;
    const char* loppu;
};
const Jakso jaksot[] = {{"1.3.2025", "31.3.2025"}, {"1.1.2025", "31.12.2025"}};

// The dialog answered as the user does, then the window.
void ruudulle(const Jakso& j)
{
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [j](forms::Form& f) {
        auto& d = static_cast<kolvek::frmJakso&>(f);
        d.txtAlku->setText(QString::fromLatin1(j.alku));
        d.txtLoppu->setText(QString::fromLatin1(j.loppu));
        d.cmdOK->press();
    });
    kolvek::JaksoRuudulle();
    QApplication::processEvents();
}

// What the report window shows: its rows and the sum of Laskutettu.
raaka::Tulos ikkunassa(benchmark::State& state)
{
    auto* ikkuna = dynamic_cast<kolvek::frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
    if (!ikkuna || !ikkuna->visible() || ikkuna->lblSumma.count() < 4 || ikkuna->lblSumma(3)->caption().isEmpty()) {
        raaka::hylkaa(state, "no report window with its sums");
        return {};
    }
    jet::Recordset rs = ikkuna->datRuudulle->Recordset().Clone();
    double rivit = 0, summa = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++rivit;
        summa += rs(3).Value().toDouble();
    }
    return {{QStringLiteral("riveja"), rivit}, {QStringLiteral("laskutettu"), summa}};
}

void JaksoRuudulle(benchmark::State& state)
{
    yritys();
    const Jakso& j = jaksot[state.range(0)];
    for (auto _ : state)
        ruudulle(j);
    const raaka::Tulos t = ikkunassa(state);
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    if (!t.isEmpty())
        state.counters["riveja"] = t[0].second;
}
BENCHMARK(JaksoRuudulle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same selection through SQLite alone on the same file: the invoices'
// ledger rows of the period read and Laskutettu summed.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    const Jakso& j = jaksot[state.range(0)];
    raaka::suojaa(state, [&] {
        ruudulle(j);
        const raaka::Tulos ohjelman = ikkunassa(state);
        const raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        raaka::Lause haku(kanta, QByteArray("SELECT \"Asiakkaan nimi\", Laskunnumero, \"Laskun pvm\", "
                                            "\"Laskutettu mk\" FROM Reskontra WHERE Tila >= '1' AND Tila <= '3' "
                                            "AND jet_datekey(\"Laskun pvm\") BETWEEN jet_datekey('")
                                     + j.alku + "') AND jet_datekey('" + j.loppu
                                     + "') AND substr(Laskunnumero, -1) <> 'K'"
                                     + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        double rivit = 0, summa = 0;
        for (auto _ : state) {
            rivit = 0;
            summa = 0;
            while (haku.rivi()) {
                benchmark::DoNotOptimize(haku.teksti(0));
                ++rivit;
                summa += haku.luku(3);
            }
            haku.nollaa();
        }
        raaka::vertaa(state, {{QStringLiteral("riveja"), rivit}, {QStringLiteral("laskutettu"), summa}}, ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, [] {
        forms::detail::discardAllForms();
        jet::CloseAllDatabases();
        g_yritys.reset();
    });
}
