#include "SheetPrinter.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace korvanti::ui {

namespace {

SheetPrinterEntry FindEntry() {
    // A program that links the module (the tests do) has it loaded already.
    if (void* entry = dlsym(RTLD_DEFAULT, kSheetPrinterEntry))
        return reinterpret_cast<SheetPrinterEntry>(entry);
    // Next to the program in the build tree; in its library folder where it is installed.
    const QString program = QCoreApplication::applicationDirPath();
    QString why;
    const SheetPrinterEntry entry =
        FindSheetPrinter({program, program + QStringLiteral("/" KORVANTI_PRINT_MODULE_DIR)}, &why);
    // The user sees the printer message; this says what a broken installation lacks.
    if (!entry) qWarning("korvanti: no printing module: %s", qPrintable(why));
    return entry;
}

}  // namespace

SheetPrinterEntry FindSheetPrinter(const QStringList& folders, QString* why) {
    for (const QString& folder : folders) {
        const QByteArray path =
            QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kPrintModule));
        void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            if (why) *why = QString::fromLocal8Bit(dlerror());
            continue;
        }
        if (void* entry = dlsym(module, kSheetPrinterEntry))
            return reinterpret_cast<SheetPrinterEntry>(entry);
        if (why) *why = QString::fromLocal8Bit(dlerror());
        dlclose(module);
    }
    return nullptr;
}

QString PrinterFailureText() {
    return QStringLiteral("Überprüfen Sie die Druckerinstallation.");
}

std::unique_ptr<SheetPrinter> LoadSheetPrinter(QWidget* owner) {
    static const SheetPrinterEntry entry = FindEntry();
    if (!entry) throw std::runtime_error("the printing module is missing");
    return std::unique_ptr<SheetPrinter>(entry(owner));
}

}  // namespace korvanti::ui
