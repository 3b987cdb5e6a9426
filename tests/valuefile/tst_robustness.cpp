// Hostile value files and hostile fields: a broken file opens as far as its rules allow or fails
// with its message and changes no file; absurd field texts are saved as their rules say or
// refused; a save that fails at any system call leaves the earlier file whole and no temporary
// file behind.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "faulty_files.h"
#include "file_support.h"
#include "gearing/calculation.h"
#include "support/hostile_inputs.h"
#include "valuefile/access.h"
#include "valuefile/commands.h"

using namespace korvanti;
using korvanti::testing::Call;
using korvanti::testing::FaultyFiles;
using korvanti::testing::MessageOf;
using korvanti::testing::Padded;

// Lets a Call be kept in a QVariant, which the test table's Call column and QFETCH need. The macro
// specialises a template of Qt's and so has to stand outside every namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// The field texts in the tables below are written with this decimal comma, as in "2,4E-324".
const NumberFormat kComma{","};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QByteArray Image(const ValueRecord& record) {
    const RecordBytes bytes = EncodeRecord(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A record image written byte by byte: title length and bytes, five whole numbers, seven doubles.
QByteArray RecordBytesOf(int titleLength, const QByteArray& title,
                         std::array<std::int32_t, 5> whole, std::array<double, 7> doubles) {
    // The title length is passed separately from the title, so that an image can claim 255
    // characters while holding 100. Padding and anything not given stay zero.
    QByteArray bytes(184, '\0');
    bytes[0] = char(titleLength);
    // Puts in exactly as many bytes as it takes out, so the image keeps its 184 bytes and the
    // offsets below hold.
    bytes.replace(1, int(std::min<qsizetype>(title.size(), 100)), title.left(100));
    // Five numbers of four bytes fill 104 to 123, and seven doubles fill 128 to 183. The four
    // bytes between them are padding.
    for (std::size_t k = 0; k < whole.size(); ++k)
        std::memcpy(bytes.data() + 104 + 4 * k, &whole[k], 4);
    for (std::size_t k = 0; k < doubles.size(); ++k)
        std::memcpy(bytes.data() + 128 + 8 * k, &doubles[k], 8);
    return bytes;
}

// Every file of a folder with its content, hidden ones included.
std::map<QString, QByteArray> Contents(const QString& folder) {
    // Comparing two such maps checks names and bytes at once, so a changed file, a missing one and
    // a leftover temporary file all show up as a difference.
    std::map<QString, QByteArray> contents;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        contents[name] = testing::ReadBytes(folder + "/" + name);
    return contents;
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The pinion count tells two records apart: the tests save 2 over an earlier file that holds 1.
ValueRecord Sample(std::int32_t pinion) {
    ValueRecord record;
    record.Title = "Alt";
    record.PinionTeeth = pinion;
    record.PrimaryRatio = 1.84;
    return record;
}

// Bytes as lower-case hex digits, for reading record images in a table.
QByteArray Hex(const std::uint8_t* bytes, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)).toHex();
}

// Where each field's number lies in the record.
std::size_t OffsetOf(Field field) {
    // The whole numbers do not lie in the order of the field numbers, so each has its own case.
    // From Edit7 on, the doubles follow one another: Edit7 is at 136 and Edit12 at 136 + 8 * 5 =
    // 176. This needs Edit7 to Edit12 to be consecutive in the enum. The title has no offset here;
    // savedTitle reads it from byte 1.
    switch (field) {
        case Field::Edit4:
            return 104;
        case Field::Edit5:
            return 108;
        case Field::Edit1:
            return 112;
        case Field::Edit2:
            return 116;
        case Field::Edit3:
            return 120;
        case Field::Edit6:
            return 128;
        default:
            return 136 + 8 * (std::size_t(field) - std::size_t(Field::Edit7));
    }
}

// The calls one successful save makes, over an existing file or as a new one, each as (call,
// occurrence).
std::vector<std::pair<Call, int>> CallsOfASave(const QString& folder, bool existing) {
    // Finds the calls by making a real save with no fault set and asking FaultyFiles how often
    // each was made. If a save writes twice, the list holds (Write, 1) and (Write, 2), the numbers
    // that FailAt later takes.
    const QString path = folder + "/probe.kvt";
    // The file object ends with this block, which flushes and closes the file before the save
    // starts.
    if (existing) {
        QFile probe(path);
        // An empty list stands for failure here; interruptedSave_data notices it by its minimum of
        // five calls.
        if (!probe.open(QIODevice::WriteOnly)) return {};
        probe.write(Image(Sample(1)));
    }
    FaultyFiles files;
    WriteValueFile(Native(path), Sample(2), files);
    // Leaves the folder without the file, so that a following run for a new file does not find
    // one.
    QFile::remove(path);
    std::vector<std::pair<Call, int>> calls;
    for (Call call : {Call::Open, Call::Read, Call::Write, Call::Sync, Call::SetPermissions,
                      Call::Close, Call::Rename, Call::Remove, Call::Status})
        for (int k = 1; k <= files.Calls(call); ++k) calls.emplace_back(call, k);
    return calls;
}

const char* CallName(Call call) {
    switch (call) {
        case Call::Open:
            return "open";
        case Call::Read:
            return "read";
        case Call::Write:
            return "write";
        case Call::Sync:
            return "sync";
        case Call::SetPermissions:
            return "permissions";
        case Call::Close:
            return "close";
        case Call::Rename:
            return "rename";
        case Call::Remove:
            return "remove";
        case Call::Status:
            return "status";
    }
    return "?";
}

}  // namespace

class TestRobustness : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each row of a table, not just once per test function.
    void init();

    void brokenFileOpens_data();
    void brokenFileOpens();
    void savedField_data();
    void savedField();
    void savedTitle_data();
    void savedTitle();
    void interruptedSave_data();
    void interruptedSave();
    void mediumFillsUp_data();
    void mediumFillsUp();

  private:
    // The folder of the current row. The tests compare its whole content, so nothing may be left
    // in it from an earlier row.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestRobustness::init() {
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder with all
    // files in it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestRobustness::brokenFileOpens_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");  // a field and the text the command must leave in it
    QTest::addColumn<QString>("text");
    const double nan = std::nan(""), inf = INFINITY;
    // A complete and valid image; two of the rows below shorten or lengthen it.
    const QByteArray good =
        RecordBytesOf(5, "Titel", {17, 38, 17, 190, 50}, {1.84, 2.67, 1.93, 1.5, 1.23, 1.09, 1.0});
    const QString readPastEnd = "Versuch hinter dem Dateiende zu lesen";
    const QString defaultTitle = "Übersetzungsdiagramm von .........";
    const auto row = [](const char* name, const QByteArray& content, const QString& message,
                        Field field, const QString& text) {
        // The values must come in the order of the addColumn calls above, with the same types.
        QTest::newRow(name) << content << message << int(field) << text;
    };
    row("empty", QByteArray(), readPastEnd, Field::Edit15, defaultTitle);
    // Only the last byte of the last double is missing. The command has to report the failure, yet
    // the pinion count read before that point stays in its field.
    row("one byte short", good.left(183), readPastEnd, Field::Edit4, "17");
    row("a megabyte after the record", good + QByteArray(1 << 20, '\xa5'), "", Field::Edit15,
        "Titel");
    // A length byte beyond 100 is taken as 100, so the title ends at its room and takes in nothing
    // from the numbers behind it.
    row("title length 255", RecordBytesOf(255, QByteArray(100, 'T'), {}, {}), "", Field::Edit15,
        QString(100, 'T'));
    row("title length 101", RecordBytesOf(101, QByteArray(100, 'U'), {}, {}), "", Field::Edit15,
        QString(100, 'U'));
    row("not a number", RecordBytesOf(0, "", {}, {nan, 1, 1, 1, 1, 1, 1}), "", Field::Edit6, "NAN");
    // The seventh double belongs to Edit12, the last gear.
    row("infinity", RecordBytesOf(0, "", {}, {1, 1, 1, 1, 1, 1, -inf}), "", Field::Edit12, "-INF");
    // The bytes are read one by one as Windows-1252: 0xC3 is "Ã" and 0x28 is "(". Read as UTF-8
    // they would be malformed.
    row("title that is no UTF-8", RecordBytesOf(2, "\xc3\x28", {}, {}), "", Field::Edit15,
        QString::fromUtf8("Ã("));
    row("title of bytes the code page leaves out", RecordBytesOf(3, "\x81\x8d\x9d", {}, {}), "",
        Field::Edit15, QString::fromUtf8("\u0081\u008d\u009d"));
    // Four bytes of 0xFF are -1 as a signed whole number. The length byte of 255 and the doubles,
    // which are all NaN, must not stop the opening.
    row("every byte set", QByteArray(184, '\xff'), "", Field::Edit1, "-1");
    row("every byte zero", QByteArray(184, '\0'), "", Field::Edit6, "0");
}

// Opening never writes: the file and its neighbours keep their bytes, whatever the outcome.
void TestRobustness::brokenFileOpens() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, field);
    QFETCH(QString, text);
    const QString path = dir_->filePath("kaputt.kvt");
    // The second file gets the same content and is never opened by the command, so a write that
    // went to the wrong file would show too.
    for (const QString& name : {QString("kaputt.kvt"), QString("nachbar.kvt")}) {
        QFile file(dir_->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    const auto before = Contents(dir_->path());

    FieldRecord fields;
    ValueFileState state;
    int recalculations = 0;
    // MessageOf gives the text of the failure, or "<no failure>" if there was none, so one
    // comparison serves both outcomes.
    QCOMPARE(MessageOf([&] {
                 OpenCommand(
                     state, fields, kComma, [&] { return std::optional(Native(path)); },
                     [&] { ++recalculations; });
             }),
             message.isEmpty() ? "<no failure>" : message);
    QCOMPARE(Q(fields.Text(Field(field))), text);
    // A successful opening recalculates exactly once. After a failure there is no recalculation,
    // even if some fields have already changed.
    QCOMPARE(recalculations, message.isEmpty() ? 1 : 0);
    QVERIFY(Contents(dir_->path()) == before);
}

// The save command's conversions of absurd texts, down to the bytes of the record.
void TestRobustness::savedField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("bytes");
    using F = Field;
    // The last column holds the expected bytes as hex digits in file order, lowest byte first. It
    // is empty where a message is expected, because then no record is encoded.
    const auto row = [](const char* name, F field, const std::string& text,
                        const std::string& message, const char* bytes) {
        QTest::newRow(name) << int(field) << Q(text) << Q(message) << QByteArray(bytes);
    };
    row("Edit6: 10^4000 overflows the double", F::Edit6, "1E4000", testing::kOverflow, "");
    row("Edit6: 10^308", F::Edit6, "1E308", "", "a0c8eb85f3cce17f");
    row("Edit6: minus zero keeps its sign", F::Edit6, "-0", "", "0000000000000080");
    row("Edit7: extended denormal is zero", F::Edit7, "4E-4950", "", "0000000000000000");
    // The smallest double is about 4.94E-324, and half of it about 2.47E-324. So 2.4E-324 rounds
    // to zero, while 2.5E-324 in the next row rounds up to the smallest double, whose lowest bit
    // alone is set.
    row("Edit7: below half the smallest double", F::Edit7, "2,4E-324", "", "0000000000000000");
    row("Edit7: above half the smallest double", F::Edit7, "2,5E-324", "", "0100000000000000");
    // The largest double is about 1.7976931348623157E308, and values round down to it as long as
    // they stay below about 1.79769313486231581E308. This text lies just under that border, the
    // one in the next row above it.
    row("Edit12: rounds down to the largest double", F::Edit12, "1,7976931348623158E308", "",
        "ffffffffffffef7f");
    row("Edit12: beyond the largest double", F::Edit12, "1,797693134862316E308", testing::kOverflow,
        "");
    row("Edit7: blanks", F::Edit7, "   ", testing::NotAFloat("   "), "");
    row("Edit1: 10^4000", F::Edit1, "1E4000", testing::NotAnInteger("1E4000"), "");
    row("Edit4: smallest whole number", F::Edit4, "-2147483648", "", "00000080");
    // 0xFFFFFFFF is 4294967295, more than the 2147483647 a signed number of 32 bits can hold. It
    // has to be refused and not wrapped to -1.
    row("Edit5: $FFFFFFFF", F::Edit5, "$FFFFFFFF", testing::NotAnInteger("$FFFFFFFF"), "");
    row("Edit3: largest by hex", F::Edit3, "0x7FFFFFFF", "", "ffffff7f");
    // A whole number has no negative zero, so all four bytes are zero, whereas Edit6 above keeps
    // the sign bit.
    row("Edit2: minus zero", F::Edit2, "-0", "", "00000000");
    row("Edit1: maximum length, value 17", F::Edit1, Padded("17"), "", "11000000");
}

void TestRobustness::savedField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QByteArray, bytes);
    FieldRecord fields;
    fields.SetText(Field(field), text.toStdString());
    ValueRecord record;
    QCOMPARE(MessageOf([&] { TakeFields(fields, record, kComma); }),
             message.isEmpty() ? "<no failure>" : message);
    // After a refused text the record has nothing to compare.
    if (!message.isEmpty()) return;
    const RecordBytes image = EncodeRecord(record);
    // Two hex digits stand for one byte, so the length of the expected text also sets how much is
    // read: 8 digits for a whole number of four bytes, 16 for a double of eight.
    QCOMPARE(Hex(image.data() + OffsetOf(Field(field)), std::size_t(bytes.size() / 2)), bytes);
}

// The title's characters that the code page cannot hold; characters are counted, not bytes or
// UTF-16 units.
void TestRobustness::savedTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("bytes");
    // Each character becomes one "?", also the emoji, which takes four bytes in UTF-8 and two
    // units in UTF-16.
    QTest::newRow("outside the code page") << "漢字 😀 ∑" << QByteArray("?? ? ?");
    QTest::newRow("the code page's own top half")
        << "€‚ƒ„ ÿ" << QByteArray("\x80\x82\x83\x84 \xff");
    QTest::newRow("maximum length of umlauts")
        << QString(testing::kEditMaximum, QChar(0xDC)) << QByteArray(100, '\xdc');
    // The emoji takes the hundredth and last place as a single "?", and the "b" behind it is cut
    // off.
    QTest::newRow("an emoji as the 100th character")
        << QString(99, 'a') + "😀b" << QByteArray(99, 'a') + "?";
    // The explicit size of 3 carries the zero character through. It must be stored like any other
    // character and not end the title.
    QTest::newRow("a zero character") << QString::fromUtf8("a\0b", 3) << QByteArray("a\0b", 3);
    QTest::newRow("no-break space and soft hyphen")
        << QString::fromUtf8("\u00a0\u00ad") << QByteArray("\xa0\xad");
}

void TestRobustness::savedTitle() {
    QFETCH(QString, title);
    QFETCH(QByteArray, bytes);
    FieldRecord fields;
    fields.SetText(Field::Edit15, title.toStdString());
    ValueRecord record;
    TakeFields(fields, record, kComma);
    const RecordBytes image = EncodeRecord(record);
    // The length byte counts characters after the conversion, which are single bytes by then.
    QCOMPARE(int(image[0]), int(bytes.size()));
    QCOMPARE(Hex(image.data() + 1, std::size_t(bytes.size())), bytes.toHex());
}

// Every system call of a save made to fail in turn, each with an error of its own kind and with
// one of no special meaning.
void TestRobustness::interruptedSave_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("existing");
    // A folder of its own is needed because Qt Test calls this function before init has run for
    // any of its rows, so dir_ is not ready for them.
    QTemporaryDir probe;
    for (bool existing : {true, false}) {
        const auto calls = CallsOfASave(probe.path(), existing);
        // Without this check a probe that failed would produce no rows, and the interruptions
        // would go untested unnoticed.
        QVERIFY(calls.size() >= 5);  // status, create, write, close, rename at the least
        for (const auto& [call, occurrence] : calls) {
            for (int error : {EIO, ENOSPC}) {
                const QByteArray name = QByteArray(existing ? "over a file: " : "new file: ") +
                                        CallName(call) + " " + QByteArray::number(occurrence) +
                                        (error == EIO ? ", I/O error" : ", disk full");
                QTest::newRow(name.constData()) << call << occurrence << error << existing;
            }
        }
    }
}

void TestRobustness::interruptedSave() {
    QFETCH(Call, call);
    QFETCH(int, occurrence);
    QFETCH(int, error);
    QFETCH(bool, existing);
    const QString path = dir_->filePath("werte.kvt");
    const QByteArray old = Image(Sample(1)), replacement = Image(Sample(2));
    // The earlier file is written through QFile, so its calls are not counted by FaultyFiles, and
    // it is closed before the save begins.
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    FaultyFiles files;
    // Has to be set before the save. Occurrences count from 1, so (Write, 2) lets the first write
    // pass and fails the second.
    files.FailAt(call, error, occurrence);
    const QString message = MessageOf([&] { WriteValueFile(Native(path), Sample(2), files); });

    // Either the save stands whole, or it failed and the folder holds what it held before.
    const auto after = Contents(dir_->path());
    // A failing call need not fail the save, so success is accepted too, but then the folder must
    // hold the complete new file and nothing else.
    if (message == "<no failure>") {
        QVERIFY(after == (std::map<QString, QByteArray>{{"werte.kvt", replacement}}));
    } else {
        // Disk full has a message of its own, while an I/O error is reported by its number, 5.
        QCOMPARE(message,
                 error == EIO ? QString("E/A-Fehler 5") : QString("Zu wenig Speicherplatz"));
        if (existing)
            QVERIFY(after == (std::map<QString, QByteArray>{{"werte.kvt", old}}));
        else
            QVERIFY(after.empty());
    }
    // Holds for both outcomes: a descriptor opened for the save must be closed even when a later
    // call fails.
    QVERIFY(files.OpenDescriptors().empty());
}

// The medium fills up after any number of the record's bytes.
void TestRobustness::mediumFillsUp_data() {
    QTest::addColumn<int>("room");
    // The values cover no room at all, a first byte that still fits, a break inside the record,
    // and a single byte too few.
    for (int room : {0, 1, 100, 183}) QTest::addRow("%d of 184 bytes fit", room) << room;
}

void TestRobustness::mediumFillsUp() {
    QFETCH(int, room);
    const QString path = dir_->filePath("werte.kvt");
    const QByteArray old = Image(Sample(1));
    {
        // The old file does not go through FaultyFiles, so the space limit applies to the save
        // alone. The block closes the file before the save reads or replaces it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    FaultyFiles files;
    // The room is always smaller than the 184 bytes of a record, so every row must end in the
    // disk-full message.
    files.LimitSpace(std::size_t(room));
    QCOMPARE(MessageOf([&] { WriteValueFile(Native(path), Sample(2), files); }),
             "Zu wenig Speicherplatz");
    // The partly written data must be gone and the old record unchanged, so the folder holds
    // exactly one file.
    QVERIFY(Contents(dir_->path()) == (std::map<QString, QByteArray>{{"werte.kvt", old}}));
    QVERIFY(files.OpenDescriptors().empty());
}

QTEST_APPLESS_MAIN(TestRobustness)
#include "tst_robustness.moc"
