// What the window benchmarks share: the application on the offscreen platform unless another is
// asked for, and a shown main window.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Varnok.h"

namespace korvanti::bench {

// The main window, shown and painted once, as the program's reference Form1.
class ShownMainWindow {
  public:
    ShownMainWindow() {
        Form1 = &form;
        form.show();
        QApplication::processEvents();
    }
    ~ShownMainWindow() {
        QApplication::processEvents();
        Form1 = nullptr;
    }
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    TForm1 form;
};

inline int RunWithApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace korvanti::bench
