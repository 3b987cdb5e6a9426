// The general number form, as opening a value file shows each stored double in its field.
#include <benchmark/benchmark.h>

#include "gearing/generalform.h"

namespace {

void Format(benchmark::State& state, korvanti::Extended value) {
    const korvanti::NumberFormat format;
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvanti::FormatGeneral(value, format));
        benchmark::ClobberMemory();
    }
}

// Typical field values, a large and a tiny one, and an exact half at the 16th digit, which needs
// the whole exact expansion.
BENCHMARK_CAPTURE(Format, ratio, korvanti::Extended(2.67));
BENCHMARK_CAPTURE(Format, tenth, korvanti::Extended(0.1));
BENCHMARK_CAPTURE(Format, whole, korvanti::Extended(1500.0));
BENCHMARK_CAPTURE(Format, large, korvanti::Extended(1.5e20));
BENCHMARK_CAPTURE(Format, tiny, korvanti::Extended(0.00002));
BENCHMARK_CAPTURE(Format, exact_half, korvanti::Extended(123456789012344.5));

}  // namespace

BENCHMARK_MAIN();
