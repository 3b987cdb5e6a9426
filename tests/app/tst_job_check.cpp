// What the printing module asks after Qt's engine has the page: whether the sheet's PDF file was
// written whole, and whether the print system's answer refuses the job.
#include <sys/stat.h>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/print/JobCheck.h"

using korvanti::ui::PrintSystemRefused;
using korvanti::ui::SheetFileWhole;

// Each value but None stands for one change that sheetFile() makes to the bytes of a good page;
// BlankLinesAfter is the one change after which the file still counts as whole.
enum class Damage { None, BlankLinesAfter, Half, InsideEndMarker, AtTable, BlockLost, Empty };

class TestJobCheck : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void sheetFile_data();
    void sheetFile();
    void otherTargetsHaveNothingToCheck_data();
    void otherTargetsHaveNothingToCheck();
    void printSystemAnswer_data();
    void printSystemAnswer();

  private:
    QTemporaryDir dir_;
    QByteArray written_;  // a page as Qt's PDF engine writes it
};

// Runs once before the data rows. Each row of sheetFile() then works on its own copy of these
// bytes, so no row sees the damage of another.
void TestJobCheck::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Declared after the printer and so destroyed before it, since a painter must not outlive
        // the device it paints on.
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        painter.drawText(100, 100, QStringLiteral("Hinterrad:"));
        // Ending the painter finishes the document; the table and the end marker that the damaged
        // rows look for are written only then.
        QVERIFY(painter.end());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    written_ = file.readAll();
    QVERIFY(written_.contains("startxref"));
}

void TestJobCheck::sheetFile_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("whole");

    QTest::newRow("as Qt wrote it") << Damage::None << true;
    QTest::newRow("blank lines after its end") << Damage::BlankLinesAfter << true;
    QTest::newRow("half of it") << Damage::Half << false;
    QTest::newRow("cut inside the end marker") << Damage::InsideEndMarker << false;
    QTest::newRow("cut where the table begins") << Damage::AtTable << false;
    QTest::newRow("a block lost on the way") << Damage::BlockLost << false;
    QTest::newRow("nothing written") << Damage::Empty << false;
}

void TestJobCheck::sheetFile() {
    QFETCH(Damage, damage);
    QFETCH(bool, whole);

    QByteArray bytes = written_;
    switch (damage) {
        case Damage::None:
            break;
        case Damage::BlankLinesAfter:
            bytes += "\n\n";
            break;
        case Damage::Half:
            bytes.truncate(bytes.size() / 2);
            break;
        case Damage::InsideEndMarker:
            // Keeps four of the marker's five characters: the file ends in "%%EO".
            bytes.truncate(bytes.lastIndexOf("%%EOF") + 4);
            break;
        case Damage::AtTable:
            // The line break in the search text keeps "startxref" from matching. One is added to
            // keep that break, so the cut falls right before the table's first letter.
            bytes.truncate(bytes.lastIndexOf("\nxref") + 1);
            break;
        case Damage::BlockLost:
            // Takes 512 bytes out of the middle and leaves both ends as they were. In a file of
            // 9000 bytes, bytes 3000 to 3511 go, so a look at the end marker alone would not
            // notice the loss.
            bytes.remove(bytes.size() / 3, 512);
            break;
        case Damage::Empty:
            bytes.clear();
            break;
    }
    const QString path = dir_.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    // The rows share one path; truncating keeps the tail of a longer file out of a shorter one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes what QFile still buffers, so the check below reads the complete bytes from
    // disk.
    file.close();
    QCOMPARE(SheetFileWhole(path), whole);
}

void TestJobCheck::otherTargetsHaveNothingToCheck_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("a device") << QStringLiteral("/dev/null");
    // Opened to be read back, it would wait for a writer for good.
    QTest::newRow("a pipe nobody writes") << QStringLiteral("pipe.pdf");
}

void TestJobCheck::otherTargetsHaveNothingToCheck() {
    QFETCH(QString, target);
    // A target with a leading slash is taken as it stands; another name is created as a pipe in
    // the temporary folder.
    const QString path = target.startsWith(QLatin1Char('/')) ? target : dir_.filePath(target);
    if (!target.startsWith(QLatin1Char('/')))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(SheetFileWhole(path));
}

// The rows 0x03FF and 0x0400 pin the limit from both sides: the first value still passes, the next
// one is a refusal. An empty optional is no refusal either.
void TestJobCheck::printSystemAnswer_data() {
    QTest::addColumn<std::optional<int>>("answer");
    QTest::addColumn<bool>("refused");

    QTest::newRow("no print system asked") << std::optional<int>() << false;
    QTest::newRow("taken") << std::optional<int>(0x0000) << false;
    QTest::newRow("taken with a setting substituted") << std::optional<int>(0x0001) << false;
    QTest::newRow("last answer short of an error") << std::optional<int>(0x03FF) << false;
    QTest::newRow("the request refused") << std::optional<int>(0x0400) << true;
    QTest::newRow("queue not accepting jobs") << std::optional<int>(0x0506) << true;
    QTest::newRow("scheduler not reached") << std::optional<int>(0x0502) << true;
    QTest::newRow("the print library's own error") << std::optional<int>(0x1000) << true;
}

void TestJobCheck::printSystemAnswer() {
    QFETCH(std::optional<int>, answer);
    QFETCH(bool, refused);
    QCOMPARE(PrintSystemRefused(answer), refused);
}

QTEST_MAIN(TestJobCheck)
#include "tst_job_check.moc"
