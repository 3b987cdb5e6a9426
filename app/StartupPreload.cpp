#include "StartupPreload.h"

#include <dlfcn.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>

#include "app/Desktop.h"

namespace korvanti::ui {

namespace {

// The preload that Qt's start-up routine lets go on; the routine stays registered for the process.
StartupPreload* readyWithPlatform = nullptr;

void PlatformMade() {
    if (readyWithPlatform && !QGuiApplication::platformName().isEmpty())
        readyWithPlatform->ApplicationReady();
}

}  // namespace

StartupPreload::StartupPreload() {
    // Qt takes the first thread that asks for its thread data as the main thread; the helper's
    // bus connection must not be first.
    (void)QThread::currentThread();
    thread_ = std::thread([this] { Run(); });
}

StartupPreload::~StartupPreload() {
    if (readyWithPlatform == this) readyWithPlatform = nullptr;
    Join();
}

void StartupPreload::ReadyWithPlatform() {
    static const bool registered = [] {
        qAddPreRoutine(PlatformMade);
        return true;
    }();
    (void)registered;
    readyWithPlatform = this;
}

void StartupPreload::ApplicationReady() {
    if (ready_) return;  // done already, from the start-up routine
    Release(false);
    // The bridge takes the bus connection the thread made; otherwise Qt makes it at the first
    // control's text.
    (void)QAccessible::isActive();
}

std::vector<QImage> StartupPreload::TakeWindowIcon() {
    Join();
    return std::move(icon_);
}

void StartupPreload::Release(bool cancel) {
    if (ready_) return;
    cancelled_ = cancel;
    ready_ = true;
    go_.count_down();
}

void StartupPreload::Join() {
    // Without the application object the thread would wait for it for ever.
    Release(true);
    if (thread_.joinable()) thread_.join();
}

void StartupPreload::Run() {
    // The library comes with Qt's GUI module on this platform, so it is found among the loaded
    // ones; it keeps the configuration for the whole process, whichever thread loads it.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
    // The platform's accessibility bridge waits for this connection; made here, it is ready (or
    // known to fail) by the time the bridge asks. Where no bus runs, the bus library starts a
    // process to look for one, which takes longest.
    (void)QDBusConnection::sessionBus();
    go_.wait();
    if (cancelled_) return;
    // The font database is shared by all threads and safe to fill from any of them; font engines
    // are kept per thread, so they are left to the main thread.
    (void)QFontDatabase::families();
    icon_ = ReadWindowIcon();
}

}  // namespace korvanti::ui
