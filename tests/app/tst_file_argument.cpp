// Starting the program with a value file's name, as a file manager does for a double-clicked
// value file: the file opens once the start-up is over, as the open command would open it.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Desktop.h"
#include "app/FileChooser.h"
#include "app/Info.h"
#include "app/Startup.h"
#include "app/Varnok.h"
#include "app/lifecycle.h"
#include "gui_support.h"
#include "main_window_fixture.h"
#include "valuefile/record.h"

using korvanti::ui::FileArgument;

namespace {

// A record whose every field differs from the window's defaults.
korvanti::ValueRecord Sample() {
    korvanti::ValueRecord record;
    record.Title = "Werkstattblatt";
    record.PinionTeeth = 15;
    record.SprocketTeeth = 42;
    record.RimDiameter = 18;
    record.TyreWidth = 180;
    record.AspectRatio = 55;
    // This ratio and the gear ratios are sums of powers of two, such as 1.375 = 1 + 1/4 + 1/8.
    // They survive encoding and decoding without rounding, so records can be compared for
    // equality.
    record.PrimaryRatio = 1.5;
    record.GearRatio = {3.0, 2.25, 1.75, 1.375, 1.125, 0.875};
    return record;
}

// True only if the file opened and took all the bytes. An existing file is overwritten, and the
// QFile closes on return, so the content can be read by the next statement.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Image(const korvanti::ValueRecord& record) {
    const korvanti::RecordBytes bytes = korvanti::EncodeRecord(record);
    // This constructor copies the bytes, so the result does not depend on the local array.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Turns a Qt path into the bytes the file system uses, the form in which a name arrives on a
// command line.
std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A command line as `main` is handed it, ending with a null pointer.
std::vector<const char*> Argv(const QByteArrayList& arguments) {
    // The pointers lead into the caller's byte arrays, so that list must outlive the result and
    // stay unchanged. The vector has one element more than argc: for "korvanti" and "a.kvt" it
    // holds three while argc is 2.
    std::vector<const char*> argv;
    for (const QByteArray& a : arguments) argv.push_back(a.constData());
    argv.push_back(nullptr);
    return argv;
}

// The thirteen fields a value file fills, in one list to compare at once.
QStringList FileFields(const TForm1& form) {
    QStringList texts;
    // The order is title, rim, tyre width, aspect ratio, pinion, sprocket, primary ratio and the
    // six gears. kSampleFields has to keep the same order.
    for (const QLineEdit* edit :
         {form.Edit15, form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6,
          form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12})
        texts << edit->text();
    return texts;
}

// What the fields show for Sample, in the order of FileFields and not in that of the record.
// Numbers have a decimal comma and no trailing zeros: 1.5 becomes "1,5" and 3.0 becomes "3".
const QStringList kSampleFields = {
    "Werkstattblatt", "18",   "180",   "55",    "15",   "42", "1,5", "3",
    "2,25",           "1,75", "1,375", "1,125", "0,875"};

}  // namespace

// Follows a file name from the command line to the window. ToolkitArgumentCount and FileArgument
// pick the name, AnswerCommandLine deals with the options that only print a text, OpenValueFile
// fills the fields, and OpenFileArgumentLater puts the opening off until the event loop runs.
// Tests that need a window make their own, so init sets up none.
class FileArgumentTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(folder_.isValid());
        // The quit request belongs to the process and not to a window, so it is cleared before and
        // after each test to keep one test from affecting the next.
        korvanti::ui::ResetQuitRequest();
    }
    void cleanup() {
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
        korvanti::ui::ResetQuitRequest();
    }

    // Rows where the toolkit takes nothing out; what it takes out of a real command line is
    // shown with the program itself (tst_program_start).
    void firstArgumentIsTheFile_data() {
        QTest::addColumn<QByteArrayList>("arguments");
        // The expected number of arguments before "--", the program's name included. With
        // "korvanti", "a.kvt", "--", "b.kvt" it is 2; without "--" it is the full count.
        QTest::addColumn<int>("toolkit");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("none") << QByteArrayList{"korvanti"} << 1 << false << QByteArray();
        QTest::newRow("one") << QByteArrayList{"korvanti", "/home/jo/R1.kvt"} << 2 << true
                             << QByteArray("/home/jo/R1.kvt");
        // "--foo" is counted like a name, and no error is expected for it, because the first name
        // has already been found.
        QTest::newRow("more are ignored") << QByteArrayList{"korvanti", "a.kvt", "b.kvt", "--foo"}
                                          << 4 << true << QByteArray("a.kvt");
        QTest::newRow("after the end of options")
            << QByteArrayList{"korvanti", "--", "-x.kvt"} << 1 << true << QByteArray("-x.kvt");
        // "-reverse" is an option Qt itself would take out. Behind "--" it has to arrive as an
        // ordinary name, which is why the count stops at 1.
        QTest::newRow("a toolkit option's name after the end of options")
            << QByteArrayList{"korvanti", "--", "-reverse", "b.kvt"} << 1 << true
            << QByteArray("-reverse");
        // The search does not jump to the part behind "--": a name in front of it wins.
        QTest::newRow("a name before the end of options comes first")
            << QByteArrayList{"korvanti", "a.kvt", "--", "b.kvt"} << 2 << true
            << QByteArray("a.kvt");
        QTest::newRow("end of options alone")
            << QByteArrayList{"korvanti", "--"} << 1 << false << QByteArray();
        // Only the first "--" separates; the next one is a name like any other.
        QTest::newRow("a second end of options is the name")
            << QByteArrayList{"korvanti", "--", "--"} << 1 << true << QByteArray("--");
        QTest::newRow("blanks and umlauts kept")
            << QByteArrayList{"korvanti", "/tmp/Übersetzung alt.kvt"} << 2 << true
            << QByteArray("/tmp/Übersetzung alt.kvt");
        // The system's bytes, whatever their encoding, reach the file layer unchanged.
        QTest::newRow("bytes of another encoding") << QByteArrayList{"korvanti",
                                                                     "/tmp/\xdc"
                                                                     "bersetzung.kvt"}
                                                   << 2 << true
                                                   << QByteArray(
                                                          "/tmp/\xdc"
                                                          "bersetzung.kvt");
    }
    void firstArgumentIsTheFile() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, toolkit);
        QFETCH(bool, named);
        QFETCH(QByteArray, name);
        const std::vector<const char*> argv = Argv(arguments);
        // Taken from the list and not from argv, whose closing null pointer must not be counted.
        const int argc = int(arguments.size());
        const int end = korvanti::ui::ToolkitArgumentCount(argc, argv.data());
        QCOMPARE(end, toolkit);
        // The count is passed twice because in these rows the toolkit removes nothing, so it is
        // the same before and after.
        const std::optional<std::string> file = FileArgument(end, end, argc, argv.data());
        QCOMPARE(file.has_value(), named);
        // The optional may be read only when a name was found. The comparison is made on bytes, so
        // a name that is not valid UTF-8 must come through unaltered.
        if (named) QCOMPARE(QByteArray::fromStdString(*file), name);
    }

    void answersHelpAndVersion_data() {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("answered");
        // Only the beginning of the text is fixed, so the help can grow without changing these
        // rows.
        QTest::addColumn<QByteArray>("begins");
        const QByteArray help = "Aufruf: korvanti [--] [WERTEDATEI]\n";
        QTest::newRow("help") << QByteArrayList{"korvanti", "--help"} << true << help;
        QTest::newRow("version") << QByteArrayList{"korvanti", "--version"} << true
                                 << QByteArray("KORVANTI 1.8\n");
        QTest::newRow("help after a file")
            << QByteArrayList{"korvanti", "a.kvt", "--help"} << true << help;
        // With both options given, the one further left decides, and only its text is expected at
        // the start of the output.
        QTest::newRow("the first of both") << QByteArrayList{"korvanti", "--version", "--help"}
                                           << true << QByteArray("KORVANTI 1.8\n");
        // Behind "--" even an option's name is a file, so nothing is printed and the program goes
        // on.
        QTest::newRow("a file named so, after the end of options")
            << QByteArrayList{"korvanti", "--", "--help"} << false << QByteArray();
        QTest::newRow("a file") << QByteArrayList{"korvanti", "a.kvt"} << false << QByteArray();
        QTest::newRow("nothing") << QByteArrayList{"korvanti"} << false << QByteArray();
        // An option has to match in full; a shortened one is not completed.
        QTest::newRow("only a prefix")
            << QByteArrayList{"korvanti", "--hel"} << false << QByteArray();
    }
    void answersHelpAndVersion() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, answered);
        QFETCH(QByteArray, begins);
        const std::vector<const char*> argv = Argv(arguments);
        std::FILE* out = std::tmpfile();
        QVERIFY(out);
        // A failing QVERIFY or QCOMPARE returns from the function at once, so the guard is what
        // closes the file on each way out.
        const auto closeOut = qScopeGuard([out] { std::fclose(out); });
        const std::optional<int> status =
            korvanti::ui::AnswerCommandLine(int(arguments.size()), argv.data(), out);
        QCOMPARE(status.has_value(), answered);
        // Goes back to the start, and is also required by C between writing to a stream and
        // reading from it.
        std::rewind(out);
        QByteArray written(4096, '\0');
        // Cuts the buffer to what was read, so an empty output gives an empty array. A text of
        // more than 4096 bytes would be cut off, and the check for the closing line break could
        // then fail.
        written.resize(qsizetype(std::fread(written.data(), 1, std::size_t(written.size()), out)));
        // No answer means that the program carries on, so it must not have printed anything
        // either.
        if (!answered) {
            QVERIFY(written.isEmpty());
            return;
        }
        QCOMPARE(*status, 0);
        QVERIFY2(written.startsWith(begins), written.constData());
        QVERIFY(written.endsWith('\n'));
    }
    // A text that cannot be written is no success.
    void helpThatCannotBeWrittenFails() {
        // Opening this Linux device works, but writing to it fails as on a full disk. As stdio
        // buffers the text, the error may appear only when the buffer is flushed, so the status
        // has to be decided after that.
        std::FILE* full = std::fopen("/dev/full", "w");
        if (!full) QSKIP("no /dev/full here");
        const auto closeFull = qScopeGuard([full] { std::fclose(full); });
        // Ends with a null pointer like a real argv; the 2 passed below does not count it.
        const char* argv[] = {"korvanti", "--help", nullptr};
        QCOMPARE(korvanti::ui::AnswerCommandLine(2, argv, full), std::optional<int>(1));
    }

    void opensTheFileAndRecalculates() {
        const QString path = folder_.filePath(QStringLiteral("sample.kvt"));
        QVERIFY(Write(path, Image(Sample())));
        auto form = korvanti::test::ShowMainWindow();
        QVERIFY(form);
        korvanti::test::MessageRecorder messages;
        // The spy is connected before the file is opened, since it misses signals sent earlier.
        QSignalSpy recalculations(form.get(), &TForm1::recalculationStarted);

        korvanti::ui::OpenValueFile(*form, Native(path));

        QCOMPARE(FileFields(*form), kSampleFields);
        // Thirteen fields are filled but one recalculation runs, so filling them must not start
        // one per field.
        QCOMPARE(recalculations.count(), 1);
        QVERIFY(!form->Panel2->text().isEmpty());
        // The name is kept as the same bytes that were passed in, not as a converted text.
        QCOMPARE(form->ValueFile.ValueFileName, Native(path));
        QCOMPARE(form->ValueFile.Record, Sample());
        QVERIFY(messages.messages.empty());
    }

    // Each failure is the open command's: the same box, the fields and results as they were,
    // and the name kept, whichever way the name came.
    void failsAsTheOpenCommand_data() {
        QTest::addColumn<QString>("file");
        // A null array means that no file is written, while QByteArray("") is empty but not null
        // and gives a file of zero length. The "missing" and "empty" rows rest on this difference.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "fehlt.kvt" << QByteArray() << "Datei nicht gefunden.";
        // A missing folder is told apart from a missing file: the same kind of failure, but a
        // different message.
        QTest::newRow("missing folder")
            << "kein/Ordner.kvt" << QByteArray() << "Ungültiger Dateiname.";
        // 183 bytes end before a whole record has been read, so this fails with the same message
        // as the empty file.
        QTest::newRow("short") << "kurz.kvt" << QByteArray(183, 'x')
                               << "Versuch hinter dem Dateiende zu lesen.";
        QTest::newRow("empty") << "leer.kvt" << QByteArray("")
                               << "Versuch hinter dem Dateiende zu "
                                  "lesen.";
    }
    void failsAsTheOpenCommand() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = folder_.filePath(file);
        if (!content.isNull()) QVERIFY(Write(path, content));

        // Runs one failure in a new window, by argument or by the open command, and returns what
        // can be observed: messages, fields, results, number of recalculations and kept file name.
        // Joining with '|' puts several texts into one entry, so two messages would differ from
        // one.
        const auto outcome = [&](bool fromArgument) {
            auto form = korvanti::test::ShowMainWindow();
            korvanti::test::MessageRecorder messages;
            QSignalSpy recalculations(form.get(), &TForm1::recalculationStarted);
            if (fromArgument) {
                korvanti::ui::OpenValueFile(*form, Native(path));
            } else {
                // The answer has to be set before the click, which then takes it in place of a
                // user's choice.
                korvanti::ui::FileChooser::SetNextAnswer(path);
                form->OeffnenClick();
            }
            return QStringList{messages.Texts().join('|'), FileFields(*form).join('|'),
                               form->Panel2->text(), QString::number(recalculations.count()),
                               QString::fromStdString(form->ValueFile.ValueFileName)};
        };
        const QStringList fromArgument = outcome(true);
        // Message and count are first checked against fixed values. The comparison of both ways
        // alone would also pass if both went wrong in the same way.
        QCOMPARE(fromArgument.at(0), message);
        QCOMPARE(fromArgument.at(3), QStringLiteral("0"));
        QCOMPARE(fromArgument, outcome(false));
    }

    void opensOnlyOnceTheEventLoopRuns() {
        const QString path = folder_.filePath(QStringLiteral("sample.kvt"));
        QVERIFY(Write(path, Image(Sample())));
        auto form = korvanti::test::ShowMainWindow();
        QVERIFY(form);
        QSignalSpy recalculations(form.get(), &TForm1::recalculationStarted);
        const QByteArray name = QFile::encodeName(path);

        // The string passed here is a temporary that is gone after this statement, so the later
        // opening cannot rely on the caller keeping it.
        korvanti::ui::OpenFileArgumentLater(name.toStdString());
        QCOMPARE(recalculations.count(), 0);
        QCOMPARE(form->Edit15->text(), QString("Übersetzungsdiagramm von ........."));

        // Waiting runs the event loop, which is what lets the postponed opening happen.
        QTRY_COMPARE(recalculations.count(), 1);
        QCOMPARE(FileFields(*form), kSampleFields);
        // Once only.
        QTest::qWait(50);
        QCOMPARE(recalculations.count(), 1);
    }

    void noArgumentChangesNothing() {
        auto form = korvanti::test::ShowMainWindow();
        QVERIFY(form);
        korvanti::test::MessageRecorder messages;
        QSignalSpy recalculations(form.get(), &TForm1::recalculationStarted);
        const QStringList before = FileFields(*form);

        korvanti::ui::OpenFileArgumentLater(std::nullopt);
        // Gives the event loop time to run an opening if one had been queued; without the wait the
        // checks below would pass even then.
        QTest::qWait(50);

        QCOMPARE(recalculations.count(), 0);
        QCOMPARE(FileFields(*form), before);
        QVERIFY(form->ValueFile.ValueFileName.empty());
        QVERIFY(messages.messages.empty());
    }

    // The file opens from the event loop, not within the call, which the program makes once the
    // start-up is over and before its loop runs (that order is held by the program start test).
    void opensFromTheEventLoop() {
        const QString path = folder_.filePath(QStringLiteral("sample.kvt"));
        QVERIFY(Write(path, Image(Sample())));
        // This test starts the windows as the program does and not through ShowMainWindow, so it
        // sets the German locale itself, before any window exists.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The callback is handed a number during the start-up, which is of no interest here. Form1
        // is used only after the start has succeeded.
        QVERIFY(korvanti::ui::StartWindows([](int) {}));
        const QString before = Form1->Edit15->text();
        // If the title were already the sample's, the wait below would succeed without a file
        // being opened.
        QVERIFY(before != QString("Werkstattblatt"));

        korvanti::ui::OpenFileArgumentLater(QFile::encodeName(path).toStdString());
        // Still the old title directly after the call, as no event has been processed since.
        QCOMPARE(Form1->Edit15->text(), before);
        QTRY_COMPARE(Form1->Edit15->text(), QString("Werkstattblatt"));
        // Counterpart of StartWindows; Form1 is not touched after it.
        korvanti::ui::EndWindows();
    }

    // The windows carry the icon and the id under which the desktop knows the program.
    void joinsTheDesktop() {
        korvanti::ui::JoinDesktop();
        const QString id = QGuiApplication::desktopFileName();
        QCOMPARE(id, QString("de.korvanti.Korvanti"));
        // The id must equal the name of the .desktop file without its ending, as desktops use it
        // to match windows to their entry. Renaming one without the other fails here.
        QVERIFY(QFile::exists(QStringLiteral(KORVANTI_TEST_DATA "/../../resources/") + id +
                              QStringLiteral(".desktop")));
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        // The sizes a title bar and a task switcher use; the desktop's own icon theme has the rest.
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        QCOMPARE(QApplication::windowIcon().pixmap(QSize(48, 48)).size(), QSize(48, 48));
    }

  private:
    // One folder for the whole run, removed with the test object. Several tests write sample.kvt
    // again with the same content, and none may create "fehlt.kvt" or the folder "kein", which
    // have to be missing.
    QTemporaryDir folder_;
    korvanti::test::ModalWatchdog watchdog_;
};

// The generated main has its own command line; the tests never use it, but pass argument lists
// they have built themselves.
QTEST_MAIN(FileArgumentTest)
#include "tst_file_argument.moc"
