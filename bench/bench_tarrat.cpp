// Sheet labels 3 x 7 of 2,100 customer cards, 100 pages, to the PDF printer
// (budget: above 50 pages/s), beside the same four lines a label printed
// straight through the printer object without cutting to the label's width.
// Both sides must print the same pages and lines; KOLVEK_PENKKI_VAARIN
// leaves one card out of the straight side, which must then fail.
//
//   bench_tarrat --benchmark_min_time=1

#include "penkkiyritys.h"
#include "raakasqlite.h"

#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "registers/labels/tarrat.h"
#include "shared/state/ohjelmatila.h"

#include <benchmark/benchmark.h>

namespace {

// KOLVEK_N: the cards (default 2,100: 100 pages of 21).
int kortteja()
{
    return penkki::koko(2100);
}

struct Tyo {
    int sivuja = 0;
    int riveja = 0;
};

raaka::Tulos luvut(const Tyo& t)
{
    return {{QStringLiteral("sivuja"), double(t.sivuja)}, {QStringLiteral("riveja"), double(t.riveja)}};
}

// Pages and text lines of the last job (the recording holds one job).
Tyo tyonTulos()
{
    printer::PrinterObject& p = printer::Printer();
    Tyo t;
    t.sivuja = p.jobs().back().pages;
    for (const auto& op : p.recorded())
        t.riveja += op.kind == printer::RecordedOp::Text ? 1 : 0;
    p.clearRecording();
    return t;
}

penkki::Yritys& yritys()
{
    static penkki::Yritys y(penkki::Kortistot{kortteja(), 0});
    return y;
}

jet::Recordset kortit(jet::Database& db)
{
    return db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
}

Tyo ohjelmanTulos;

void TarratPaperille3x7(benchmark::State& state)
{
    yritys();
    jet::Database db = penkki::asiakaskortistoKayttoon();
    kolvek::Tyovaihe = QStringLiteral("ak");
    int sivut = 0;
    for (auto _ : state) {
        kolvek::TarratPaperille(kortit(db), 3, 7, kolvek::fe_AsiakastarranSarakkeet());
        ohjelmanTulos = tyonTulos();
        sivut += ohjelmanTulos.sivuja;
    }
    if (ohjelmanTulos.sivuja != (kortteja() + 20) / 21)
        state.SkipWithError("the labels did not take a page per 21 cards");
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    penkki::suljeKortisto();
}
BENCHMARK(TarratPaperille3x7)->Unit(benchmark::kMillisecond);

// The same grid straight through the printer object.
void SamatTarratTulostimelle(benchmark::State& state)
{
    yritys();
    jet::Database db = penkki::asiakaskortistoKayttoon();
    int sivut = 0;
    Tyo tulos;
    for (auto _ : state) {
        printer::PrinterObject& p = printer::Printer();
        p.setScaleMode(printer::vbCentimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontTransparent(false);
        jet::Recordset rs = kortit(db);
        int n = 0;
        bool ohitettu = !raaka::vaarin();
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!ohitettu) {
                ohitettu = true;
                continue;
            }
            if (++n > 21) {
                p.NewPage();
                n = 1;
            }
            p.setCurrentY(0.3 + (n - 1) / 3 * (29.7 / 7));
            for (int k = 0; k < 4; ++k) {
                p.setCurrentX(1 + (n - 1) % 3 * 7.0);
                const vb::Variant arvo = rs[k].Value();
                if (!arvo.isNull() && !arvo.toString().isEmpty())
                    p.PrintNoLineEnd(arvo.toString());
                p.Print();
            }
        }
        p.EndDoc();
        tulos = tyonTulos();
        sivut += tulos.sivuja;
    }
    if (ohjelmanTulos.sivuja == 0)
        state.SkipWithError("run TarratPaperille3x7 first: there is nothing to compare with");
    else
        raaka::vertaa(state, luvut(tulos), luvut(ohjelmanTulos));
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    penkki::suljeKortisto();
}
BENCHMARK(SamatTarratTulostimelle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
