#include "StartupPreload.h"

#include <dlfcn.h>
#include <QFontDatabase>

#include "app/Desktop.h"

namespace korvanti::ui {

StartupPreload::StartupPreload() : thread_([this] { Run(); }) {}

StartupPreload::~StartupPreload() {
    if (!ready_) {
        cancelled_ = true;
        go_.count_down();
    }
    if (thread_.joinable()) thread_.join();
}

void StartupPreload::ApplicationReady() {
    if (ready_) return;
    ready_ = true;
    go_.count_down();
}

std::vector<QImage> StartupPreload::TakeWindowIcon() {
    if (thread_.joinable()) {
        // Without the application object the thread would wait for it for ever.
        if (!ready_) {
            cancelled_ = true;
            ready_ = true;
            go_.count_down();
        }
        thread_.join();
    }
    return std::move(icon_);
}

void StartupPreload::Run() {
    // The library comes with Qt's GUI module on this platform, so it is found among the loaded
    // ones; it keeps the configuration for the whole process, whichever thread loads it.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
    go_.wait();
    if (cancelled_) return;
    // The font database is shared by all threads and safe to fill from any of them; font engines
    // are kept per thread, so they are left to the main thread.
    (void)QFontDatabase::families();
    icon_ = ReadWindowIcon();
}

}  // namespace korvanti::ui
