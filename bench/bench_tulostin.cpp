// A 200-page list report through the printer object: text columns (cut to
// fit, right-aligned amounts), rules and footers, on the PDF printer. Once
// sent to a PDF file and once thrown away with KillDoc, which isolates the
// cost of the drawing calls from the cost of writing the PDF.
//
//   bench_tulostin --benchmark_min_time=1

#include "platform/printer/printerobject.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Two benchmarks draw the same pages through raportti and differ only in how they end the
// document, with EndDoc or KillDoc. raportti leaves the last page open, so the caller has to end
// the document and then clear the recording before the next iteration. Both work on the one object
// that printer::Printer() returns, which each points at a temporary folder of its own before its
// loop.
constexpr int sivuja = 200;

QString mahduta(const printer::Surface& p, QString teksti, double leveys)
{
    // Drops one character at a time and measures again in the current font, so the caller must set
    // the font first; if nothing fits, the result is an empty string.
    while (!teksti.isEmpty() && p.TextWidth(teksti) > leveys)
        teksti.chop(1);
    return teksti;
}

void raportti()
{
    printer::PrinterObject& p = printer::Printer();
    p.setScaleMode(printer::vbCentimeters);
    p.setFont(printer::FontInfo{});
    p.setFontTransparent(false);
    // Measured before any setFontSize, so the row pitch comes from the default FontInfo and is the
    // same on every page.
    const double rivi = 1.1 * p.TextHeight(QStringLiteral("dq"));
    int n = 0;
    for (int sivu = 1; sivu <= sivuja; ++sivu) {
        if (sivu > 1)
            p.NewPage();
        p.setFontSize(14);
        p.setFontBold(true);
        p.setCurrentX(1.5);
        p.setCurrentY(1.0);
        p.Print(QStringLiteral("Reskontra: avoimet laskut"));
        p.setFontSize(10);
        p.setFontBold(false);
        p.Line(1.5, 2.2, p.ScaleWidth(), 2.2);
        p.setCurrentY(2.4);
        // A row is begun only if it ends above the footer rule, drawn 2.5 cm from the bottom.
        while (p.CurrentY() < p.ScaleHeight() - 2.5 - rivi) {
            ++n;
            const double y = p.CurrentY();
            p.setCurrentX(1.5);
            p.PrintNoLineEnd(QString::number(100000 + n));
            p.setCurrentX(3.5);
            p.PrintNoLineEnd(mahduta(p, QStringLiteral("Asiakas Oy %1, Pitkäkatu %2, Jyväskylä").arg(n).arg(n % 97), 7));
            p.setCurrentX(11);
            p.PrintNoLineEnd(QStringLiteral("%1.%2.2024").arg(1 + n % 28).arg(1 + n % 12));
            // For n = 1234 this gives 8638,34; the decimals are padded to two digits, so n = 5
            // gives 35,05.
            const QString summa = QStringLiteral("%1,%2").arg(n * 7 % 10000).arg(n % 100, 2, 10, QLatin1Char('0'));
            p.setCurrentX(18.5 - p.TextWidth(summa));
            p.PrintNoLineEnd(summa);
            if (n % 5 == 0)
                p.Line(1.5, y + rivi - 0.05, p.ScaleWidth(), y + rivi - 0.05);
            p.setCurrentY(y + rivi);
        }
        // Italic goes on before the footer is measured, so that centring uses the width actually
        // printed, and off again before the next page's title.
        p.setFontItalic(true);
        p.Line(1.5, p.ScaleHeight() - 2.5, p.ScaleWidth(), p.ScaleHeight() - 2.5);
        const QString alatunniste = QStringLiteral("Sivu %1").arg(p.Page());
        p.setCurrentY(p.ScaleHeight() - 2.0);
        p.setCurrentX((p.ScaleWidth() - p.TextWidth(alatunniste)) / 2);
        p.Print(alatunniste);
        p.setFontItalic(false);
    }
}

void Raportti200SivuaPdf(benchmark::State& state)
{
    QTemporaryDir kansio;
    printer::resetForTests(kansio.path() + QStringLiteral("/"));
    for (auto _ : state) {
        raportti();
        printer::Printer().EndDoc();
        printer::Printer().clearRecording();
    }
    state.counters["sivua/s"] = benchmark::Counter(double(sivuja) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(Raportti200SivuaPdf)->Unit(benchmark::kMillisecond);

void Raportti200SivuaPiirtoIlmanTiedostoa(benchmark::State& state)
{
    QTemporaryDir kansio;
    printer::resetForTests(kansio.path() + QStringLiteral("/"));
    for (auto _ : state) {
        raportti();
        printer::Printer().KillDoc();
        printer::Printer().clearRecording();
    }
    state.counters["sivua/s"] = benchmark::Counter(double(sivuja) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(Raportti200SivuaPiirtoIlmanTiedostoa)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QGuiApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
