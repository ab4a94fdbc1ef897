// The runtime functions that run once per row inside queries.

#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Builds 1,000 names in a fixed, unsorted order. The ten stems take turns and, as 7919 shares no
// factor with 1000, each number from 0 to 999 occurs once: the list starts Öljy0, Ääni919, Åke838.
QStringList names()
{
    QStringList out;
    const char* const parts[] = {"Öljy", "Ääni", "Åke", "Virtanen", "korhonen", "Mäkinen",
                                 "NIEMINEN", "Hämäläinen", "Laine", "Heikkinen"};
    for (int i = 0; i < 1000; ++i)
        out.append(QString::fromUtf8(parts[i % 10]) + QString::number(i * 7919 % 1000));
    return out;
}

void compareFinnishSort(benchmark::State& state)
{
    const QStringList source = names();
    for (auto _ : state) {
        // Each iteration needs an unsorted list, since sorting an already sorted one would measure
        // something else. The copy is inside the timing.
        QStringList copy = source;
        std::sort(copy.begin(), copy.end(),
                  [](const QString& a, const QString& b) { return vb::compareFinnish(a, b) < 0; });
        benchmark::DoNotOptimize(copy.data());
    }
    // Items are names sorted, 1,000 an iteration, not comparisons made.
    state.SetItemsProcessed(state.iterations() * source.size());
}
BENCHMARK(compareFinnishSort);

void valOfAmounts(benchmark::State& state)
{
    // The texts cover a plain decimal, a leading space, a negative number with an exponent and a
    // number followed by a word.
    const QString texts[] = {QStringLiteral("1234.50"), QStringLiteral(" 17"), QStringLiteral("-0.25e2"),
                             QStringLiteral("99 kpl")};
    double sum = 0;
    for (auto _ : state)
        for (const QString& t : texts)
            sum += vb::Val(t);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(valOfAmounts);

void cdateOfStoredDates(benchmark::State& state)
{
    // Four shapes of date text: one-digit day and month, two-digit day and month, a two-digit
    // year, and a date with a time.
    const QString texts[] = {QStringLiteral("5.3.2024"), QStringLiteral("31.12.1999"),
                             QStringLiteral("1.1.24"), QStringLiteral("15.6.2023 14:07")};
    double sum = 0;
    for (auto _ : state)
        for (const QString& t : texts)
            sum += vb::CDate(t);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(cdateOfStoredDates);

void formatAmounts(benchmark::State& state)
{
    const QString pattern = QStringLiteral("### ### ##0.00");
    // The amount grows with every call, so the pattern meets different digits and lengths: after
    // 1,000 calls it is about 12,340.
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::Format(v, pattern));
        v += 12.34;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(formatAmounts);

void formatDates(benchmark::State& state)
{
    const QString pattern = QStringLiteral("yyyymmdd");
    // Day 45356 is 5 March 2024, so the pattern gives 20240305.
    const vb::Variant d = vb::Variant::fromDate(45356);
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::Format(d, pattern));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(formatDates);

} // namespace

BENCHMARK_MAIN();
