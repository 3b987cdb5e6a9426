// The recalculation on a shown main window, up to the diagram box's paint on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/DiagramBox.h"
#include "app/Varnok.h"

namespace {

void RecalculationWithPaint(benchmark::State& state) {
    TForm1 form;
    Form1 = &form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Button_BerechnenClick();
        // The box's one paint of the new picture.
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.Values);
    }
    Form1 = nullptr;
}
BENCHMARK(RecalculationWithPaint)->Unit(benchmark::kMicrosecond);

void BoxPaint(benchmark::State& state) {
    TForm1 form;
    Form1 = &form;
    form.show();
    form.Button_BerechnenClick();
    QApplication::processEvents();
    for (auto _ : state) {
        form.PaintBox1->repaint();
        benchmark::ClobberMemory();
    }
    Form1 = nullptr;
}
BENCHMARK(BoxPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
