#include "StartupPreload.h"

#include <dlfcn.h>
#include <linux/futex.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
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
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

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

// Fontconfig's calls, found among the loaded libraries: the program does not link it itself.
template <typename Function>
Function Fontconfig(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
using ConfigLoad = void* (*)();
using ConfigUse = int (*)(void*);
using ConfigRelease = void (*)(void*);

// The configuration files read on a thread of the scheduler's idle class, which any woken thread
// displaces at once: the kernel may wake the display server or the main thread on the processor
// the reading occupies, and they would otherwise wait there for up to a time slice. Such a thread
// cannot get its normal class back and may get no processor time on a busy machine, so the
// helper waits for it only so long and the main thread only while it gets processor time, and it
// never ends: ending frees its allocator caches under locks all threads share, which it might
// then hold while starved.
enum ReadingState : std::uint32_t { kReading, kRead, kGivenUp };
// Also the word a futex waits on.
static_assert(std::atomic<std::uint32_t>::is_always_lock_free &&
              sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

// Both the helper and the main thread may wait on it.
void Wake(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void WaitWhile(std::atomic<std::uint32_t>& word, std::uint32_t value,
               std::chrono::steady_clock::time_point deadline) {
    using std::chrono::nanoseconds;
    while (word.load(std::memory_order_acquire) == value) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= nanoseconds::zero()) return;
        const auto count = std::chrono::duration_cast<nanoseconds>(left).count();
        const timespec wait{time_t(count / 1000000000), long(count % 1000000000)};
        syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, value, &wait, nullptr, 0);
    }
}

}  // namespace

struct ConfigurationReading {
    ConfigLoad load = nullptr;
    ConfigRelease release = nullptr;
    void* config = nullptr;  // read by the helper only once the state is kRead
    std::atomic<std::uint32_t> state{kReading};
    clockid_t clock{};  // the reading thread's processor time, once `clocked`
    std::atomic<bool> clocked{false};

    // Where the helper still waits, it waits no longer. Any thread.
    void GiveUp() {
        std::uint32_t reading = kReading;
        if (state.compare_exchange_strong(reading, kGivenUp, std::memory_order_acq_rel))
            Wake(state);
    }

    // How long the reading thread has been on a processor; nothing where that is not known.
    std::optional<std::chrono::nanoseconds> Ran() const {
        timespec ran{};
        if (!clocked.load(std::memory_order_acquire) || clock_gettime(clock, &ran) != 0)
            return std::nullopt;
        return std::chrono::seconds(ran.tv_sec) + std::chrono::nanoseconds(ran.tv_nsec);
    }

    // Waits for the reading as long as its thread gets a quarter of each `window` on a processor:
    // the rest of a reading under way then comes sooner than a configuration loaded afresh. One
    // that gets less, as the idle class does on a busy machine, is given up; so is one blocked on
    // a file, which costs at most one load on a start the disk slows anyway, and one whose thread
    // has not been started yet, which then is not started at all.
    void AwaitUnlessStarved(std::chrono::milliseconds window) {
        using std::chrono::steady_clock;
        auto ran = Ran();
        auto since = steady_clock::now();
        while (ran && state.load(std::memory_order_acquire) == kReading) {
            WaitWhile(state, kReading, since + window);
            const auto now = steady_clock::now();
            const auto ranNow = Ran();
            if (!ranNow || (*ranNow - *ran) * 4 < now - since) break;
            ran = ranNow;
            since = now;
        }
        GiveUp();  // changes nothing once it is read
    }
};

namespace {

[[noreturn]] void ReadInIdleClass(const std::shared_ptr<ConfigurationReading>& reading) {
    // Signals go to the other threads, whose handlers then need not wait for this one; a fault of
    // its own still reaches the handler that reports it.
    sigset_t others;
    sigfillset(&others);
    for (const int own : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&others, own);
    pthread_sigmask(SIG_BLOCK, &others, nullptr);
    pthread_setname_np(pthread_self(), "korvanti-fonts");
    // Its own heap made while it still has the normal class: making one takes a shared lock.
    void* volatile first = std::malloc(1);
    std::free(first);
    const sched_param none{};
    // Where that is refused, it reads in the normal class.
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
    void* const config = reading->load();
    reading->config = config;
    std::uint32_t state = kReading;
    if (reading->state.compare_exchange_strong(state, kRead, std::memory_order_acq_rel))
        Wake(reading->state);
    else if (config)
        reading->release(config);  // given up: nobody else has it
    for (;;) pause();              // parked for the process's life
}

// Fontconfig's configuration and font list, made current for the whole process, whichever
// thread loads it; the list is made here, as making it takes locks the other threads share.
void LoadFontConfiguration(const std::shared_ptr<ConfigurationReading>& reading,
                           std::chrono::milliseconds wait) {
    const auto init = Fontconfig<int (*)()>("FcInit");
    if (!init) return;  // Qt goes without it
    reading->load = Fontconfig<ConfigLoad>("FcInitLoadConfig");
    reading->release = Fontconfig<ConfigRelease>("FcConfigDestroy");
    const auto use = Fontconfig<ConfigUse>("FcConfigSetCurrent");
    bool started = false;
    if (reading->load && reading->release && use &&
        reading->state.load(std::memory_order_acquire) == kReading) {
        try {
            std::thread thread([reading] { ReadInIdleClass(reading); });
            // The thread never ends, so its clock stays valid.
            if (pthread_getcpuclockid(thread.native_handle(), &reading->clock) == 0)
                reading->clocked.store(true, std::memory_order_release);
            thread.detach();
            started = true;
        } catch (const std::exception&) {
        }
    }
    if (started) {
        WaitWhile(reading->state, kReading, std::chrono::steady_clock::now() + wait);
        reading->GiveUp();
        if (reading->state.load(std::memory_order_acquire) == kRead && reading->config) {
            // Made current, the configuration has a reference of its own. One that other code
            // made current meanwhile (a platform theme's toolkit while the application object is
            // made) is replaced, as fontconfig replaces its own when the fonts change; its holders
            // keep their references.
            const bool current = use(reading->config) != 0;
            reading->release(reading->config);
            if (current) return;
        }
    }
    init();
}

}  // namespace

StartupPreload::StartupPreload(std::chrono::milliseconds readingWait,
                               std::chrono::milliseconds starvedAfter)
    : readingWait_(readingWait),
      starvedAfter_(starvedAfter),
      reading_(std::make_shared<ConfigurationReading>()) {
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

void StartupPreload::AwaitFontConfiguration() {
    reading_->AwaitUnlessStarved(starvedAfter_);
    configured_.wait();
}

void StartupPreload::Release(bool cancel) {
    if (ready_) return;
    if (cancel) reading_->GiveUp();  // nothing to wait for then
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
    // ones; the process keeps what it loads.
    static std::once_flag loaded;
    std::call_once(loaded, LoadFontConfiguration, reading_, readingWait_);
    configured_.count_down();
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
