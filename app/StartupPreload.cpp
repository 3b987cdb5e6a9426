#include "StartupPreload.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "app/Desktop.h"

namespace korvanti::ui {

namespace {

// The preload that Qt's start-up routine lets go on; the routine stays registered for the process.
StartupPreload* readyWithPlatform = nullptr;

void PlatformMade() {
    if (readyWithPlatform && !QGuiApplication::platformName().isEmpty())
        readyWithPlatform->ApplicationReady();
}

constexpr int kTopPad = 128 << 10;  // the C library's own slack
// Faulted in piece by piece, so that the main thread's own mappings need not wait for the whole.
constexpr std::uintptr_t kPrefaultStep = 64 << 10;
constexpr std::uintptr_t kNoBreak = std::uintptr_t(-1);

// The heap's end as the kernel has it, which any thread may ask for; kNoBreak where the call is
// refused (by a sandbox, say).
std::uintptr_t ProgramBreak() {
    return std::uintptr_t(syscall(SYS_brk, 0));
}

}  // namespace

StartupPreload::StartupPreload() {
    // Qt takes the first thread that asks for its thread data as the main thread; the helper's
    // bus connection must not be first.
    (void)QThread::currentThread();
    // Faulted in from the heap's free top on, as its pages below the break are mostly as fresh as
    // those the slack adds above it. Setting the slack also fixes the C library's threshold for
    // giving large blocks mappings of their own at 128 kB for the process's life, which costs the
    // program's steady paths nothing.
    if (const std::uintptr_t end = ProgramBreak();
        end != kNoBreak && mallopt(M_TOP_PAD, kHeapSlack) == 1)
        heapStart_ = (end - mallinfo2().keepcost) & ~std::uintptr_t(sysconf(_SC_PAGESIZE) - 1);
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

void StartupPreload::StartFinished() {
    if (heapStart_ != 0) mallopt(M_TOP_PAD, kTopPad);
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

void StartupPreload::PrefaultHeap() {
    if (heapStart_ == 0) return;
    // Faulting in changes no byte, so it may meet the main thread's allocations, and a trim of
    // the heap meanwhile only leaves a step unmapped.
    const std::uintptr_t end = ProgramBreak();
    if (end == kNoBreak) return;
    for (std::uintptr_t at = heapStart_; at < end;) {
        const std::uintptr_t length = std::min(kPrefaultStep, end - at);
        if (madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE) != 0 &&
            errno == EINVAL) {
            // A kernel that cannot (before Linux 5.14): the slack would only keep memory.
            mallopt(M_TOP_PAD, kTopPad);
            return;
        }
        at += length;
    }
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
    // By now the application object has grown the heap, with the slack above.
    PrefaultHeap();
    go_.wait();
    if (cancelled_) return;
    // The font database is shared by all threads and safe to fill from any of them; font engines
    // are kept per thread, so they are left to the main thread.
    (void)QFontDatabase::families();
    icon_ = ReadWindowIcon();
}

}  // namespace korvanti::ui
