#include "StartupProbe.h"

#ifdef KORVANTI_STARTUP_PROBE

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvanti::ui {

namespace {

// Both the program and the bare reference name their main window so.
constexpr const char* kMainWindow = "Form1";
constexpr const char* kNotice = "Form2";

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool IsMainWindow(const QObject* object) {
    if (object->isWidgetType())
        return static_cast<const QWidget*>(object)->isWindow() &&
               object->objectName() == QLatin1String(kMainWindow);
    if (!object->isWindowType()) return false;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == object) return IsMainWindow(widget);
    return false;
}

// Sees every event of the application. "paint" is the main window's first paint event, "frame"
// the return of the expose or update that contained it, once its children are painted too.
class Probe final : public QObject {
  public:
    explicit Probe(bool untilNotice) : QObject(qApp), untilNotice_(untilNotice) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (paint_ == 0 && IsMainWindow(watched)) {
                    paint_ = MonotonicNanoseconds();
                    if (depth_ == 0) FirstFrame(paint_);
                }
                break;
            case QEvent::Expose:
            case QEvent::UpdateRequest:
                if (paint_ == 0 && depth_ == 0 && IsMainWindow(watched)) {
                    // Delivered here, so the time after it can be taken.
                    ++depth_;
                    watched->event(event);
                    --depth_;
                    if (paint_ != 0) FirstFrame(MonotonicNanoseconds());
                    return true;
                }
                break;
            case QEvent::Hide:
                if (untilNotice_ && paint_ != 0 && watched->objectName() == QLatin1String(kNotice))
                    End("notice", MonotonicNanoseconds());
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void FirstFrame(long long frame) {
        std::fprintf(stderr, "korvanti-probe paint %lld\n", paint_);
        if (untilNotice_)
            std::fprintf(stderr, "korvanti-probe frame %lld\n", frame);
        else
            End("frame", frame);
    }

    // Ends at once: what the measurement is about has happened, tearing down is not part of it.
    [[noreturn]] static void End(const char* point, long long when) {
        std::fprintf(stderr, "korvanti-probe %s %lld\n", point, when);
        std::fflush(stderr);
        std::_Exit(0);
    }

    const bool untilNotice_;
    long long paint_ = 0;
    int depth_ = 0;
};

}  // namespace

void InstallStartupProbe() {
    const QByteArray until = qgetenv("KORVANTI_PROBE_UNTIL");
    qApp->installEventFilter(new Probe(until == "notice"));
}

}  // namespace korvanti::ui

#endif
