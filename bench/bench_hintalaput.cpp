// Address labels 3 x 6 of 2,000 customer cards through the price-tag
// window, 112 pages, to the PDF printer (goal: above 20 pages/s), beside
// the same labels read from the card file by raw SQLite and printed straight
// through the printer object. Both sides must print the same pages and the
// same lines; KOLVEK_PENKKI_VAARIN leaves one card out of the raw side,
// which must then fail.
//
//   bench_hintalaput --benchmark_min_time=1

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "printouts/labels/hintalaput.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Arkilla = 3 * 6;
const QStringList Rivit{QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"),
                        QStringLiteral("Paikka")};

// KOLVEK_N: the cards (default 2,000: 112 pages of 18).
int kortteja()
{
    return penkki::koko(2000);
}

// The pages and the printed (non-empty) text lines of the last job; the
// recording is emptied for the next round.
raaka::Tulos tyonLuvut()
{
    printer::PrinterObject& p = printer::Printer();
    double riveja = 0;
    for (const auto& op : p.recorded())
        riveja += op.kind == printer::RecordedOp::Text && !op.text.isEmpty() ? 1 : 0;
    p.clearRecording();
    return {{QStringLiteral("sivuja"), double(p.jobs().back().pages)}, {QStringLiteral("riveja"), riveja}};
}

int sivuja(const raaka::Tulos& t)
{
    return t.isEmpty() ? 0 : int(t.front().second);
}

raaka::Tulos ohjelmanTulos;

// The caller's contract, then "&Tulosta" with the four address lines.
void HintalaputOsoitetarroina3x6(benchmark::State& state)
{
    static penkki::Yritys yritys(penkki::Kortistot{kortteja(), 0});
    jet::Database db = penkki::asiakaskortistoKayttoon();
    kolvek::hintalaput& f = forms::get<kolvek::hintalaput>();
    f.dat->setRecordset(db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset));
    f.lblAction->setCaption(QStringLiteral("ak"));
    for (int k = 1; k <= Rivit.size(); ++k)
        f.cboRivi(k)->setText(Rivit[k - 1]);
    f.optKutakin->setValue(true);
    int sivut = 0;
    for (auto _ : state) {
        kolvek::TulostaHintalaput(f, false);
        ohjelmanTulos = tyonLuvut();
        sivut += sivuja(ohjelmanTulos);
    }
    if (sivuja(ohjelmanTulos) != (kortteja() + Arkilla - 1) / Arkilla)
        state.SkipWithError("the labels did not take a page per 18 cards");
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    forms::Unload(f);
    penkki::suljeKortisto();
}
BENCHMARK(HintalaputOsoitetarroina3x6)->Unit(benchmark::kMillisecond);

// The same cards read by raw SQLite, the same grid in millimetres straight
// through the printer object.
void RaakaSqliteTarrat3x6(benchmark::State& state)
{
    if (sivuja(ohjelmanTulos) == 0) {
        state.SkipWithError("run HintalaputOsoitetarroina3x6 first: there is nothing to compare with");
        return;
    }
    penkki::asiakaskortistoKayttoon();
    int sivut = 0;
    raaka::Tulos tulos;
    raaka::suojaa(state, [&] {
        const raaka::Kanta kanta(kolvek::KortistoTietokanta);
        for (auto _ : state) {
            printer::PrinterObject& p = printer::Printer();
            p.setScaleMode(printer::vbMillimeters);
            p.setFontName(QStringLiteral("Times New Roman"));
            p.setFontSize(10);
            p.setFontTransparent(false);
            raaka::Lause kortit(kanta, "SELECT Nimi, \"Lisänimi\", Osoite, Paikka FROM Asiakkaat");
            int n = 0;
            bool ohitettu = !raaka::vaarin();
            while (kortit.rivi()) {
                if (!ohitettu) {
                    ohitettu = true;
                    continue;
                }
                if (++n > Arkilla) {
                    p.NewPage();
                    n = 1;
                }
                p.setCurrentY((n - 1) / 3 * 42.3);
                for (int k = 0; k < 4; ++k) {
                    p.setFontName(QStringLiteral("Arial"));
                    p.setCurrentX((n - 1) % 3 * 70.0);
                    const QString arvo = kortit.teksti(k);
                    if (!arvo.isEmpty())
                        p.PrintNoLineEnd(arvo);
                    p.Print();
                }
            }
            p.EndDoc();
            tulos = tyonLuvut();
            sivut += sivuja(tulos);
        }
    });
    raaka::vertaa(state, tulos, ohjelmanTulos);
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    penkki::suljeKortisto();
}
BENCHMARK(RaakaSqliteTarrat3x6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
