// One keystroke in the engine-speed field of the shown main window, as the user makes it: a key
// press and release handed to the window the way the window system hands them over, through the
// shortcut check and the field's editing to the recalculation, until the diagram's picture and
// the result fields hold their new content. Alongside, the diagram's redraw against plain fills
// of its box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <chrono>

#include "app/DiagramBox.h"
#include "app/Varnok.h"
#include "app/failure.h"
#include "bench/ui_bench.h"
#include "gearing/diagram.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFills = 20;

// The main window shown and active, the keyboard in the engine-speed field at its end.
class ShownWindow {
  public:
    ShownWindow() {
        // A failure box would stop the run: record it instead and let the check below fail.
        previous_ = korvanti::ui::SetMessagePresenter(
            [this](const korvanti::ui::MessageRequest& request) { failure_ = request.text; });
        Form1 = &form_;
        form_.show();
        form_.activateWindow();
        QApplication::processEvents();
        form_.Edit14->setFocus();
        form_.Edit14->end(false);
        QApplication::processEvents();
    }
    ~ShownWindow() {
        Form1 = nullptr;
        korvanti::ui::SetMessagePresenter(previous_);
    }

    TForm1& Form() { return form_; }
    QWindow* Window() { return form_.windowHandle(); }
    const QString& Failure() const { return failure_; }

    // Backspace on an odd keystroke ("4500" becomes "450"), "0" on an even one (back to "4500").
    // Handed over as the window system hands keys to the window, without the event loop pass
    // that Qt Test's key clicks add (that pass paints; see the painted variant).
    void Keystroke(bool erase) {
        const int key = erase ? Qt::Key_Backspace : Qt::Key_0;
        const QString text = erase ? QString(QChar(8)) : QStringLiteral("0");
        qt_handleKeyEvent(Window(), QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(Window(), QEvent::KeyRelease, key, Qt::NoModifier, text);
    }

    // The black centre of the operating point for the engine speed and road speed shown.
    bool DotAt(int rpm) const {
        const int speed = form_.Panel9->text().toInt();
        const int x = int(korvanti::RpmColumn(rpm));
        const int y = int(korvanti::diagram::kBottomRow) - speed;
        return form_.PaintBox1->View().pixel(x, y) == qRgb(0, 0, 0);
    }

  private:
    korvanti::ui::MessagePresenter previous_;
    TForm1 form_;
    QString failure_;
};

// What each keystroke must leave: the field's new text, the road speed for it, and the dot.
struct Expected {
    QString edit, speed;
    int rpm;
};

bool Holds(ShownWindow& shown, const Expected& expected) {
    TForm1& form = shown.Form();
    return shown.Failure().isEmpty() && form.Edit14->text() == expected.edit &&
           form.Panel9->text() == expected.speed && shown.DotAt(expected.rpm);
}

// Expectations for the two keystrokes, from one round made before timing starts.
bool Learn(ShownWindow& shown, Expected (&expected)[2]) {
    shown.Keystroke(true);
    expected[0] = {shown.Form().Edit14->text(), shown.Form().Panel9->text(), 450};
    shown.Keystroke(false);
    expected[1] = {shown.Form().Edit14->text(), shown.Form().Panel9->text(), 4500};
    return expected[0].edit == QLatin1String("450") && expected[1].edit == QLatin1String("4500") &&
           expected[0].speed != expected[1].speed && Holds(shown, expected[1]);
}

// Key press and release up to the moment the picture and the result fields are new; with
// `painted`, also the event loop's pass that then paints the changed box and fields on the screen.
void Keystroke(benchmark::State& state, bool painted) {
    ShownWindow shown;
    Expected expected[2];
    if (!Learn(shown, expected)) {
        state.SkipWithError("the keystrokes do not recalculate as expected");
        return;
    }
    QApplication::processEvents();
    bool erase = true;
    for (auto _ : state) {
        shown.Keystroke(erase);
        if (painted) QApplication::processEvents();
        if (!Holds(shown, expected[erase ? 0 : 1])) {
            state.SkipWithError("a keystroke left stale or wrong results");
            break;
        }
        erase = !erase;
    }
}
BENCHMARK_CAPTURE(Keystroke, new_picture_and_fields, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, painted, true)->Unit(benchmark::kMicrosecond);

// The diagram's part of a keystroke, wiping and drawing the window's box through its fields,
// against plain fills of the same box, alternating within one run so that both meet the same
// machine. The goal: the redraw costs less than twenty fills.
void RedrawAgainstPlainFills(benchmark::State& state) {
    ShownWindow shown;
    TForm1& form = shown.Form();
    form.Button_BerechnenClick();
    korvanti::RasterCanvas& image = form.PaintBox1->Image();
    Clock::duration redraw{}, fills{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        form.ClearDiagram();
        form.DrawDiagram();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int i = 0; i < kFills; ++i) {
            image.Fill(korvanti::Rgb{std::uint8_t(i), 0, 0});
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        redraw += t1 - t0;
        fills += t2 - t1;
    }
    if (!shown.Failure().isEmpty()) state.SkipWithError("the redraw failed");
    const double iterations = double(state.iterations());
    using Micro = std::chrono::duration<double, std::micro>;
    state.counters["redraw_us"] = Micro(redraw).count() / iterations;
    state.counters["fill_us"] = Micro(fills).count() / iterations / kFills;
    state.counters["redraw_in_fills"] = double(redraw.count()) * kFills / double(fills.count());
    QApplication::processEvents();
}
BENCHMARK(RedrawAgainstPlainFills)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return korvanti::bench::RunWithApplication(argc, argv);
}
