// The printing module as the program finds it, from a process that does not link it: by its
// folder, not at all where no folder holds it, and a print without it ends in the printer
// failure message (this test's folder holds no module).
#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/SheetPrinter.h"
#include "app/Varnok.h"
#include "gui_support.h"

class TestPrintModule : public QObject {
    Q_OBJECT

  private slots:
    void foundInItsFolder();
    void missingWhereNoFolderHoldsIt();
    void printWithoutItShowsThePrinterMessage();
};

void TestPrintModule::foundInItsFolder() {
    QTemporaryDir empty;
    const korvanti::ui::SheetPrinterEntry entry = korvanti::ui::FindSheetPrinter(
        {empty.path(), QStringLiteral(KORVANTI_PRINT_MODULE_FOLDER)});
    QVERIFY(entry);
    QWidget owner;
    const std::unique_ptr<korvanti::ui::SheetPrinter> printer(entry(&owner));
    QVERIFY(printer);
    // The printer is made for the owner and kept.
    QCOMPARE(&printer->Printer(), &printer->Printer());
}

void TestPrintModule::missingWhereNoFolderHoldsIt() {
    QTemporaryDir empty;
    QString why;
    QVERIFY(!korvanti::ui::FindSheetPrinter({empty.path()}, &why));
    // The loader's complaint names what it looked for.
    QVERIFY2(why.contains(QLatin1String(korvanti::ui::kPrintModule)), qPrintable(why));
    QVERIFY(!korvanti::ui::FindSheetPrinter({}));
}

void TestPrintModule::printWithoutItShowsThePrinterMessage() {
    korvanti::test::ModalWatchdog watchdog;
    korvanti::test::MessageRecorder messages;
    Form1 = new TForm1;
    Form1->Drucken2->trigger();
    QCOMPARE(messages.Texts(), QStringList{korvanti::ui::PrinterFailureText()});
    QCOMPARE(korvanti::ui::PrinterFailureText(),
             QString::fromUtf8("Überprüfen Sie die Druckerinstallation."));
    delete Form1;
    KORVANTI_VERIFY_NO_MODAL(watchdog);
}

QTEST_MAIN(TestPrintModule)
#include "tst_print_module.moc"
