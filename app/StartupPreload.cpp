#include "StartupPreload.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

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

StartupPreload::StartupPreload() : thread_([this] { Run(); }) {}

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
    if (SessionBusAddressKnown()) Release(false);
    (void)QAccessible::isActive();
    Release(false);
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
    go_.wait();
    if (cancelled_) return;
    // The font database is shared by all threads and safe to fill from any of them; font engines
    // are kept per thread, so they are left to the main thread.
    (void)QFontDatabase::families();
    icon_ = ReadWindowIcon();
}

bool SessionBusAddressKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    struct stat socket {};
    return ::lstat((runtime + "/bus").constData(), &socket) == 0 && S_ISSOCK(socket.st_mode) &&
           socket.st_uid == ::getuid();
}

}  // namespace korvanti::ui
