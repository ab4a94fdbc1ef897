// "Tulosta e&räajona..." of invoice entry over a billing database of 500
// saved invoices of five rows: from the range dialog's OK to the last
// invoice sent to the PDF printer, each invoice loaded into the window and
// printed on one page of its own. Goal: above 25 invoices/s. Beside it raw
// SQLite reads the same invoices' headers, rows and ledger rows by the
// same range.
//
//   QT_QPA_PLATFORM=offscreen bench_eraajo

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "app/kytkennat.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/options/frmEraAjo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "printouts/batch/eraajotulostus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kolvek;

// KOLVEK_N makes the database small for its test.
const int laskuja = penkki::koko(500);

// An invoice page: the parties, the document's data, the rows and totals.
QByteArray lomakesovitus()
{
    const auto sarake = [](int n) { return QByteArray(n - 1, ' '); };
    QByteArray t = "LASKU" + sarake(41) + "@LASKUNNUMERO\n";
    t += "@LASKUTTAJANNIMI" + sarake(30) + "@P\xc4IV\xc4M\xc4\xc4R\xc4\n";
    t += "@LASKUTUSNIMI" + sarake(33) + "@ER\xc4P\xc4IV\xc4\n";
    t += "@LASKUTUSOSOITE" + sarake(31) + "@VIITENUMERO\n@LASKUTUSPAIKKA\n\n---\n@RIVIOTSIKOT\n---\n";
    for (int i = 0; i < 10; ++i)
        t += "@TUOTERIVI\n";
    t += "---\n@ALV-ERITTELY\n\n" + sarake(50) + "Maksettava" + sarake(16) + "#LOPPUSUMMA\n";
    return t;
}

struct Yritys : penkki::Yritys {
    QTemporaryDir pdf;

    Yritys() : penkki::Yritys({.asiakkaita = std::max(1, laskuja / 10), .tuotteita = 50})
    {
        printer::resetForTests(pdf.path() + u'/');
        QFile lom(kansio() + QStringLiteral("lasku.lom"));
        lom.open(QIODevice::WriteOnly);
        lom.write(lomakesovitus());
        lom.close();
        const QString tietokanta = laskutuskanta({.laskuja = laskuja});
        se_KytkeKoukut();
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        KaynnistaLaskunSyotto(tietokanta);
        // The barcode's place after each invoice: what the window printed.
        ViivakoodiLaskuun.aseta([this](int) {
            ++tulostettu;
            maksettava += yleisVal(SummaTiedot[5][1].toStringOr());
        });
        forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [](forms::Form& f) {
            auto& d = static_cast<frmEraAjo&>(f);
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QString::number(laskuja));
            d.optKaikki->setValue(true);
            d.cmdOK->press();
        });
    }

    int tulostettu = 0;
    double maksettava = 0;
};
std::unique_ptr<Yritys> g_yritys;

Yritys& yritys()
{
    if (!g_yritys)
        g_yritys = std::make_unique<Yritys>();
    return *g_yritys;
}

// One run through the menu; the figures of what the window printed.
raaka::Tulos eraajo(benchmark::State& state)
{
    Yritys& y = yritys();
    printer::PrinterObject& p = printer::Printer();
    p.clearJobs();
    y.tulostettu = 0;
    y.maksettava = 0;
    forms::get<frmLasku>().mnuTiedostoTulostaEraAjona->choose();
    p.clearRecording();
    int sivuja = 0;
    for (const auto& j : p.jobs()) {
        sivuja += j.killed ? 0 : j.pages;
        QFile::remove(j.file);
    }
    if (int(p.jobs().size()) != laskuja || sivuja != laskuja)
        raaka::hylkaa(state, "not one page an invoice");
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
    return {{QStringLiteral("laskuja"), double(y.tulostettu)}, {QStringLiteral("maksettava"), y.maksettava}};
}

void EraAjo(benchmark::State& state)
{
    long laskut = 0;
    for (auto _ : state) {
        eraajo(state);
        laskut += laskuja;
    }
    state.counters["laskua/s"] = benchmark::Counter(double(laskut), benchmark::Counter::kIsRate);
}
BENCHMARK(EraAjo)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same invoices through SQLite alone: the range's headers in the text
// order of their numbers, each one's rows and ledger row by its
// identifier, the amount payable summed from the rows.
void RaakaSqlite(benchmark::State& state)
{
    yritys();
    raaka::suojaa(state, [&] {
        const raaka::Tulos ohjelman = eraajo(state);
        const raaka::Kanta kanta(LaskutusTietokannanPolku);
        raaka::Lause otsikot(kanta, QByteArray("SELECT * FROM Laskuotsikot WHERE substr(Laskunnumero, -1) <> 'K' "
                                               "AND jet_val(Laskunnumero) BETWEEN 1 AND ")
                                        + QByteArray::number(laskuja) + " ORDER BY Laskunnumero"
                                        + (raaka::vaarin() ? " LIMIT -1 OFFSET 1" : ""));
        raaka::Lause rivit(kanta, "SELECT \"brutto mk\", * FROM Tuoterivit WHERE Laskuntunniste = ?");
        raaka::Lause reskontra(kanta, "SELECT * FROM Reskontra WHERE Laskuntunniste = ?");
        double luettu = 0, maksettava = 0;
        for (auto _ : state) {
            luettu = 0;
            maksettava = 0;
            while (otsikot.rivi()) {
                const QString tunniste = otsikot.teksti(1);
                rivit.sido(1, tunniste);
                double summa = 0;
                while (rivit.rivi())
                    summa += rivit.luku(0);
                rivit.nollaa();
                reskontra.sido(1, tunniste);
                while (reskontra.rivi())
                    benchmark::DoNotOptimize(reskontra.teksti(3));
                reskontra.nollaa();
                ++luettu;
                maksettava += KaksDes(summa);
            }
            otsikot.nollaa();
        }
        raaka::vertaa(state, {{QStringLiteral("laskuja"), luettu}, {QStringLiteral("maksettava"), maksettava}},
                      ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond);

// The forms hold record sets of the company's files: they go first.
void suljeYritys()
{
    forms::detail::discardAllForms();
    jet::CloseAllDatabases();
    g_yritys.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv, suljeYritys);
}
