#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/Varnok.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::setlocale(LC_ALL, "");
    // The program speaks German whatever the locale, its standard dialogs included.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    TForm1 form1;
    Form1 = &form1;
    form1.show();
    return QApplication::exec();
}
