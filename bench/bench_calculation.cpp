// The recalculation's core steps on the default texts.
#include <benchmark/benchmark.h>

#include "gearing/calculation.h"

namespace {

void CoreSteps(benchmark::State& state) {
    korvanti::FieldRecord fields;
    korvanti::GearingValues values;
    const korvanti::NumberFormat format;
    // Both records are built before the timed loop, so construction costs nothing here and later
    // passes reuse them.
    for (auto _ : state) {
        korvanti::Calculate(fields, values, format);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(CoreSteps);

void FormatFixed(benchmark::State& state) {
    const korvanti::NumberFormat format;
    korvanti::Extended value = 10.98155L;
    for (auto _ : state) {
        // Handing the result to DoNotOptimize keeps the compiler from dropping the call as unused.
        benchmark::DoNotOptimize(korvanti::FormatFixed(value, 5, 3, format));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormatFixed);

void ReadDecimal(benchmark::State& state) {
    const korvanti::NumberFormat format;
    // The format is made once outside the loop; only the reading is timed.
    for (auto _ : state) benchmark::DoNotOptimize(korvanti::ReadDecimal("10,982", format));
}
BENCHMARK(ReadDecimal);

}  // namespace

BENCHMARK_MAIN();
