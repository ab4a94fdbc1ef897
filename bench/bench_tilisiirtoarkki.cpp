// "Tulosta &3 tilisiirtoa arkille..." over 500 saved invoices of five rows:
// from the range dialog's OK to the PDF of 167 pages written, every invoice
// loaded into the invoice window and drawn as a giro form into its slot.
// Beside it raw SQLite reading the same invoices: the headers of the range
// in the run's order, each invoice's rows up to the six a slot shows, and
// the amounts summed.
//
//   QT_QPA_PLATFORM=offscreen bench_tilisiirtoarkki

#include "penkkiyritys.h"

#include "app/kytkennat.h"
#include "invoicing/options/frmEraAjo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "printouts/girosheet/tilisiirtoarkki.h"
#include "raakasqlite.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kolvek;

// KOLVEK_N makes the run small for its test.
const int laskuja = penkki::koko(500);

struct Yritys : penkki::Yritys {
    QTemporaryDir pdf;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 20), .tuotteita = 50})
    {
        printer::resetForTests(pdf.path() + u'/');
        const QString tietokanta = laskutuskanta({.laskuja = laskuja, .rivejaLaskulla = 5});
        se_KytkeKoukut();
        for (Koukku<void()>* k : {&LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        KaynnistaLaskunSyotto(tietokanta);
    }
};
std::unique_ptr<Yritys> g_yritys;

void yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
}

// The run as the user starts it: every invoice in the dialog's range, no
// additional name.
void arkille()
{
    forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [](forms::Form& f) {
        auto& d = static_cast<frmEraAjo&>(f);
        d.txtEkaLsno->setText(QStringLiteral("1"));
        d.txtVikaLsno->setText(QString::number(laskuja));
        d.cmdOK->press();
    });
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko myös lisänimi?"), forms::vbNo);
    mnuTiedostoTulosta3ps_Click();
}

// What the sheet carries, from the printer's record of the run: the slots,
// the rows of their message areas and the amounts in their amount boxes.
raaka::Tulos arkilla(benchmark::State& state)
{
    printer::PrinterObject& p = printer::Printer();
    const int sivuja = (laskuja + 2) / 3;
    if (p.jobs().size() != 1 || p.jobs()[0].killed || p.jobs()[0].pages != sivuja) {
        raaka::hylkaa(state, "not one job of a page a three invoices");
        return {};
    }
    double paikkoja = 0, riveja = 0, summa = 0;
    for (const printer::RecordedOp& op : p.recorded()) {
        if (op.kind != printer::RecordedOp::Text || op.scaleMode != printer::vbMillimeters)
            continue;
        if (op.text == QLatin1String("TILISIIRTO GIRERING"))
            ++paikkoja;
        else if (op.x == 106.4)
            ++riveja;
        else if (op.x == 163.4)
            summa += fe_yleisval(op.text);
    }
    return {{QStringLiteral("laskuja"), paikkoja}, {QStringLiteral("riveja"), riveja},
            {QStringLiteral("summa"), summa}};
}

void siivoa()
{
    printer::PrinterObject& p = printer::Printer();
    for (const auto& j : p.jobs())
        QFile::remove(j.file);
    p.clearJobs();
    p.clearRecording();
}

void Tilisiirtoarkki500Laskua(benchmark::State& state)
{
    yritys();
    double tulostettuja = 0;
    for (auto _ : state) {
        siivoa();
        arkille();
        state.PauseTiming();
        const raaka::Tulos t = arkilla(state);
        if (t.isEmpty())
            break;
        tulostettuja += t[0].second;
        state.ResumeTiming();
    }
    siivoa();
    state.counters["laskua/s"] = benchmark::Counter(tulostettuja, benchmark::Counter::kIsRate);
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
}
BENCHMARK(Tilisiirtoarkki500Laskua)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same invoices through SQLite alone on the same file: the headers of
// the range without receipts in the text order of their numbers, the rows
// of each up to six, the amounts payable summed.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        siivoa();
        arkille();
        const raaka::Tulos ohjelman = arkilla(state);
        siivoa();
        const raaka::Kanta kanta(LaskutusTietokannanPolku);
        raaka::Lause otsikot(kanta, QByteArray("SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot "
                                               "WHERE substr(Laskunnumero, -1) <> 'K' AND jet_val(Laskunnumero) "
                                               "BETWEEN 1 AND ")
                                        + QByteArray::number(laskuja) + " ORDER BY Laskunnumero"
                                        + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause rivit(kanta, "SELECT Nimike, \"brutto mk\" FROM Tuoterivit WHERE Laskuntunniste = ? LIMIT 6");
        double paikkoja = 0, riveja = 0, summa = 0;
        for (auto _ : state) {
            paikkoja = riveja = summa = 0;
            while (otsikot.rivi()) {
                ++paikkoja;
                summa += otsikot.luku(1);
                rivit.sido(1, otsikot.teksti(0));
                while (rivit.rivi()) {
                    benchmark::DoNotOptimize(rivit.teksti(0));
                    benchmark::DoNotOptimize(rivit.luku(1));
                    ++riveja;
                }
                rivit.nollaa();
            }
            otsikot.nollaa();
        }
        raaka::vertaa(state,
                      {{QStringLiteral("laskuja"), paikkoja}, {QStringLiteral("riveja"), riveja},
                       {QStringLiteral("summa"), summa}},
                      ohjelman);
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
