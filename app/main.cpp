#include <malloc.h>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/Desktop.h"
#include "app/Startup.h"
#include "app/StartupPreload.h"
#include "app/StartupProbe.h"
#include "app/style.h"

namespace {

// How far a heap grows at a time: glibc's own step, and a larger one for the start, while its
// threads allocate at once. Each step is a system call that holds the process's memory map, and
// the threads kept waiting for each other on it; a step not yet touched takes no memory.
constexpr int kHeapStep = 128 * 1024;
constexpr int kStartHeapStep = 16 * 1024 * 1024;

}  // namespace

int main(int argc, char* argv[]) {
    mallopt(M_TOP_PAD, kStartHeapStep);
    // The C library's locale before any other thread runs: the start's threads read it, and
    // setting it while they do is not safe.
    std::setlocale(LC_ALL, "");
    korvanti::ui::StartupPreload preload;
    preload.ReadyWithPlatform();
    QApplication application(argc, argv);
    preload.ApplicationReady();  // done already where Qt made the platform before its routines
    korvanti::ui::InstallStartupProbe();
    // The program speaks German whatever the locale, its standard dialogs included.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    // One face for everything, menus and standard dialogs included, as the windows are laid out
    // for it; no control then loads the desktop's face only to be given another.
    QApplication::setFont(korvanti::ui::WindowFont());
    // The main window makes its native window while it is built.
    korvanti::ui::NameDesktopEntry();
    // A quit during the start-up notice would be lost on an event loop started afterwards.
    const bool started = korvanti::ui::StartWindows(korvanti::ui::BlockingWait, [&preload] {
        // Decoded alongside the main window's construction, the icon is needed once it shows.
        korvanti::ui::JoinDesktop(preload.TakeWindowIcon());
    });
    mallopt(M_TOP_PAD, kHeapStep);
    // A value file named on the command line (a double-clicked one) opens once start-up is over.
    if (started) korvanti::ui::OpenFileArgumentLater(argc, argv);
    const int result = started ? QApplication::exec() : 0;
    korvanti::ui::EndWindows();
    return result;
}
