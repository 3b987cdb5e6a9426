// The start's work that needs no window, done on a helper thread: the system's font configuration
// (its files read on a thread of the scheduler's idle class) and the session bus connection from
// the start of main (once the command line is answered and the C library's locale set), while the
// main thread connects to the display, and then the pages its heap is about to take; once the
// application's platform exists, Qt's font database, while the main thread finishes the
// application object, and the window icon's pictures, while it builds the main window. Done on
// the main thread, each of these delays the main window's first picture.
#pragma once

#include <QImage>
#include <chrono>
#include <cstdint>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace korvanti::ui {

struct ConfigurationReading;

class StartupPreload {
  public:
    // The main thread's heap grows by about 1.4 MiB before the main window's first paint, and each
    // fresh page costs it a page fault at its first touch (several microseconds on a virtual
    // machine). This much slack above the heap's top is faulted in on the helper, which covers
    // what the start takes after that; more would only add memory.
    static constexpr int kHeapSlack = 1 << 20;

    // How long the thread waits at most for the font configuration's files to be read before it
    // loads the configuration itself; on a quiet machine the reading takes about 10 ms alongside
    // the start.
    static constexpr std::chrono::milliseconds kReadingWait{50};

    // How long the main thread, waiting for a reading still under way, watches it before it gives
    // it up as starved: where its thread got less than a quarter of that on a processor.
    static constexpr std::chrono::milliseconds kStarvedAfter{2};

    // Starts the thread, which loads the font configuration where the platform's font
    // configuration library is present (once per process; the thread that reads its files stays
    // parked afterwards), connects to the session bus and faults in the heap's next pages, kept as
    // slack above its top until StartFinished. Call on the main thread.
    explicit StartupPreload(std::chrono::milliseconds readingWait = kReadingWait,
                            std::chrono::milliseconds starvedAfter = kStarvedAfter);
    // Joins the thread; without ApplicationReady its font database and icon part is left out.
    ~StartupPreload();
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

    // Has ApplicationReady run inside the application object's construction, as soon as its
    // platform exists, so that the rest of the construction overlaps the thread's work. This Qt
    // makes the platform with the event dispatcher before it calls its start-up routines, one of
    // which this registers; as that order is not promised, the routine does nothing where it
    // finds no platform yet. Call before the application object is made, for one preload at a
    // time.
    void ReadyWithPlatform();

    // The application's platform exists. Lets the thread go on with the font database and the
    // icon, and asks for the accessibility bridge, which Qt would otherwise make at the first
    // control's text. Call on the main thread, also after a ReadyWithPlatform; calls after the
    // first change nothing.
    void ApplicationReady();

    // Waits until the font configuration is current. Call on the main thread before its first
    // text, which would otherwise load a configuration of its own while the thread still has one
    // to come: the whole again, where the reading is mostly done. A reading that gets next to no
    // processor time (starved, or blocked on a file) or has not begun is given up, and the thread
    // loads the configuration itself.
    void AwaitFontConfiguration();

    // Waits for the thread and hands over the window icon's pictures; empty when the thread did
    // not get to them or they were handed over before. Call before the main window is shown.
    std::vector<QImage> TakeWindowIcon();

    // The start's windows are built: the heaps keep the C library's usual slack above their tops
    // again (the threads' heaps made meanwhile took the start's too), which gives back what the
    // start left unused. Call on the main thread.
    void StartFinished();

  private:
    void Run();
    // Faults in the main thread's heap pages from its free top as it stood when the thread
    // started to its end with the slack kept above it; where the kernel cannot, gives the heap
    // its usual slack back at once.
    void PrefaultHeap();
    // Lets the thread go on, or with `cancel` end, unless it was let go before.
    void Release(bool cancel);
    // Ends the thread's Qt part if it never began, and waits for the thread.
    void Join();

    std::latch go_{1};
    std::latch configured_{1};
    bool ready_ = false;            // main thread only
    bool cancelled_ = false;        // set before go_ is released, read after it
    std::uintptr_t heapStart_ = 0;  // page-aligned; 0 without the slack
    std::chrono::milliseconds readingWait_;
    std::chrono::milliseconds starvedAfter_;
    std::shared_ptr<ConfigurationReading> reading_;
    std::vector<QImage> icon_;
    std::thread thread_;
};

}  // namespace korvanti::ui
