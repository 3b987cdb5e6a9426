// The start's helper thread: the font configuration, the session bus connection and the heap's
// next pages while the application object is made, then the font database and the window icon's
// pictures, as the program's start uses it, letting it go on from inside the application object's
// construction.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "app/Desktop.h"
#include "app/StartupPreload.h"
#include "app/style.h"

namespace {

const QList<QSize> kIconSizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};

// Sets or, with a null value, removes an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A listening Unix socket at `path`, where a bus daemon would listen; -1 when it cannot be made.
int ListenAt(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof(address.sun_path)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether `fd` has something to read within `milliseconds`.
bool Readable(int fd, int milliseconds) {
    pollfd wanted{fd, POLLIN, 0};
    return ::poll(&wanted, 1, milliseconds) == 1;
}

// Takes one connection on the listening `bus` and reads what the bus library says first, up to its
// authentication request; empty when no connection comes within ten seconds.
QByteArray TakeBusGreeting(int bus) {
    if (!Readable(bus, 10000)) return {};
    const int peer = ::accept4(bus, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return {};
    QByteArray said;
    char buffer[256];
    while (!said.contains("AUTH") && Readable(peer, 10000)) {
        const ssize_t got = ::read(peer, buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, got);
    }
    ::close(peer);
    return said;
}

// A listening socket in a scratch folder of its own, named as the process's session bus; removed
// at the end of its scope.
class ScratchBus {
  public:
    ScratchBus() {
        if (!::mkdtemp(folder_)) return;
        path_ = QByteArray(folder_) + "/bus";
        fd_ = ListenAt(path_);
        if (fd_ >= 0) ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path_).constData(), 1);
    }
    ~ScratchBus() {
        Close();
        if (!path_.isEmpty()) ::unlink(path_.constData());
        ::rmdir(folder_);
    }
    ScratchBus(const ScratchBus&) = delete;
    ScratchBus& operator=(const ScratchBus&) = delete;

    bool IsValid() const { return fd_ >= 0; }
    // Whether the bus library has connected within ten seconds; it then waits for an answer.
    bool AwaitConnection() const { return Readable(fd_, 10000); }
    // What the bus library says first; its connection fails once the socket is closed.
    QByteArray TakeGreetingAndClose() {
        const QByteArray said = TakeBusGreeting(fd_);
        Close();
        return said;
    }

  private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    char folder_[25] = "/tmp/korvanti-bus-XXXXXX";
    QByteArray path_;
    int fd_ = -1;
};

constexpr const char* kMainThreadChild = "--main-thread-child";

// The start as the program's main makes it, in a process of its own, as Qt settles its main thread
// once per process: the preload comes first, and its thread touches Qt (the bus connection)
// before the application object exists. Exits with 0 when the application object found itself on
// Qt's main thread, 1 when Qt complained, 3 when the thread did not connect.
int MainThreadChild() {
    ScratchBus bus;
    if (!bus.IsValid()) return 2;
    static QByteArray messages;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        messages += message.toLocal8Bit() + '\n';
    });
    int result = 0;
    {
        korvanti::ui::StartupPreload preload;
        const bool connected = bus.TakeGreetingAndClose().contains("AUTH");
        int argc = 1;
        char name[] = "tst_startup_preload";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        (void)preload.TakeWindowIcon();
        if (!connected)
            result = 3;
        else if (!messages.isEmpty())
            result = 1;
    }
    std::fputs(messages.constData(), stderr);
    return result;
}

constexpr const char* kHeapChild = "--heap-child";
// The slack the C library keeps above the heap's top unless told otherwise.
constexpr std::size_t kUsualSlack = 128 << 10;

// The main thread's page faults so far.
long OwnPageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Takes `bytes` from the heap's top in blocks too large for the C library's caches of small
// blocks, writes to each page, and gives them back last first, so that each merges into the top
// again; returns the main thread's page faults meanwhile and the top's size after.
std::pair<long, std::size_t> TakeAndGiveBack(std::size_t bytes) {
    constexpr std::size_t kBlock = 8 << 10;
    std::vector<char*> blocks;
    blocks.reserve(bytes / kBlock);
    const long before = OwnPageFaults();
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        for (std::size_t at = 0; at < kBlock; at += 4096) blocks.back()[at] = 1;
    }
    const long faults = OwnPageFaults() - before;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
    return {faults, mallinfo2().keepcost};
}

// Grows the heap by about `bytes` in blocks just below the size that gets a mapping of its own,
// writing none of their pages but the C library's headers, and gives them back.
void GrowUntouched(std::size_t bytes) {
    constexpr std::size_t kBlock = 120 << 10;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kBlock)
        blocks.push_back(std::malloc(kBlock));
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
}

// The heap's pages the start is about to take, in a process of its own, as the C library's heap
// settings are the process's: faulted in ahead once the bus connection is over and kept above the
// heap's top until the start is over, then given back. Exits with 0, 4 when they faulted at their
// first touch, 5 when they were not kept, 6 when they were not given back, 7 where the allocator
// takes no heap settings (a sanitizer's).
int HeapChild() {
    if (mallopt(M_TOP_PAD, kUsualSlack) != 1) return 7;
    // The kernel faults pages in ahead since Linux 5.14; where it cannot, the slack goes at once.
    void* probe = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool prefaults = probe != MAP_FAILED && ::madvise(probe, 4096, MADV_POPULATE_WRITE) == 0;
    if (probe != MAP_FAILED) ::munmap(probe, 4096);
    ScratchBus bus;
    if (!bus.IsValid()) return 2;

    constexpr std::size_t kSlack = korvanti::ui::StartupPreload::kHeapSlack;
    korvanti::ui::StartupPreload preload;
    // The heap grows, and the slack with it, as the application object's construction makes it
    // grow, while the thread waits at its bus connection; a thread that faulted in before it would
    // find the heap not grown yet.
    if (!bus.AwaitConnection()) return 3;
    GrowUntouched(kSlack / 4);
    (void)bus.TakeGreetingAndClose();
    (void)preload.TakeWindowIcon();  // the thread has ended, its faulting in done
    // Three quarters of the slack from the heap's free top as it was on: without the faulting in,
    // a page fault for each of their pages; faulted in only from the break on, one for each of
    // the old top's pages (about 30).
    const auto [faults, kept] = TakeAndGiveBack(kSlack / 4 * 3);
    if (!prefaults) return kept < 2 * kUsualSlack ? 0 : 5;
    if (faults > 8) return 4;
    if (kept < kSlack) return 5;
    preload.StartFinished();
    if (TakeAndGiveBack(kSlack).second >= 2 * kUsualSlack) return 6;
    return 0;
}

constexpr const char* kNoBreakChild = "--no-break-child";
constexpr const char* kNoBreakStart = "--no-break-start";

// Starts this program again under a system call filter that refuses to tell the heap's end, as
// a sandbox starts a program (the C library's heap then takes mappings of its own from the
// start). Returns only where that fails: 7 where the filter cannot be set, 2 otherwise.
int NoBreakChild(char* program) {
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_brk, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{sizeof rules / sizeof *rules, rules};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return 7;
    char* arguments[] = {program, const_cast<char*>(kNoBreakStart), nullptr};  // left unwritten
    ::execv("/proc/self/exe", arguments);
    return 2;
}

// The start under that filter, which must end as usual. Exits with 0.
int NoBreakStart() {
    ScratchBus bus;
    if (!bus.IsValid()) return 2;
    korvanti::ui::StartupPreload preload;
    (void)bus.TakeGreetingAndClose();
    (void)preload.TakeWindowIcon();
    preload.StartFinished();
    return 0;
}

// A thread of this process in the scheduler's idle class: its state letter and its time on a
// processor so far.
struct IdleThread {
    pid_t id = 0;
    char state = '?';
    long long ranNs = 0;
};

std::vector<IdleThread> IdleClassThreads() {
    std::vector<IdleThread> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (::sched_getscheduler(task.toInt()) != SCHED_IDLE) continue;
        IdleThread thread;
        thread.id = task.toInt();
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const qsizetype name = line.lastIndexOf(')');  // the name may hold blanks
            if (name >= 0 && name + 2 < line.size()) thread.state = line[name + 2];
        }
        QFile scheduled(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (scheduled.open(QIODevice::ReadOnly))
            thread.ranNs = scheduled.readAll().split(' ').value(0).toLongLong();
        found.push_back(thread);
    }
    return found;
}

// Waits up to ten seconds for one thread of the idle class, and only one, to be asleep and
// returns it; nothing where there is none or more than one, or it stays awake.
std::optional<IdleThread> ParkedParseThread() {
    for (int tries = 0; tries < 1000; ++tries) {
        const std::vector<IdleThread> threads = IdleClassThreads();
        if (threads.size() == 1 && threads[0].state == 'S') return threads[0];
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Waits up to ten seconds for the font configuration's reading to be under way: its thread in
// the idle class, which the helper starts only where nothing gave the reading up before.
void AwaitReadingUnderWay() {
    for (int tries = 0; tries < 1000 && IdleClassThreads().empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Whether a thread may put itself into the idle class here (a sandbox may refuse it).
bool IdleClassAllowed() {
    bool allowed = false;
    std::thread([&allowed] {
        const sched_param none{};
        allowed = ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none) == 0;
    }).join();
    return allowed;
}

// A font configuration that includes the system's and then, with `aliases`, takes longer to read
// (16000 take some hundred milliseconds), written into `folder` and named for the process.
bool NameConfiguration(const QTemporaryDir& folder, int aliases) {
    QByteArray text =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n";
    for (int i = 0; i < aliases; ++i)
        text += "<alias><family>Korvanti Test " + QByteArray::number(i) +
                "</family><prefer><family>Liberation Sans</family></prefer></alias>\n";
    text += "</fontconfig>\n";
    const QString configuration = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(configuration);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    ::setenv("FONTCONFIG_FILE", QFile::encodeName(configuration).constData(), 1);
    return true;
}

// That configuration, with fontconfig's debugging output, which names each file as it reads it,
// sent to a file of `folder`.
bool WatchConfigurationReads(const QTemporaryDir& folder, int aliases) {
    const QString debugging = folder.filePath(QStringLiteral("debugging"));
    if (!NameConfiguration(folder, aliases) ||
        !std::freopen(QFile::encodeName(debugging).constData(), "w", stdout))
        return false;
    ::setenv("FC_DEBUG", "1024", 1);
    return true;
}

// How often the configuration of WatchConfigurationReads has been read so far.
qsizetype ConfigurationReads(const QTemporaryDir& folder) {
    std::fflush(stdout);
    QFile said(folder.filePath(QStringLiteral("debugging")));
    const QByteArray lines = said.open(QIODevice::ReadOnly) ? said.readAll() : QByteArray();
    const QByteArray read = "Loading config file from " +
                            QFile::encodeName(folder.filePath(QStringLiteral("fonts.conf")));
    qsizetype reads = 0;
    for (const QByteArray& line : lines.split('\n')) reads += line.trimmed() == read;
    return reads;
}

constexpr const char* kParseChild = "--parse-child";

// The font configuration's files read on a thread of the idle class, which then stays asleep,
// before the thread goes on to the bus connection, and read once: the thread makes that reading's
// configuration current (fontconfig's debugging output names each file as it reads it). Exits
// with 0, 3 when the thread did not connect, 4 when there is no such thread, or it stays awake, 5
// when it did not read them, 6 when they were read again, 7 where the idle class is refused.
int ParseChild() {
    if (!IdleClassAllowed()) return 7;
    QTemporaryDir folder;
    if (!WatchConfigurationReads(folder, 0)) return 2;
    ScratchBus bus;
    if (!bus.IsValid()) return 2;
    // Time enough for the reading on any machine, so that the thread never gives it up here.
    korvanti::ui::StartupPreload preload(std::chrono::seconds(10));
    const bool connected = bus.AwaitConnection();
    const std::optional<IdleThread> parse = ParkedParseThread();
    (void)bus.TakeGreetingAndClose();
    (void)preload.TakeWindowIcon();
    const qsizetype reads = ConfigurationReads(folder);
    if (!connected) return 3;
    if (!parse) return 4;
    // Reading them takes some milliseconds; a thread that only started and parked, microseconds.
    if (parse->ranNs <= 500000) return 5;
    return reads == 1 ? 0 : 6;
}

constexpr const char* kCancelledChild = "--cancelled-child";

// Cancelled, as without an application object, while the configuration is still being read, the
// thread waits no longer but loads it itself. Exits with 0, 6 when it waited for the reading, 7
// where the idle class is refused.
int CancelledChild() {
    if (!IdleClassAllowed()) return 7;
    QTemporaryDir folder;
    if (!WatchConfigurationReads(folder, 16000)) return 2;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvanti-no-bus", 1);
    korvanti::ui::StartupPreload preload(std::chrono::seconds(10));
    AwaitReadingUnderWay();
    (void)preload.TakeWindowIcon();
    // The thread has read it; the reading thread names it as it begins, which on busy processors
    // may come later.
    for (int tries = 0; tries < 1000 && ConfigurationReads(folder) < 2; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ConfigurationReads(folder) == 2 ? 0 : 6;
}

// Holds the whole process to one processor beside a busy thread of the normal class, so that the
// idle class gets next to no processor time there, until Free.
class OneBusyProcessor {
  public:
    OneBusyProcessor() {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(::sched_getcpu(), &one);
        held_ = ::sched_getaffinity(0, sizeof all_, &all_) == 0 &&
                ::sched_setaffinity(0, sizeof one, &one) == 0;
        if (held_)
            busy_ = std::thread([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~OneBusyProcessor() { Stop(); }
    OneBusyProcessor(const OneBusyProcessor&) = delete;
    OneBusyProcessor& operator=(const OneBusyProcessor&) = delete;

    bool IsHeld() const { return held_; }

    // Stops the busy thread and lets `threads` move again: the reading then finishes on any idle
    // processor, whatever else runs on this one.
    void Free(const std::vector<IdleThread>& threads) {
        Stop();
        for (const IdleThread& thread : threads) ::sched_setaffinity(thread.id, sizeof all_, &all_);
    }

  private:
    void Stop() {
        stop_ = true;
        if (busy_.joinable()) busy_.join();
    }

    cpu_set_t all_{};
    bool held_ = false;
    std::atomic<bool> stop_{false};
    std::thread busy_;
};

constexpr const char* kStarvedParseChild = "--starved-parse-child";

// The same with the whole process on one processor, kept busy by a thread of the normal class, so
// that the idle class gets next to no processor time, and a configuration too long to read within
// the reading thread's first time slice: the thread loads the configuration itself and goes on,
// and the reading thread, once it gets the processor again, lets its configuration go and parks.
// Exits with 0, 3 when the thread did not connect, 4 when it waited for the reading thread, 5 when
// that thread did not park, 7 where the process cannot be held to one processor or the idle class
// is refused.
int StarvedParseChild() {
    if (!IdleClassAllowed()) return 7;
    OneBusyProcessor processor;
    if (!processor.IsHeld()) return 7;
    QTemporaryDir folder;
    if (!NameConfiguration(folder, 16000)) return 2;
    ScratchBus bus;
    if (!bus.IsValid()) return 2;
    korvanti::ui::StartupPreload preload;
    const bool connected = bus.AwaitConnection();
    const std::vector<IdleThread> reading = IdleClassThreads();
    processor.Free(reading);
    (void)bus.TakeGreetingAndClose();
    (void)preload.TakeWindowIcon();
    const std::optional<IdleThread> parked = ParkedParseThread();
    if (!connected) return 3;
    // Not half through when the thread went on: it did not wait for the reading to finish.
    if (!parked) return 5;
    return reading.size() == 1 && reading[0].ranNs * 2 < parked->ranNs ? 0 : 4;
}

constexpr const char* kFirstTextChild = "--first-text-child";

// The application object made while the configuration is still being read: the thread goes on
// waiting for the reading, and the main thread waits for it too before its first text, so that
// neither loads the configuration once more. Both wait on the reading's word, and its end wakes
// both: the main thread watches it for a minute, which would outlast the test's patience. Exits
// with 0, 5 when the reading was over before the application object existed, 6 when the
// configuration was read again, 7 where the idle class is refused.
int FirstTextChild() {
    if (!IdleClassAllowed()) return 7;
    QTemporaryDir folder;
    if (!WatchConfigurationReads(folder, 16000)) return 2;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvanti-no-bus", 1);
    // Long enough that neither gives the reading up, however busy the machine.
    korvanti::ui::StartupPreload preload(std::chrono::minutes(1), std::chrono::minutes(1));
    preload.ReadyWithPlatform();
    AwaitReadingUnderWay();  // which takes some hundred milliseconds
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const std::vector<IdleThread> reading = IdleClassThreads();
    preload.AwaitFontConfiguration();
    (void)QFontMetricsF(korvanti::ui::WindowFont()).horizontalAdvance(QLatin1Char('0'));
    (void)preload.TakeWindowIcon();
    if (reading.size() != 1 || reading[0].state == 'S') return 5;
    return ConfigurationReads(folder) == 1 ? 0 : 6;
}

constexpr const char* kStarvedFirstTextChild = "--starved-first-text-child";

// The same with the whole process on one busy processor, so that the reading gets next to no
// processor time: the main thread gives it up at its first text, though the thread would wait for
// it ten minutes, and the thread loads the configuration afresh. Exits with 0, 4 when the
// configuration was not read twice (the reading's, which it lets go once it gets the processor
// back, and the thread's), 5 when the reading thread did not park, 7 where the process cannot be
// held to one processor or the idle class is refused.
int StarvedFirstTextChild() {
    if (!IdleClassAllowed()) return 7;
    OneBusyProcessor processor;
    if (!processor.IsHeld()) return 7;
    QTemporaryDir folder;
    if (!WatchConfigurationReads(folder, 16000)) return 2;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvanti-no-bus", 1);
    korvanti::ui::StartupPreload preload(std::chrono::minutes(10));
    preload.ReadyWithPlatform();
    AwaitReadingUnderWay();  // so that the main thread finds it begun and watches it
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    preload.AwaitFontConfiguration();
    (void)QFontMetricsF(korvanti::ui::WindowFont()).horizontalAdvance(QLatin1Char('0'));
    processor.Free(IdleClassThreads());
    (void)preload.TakeWindowIcon();
    if (!ParkedParseThread()) return 5;
    return ConfigurationReads(folder) == 2 ? 0 : 4;
}

QList<QSize> SizesOf(const std::vector<QImage>& pictures) {
    QList<QSize> sizes;
    for (const QImage& picture : pictures) sizes.append(picture.size());
    return sizes;
}

}  // namespace

class TestStartupPreload : public QObject {
    Q_OBJECT

  private slots:
    // First: the process keeps its first session bus connection, failed or not.
    void connectsToTheSessionBusBeforeTheApplication();
    void preparesWhatTheWindowsTake();
    void goesOnFromInsideTheConstruction();
    void endsWithoutTheApplication();
    void keepsQtsMainThread();
    void faultsInTheHeapAheadUntilTheStartIsOver();
    void endsWhereTheHeapHasNoBreak();
    void readsTheFontConfigurationInTheIdleClass();
    void waitsForTheReadingNoLongerOnceCancelled();
    void waitsForTheReadingBeforeTheFirstText();
    void givesAStarvedReadingUpAtTheFirstText();
    void goesOnWhereTheIdleClassIsStarved();
};

void TestStartupPreload::connectsToTheSessionBusBeforeTheApplication() {
    // A bus that takes the connection and hangs up after the bus library's first words: the
    // thread connects on its own, before any application object exists, and ends once the
    // connection has failed.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bus")));
    const int bus = ListenAt(path);
    QVERIFY(bus >= 0);
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);

    korvanti::ui::StartupPreload preload;
    // Closed before the preload joins its thread: a connection not taken yet then fails instead
    // of waiting for the bus's answer for ever.
    const auto closeBus = qScopeGuard([bus] { ::close(bus); });
    const QByteArray said = TakeBusGreeting(bus);
    QVERIFY2(said.contains("AUTH"), said.constData());
    QVERIFY(preload.TakeWindowIcon().empty());
}

void TestStartupPreload::preparesWhatTheWindowsTake() {
    korvanti::ui::StartupPreload preload;
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // A failed check must not leave the thread working on as the application object ends.
    const auto join = qScopeGuard([&preload] { (void)preload.TakeWindowIcon(); });
    preload.ApplicationReady();
    preload.ApplicationReady();  // a second call changes nothing

    const std::vector<QImage> icon = preload.TakeWindowIcon();
    QCOMPARE(SizesOf(icon), kIconSizes);
    for (const QImage& picture : icon) QVERIFY(picture.hasAlphaChannel());
    // The same pictures as the main thread reads itself.
    const std::vector<QImage> own = korvanti::ui::ReadWindowIcon();
    QCOMPARE(own.size(), icon.size());
    for (std::size_t i = 0; i < own.size(); ++i) QCOMPARE(icon[i], own[i]);
    // Handed over once.
    QVERIFY(preload.TakeWindowIcon().empty());

    QVERIFY(!QFontDatabase::families().isEmpty());
    // The windows' face measures as it does without the helper thread.
    QVERIFY(QFontMetrics(korvanti::ui::WindowFont()).height() >= 11);

    korvanti::ui::JoinDesktop(icon);
    QCOMPARE(QApplication::windowIcon().availableSizes(), kIconSizes);
}

void TestStartupPreload::goesOnFromInsideTheConstruction() {
    // As the program starts: the thread goes on from inside the application object's
    // construction, so its pictures are there before anything else lets it go on. Twice, as a
    // second application object finds the routine registered already.
    for (int round = 0; round < 2; ++round) {
        korvanti::ui::StartupPreload preload;
        preload.ReadyWithPlatform();
        int argc = 1;
        char name[] = "tst_startup_preload";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        const auto join = qScopeGuard([&preload] { (void)preload.TakeWindowIcon(); });
        QCOMPARE(SizesOf(preload.TakeWindowIcon()), kIconSizes);
        preload.ApplicationReady();  // as the program's start does again; changes nothing
        QVERIFY(QFontDatabase::families().contains(korvanti::ui::WindowFont().family()));
    }
}

void TestStartupPreload::endsWithoutTheApplication() {
    // Ending or asking for the pictures before the application object exists must neither wait
    // for ever nor touch Qt's GUI.
    QVERIFY_THROWS_NO_EXCEPTION([] { korvanti::ui::StartupPreload preload; }());
    QVERIFY_THROWS_NO_EXCEPTION([] {
        korvanti::ui::StartupPreload preload;
        QVERIFY(preload.TakeWindowIcon().empty());
        QVERIFY(preload.TakeWindowIcon().empty());
    }());
}

// Runs this test program once more as the child named by `flag`, with the C library's own heap
// settings; checks that it ended with 0 and shows its exit code and what it wrote to standard
// error where it did not. Skips where it ended with `skipped`, for the reason given.
void CheckChild(const char* flag, int skipped = -1, const char* reason = nullptr) {
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    for (const QString& variable : environment.keys())
        if (variable.startsWith(QLatin1String("MALLOC_"))) environment.remove(variable);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(flag)});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray complaints = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    if (child.exitCode() == skipped) QSKIP(reason);
    QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("exit %1: %2")
                                                   .arg(child.exitCode())
                                                   .arg(QString::fromLocal8Bit(complaints))));
}

void TestStartupPreload::keepsQtsMainThread() {
    CheckChild(kMainThreadChild);
}

void TestStartupPreload::faultsInTheHeapAheadUntilTheStartIsOver() {
    CheckChild(kHeapChild, 7, "the allocator keeps no heap of the C library's");
}

void TestStartupPreload::endsWhereTheHeapHasNoBreak() {
    CheckChild(kNoBreakChild, 7, "no system call filter here");
}

void TestStartupPreload::readsTheFontConfigurationInTheIdleClass() {
    CheckChild(kParseChild, 7, "the idle class is refused here");
}

void TestStartupPreload::waitsForTheReadingNoLongerOnceCancelled() {
    CheckChild(kCancelledChild, 7, "the idle class is refused here");
}

void TestStartupPreload::waitsForTheReadingBeforeTheFirstText() {
    CheckChild(kFirstTextChild, 7, "the idle class is refused here");
}

void TestStartupPreload::givesAStarvedReadingUpAtTheFirstText() {
    CheckChild(kStarvedFirstTextChild, 7, "no idle class or no single processor here");
}

void TestStartupPreload::goesOnWhereTheIdleClassIsStarved() {
    CheckChild(kStarvedParseChild, 7, "no idle class or no single processor here");
}

int main(int argc, char* argv[]) {
    // The children of keepsQtsMainThread and of the heap's tests start here, before anything of
    // Qt's has run in them.
    if (argc == 2 && std::strcmp(argv[1], kMainThreadChild) == 0) return MainThreadChild();
    if (argc == 2 && std::strcmp(argv[1], kHeapChild) == 0) return HeapChild();
    if (argc == 2 && std::strcmp(argv[1], kNoBreakChild) == 0) return NoBreakChild(argv[0]);
    if (argc == 2 && std::strcmp(argv[1], kNoBreakStart) == 0) return NoBreakStart();
    if (argc == 2 && std::strcmp(argv[1], kParseChild) == 0) return ParseChild();
    if (argc == 2 && std::strcmp(argv[1], kCancelledChild) == 0) return CancelledChild();
    if (argc == 2 && std::strcmp(argv[1], kFirstTextChild) == 0) return FirstTextChild();
    if (argc == 2 && std::strcmp(argv[1], kStarvedFirstTextChild) == 0)
        return StarvedFirstTextChild();
    if (argc == 2 && std::strcmp(argv[1], kStarvedParseChild) == 0) return StarvedParseChild();
    TestStartupPreload test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_preload.moc"
