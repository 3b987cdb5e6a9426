#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/Startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::setlocale(LC_ALL, "");
    // The program speaks German whatever the locale, its standard dialogs included.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    // A quit during the start-up notice would be lost on an event loop started afterwards.
    const int result = korvanti::ui::StartWindows() ? QApplication::exec() : 0;
    korvanti::ui::EndWindows();
    return result;
}
