// 1,000 customer cards through a monospaced own card form to the PDF
// printer, as many whole cards a page as fit, beside the same lines built
// from the cards read with SQLite alone and printed straight through the
// printer object. Both sides must print the same pages, lines and
// characters; KOLVEK_PENKKI_VAARIN leaves one card out of the raw side,
// which must then fail.
//
//   bench_omalomake --benchmark_min_time=1

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "platform/runtime/format.h"
#include "printouts/cardform/omalomake.h"
#include "shell/settings/perustiedot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/teksti.h"

#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N: the cards (default 1,000).
int kortteja()
{
    return penkki::koko(1000);
}

// Ends in a line break, so a card counts as five printed lines, the last one empty. The check
// against 5 * kortteja() and the empty fifth entry of rivit on the raw side both rest on that; a
// change of the form must be carried over to them.
const QString Lomake = QStringLiteral("@Numero   @Nimi                    @Puhelin\r\n"
                                      "          @Osoite\r\n"
                                      "          @Paikka\r\n"
                                      "Alennus:  @Alennus  %\r\n");

struct Tyo {
    int sivuja = 0;
    int riveja = 0;
    int merkkeja = 0;
};

// Both sides are turned into named figures here, so the comparison sees the same names in the same
// order.
raaka::Tulos luvut(const Tyo& t)
{
    return {{QStringLiteral("sivuja"), double(t.sivuja)},
            {QStringLiteral("riveja"), double(t.riveja)},
            {QStringLiteral("merkkeja"), double(t.merkkeja)}};
}

// Pages, text lines and their characters of the last job.
Tyo tyonTulos()
{
    // Call this only after a job has ended, since back() takes the last finished one.
    printer::PrinterObject& p = printer::Printer();
    Tyo t;
    t.sivuja = p.jobs().back().pages;
    for (const auto& op : p.recorded()) {
        // One text operation counts as one line, so a line printed in two pieces would count
        // twice.
        if (op.kind == printer::RecordedOp::Text) {
            ++t.riveja;
            t.merkkeja += int(op.text.size());
        }
    }
    // Without the clearing, the next round would count this round's lines again.
    p.clearRecording();
    p.clearJobs();
    return t;
}

// Made at the first call and shared by both benchmarks, so the size is settled then.
penkki::Yritys& yritys()
{
    static penkki::Yritys y(penkki::Kortistot{kortteja(), 0});
    return y;
}

// Filled by OmalomakeTasavalinen and read by RaakaSqliteOmalomake, which therefore has to run
// second. It stays all zero if a filter leaves the first one out.
Tyo ohjelmanTulos;

void OmalomakeTasavalinen(benchmark::State& state)
{
    yritys();
    jet::Database db = penkki::asiakaskortistoKayttoon();
    kolvek::OmalomakkeenAsetukset a;
    a.lomake = Lomake;
    a.tasavalinen = true;
    a.arkille = kolvek::KorttejaArkille::Kokonaisina;
    int kortit = 0;
    for (auto _ : state) {
        // Opened anew in each round, so the reading of the cards is timed here as it is on the raw
        // side.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
        kolvek::TulostaOmalomakkeelle(a, rs, kolvek::TulostaKaikkiKortit, QString());
        ohjelmanTulos = tyonTulos();
        kortit += kortteja();
    }
    // Looks at the last round only: 1,000 cards must have given 5,000 lines.
    if (ohjelmanTulos.riveja != 5 * kortteja())
        state.SkipWithError("the own card form did not print five lines a card");
    state.counters["korttia/s"] = benchmark::Counter(double(kortit), benchmark::Counter::kIsRate);
    penkki::suljeKortisto();
}
BENCHMARK(OmalomakeTasavalinen)->Unit(benchmark::kMillisecond);

// The same lines from a plain read of the cards, straight to the printer.
void RaakaSqliteOmalomake(benchmark::State& state)
{
    yritys();
    Tyo tulos;
    int kortit = 0;
    raaka::suojaa(state, [&] {
        raaka::Kanta kanta(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")));
        // Prepared once outside the timed loop and rewound with nollaa() after each round. The
        // rowid order makes the order of the cards definite.
        raaka::Lause luku(kanta, "SELECT Numero, Nimi, Puhelin, Osoite, Paikka, Alennus FROM Asiakkaat ORDER BY rowid");
        for (auto _ : state) {
            printer::PrinterObject& p = printer::Printer();
            // The unit comes first because riviva, CurrentY and ScaleHeight are all reckoned in
            // it, and the font before TextHeight because the line height depends on it.
            p.setScaleMode(printer::vbCentimeters);
            p.setFontName(QStringLiteral("Courier New"));
            p.setFontSize(10);
            const double riviva = 1.2 * p.TextHeight(QStringLiteral("dq"));
            // Negative means not yet measured; the first card printed gives the height of a card.
            double lohko = -1;
            // Starts as true in a normal run. With the deliberate error it starts as false, the
            // first card is passed over, and 1,000 cards give 4,995 lines instead of 5,000.
            bool ohitettu = !raaka::vaarin();
            while (luku.rivi()) {
                if (!ohitettu) {
                    ohitettu = true;
                    continue;
                }
                // The widths follow Lomake: "@Numero" and its three spaces take ten columns, here
                // 9 and the asterisk, and the name field takes 25, here 24 and the asterisk.
                const QString rivit[] = {
                    kolvek::va(luku.teksti(0), 9) + u'*' + kolvek::va(luku.teksti(1), 24) + u'*' + luku.teksti(2),
                    QStringLiteral("          ") + luku.teksti(3),
                    QStringLiteral("          ") + luku.teksti(4),
                    QStringLiteral("Alennus:  ") + kolvek::va(vb::formatFixed(luku.luku(5), 2), 9)
                        + QStringLiteral("*%"),
                    QString()};
                for (const QString& rivi : rivit) {
                    p.setCurrentX(0);
                    p.PrintNoLineEnd(rivi);
                    p.setCurrentY(p.CurrentY() + riviva);
                }
                if (lohko < 0)
                    lohko = p.CurrentY();
                // Breaks the page when another whole card would not fit. With cards of 2.4 cm on a
                // height of 28 cm, the eleventh ends at 26.4, and 26.4 + 2.4 is over 28, so a page
                // holds eleven.
                if (p.CurrentY() + lohko > p.ScaleHeight())
                    p.NewPage();
            }
            luku.nollaa();
            p.EndDoc();
            tulos = tyonTulos();
            kortit += kortteja();
        }
    });
    // Zero lines mean the program's side has not run, and a comparison with zeros would say
    // nothing about the raw side.
    if (ohjelmanTulos.riveja == 0)
        raaka::hylkaa(state, "run OmalomakeTasavalinen first: there is nothing to compare with");
    else
        raaka::vertaa(state, luvut(tulos), luvut(ohjelmanTulos));
    state.counters["korttia/s"] = benchmark::Counter(double(kortit), benchmark::Counter::kIsRate);
}
BENCHMARK(RaakaSqliteOmalomake)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
