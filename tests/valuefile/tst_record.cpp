/*
 * Checks the fixed 184-byte image of a ValueRecord and the Windows-1252 conversion of its title.
 * Sample supplies a record of extreme values. Some tests compare its encoded bytes at known
 * offsets, others send a record through EncodeRecord and DecodeRecord, and others hand
 * DecodeRecord an image that was altered or filled by hand. The code page tests call the two text
 * conversions directly, with UTF-8 on one side and single bytes on the other. The tests share no
 * state, so their order does not matter.
 */
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

#include "valuefile/codepage.h"
#include "valuefile/record.h"

using korvanti::DecodeRecord;
using korvanti::EncodeRecord;
using korvanti::RecordBytes;
using korvanti::ValueRecord;

namespace {

ValueRecord Sample() {
    ValueRecord record;
    record.Title = "Test";
    record.PinionTeeth = 17;
    record.SprocketTeeth = -3;
    record.RimDiameter = 0x12345678;
    record.TyreWidth = std::numeric_limits<std::int32_t>::min();
    record.AspectRatio = std::numeric_limits<std::int32_t>::max();
    record.PrimaryRatio = 1.84;
    record.GearRatio = {2.67, -1.5, 1e300, 5e-324, 0.0, -0.0};
    return record;
}

QByteArray Bytes(const RecordBytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Compares doubles exactly where QCOMPARE would not: it allows doubles a small relative
// difference, and 0.0 equals -0.0 by value. memcpy reads the bits without breaking the aliasing
// rules.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

class TestRecord : public QObject {
    Q_OBJECT
  private slots:
    void layout();
    void roundTrip();
    void unusedBytesAreZero();
    void titleCut();
    void titleLength_data();
    void titleLength();
    void decodeIgnoresUnusedBytes();
    void notFiniteDoubles();
    void codePage_data();
    void codePage();
    void undefinedBytesComeBack();
    void titleCountsCharacters();
};

void TestRecord::layout() {
    const QByteArray bytes = Bytes(EncodeRecord(Sample()));
    QCOMPARE(bytes.size(), 184);
    // One length byte comes first, then the characters, so "Test" fills bytes 0 to 4.
    QCOMPARE(bytes.mid(0, 5), QByteArray("\x04Test", 5));
    // The sizes are given because these literals contain zero bytes, at which a QByteArray made
    // from a plain C string would end.
    QCOMPARE(bytes.mid(104, 4), QByteArray("\x11\x00\x00\x00", 4));
    // -3 in two's complement is 0xFFFFFFFD, stored with its lowest byte first.
    QCOMPARE(bytes.mid(108, 4), QByteArray("\xfd\xff\xff\xff", 4));
    QCOMPARE(bytes.mid(112, 4), QByteArray("\x78\x56\x34\x12", 4));
    QCOMPARE(bytes.mid(116, 4), QByteArray("\x00\x00\x00\x80", 4));
    QCOMPARE(bytes.mid(120, 4), QByteArray("\xff\xff\xff\x7f", 4));
    // 1.84 = 0x3FFD70A3D70A3D71, least significant byte first.
    QCOMPARE(bytes.mid(128, 8), QByteArray("\x71\x3d\x0a\xd7\xa3\x70\xfd\x3f", 8));
    // -1.5 = 0xBFF8000000000000, the second gear.
    QCOMPARE(bytes.mid(144, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xf8\xbf", 8));
    // -0.0 keeps its sign bit in the last gear.
    QCOMPARE(bytes.mid(176, 8), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x80", 8));
}

void TestRecord::roundTrip() {
    const ValueRecord record = Sample();
    const ValueRecord back = DecodeRecord(EncodeRecord(record));
    QCOMPARE(back.Title, record.Title);
    QCOMPARE(back.PinionTeeth, record.PinionTeeth);
    QCOMPARE(back.SprocketTeeth, record.SprocketTeeth);
    QCOMPARE(back.RimDiameter, record.RimDiameter);
    QCOMPARE(back.TyreWidth, record.TyreWidth);
    QCOMPARE(back.AspectRatio, record.AspectRatio);
    QCOMPARE(Bits(back.PrimaryRatio), Bits(record.PrimaryRatio));
    for (std::size_t g = 0; g < 6; ++g)
        QCOMPARE(Bits(back.GearRatio[g]), Bits(record.GearRatio[g]));
}

// With "ab" in bytes 0 to 2, the unused title room is bytes 3 to 100, which makes 98. Bytes 101 to
// 103 pad up to the first whole number at 104, and 124 to 127 pad up to the first double at 128.
void TestRecord::unusedBytesAreZero() {
    ValueRecord record = Sample();
    record.Title = "ab";
    const QByteArray bytes = Bytes(EncodeRecord(record));
    QCOMPARE(bytes.mid(3, 98), QByteArray(98, '\0'));
    QCOMPARE(bytes.mid(101, 3), QByteArray(3, '\0'));
    QCOMPARE(bytes.mid(124, 4), QByteArray(4, '\0'));
}

// Of 120 characters 100 are kept. Byte 100 holds the last of them, and byte 101 shows that nothing
// spills into the padding.
void TestRecord::titleCut() {
    ValueRecord record;
    record.Title = std::string(120, 'y');
    const RecordBytes bytes = EncodeRecord(record);
    QCOMPARE(int(bytes[0]), 100);
    QCOMPARE(int(bytes[100]), int('y'));
    QCOMPARE(int(bytes[101]), 0);
}

void TestRecord::titleLength_data() {
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("above the capacity") << 101 << 100;
    QTest::newRow("largest byte") << 255 << 100;
}

void TestRecord::titleLength() {
    QFETCH(int, lengthByte);
    QFETCH(int, expected);
    RecordBytes bytes{};
    // Every byte is 'z', so a title read past its 100 places would come out longer instead of
    // ending at a zero.
    bytes.fill('z');
    bytes[0] = std::uint8_t(lengthByte);
    const ValueRecord record = DecodeRecord(bytes);
    QCOMPARE(int(record.Title.size()), expected);
    QCOMPARE(record.Title, std::string(std::size_t(expected), 'z'));
}

void TestRecord::decodeIgnoresUnusedBytes() {
    RecordBytes clean = EncodeRecord(Sample());
    RecordBytes dirty = clean;
    // Starts behind the four characters of "Test" and runs over the rest of the title room and the
    // padding up to byte 103.
    for (std::size_t i = 5; i < 104; ++i) dirty[i] = 0xEE;
    for (std::size_t i = 124; i < 128; ++i) dirty[i] = 0xEE;
    QVERIFY(DecodeRecord(dirty) == DecodeRecord(clean));
}

void TestRecord::notFiniteDoubles() {
    ValueRecord record;
    record.PrimaryRatio = std::numeric_limits<double>::quiet_NaN();
    record.GearRatio[0] = std::numeric_limits<double>::infinity();
    record.GearRatio[1] = -std::numeric_limits<double>::infinity();
    const ValueRecord back = DecodeRecord(EncodeRecord(record));
    // NaN is unequal even to itself, so it cannot be compared with the record it came from.
    QVERIFY(std::isnan(back.PrimaryRatio));
    QVERIFY(std::isinf(back.GearRatio[0]) && back.GearRatio[0] > 0);
    QVERIFY(std::isinf(back.GearRatio[1]) && back.GearRatio[1] < 0);
}

void TestRecord::codePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "Kette 520" << QByteArray("Kette 520");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xdcb" and
    // "\xdfe" would each be read as one number.
    QTest::newRow("umlauts") << "Übersetzungsdiagramm Größe"
                             << QByteArray(
                                    "\xdc"
                                    "bersetzungsdiagramm Gr\xf6\xdf"
                                    "e");
    QTest::newRow("euro and quotes") << "„5 €“ – ‰"
                                     << QByteArray(
                                            "\x84"
                                            "5 \x80\x93 \x96 \x89");
    QTest::newRow("latin-1 top") << "ÿ" << QByteArray("\xff");
    QTest::newRow("no-break space") << QString(QChar(0xA0)) << QByteArray("\xa0");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestRecord::codePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::string encoded = korvanti::ToWindows1252(text.toStdString(), 100);
    QCOMPARE(QByteArray::fromStdString(encoded), bytes);
    QCOMPARE(QString::fromStdString(korvanti::FromWindows1252(encoded)), text);
}

void TestRecord::undefinedBytesComeBack() {
    // Windows-1252 assigns no character to these five bytes. They become the control characters of
    // the same number, two bytes each in UTF-8 but one unit each in the QString, hence the size of
    // 5.
    const std::string undefined("\x81\x8d\x8f\x90\x9d", 5);
    const QString text = QString::fromStdString(korvanti::FromWindows1252(undefined));
    QCOMPARE(text.size(), 5);
    QCOMPARE(text.at(0).unicode(), char16_t(0x81));
    QCOMPARE(text.at(4).unicode(), char16_t(0x9d));
    QCOMPARE(korvanti::ToWindows1252(text.toStdString(), 100), undefined);
}

void TestRecord::titleCountsCharacters() {
    // Each ü takes two bytes in UTF-8, so a limit counted in input bytes would leave 50 characters
    // here instead of 100.
    QCOMPARE(korvanti::ToWindows1252(QString(120, QChar(0xFC)).toStdString(), 100),
             std::string(100, '\xfc'));
    // Characters the code page lacks, and a malformed byte, still take one place each.
    QCOMPARE(korvanti::ToWindows1252("Ω→😀a", 100), std::string("???a"));
    // 0xC3 announces a two-byte character, but "(" cannot continue it. Only the 0xC3 turns into
    // "?", and the "(" is kept.
    QCOMPARE(korvanti::ToWindows1252(std::string("a\xc3(b", 4), 100), std::string("a?(b"));
    // Byte 0x80 belongs to the euro sign, so U+0080 has no place of its own, unlike U+0081 above.
    QCOMPARE(korvanti::ToWindows1252(QString(QChar(0x80)).toStdString(), 100), std::string("?"));
    QCOMPARE(korvanti::ToWindows1252("abc", 2), std::string("ab"));
}

QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
