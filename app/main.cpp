#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdio>

#include "app/Desktop.h"
#include "app/Startup.h"
#include "app/StartupPreload.h"
#include "app/StartupProbe.h"
#include "app/style.h"

int main(int argc, char* argv[]) {
    if (const auto status = korvanti::ui::AnswerCommandLine(argc, argv, stdout)) return *status;
    // The C library's locale before the start's helper thread runs: the font configuration it
    // loads reads numbers in that locale. (Qt sets the same locale once more while it makes the
    // application object, which changes nothing.)
    std::setlocale(LC_ALL, "");
    korvanti::ui::StartupPreload preload;
    preload.ReadyWithPlatform();
    // Names after a "--" are files, also where Qt would take them for its options.
    const int optionsEnd = korvanti::ui::ToolkitArgumentCount(argc, argv);
    int toolkitArguments = optionsEnd;
    QApplication application(toolkitArguments, argv);
    preload.ApplicationReady();  // done already where Qt made the platform before its routines
    korvanti::ui::InstallStartupProbe();
    // The program speaks German whatever the locale, its standard dialogs included.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    korvanti::ui::UseProgramStyle();
    // One face for everything, menus and standard dialogs included, as the windows are laid out
    // for it; no control then loads the desktop's face only to be given another.
    QApplication::setFont(korvanti::ui::WindowFont());
    // The main window's first label needs the font configuration, which may still be on its way.
    preload.AwaitFontConfiguration();
    // A quit during the start-up notice would be lost on an event loop started afterwards.
    const bool started = korvanti::ui::StartWindows(korvanti::ui::BlockingWait, [&preload] {
        // Decoded alongside the main window's construction, the icon is needed once it shows.
        korvanti::ui::JoinDesktop(preload.TakeWindowIcon());
    });
    preload.StartFinished();
    // A value file named on the command line (a double-clicked one) opens once start-up is over.
    if (started)
        korvanti::ui::OpenFileArgumentLater(
            korvanti::ui::FileArgument(toolkitArguments, optionsEnd, argc, argv));
    const int result = started ? QApplication::exec() : 0;
    korvanti::ui::EndWindows();
    return result;
}
