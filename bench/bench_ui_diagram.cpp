// The recalculation on a shown main window, up to the diagram box's paint on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/DiagramBox.h"
#include "app/Varnok.h"
#include "bench/ui_bench.h"

namespace {

void RecalculationWithPaint(benchmark::State& state) {
    korvanti::bench::ShownMainWindow shown;
    TForm1& form = shown.form;
    for (auto _ : state) {
        form.Button_BerechnenClick();
        // The box's one paint of the new picture.
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.Values);
    }
}
BENCHMARK(RecalculationWithPaint)->Unit(benchmark::kMicrosecond);

void BoxPaint(benchmark::State& state) {
    korvanti::bench::ShownMainWindow shown;
    TForm1& form = shown.form;
    form.Button_BerechnenClick();
    QApplication::processEvents();
    for (auto _ : state) {
        form.PaintBox1->repaint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BoxPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return korvanti::bench::RunWithApplication(argc, argv);
}
