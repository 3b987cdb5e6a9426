// The printing module as the program finds it, from a process that does not link it: by its
// folder, and not at all where no folder holds it.
#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/SheetPrinter.h"

class TestPrintModule : public QObject {
    Q_OBJECT

  private slots:
    void foundInItsFolder();
    void missingWhereNoFolderHoldsIt();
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
    QVERIFY(!korvanti::ui::FindSheetPrinter({empty.path()}));
    QVERIFY(!korvanti::ui::FindSheetPrinter({}));
}

QTEST_MAIN(TestPrintModule)
#include "tst_print_module.moc"
