/*
 * Runs SaveCommand and OpenCommand as the window would, with the file dialog and the recalculation
 * replaced by counters. A save converts the fields into the state's record, asks for a name,
 * writes the file and recalculates; an open asks for a name, reads the record, fills the fields
 * and recalculates. The tests pin down this order by checking what has already changed when a step
 * fails or the dialog is cancelled. They also fix the byte layout against stored files and the
 * rules for turning text into numbers and back.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "faulty_files.h"
#include "file_support.h"
#include "gearing/calculation.h"
#include "valuefile/commands.h"

using korvanti::Failure;
using korvanti::Field;
using korvanti::FieldRecord;
using korvanti::NumberFormat;
using korvanti::ValueFileState;
using korvanti::testing::Call;
using korvanti::testing::FaultyFiles;
using korvanti::testing::MessageOf;
using korvanti::testing::ReadBytes;

namespace {

// The decimal separator is passed in with each command, so the tests do not depend on the locale
// of the machine.
const NumberFormat kComma{","};
const NumberFormat kPoint{"."};

// Data rows carry fields by their index.
int F(Field field) {
    return int(field);
}

// KORVANTI_TEST_DATA must be defined by the build as a string literal, because it is joined with
// the slash at compile time.
QString Fixture(const char* name) {
    return QStringLiteral(KORVANTI_TEST_DATA "/") + name;
}

QString Text(const FieldRecord& fields, Field field) {
    return QString::fromStdString(fields.Text(field));
}

// Counts what a command asked of the window: dialogs shown and recalculations.
struct Window {
    // No value stands for a cancelled dialog, which is also how a fresh Window starts.
    std::optional<std::string> answer;
    int dialogs = 0;
    int recalculations = 0;

    // The returned function holds a pointer to this Window, which must outlive it. The answer is
    // read when the dialog is asked for, not when the function is made.
    korvanti::ChooseFile Chooser() {
        return [this] {
            ++dialogs;
            return answer;
        };
    }
    // Tied to this Window in the same way. The count tells whether a command got as far as its
    // last step.
    korvanti::Recalculate Recalculation() {
        return [this] { ++recalculations; };
    }
};

}  // namespace

// Tests use the stored files under KORVANTI_TEST_DATA as read-only input and write their own into
// the temporary folder.
class TestCommands : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void defaultsMatchGoldenFile();
    void handMadeFileFillsFields_data();
    void handMadeFileFillsFields();
    void roundTrip_data();
    void roundTrip();
    void savedUnderCommaOpensUnderPoint();
    void titleLimits_data();
    void titleLimits();
    void noEarlierTitleLeaks();
    void conversionFailure_data();
    void conversionFailure();
    void firstBadFieldReported_data();
    void firstBadFieldReported();
    void cancelledSave();
    void cancelledOpen();
    void failedOpenKeepsFields();
    void failedSaveSkipsRecalculation();
    void notFiniteNumbersShowAndFailLater();

  private:
    // Replaced before each test and each row, which deletes the previous folder, so a check for an
    // empty folder sees the current test alone.
    std::unique_ptr<QTemporaryDir> dir_;
    // Gives the encoded byte form, the same that the dialog returns and that ValueFileName keeps,
    // so both can be compared directly.
    std::string Path(const QString& name) const {
        return QFile::encodeName(dir_->filePath(name)).toStdString();
    }
};

void TestCommands::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestCommands::defaultsMatchGoldenFile() {
    const FieldRecord fields;
    ValueFileState state;
    Window window;
    window.answer = Path("defaults.kvt");
    korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    // Comparing with a stored file fixes the layout byte for byte. A round trip could not do that,
    // since a changed layout would still read back what it wrote.
    QCOMPARE(ReadBytes(dir_->filePath("defaults.kvt")), ReadBytes(Fixture("defaults.kvt")));
    QCOMPARE(window.dialogs, 1);
    QCOMPARE(window.recalculations, 1);
    QCOMPARE(state.ValueFileName, Path("defaults.kvt"));
}

void TestCommands::handMadeFileFillsFields_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");  // Edit1 … Edit12, then Edit15
    // The dash, the low and high quotation marks and the euro sign lie outside ASCII and Latin-1,
    // so they show that the title is decoded by the right code page.
    const QString title = "Größe – „Kette“ 5 €";
    // The values cover the forms a number can take as text: a negative whole number, a decimal
    // without fraction shown as 3, exponents at both ends and one third cut to 15 digits.
    QTest::newRow("comma") << "," << QStringList{"18",
                                                 "130",
                                                 "80",
                                                 "15",
                                                 "-3",
                                                 "1,84",
                                                 "3",
                                                 "1,5E20",
                                                 "2E-5",
                                                 "-1,25",
                                                 "0,333333333333333",
                                                 "123456,789",
                                                 title};
    // The same file under the other separator. The decimals alone change, as the file holds
    // numbers and not their text.
    QTest::newRow("point") << "." << QStringList{"18",
                                                 "130",
                                                 "80",
                                                 "15",
                                                 "-3",
                                                 "1.84",
                                                 "3",
                                                 "1.5E20",
                                                 "2E-5",
                                                 "-1.25",
                                                 "0.333333333333333",
                                                 "123456.789",
                                                 title};
}

void TestCommands::handMadeFileFillsFields() {
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    FieldRecord fields;
    // 2 is set beforehand so that the check below can tell an untouched field from one that the
    // open overwrote.
    fields.SetText(Field::Edit13, "2");
    ValueFileState state;
    Window window;
    window.answer = QFile::encodeName(Fixture("handmade.kvt")).toStdString();
    FaultyFiles files;
    korvanti::OpenCommand(state, fields, NumberFormat{separator.toStdString()}, window.Chooser(),
                          window.Recalculation(), files);
    QStringList actual;
    // Relies on the fields being numbered without gaps. The step after Edit12 gives Edit13, which
    // ends the loop; Edit15 is added separately because 13 and 14 are not part of the file.
    for (Field f = Field::Edit1; f <= Field::Edit12; f = Field(std::size_t(f) + 1))
        actual << Text(fields, f);
    actual << Text(fields, Field::Edit15);
    QCOMPARE(actual, expected);
    // The diagram settings are not in the file.
    QCOMPARE(Text(fields, Field::Edit13), "2");
    QCOMPARE(window.recalculations, 1);
    QVERIFY(files.OpenDescriptors().empty());
}

// Pairs the typed text with what the field shows after saving and opening. Where they differ, the
// value passed through a binary number, which keeps neither notation nor trailing zeros.
void TestCommands::roundTrip_data() {
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("restored");
    QTest::newRow("1,50 loses its zero") << F(Field::Edit9) << "1,50"
                                         << "1,5";
    QTest::newRow("1,00 becomes whole") << F(Field::Edit12) << "1,00"
                                        << "1";
    QTest::newRow("1,84 stays") << F(Field::Edit6) << "1,84"
                                << "1,84";
    QTest::newRow("2,67 stays") << F(Field::Edit7) << "2,67"
                                << "2,67";
    QTest::newRow("plus sign dropped") << F(Field::Edit4) << "+17"
                                       << "17";
    // Leading blanks are accepted here, whereas a trailing one makes the conversion fail, as a row
    // of conversionFailure shows.
    QTest::newRow("blanks dropped") << F(Field::Edit2) << "  190"
                                    << "190";
    // A dollar sign marks hexadecimal digits: $32 is 3 * 16 + 2 = 50. The field comes back in
    // decimal.
    QTest::newRow("hexadecimal as decimal") << F(Field::Edit3) << "$32"
                                            << "50";
    QTest::newRow("negative whole") << F(Field::Edit5) << "-3"
                                    << "-3";
    QTest::newRow("negative decimal") << F(Field::Edit8) << "-1,5"
                                      << "-1,5";
    // 15E19 is normalised to one digit before the separator, which moves the exponent to 20.
    QTest::newRow("exponent") << F(Field::Edit10) << "15E19"
                              << "1,5E20";
    QTest::newRow("tiny") << F(Field::Edit11) << "0,00002"
                          << "2E-5";
    // Neighbouring doubles just above 1 are about 2.2E-16 apart, so the extra 1E-16 is rounded
    // away.
    QTest::newRow("decimal rounded to double") << F(Field::Edit11) << "1,0000000000000001"
                                               << "1";
    // The smallest positive double is about 4.9E-324. A smaller number silently becomes 0, whereas
    // one that is too large is reported as an error.
    QTest::newRow("below the double range") << F(Field::Edit11) << "1E-400"
                                            << "0";
    QTest::newRow("umlaut title") << F(Field::Edit15) << "Übersetzung für Größe"
                                  << "Übersetzung für Größe";
    // A character without a place in the code page is stored as a question mark, so the loss is
    // permanent and raises no error.
    QTest::newRow("title the code page lacks") << F(Field::Edit15) << "Ω-Kette"
                                               << "?-Kette";
}

void TestCommands::roundTrip() {
    QFETCH(int, fieldIndex);
    const Field field = Field(fieldIndex);
    QFETCH(QString, typed);
    QFETCH(QString, restored);
    FieldRecord saved;
    saved.SetText(field, typed.toStdString());
    ValueFileState state;
    Window window;
    window.answer = Path("rund.kvt");
    korvanti::SaveCommand(state, saved, kComma, window.Chooser(), window.Recalculation());

    FieldRecord opened;
    // The marker text is not a number, so a field that the open failed to fill could not pass for
    // a restored value.
    for (Field f : {Field::Edit1, Field::Edit6, Field::Edit9, Field::Edit15})
        opened.SetText(f, "vorher");
    korvanti::OpenCommand(state, opened, kComma, window.Chooser(), window.Recalculation());
    QCOMPARE(Text(opened, field), restored);
    // Every other field comes back as the defaults were saved.
    const FieldRecord defaults;
    // Leaves out the field under test, which may rightly differ from its default.
    for (Field f : {Field::Edit1, Field::Edit4, Field::Edit7, Field::Edit10, Field::Edit15})
        if (f != field) QCOMPARE(Text(opened, f), Text(defaults, f));
    // One recalculation belongs to the save and one to the open.
    QCOMPARE(window.recalculations, 2);
}

void TestCommands::savedUnderCommaOpensUnderPoint() {
    const FieldRecord fields;
    ValueFileState state;
    Window window;
    window.answer = Path("komma.kvt");
    korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    // A separate state makes sure that the values come from the file and not from the record left
    // over by the save.
    ValueFileState other;
    FieldRecord opened;
    korvanti::OpenCommand(other, opened, kPoint, window.Chooser(), window.Recalculation());
    QCOMPARE(Text(opened, Field::Edit6), "1.84");
    QCOMPARE(Text(opened, Field::Edit9), "1.5");
}

void TestCommands::titleLimits_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("storedLength");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("100 characters") << QString(100, 'a') << 100;
    QTest::newRow("120 characters") << QString(120, 'b') << 100;
    // An umlaut takes two bytes in UTF-8 but one in the file. A stored length of 100 shows that
    // the limit counts characters of the code page; counting UTF-8 bytes would cut after 50.
    QTest::newRow("120 umlauts") << QString(120, QChar(0xE4)) << 100;
}

void TestCommands::titleLimits() {
    QFETCH(QString, title);
    QFETCH(int, storedLength);
    FieldRecord fields;
    fields.SetText(Field::Edit15, title.toStdString());
    ValueFileState state;
    Window window;
    window.answer = Path("titel.kvt");
    korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    const QByteArray bytes = ReadBytes(dir_->filePath("titel.kvt"));
    // The file size does not depend on the title, whose space is reserved in full.
    QCOMPARE(bytes.size(), 184);
    // The first byte holds the length of the title. The cast to quint8 keeps it from being read as
    // a signed value.
    QCOMPARE(int(quint8(bytes[0])), storedLength);
    // The field keeps what was typed until a file is opened.
    QCOMPARE(Text(fields, Field::Edit15), title);
    korvanti::OpenCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    // Opening brings back the stored form, so a title of 120 characters now shrinks to its first
    // 100 in the field.
    QCOMPARE(Text(fields, Field::Edit15), title.left(100));
}

// Opens a file with a longer title and then saves a short one through the same state, so leftovers
// of the first title in the unused bytes would be seen.
void TestCommands::noEarlierTitleLeaks() {
    ValueFileState state;
    Window window;
    FieldRecord fields;
    window.answer = QFile::encodeName(Fixture("handmade.kvt")).toStdString();
    korvanti::OpenCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    fields.SetText(Field::Edit15, "ab");
    window.answer = Path("kurz.kvt");
    korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    const QByteArray bytes = ReadBytes(dir_->filePath("kurz.kvt"));
    // The literal is split because a hex escape takes in all hex digits that follow it: written in
    // one piece, a and b would become part of the number.
    QCOMPARE(bytes.mid(0, 3), QByteArray("\x02"
                                         "ab"));
    // The length byte and 100 characters fill bytes 0 to 100, and three bytes of padding lead up
    // to 104. After the two letters, 3 + 101 = 104 covers all of that.
    QCOMPARE(bytes.mid(3, 101), QByteArray(101, '\0'));
    // Bytes 124 to 127 are the gap before the first decimal number, which starts at 128. They must
    // be zero so that equal values give equal files.
    QCOMPARE(bytes.mid(124, 4), QByteArray(4, '\0'));
}

// The last two columns tell how far the conversion got. The record starts with 0 in both numbers;
// 17 means that the pinion was already converted, and 1.84 that the primary ratio was too.
void TestCommands::conversionFailure_data() {
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pinionTaken");
    QTest::addColumn<double>("primaryTaken");
    QTest::newRow("rim with decimals") << F(Field::Edit1) << "17,5"
                                       << "'17,5' ist kein gültiger Integerwert" << 17 << 0.0;
    QTest::newRow("pinion empty") << F(Field::Edit4) << ""
                                  << "'' ist kein gültiger Integerwert" << 0 << 0.0;
    // 2147483648 is one more than the largest signed 32-bit number, 2147483647. It is refused as
    // not being a whole number and does not wrap round.
    QTest::newRow("aspect beyond 32 bits")
        << F(Field::Edit3) << "2147483648"
        << "'2147483648' ist kein gültiger Integerwert" << 17 << 0.0;
    QTest::newRow("whole with trailing blank")
        << F(Field::Edit5) << "38 "
        << "'38 ' ist kein gültiger Integerwert" << 17 << 0.0;
    QTest::newRow("gear empty") << F(Field::Edit10) << ""
                                << "'' ist kein gültiger Gleitkommawert" << 17 << 1.84;
    QTest::newRow("primary with point") << F(Field::Edit6) << "1.84"
                                        << "'1.84' ist kein gültiger Gleitkommawert" << 17 << 0.0;
    // 1E400 lies above the double limit of about 1.8E308 but within the extended range, which ends
    // near 1.2E4932. It is therefore read successfully and fails on being narrowed, with a message
    // of its own.
    QTest::newRow("beyond double") << F(Field::Edit12) << "1E400"
                                   << "Gleitkommaüberlauf" << 17 << 1.84;
    // 1E5000 is too large even for the extended range, so reading the text itself fails and the
    // message quotes it.
    QTest::newRow("beyond extended") << F(Field::Edit7) << "1E5000"
                                     << "'1E5000' ist kein gültiger Gleitkommawert" << 17 << 1.84;
}

void TestCommands::conversionFailure() {
    QFETCH(int, fieldIndex);
    const Field field = Field(fieldIndex);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, pinionTaken);
    QFETCH(double, primaryTaken);
    FieldRecord fields;
    fields.SetText(Field::Edit15, "Neuer Titel");
    fields.SetText(field, text.toStdString());
    ValueFileState state;
    state.ValueFileName = "vorher.kvt";
    Window window;
    window.answer = Path("nie.kvt");
    FaultyFiles files;
    QCOMPARE(MessageOf([&] {
                 korvanti::SaveCommand(state, fields, kComma, window.Chooser(),
                                       window.Recalculation(), files);
             }),
             message);
    // All fields are converted before the dialog opens, so the user is not asked for a name when
    // the save cannot happen.
    QCOMPARE(window.dialogs, 0);
    QCOMPARE(window.recalculations, 0);
    QCOMPARE(files.Calls(Call::Open), 0);
    QVERIFY(QDir(dir_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(state.ValueFileName, std::string("vorher.kvt"));
    // What was converted before the failing field stays in the record.
    QCOMPARE(state.Record.Title, std::string("Neuer Titel"));
    // The record is filled field by field and not restored after a failure, so the converted part
    // stays visible to whatever uses the state next.
    QCOMPARE(state.Record.PinionTeeth, pinionTaken);
    QCOMPARE(state.Record.PrimaryRatio, primaryTaken);
}

// Fixes the order in which the fields are read: Edit4, Edit5, Edit1 to Edit3, Edit6, then the
// gears. With several bad fields this order decides which message the user sees, so rearranging
// the conversions changes behaviour.
void TestCommands::firstBadFieldReported_data() {
    QTest::addColumn<QList<int>>("bad");
    QTest::addColumn<QString>("reported");
    QTest::newRow("Edit4 before everything")
        << QList<int>{F(Field::Edit1), F(Field::Edit4), F(Field::Edit5), F(Field::Edit6),
                      F(Field::Edit12)}
        << "Edit4";
    QTest::newRow("Edit5 before Edit1") << QList<int>{F(Field::Edit1), F(Field::Edit5)} << "Edit5";
    // The fields are listed in reverse, so the order of filling them cannot explain the result.
    QTest::newRow("Edit1 before Edit2")
        << QList<int>{F(Field::Edit3), F(Field::Edit2), F(Field::Edit1)} << "Edit1";
    QTest::newRow("Edit3 before Edit6") << QList<int>{F(Field::Edit6), F(Field::Edit3)} << "Edit3";
    QTest::newRow("Edit6 before the gears")
        << QList<int>{F(Field::Edit7), F(Field::Edit6)} << "Edit6";
    QTest::newRow("gears in order") << QList<int>{F(Field::Edit12), F(Field::Edit8)} << "Edit8";
}

void TestCommands::firstBadFieldReported() {
    QFETCH(QList<int>, bad);
    QFETCH(QString, reported);
    FieldRecord fields;
    // Each bad field holds its own name, so the message tells which one was read.
    for (int f : bad) fields.SetText(Field(f), "Edit" + std::to_string(f + 1));
    ValueFileState state;
    Window window;
    const QString message = MessageOf([&] {
        korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    });
    // The closing quote belongs to the comparison: without it, Edit1 would also match a message
    // about Edit12. The kind of number is left open, since the rows mix whole and decimal fields.
    QVERIFY2(message.startsWith("'" + reported + "' ist kein gültiger"), qPrintable(message));
}

void TestCommands::cancelledSave() {
    FieldRecord fields;
    fields.SetText(Field::Edit4, "16");
    ValueFileState state;
    state.ValueFileName = "vorher.kvt";
    Window window;  // no answer: cancelled
    FaultyFiles files;
    korvanti::SaveCommand(state, fields, kComma, window.Chooser(), window.Recalculation(), files);
    QCOMPARE(window.dialogs, 1);
    // Cancelling counts as a normal end of the command and still recalculates, unlike a failure,
    // which skips this step.
    QCOMPARE(window.recalculations, 1);
    QCOMPARE(files.Calls(Call::Open), 0);
    QCOMPARE(state.ValueFileName, std::string("vorher.kvt"));
    // The fields are taken over before the dialog, also when it is cancelled.
    QCOMPARE(state.Record.PinionTeeth, 16);
}

void TestCommands::cancelledOpen() {
    FieldRecord fields;
    fields.SetText(Field::Edit6, "9,99");
    fields.SetText(Field::Edit15, "bleibt");
    ValueFileState state;
    state.ValueFileName = "vorher.kvt";
    Window window;
    FaultyFiles files;
    korvanti::OpenCommand(state, fields, kComma, window.Chooser(), window.Recalculation(), files);
    QCOMPARE(Text(fields, Field::Edit6), "9,99");
    QCOMPARE(Text(fields, Field::Edit15), "bleibt");
    QCOMPARE(window.recalculations, 1);
    QCOMPARE(files.Calls(Call::Open), 0);
    // The name changes once the dialog gives one, so a cancelled dialog keeps the earlier name.
    QCOMPARE(state.ValueFileName, std::string("vorher.kvt"));
}

void TestCommands::failedOpenKeepsFields() {
    QFile shortFile(dir_->filePath("kurz.kvt"));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // One byte short of a full record, so nearly everything could be read. Even so, none of it may
    // reach the fields.
    shortFile.write(ReadBytes(Fixture("handmade.kvt")).left(183));
    shortFile.close();

    FieldRecord fields;
    fields.SetText(Field::Edit6, "9,99");
    ValueFileState state;
    // 42 occurs neither in the file nor among the defaults, so finding it again proves that the
    // record was left alone.
    state.Record.PinionTeeth = 42;
    Window window;
    window.answer = Path("kurz.kvt");
    FaultyFiles files;
    QCOMPARE(MessageOf([&] {
                 korvanti::OpenCommand(state, fields, kComma, window.Chooser(),
                                       window.Recalculation(), files);
             }),
             "Versuch hinter dem Dateiende zu lesen");
    QCOMPARE(Text(fields, Field::Edit6), "9,99");
    QCOMPARE(Text(fields, Field::Edit1), "17");
    QCOMPARE(state.Record.PinionTeeth, 42);
    // The name is taken over before the file is read and is not put back after a failure. A second
    // attempt with a missing file shows the same below.
    QCOMPARE(state.ValueFileName, Path("kurz.kvt"));
    QCOMPARE(window.recalculations, 0);
    QVERIFY(files.OpenDescriptors().empty());

    window.answer = Path("fehlt.kvt");
    QCOMPARE(MessageOf([&] {
                 korvanti::OpenCommand(state, fields, kComma, window.Chooser(),
                                       window.Recalculation(), files);
             }),
             "Datei nicht gefunden");
    QCOMPARE(state.ValueFileName, Path("fehlt.kvt"));
    QCOMPARE(window.recalculations, 0);
}

void TestCommands::failedSaveSkipsRecalculation() {
    const FieldRecord fields;
    ValueFileState state;
    Window window;
    window.answer = Path("voll.kvt");
    FaultyFiles files;
    // One byte less than the record needs, so the failure comes at the very end of the write.
    files.LimitSpace(183);
    QCOMPARE(MessageOf([&] {
                 korvanti::SaveCommand(state, fields, kComma, window.Chooser(),
                                       window.Recalculation(), files);
             }),
             "Zu wenig Speicherplatz");
    // As with a failed open, the state already holds the chosen name, although no file exists
    // under it.
    QCOMPARE(state.ValueFileName, Path("voll.kvt"));
    QCOMPARE(window.recalculations, 0);
    QVERIFY(QDir(dir_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestCommands::notFiniteNumbersShowAndFailLater() {
    QByteArray bytes = ReadBytes(Fixture("defaults.kvt"));
    // The length 8 must be given because the text begins with zero bytes. The bytes are in
    // little-endian order, so the last two, f8 7f, are the top of the number. Offsets 128, 136 and
    // 144 belong to Edit6, Edit7 and Edit8, and replacing 8 bytes by 8 keeps the file size.
    bytes.replace(128, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));  // NaN
    bytes.replace(136, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xf0\x7f", 8));  // +inf
    bytes.replace(144, 8, QByteArray("\x00\x00\x00\x00\x00\x00\xf0\xff", 8));  // -inf
    QFile file(dir_->filePath("fremd.kvt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    FieldRecord fields;
    ValueFileState state;
    Window window;
    window.answer = Path("fremd.kvt");
    korvanti::OpenCommand(state, fields, kComma, window.Chooser(), window.Recalculation());
    // Opening does not refuse such numbers; they appear as words that the conversion back to a
    // number does not accept.
    QCOMPARE(Text(fields, Field::Edit6), "NAN");
    QCOMPARE(Text(fields, Field::Edit7), "INF");
    QCOMPARE(Text(fields, Field::Edit8), "-INF");
    korvanti::GearingValues values;
    // The failure comes with the next calculation, which reads the text of the fields again and
    // stops at the first of the three.
    QCOMPARE(MessageOf([&] { korvanti::Calculate(fields, values, kComma); }),
             "'NAN' ist kein gültiger Gleitkommawert");
}

// The tests call the commands directly and need neither an application object nor an event loop,
// so the plain main is enough.
QTEST_APPLESS_MAIN(TestCommands)
#include "tst_commands.moc"
