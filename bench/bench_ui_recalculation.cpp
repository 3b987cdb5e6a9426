// The whole recalculation handler on a shown main window (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Varnok.h"
#include "bench/ui_bench.h"

namespace {

void ButtonBerechnenClick(benchmark::State& state) {
    korvanti::bench::ShownMainWindow shown;
    TForm1& form = shown.form;
    for (auto _ : state) {
        form.Button_BerechnenClick();
        benchmark::DoNotOptimize(form.Values);
    }
}
BENCHMARK(ButtonBerechnenClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return korvanti::bench::RunWithApplication(argc, argv);
}
