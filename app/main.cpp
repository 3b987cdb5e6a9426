#include <QAccessible>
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

korvanti::ui::StartupPreload* startupPreload = nullptr;

// The start's work that needs the platform but no window. The accessibility bridge connects to
// the session bus at its first use and waits for the answer, which Qt would otherwise do at the
// first control's text. Where the bus has a known address that wait is short and the helper
// thread works alongside it; where the bus library has to start a process to look for a bus,
// that process and the helper's work slowed each other, so the helper goes on after the answer.
// Repeated, it does nothing more.
void PlatformWork() {
    if (korvanti::ui::SessionBusAddressKnown()) startupPreload->ApplicationReady();
    (void)QAccessible::isActive();
    startupPreload->ApplicationReady();
}

// Called inside the application object's construction once its platform exists (Qt makes the
// platform with the event loop, before it calls these routines): the helper thread's work then
// overlaps the rest of the construction.
void PlatformReady() {
    if (!QGuiApplication::platformName().isEmpty()) PlatformWork();
}

}  // namespace

int main(int argc, char* argv[]) {
    korvanti::ui::StartupPreload preload;
    startupPreload = &preload;
    qAddPreRoutine(PlatformReady);
    QApplication application(argc, argv);
    // Done already where the platform came before the routine; otherwise now.
    PlatformWork();
    korvanti::ui::InstallStartupProbe();
    std::setlocale(LC_ALL, "");
    // The program speaks German whatever the locale, its standard dialogs included.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    // One face for everything, menus and standard dialogs included, as the windows are laid out
    // for it; no control then loads the desktop's face only to be given another.
    QApplication::setFont(korvanti::ui::WindowFont());
    // A quit during the start-up notice would be lost on an event loop started afterwards.
    const bool started = korvanti::ui::StartWindows(korvanti::ui::BlockingWait, [&preload] {
        // Decoded alongside the main window's construction, the icon is needed once it shows.
        korvanti::ui::JoinDesktop(preload.TakeWindowIcon());
    });
    // A value file named on the command line (a double-clicked one) opens once start-up is over.
    if (started) korvanti::ui::OpenFileArgumentLater(argc, argv);
    const int result = started ? QApplication::exec() : 0;
    korvanti::ui::EndWindows();
    return result;
}
