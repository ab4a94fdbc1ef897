// Postal e-letters of 10,000 saved invoices of ten rows each into one file
// through the dialog's OK, beside the Finvoice run of the same range and a
// raw SQLite side that reads the same headers, rows, ledger rows and VAT
// breakdowns and writes a letter record, a line a row and the amount line
// of each invoice. Budget: 2 s for the e-letter run.
//
//   QT_QPA_PLATFORM=offscreen [KOLVEK_N=40] bench_ekirjelaskut

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "reminders/eletter/frmXmleKirje.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ensimmainen = 1001;

// Unset, unreadable, zero and negative values all give 10,000, because
// qEnvironmentVariableIntValue returns 0 when it finds no number. The count is read anew at each
// call, and the database, the range and the letter check all depend on it staying the same.
int laskuja()
{
    const int n = qEnvironmentVariableIntValue("KOLVEK_N");
    return n > 0 ? n : 10000;
}

struct Yritys {
    // The member yritys is built in the initialiser list, before the body asks it for the billing
    // database. Numbering starts at ensimmainen, so the range typed into the dialogs covers
    // exactly the generated invoices.
    Yritys()
        : yritys(penkki::Kortistot{.asiakkaita = 500})
    {
        kolvek::LaskutusTietokannanPolku = yritys.laskutuskanta(
            {.laskuja = laskuja(), .rivejaLaskulla = 10, .ensimmainenNumero = ensimmainen, .vuosi = 2005});
        tiedosto = kolvek::YritysKansio + QStringLiteral("LASKUT.EPL");
    }
    penkki::Yritys yritys;
    QString tiedosto;
};
raaka::Kerran<Yritys> yritys;

QString vika()
{
    // The range includes both ends: 1001 with 10,000 invoices ends at 11000.
    return QString::number(ensimmainen + laskuja() - 1);
}

void eKirjeDialogilla(const QString& tiedosto)
{
    auto& f = forms::get<kolvek::frmXmleKirje>();
    f.txtEkaLsno->setText(QString::number(ensimmainen));
    f.txtVikaLsno->setText(vika());
    f.valinnat.txtTiedosto->setText(tiedosto);
    f.valinnat.optEiToimenpiteita->setValue(true);
    // A usual table: product, name, quantity, unit price, row sum.
    const int leveydet[14] = {8, 0, 24, 6, 0, 9, 0, 0, 0, 0, 0, 0, 10, 0};
    // The width fields are numbered from 1 while the array starts at 0. A zero leaves its field
    // empty, so only fields 1, 3, 4, 6 and 13 get a width. These widths, 8, 24, 6, 9 and 10, are
    // the ones the raw side pads its row lines to.
    for (int i = 0; i < 14; ++i)
        f.txtTuoteSaranLeveys(i + 1)->setText(leveydet[i] ? QString::number(leveydet[i]) : QString());
    f.cmdOK->press();
}

// Letters and the sum of their amounts on the payment part's first line.
raaka::Tulos kirjeet(const QString& tiedosto)
{
    // Counts from the written file, not from what the dialog reports. A file that cannot be opened
    // gives zero letters, which no run expects since laskuja() is at least 1. The amount is the
    // last word of a line starting with 40, so a line ending in "123,45" adds 123.45. The sum is
    // rounded so that floating-point residue does not upset the comparison.
    QFile f(tiedosto);
    double kirjeita = 0, summa = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& r : f.readAll().split('\n')) {
            if (r.startsWith("EPLK"))
                ++kirjeita;
            else if (r.startsWith("40"))
                summa += r.trimmed().split(' ').last().replace(',', '.').toDouble();
        }
    }
    return {{QStringLiteral("kirjeitä"), kirjeita}, {QStringLiteral("summa"), kolvek::KaksDes(summa)}};
}

void tarkistaSaumat(benchmark::State& state)
{
    // Failures noted by the seams do not stop a run by themselves; here they are joined into one
    // message and fail the benchmark.
    if (!forms::seams::failures().isEmpty())
        raaka::hylkaa(state, forms::seams::failures().join(u' ').toStdString());
}

void eKirjeet(benchmark::State& state)
{
    // Fetching the fixture before the loop keeps the building of the database out of the timing.
    Yritys& y = yritys();
    for (auto _ : state)
        eKirjeDialogilla(y.tiedosto);
    const raaka::Tulos t = kirjeet(y.tiedosto);
    // Each iteration writes to the same path, so this checks the last file, and letters piling up
    // from run to run would fail it too.
    if (t[0].second != laskuja())
        raaka::hylkaa(state, "not a letter an invoice");
    state.counters["tavua"] = double(QFile(y.tiedosto).size());
    tarkistaSaumat(state);
}
BENCHMARK(eKirjeet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The Finvoice run over the same range, for comparison.
void Finvoice(benchmark::State& state)
{
    // Needed for its side effect: it builds the database and sets the paths even when this
    // benchmark is run alone.
    Yritys& y = yritys();
    const QString tiedosto = kolvek::YritysKansio + QStringLiteral("L.XML");
    for (auto _ : state)
        penkki::finvoiceDialogilla(QString::number(ensimmainen), vika(), tiedosto);
    tarkistaSaumat(state);
    Q_UNUSED(y);
}
BENCHMARK(Finvoice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same invoices through SQLite alone, in the run's number order.
void RaakaSqlite(benchmark::State& state)
{
    Yritys& y = yritys();
    raaka::suojaa(state, [&] {
        // The program's letters are made and counted untimed, before the raw side starts, as the
        // figures to compare with.
        eKirjeDialogilla(y.tiedosto);
        tarkistaSaumat(state);
        const raaka::Tulos ohjelman = kirjeet(y.tiedosto);
        const QString kohde = kolvek::YritysKansio + QStringLiteral("RAAKA.EPL");
        const raaka::Kanta kanta(kolvek::LaskutusTietokannanPolku);
        // SQLite takes an OFFSET only after a LIMIT, and -1 means no limit. When vaarin() is set,
        // this skips the first invoice so that the comparison has a difference to find.
        const QByteArray ohitus = raaka::vaarin() ? " LIMIT -1 OFFSET 1" : "";
        // Invoice numbers ending in K are left out. jet_val makes range and order numeric; as
        // text, "10000" would come before "9999".
        raaka::Lause otsikot(kanta, "SELECT Laskuntunniste, Laskunnumero, Laskutusnimi, Laskutuspaikka, Loppusumma "
                                    "FROM Laskuotsikot WHERE substr(Laskunnumero, -1) <> 'K' AND "
                                    "jet_val(Laskunnumero) BETWEEN " + QByteArray::number(ensimmainen) + " AND " +
                                    vika().toLatin1() + " ORDER BY jet_val(Laskunnumero)" + ohitus);
        raaka::Lause rivit(kanta, "SELECT Tuotenumero, Nimike, Määrä, \"a-hinta\", \"brutto mk\" FROM Tuoterivit "
                                  "WHERE Laskuntunniste = ?");
        raaka::Lause reskontra(kanta, "SELECT \"Kassa-ale pvm\" FROM Reskontra WHERE Laskuntunniste = ?");
        raaka::Lause alv(kanta, "SELECT \"Kanta 1: peruste\" FROM \"ALV-erittely\" WHERE Laskuntunniste = ?");
        double kirjeita = 0, summa = 0;
        for (auto _ : state) {
            QFile f(kohde);
            if (!f.open(QIODevice::WriteOnly))
                throw raaka::Virhe("the raw file cannot be written");
            // Cleared for each iteration, so the totals describe one file and not the sum of all
            // runs.
            kirjeita = summa = 0;
            QStringList t;
            while (otsikot.rivi()) {
                const QString tunniste = otsikot.teksti(0);
                t << QStringLiteral("EPLKFI") + kolvek::va(otsikot.teksti(3).left(5), 8)
                  << QStringLiteral("20") + kolvek::va(otsikot.teksti(2), 33);
                // One prepared statement serves every invoice, with the identifier bound anew each
                // time.
                for (rivit.sido(1, tunniste); rivit.rivi();)
                    t << QStringLiteral(" 0") + kolvek::va(rivit.teksti(0), 8) + u' ' + kolvek::va(rivit.teksti(1), 24)
                             + u' ' + kolvek::oi(rivit.teksti(2), 6) + u' '
                             + kolvek::oi(kolvek::fe_RahamaaraLuvusta(rivit.luku(3)), 9) + u' '
                             + kolvek::oi(kolvek::fe_RahamaaraLuvusta(rivit.luku(4)), 10);
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so this must come before the next invoice.
                rivit.nollaa();
                // Nothing from the ledger row or the VAT breakdown goes into the raw file. They
                // are read to match the program's reads, and DoNotOptimize keeps the values from
                // being discarded as unused.
                for (reskontra.sido(1, tunniste); reskontra.rivi();)
                    benchmark::DoNotOptimize(reskontra.teksti(0));
                reskontra.nollaa();
                for (alv.sido(1, tunniste); alv.rivi();)
                    benchmark::DoNotOptimize(alv.luku(0));
                alv.nollaa();
                t << QStringLiteral("40") + kolvek::oi(kolvek::fe_RahamaaraLuvusta(otsikot.luku(4)), 21);
                ++kirjeita;
                // Adds the stored amount itself, while the program's sum is parsed back from its
                // letters, so the comparison also covers how the program printed the amounts.
                summa += otsikot.luku(4);
            }
            otsikot.nollaa();
            // The whole file is encoded and written in one go, with a line end after the last line
            // too. The QFile closes at the end of the loop body, so flushing counts in the
            // measured time.
            f.write(vb::encode(t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
        }
        raaka::vertaa(state,
                      {{QStringLiteral("kirjeitä"), kirjeita}, {QStringLiteral("summa"), kolvek::KaksDes(summa)}},
                      ohjelman);
    });
}
BENCHMARK(RaakaSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return raaka::ajaJaSulje(argc, argv, [] { yritys.pura(); });
}
