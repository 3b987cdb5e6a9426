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

// Called inside the application object's construction, once its platform exists (Qt makes the
// platform with the event loop, before it calls these routines). From here the helper thread
// goes on with its Qt part while the construction ends, and the accessibility bridge makes its
// connection to the session bus, which Qt would otherwise make at the first control's text and
// wait for; started this early, that wait comes out shorter.
void PlatformReady() {
    if (QGuiApplication::platformName().isEmpty()) return;  // a Qt that orders it otherwise
    startupPreload->ApplicationReady();
    (void)QAccessible::isActive();
}

}  // namespace

int main(int argc, char* argv[]) {
    korvanti::ui::StartupPreload preload;
    startupPreload = &preload;
    qAddPreRoutine(PlatformReady);
    QApplication application(argc, argv);
    // Both are done already where the platform came before the routine; otherwise they are now.
    preload.ApplicationReady();
    (void)QAccessible::isActive();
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
