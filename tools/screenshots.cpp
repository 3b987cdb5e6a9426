// Makes the pictures of the README and the metainfo from the program's own windows: the main
// window after a recalculation, the Info dialog, both converters, the gearing comparison with a
// new sprocket pair, and the printed sheet as a PDF (tools/screenshots turns its page into a
// picture).
// Usage: korvanti_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <cstdio>

#include "app/Desktop.h"
#include "app/Info.h"
#include "app/Startup.h"
#include "app/Varnok.h"
#include "app/Vergleich.h"
#include "app/failure.h"
#include "app/print/PrintService.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"

namespace {

bool failed = false;

void Fail(const QString& what) {
    std::fprintf(stderr, "korvanti_screenshots: %s\n", qPrintable(what));
    failed = true;
}

// The window as it shows itself, once everything pending has been painted.
void Save(QWidget* window, const QDir& folder, const QString& name) {
    if (!window || !QTest::qWaitForWindowExposed(window))
        return Fail(name + QStringLiteral(": not shown"));
    QApplication::processEvents();
    if (!window->grab().save(folder.filePath(name))) Fail(name + QStringLiteral(": not saved"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvanti_screenshots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The pictures show what a German desktop shows, wherever they are made.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    korvanti::ui::JoinDesktop();
    // Any message box would mean a picture of the wrong thing.
    korvanti::ui::SetMessagePresenter([](const korvanti::ui::MessageRequest& request) {
        Fail(QStringLiteral("message: ") + request.text);
    });

    // The start as the program makes it, without the notice's three seconds.
    if (!korvanti::ui::StartWindows([](int) {})) return 1;
    Form1->Timer1Timer();
    Form1->Button_BerechnenClick();
    Save(Form1, folder, QStringLiteral("hauptfenster.png"));

    Form1->Info1Click();
    Save(Form2, folder, QStringLiteral("info.png"));
    if (Form2) Form2->hide();

    Form1->PSkWRechner1Click();
    Save(Form3, folder, QStringLiteral("ps-kw.png"));
    Form1->kmhmphRechner1Click();
    Save(Form4, folder, QStringLiteral("kmh-mph.png"));
    Form1->Uebersetzungsvergleich1Click();
    // A new pair typed in as a rider would, so that the picture compares two setups.
    if (Form5) {
        const auto type = [](QLineEdit* edit, const QString& text) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        type(Form5->EditRitzelNeu, QStringLiteral("16"));
        type(Form5->EditKettenradNeu, QStringLiteral("40"));
    }
    Save(Form5, folder, QStringLiteral("vergleich.png"));

    const QString sheet = folder.filePath(QStringLiteral("ausdruck.pdf"));
    korvanti::ui::PrintService::SetNextAnswer([sheet](QPrintDialog& dialog) {
        QPrinter& printer = *dialog.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sheet);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    Form1->Drucken2Click();
    if (!QFileInfo::exists(sheet)) Fail(QStringLiteral("ausdruck.pdf: not printed"));

    korvanti::ui::EndWindows();
    return failed ? 1 : 0;
}
