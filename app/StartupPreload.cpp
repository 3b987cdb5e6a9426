#include "StartupPreload.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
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

void StartupPreload::LoadFontConfiguration() {
    // The library comes with Qt's GUI module on this platform, so it is found among the loaded
    // ones; it keeps the configuration for the whole process, whichever thread loads it, and
    // threads that ask for it meanwhile load one of their own, of which one is kept.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

StartupPreload::StartupPreload(ConfigurationLoader loader) {
    // Qt takes the first thread that asks for its thread data as the main thread; the helper's
    // bus connection must not be first.
    (void)QThread::currentThread();
    thread_ = std::thread([this] { Run(); });
    configuration_ = std::thread([this, loader] {
        // Loading alongside the application object, a thread of the normal class delays the
        // threads that the display connection wakes on its processor, the main thread's among
        // them; one of the idle class gives way to them at once. Nothing waits for it unbounded
        // but the end.
        const sched_param none{};
        (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        loader();
        configurationLoaded_.release();
    });
}

StartupPreload::~StartupPreload() {
    if (readyWithPlatform == this) readyWithPlatform = nullptr;
    Join();
    configuration_.join();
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
    // The platform's accessibility bridge waits for this connection; made here, it is ready (or
    // known to fail) by the time the bridge asks. Where no bus runs, the bus library starts a
    // process to look for one, which takes longest.
    (void)QDBusConnection::sessionBus();
    go_.wait();
    if (cancelled_) return;
    // The font database reads the configuration; a configuration thread that is held up, on a
    // busy machine, is not waited for longer than loading it here would take.
    (void)configurationLoaded_.try_acquire_for(kConfigurationWait);
    // The font database is shared by all threads and safe to fill from any of them; font engines
    // are kept per thread, so they are left to the main thread.
    (void)QFontDatabase::families();
    icon_ = ReadWindowIcon();
}

}  // namespace korvanti::ui
