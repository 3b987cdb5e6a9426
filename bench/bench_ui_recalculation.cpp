// The whole recalculation handler on a shown main window (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Varnok.h"

namespace {

void ButtonBerechnenClick(benchmark::State& state) {
    TForm1 form;
    Form1 = &form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Button_BerechnenClick();
        benchmark::DoNotOptimize(form.Values);
    }
    QApplication::processEvents();
    Form1 = nullptr;
}
BENCHMARK(ButtonBerechnenClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
