/*
 * Checks the conversion of decimal texts by a factor, in both directions, and the record step that
 * runs one conversion of each kind. The slots come in pairs: Qt Test calls the function ending in
 * _data first, then its partner once per row, which fetches the columns by name. The results and
 * failures tests go through two helpers that turn Qt strings into UTF-8 and pick the function to
 * call. The steps test fills a ConverterRecord instead and looks at what it holds after a success
 * or an exception.
 */
#include <QtTest>

#include "gearing/conversion.h"

using korvanti::ConverterField;
using korvanti::ConverterRecord;
using korvanti::Extended;
using korvanti::NumberFormat;

namespace {

// Lets one table mix rows for both functions. Divided takes PS to kW or km/h to mph, Times goes
// back.
enum class Direction { Divided, Times };

std::string Converted(Direction direction, const QString& input, Extended factor,
                      const NumberFormat& format) {
    // The text goes in as UTF-8, so an umlaut is several bytes here and must come back whole in an
    // error message.
    const std::string text = input.toStdString();
    return direction == Direction::Divided ? korvanti::DividedByFactor(text, factor, format)
                                           : korvanti::TimesFactor(text, factor, format);
}

// The one separator governs both ways: with "." the input 2.5 is read and 4.02 is written.
NumberFormat Separator(const QString& separator) {
    return NumberFormat{separator.toStdString()};
}

}  // namespace

// addColumn and QFETCH pass values through Qt's meta-type system, and this makes the type known to
// it. The macro has to stand at global scope, so it comes after the namespace.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(Extended)

class TestConversion : public QObject {
    Q_OBJECT

  private slots:
    void results_data();
    void results();
    void failures_data();
    void failures();
    void steps_data();
    void steps();
};

void TestConversion::results_data() {
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<Extended>("factor");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // The rows fit factors of 1.36 and 1.609: 136 / 1.36 = 100 and 100 × 1.609 = 160.9.
    const Extended ps = korvanti::kPsPerKw;
    const Extended kmh = korvanti::kKmhPerMph;
    const auto divided = Direction::Divided;
    const auto times = Direction::Times;
    QTest::newRow("50 PS in kW") << divided << ps << ","
                                 << "50"
                                 << "36,76";
    QTest::newRow("50 kW in PS") << times << ps << ","
                                 << "50"
                                 << "68,00";
    // 50 / 1.609 = 31.075…, so the second decimal is rounded up, not cut off.
    QTest::newRow("50 km/h in mph") << divided << kmh << ","
                                    << "50"
                                    << "31,08";
    QTest::newRow("50 mph in km/h") << times << kmh << ","
                                    << "50"
                                    << "80,45";
    // 8.045 exactly: the nearest double to 1.609 lies below it and would give 8,04.
    QTest::newRow("5 mph, extended factor") << times << kmh << ","
                                            << "5"
                                            << "8,05";
    QTest::newRow("100 mph") << times << kmh << ","
                             << "100"
                             << "160,90";
    QTest::newRow("136 PS") << divided << ps << ","
                            << "136"
                            << "100,00";
    // Four digits before the separator and still no grouping mark between them.
    QTest::newRow("1000 kW") << times << ps << ","
                             << "1000"
                             << "1360,00";
    // 99999 / 1.36 = 73528.67…, which is rounded to five significant digits first. The two
    // decimals are then filled with zeros, hence 73529,00 and not 73528,68.
    QTest::newRow("99999 PS, five digits") << divided << ps << ","
                                           << "99999"
                                           << "73529,00";
    // 136000 has six digits before the separator, one more than the five that are kept, so the
    // text changes to an exponent. Trailing zeros are dropped there: 1,36E5.
    QTest::newRow("100000 kW, scientific") << times << ps << ","
                                           << "100000"
                                           << "1,36E5";
    // 1000000 / 1.36 = 735294.1…, again held to five digits: 7,3529E5.
    QTest::newRow("1000000 PS, scientific") << divided << ps << ","
                                            << "1000000"
                                            << "7,3529E5";
    QTest::newRow("negative") << divided << ps << ","
                              << "-50"
                              << "-36,76";
    QTest::newRow("zero") << divided << ps << ","
                          << "0"
                          << "0,00";
    // A floating-point zero keeps its sign through the multiplication, so the minus has to be
    // dropped when the text is made.
    QTest::newRow("negative zero") << times << kmh << ","
                                   << "-0"
                                   << "0,00";
    // 0.001 × 1.36 = 0.00136 falls below half of the last decimal and shows as plain zero, without
    // switching to an exponent.
    QTest::newRow("too small to show") << times << ps << ","
                                       << "0,001"
                                       << "0,00";
    // A lone separator counts as the number zero, whereas a text of blanks is refused (see
    // failures_data).
    QTest::newRow("separator alone") << times << ps << ","
                                     << ","
                                     << "0,00";
    QTest::newRow("blanks around") << divided << ps << ","
                                   << "  50 "
                                   << "36,76";
    QTest::newRow("exponent") << divided << ps << ","
                              << "5e1"
                              << "36,76";
    QTest::newRow("point locale") << times << kmh << "."
                                  << "2.5"
                                  << "4.02";
}

void TestConversion::results() {
    QFETCH(Direction, direction);
    QFETCH(Extended, factor);
    QFETCH(QString, separator);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(Converted(direction, input, factor, Separator(separator))),
             expected);
}

void TestConversion::failures_data() {
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    const auto divided = Direction::Divided;
    const auto times = Direction::Times;
    QTest::newRow("letters") << divided << ","
                             << "5a"
                             << "'5a' ist kein gültiger Gleitkommawert";
    // Blanks around a number are skipped, but blanks alone are no number. The message quotes the
    // input untrimmed, with all three blanks.
    QTest::newRow("blanks only") << times << ","
                                 << "   "
                                 << "'   ' ist kein gültiger Gleitkommawert";
    // Just the separator of the given format is accepted; a point is not taken as a substitute for
    // the comma.
    QTest::newRow("other separator") << divided << ","
                                     << "1.5"
                                     << "'1.5' ist kein gültiger Gleitkommawert";
    // With the point as decimal separator, the comma is not skipped as a grouping mark, so 1,000
    // is neither 1 nor 1000.
    QTest::newRow("thousands separator") << times << "."
                                         << "1,000"
                                         << "'1,000' ist kein gültiger Gleitkommawert";
    QTest::newRow("umlaut kept in message") << divided << ","
                                            << "ü"
                                            << "'ü' ist kein gültiger Gleitkommawert";
    // The largest 80-bit extended value is about 1.19E4932, so this input already fails as a text.
    // 1E4932 in the next row can still be read, but 1.609E4932 cannot be held, which gives a
    // different message.
    QTest::newRow("beyond extended range") << divided << ","
                                           << "1E5000"
                                           << "'1E5000' ist kein gültiger Gleitkommawert";
    // Readable, but the product leaves the extended range.
    QTest::newRow("product overflows") << times << ","
                                       << "1E4932"
                                       << "Gleitkommaüberlauf";
}

void TestConversion::failures() {
    QFETCH(Direction, direction);
    QFETCH(QString, separator);
    QFETCH(QString, input);
    QFETCH(QString, message);
    try {
        const std::string text =
            Converted(direction, input, korvanti::kKmhPerMph, Separator(separator));
        // The comparison stands in the catch block, so without this line a conversion that returns
        // normally would pass unnoticed.
        QFAIL(qPrintable("no failure, got " + QString::fromStdString(text)));
    } catch (const korvanti::Failure& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), message);
    }
}

void TestConversion::steps_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstResult");
    QTest::addColumn<QString>("secondResult");
    // An empty message stands for a call that must not throw.
    QTest::addColumn<QString>("message");

    // Results before the call are "alt1" and "alt2".
    QTest::newRow("both converted") << "136"
                                    << "1000"
                                    << "100,00"
                                    << "1360,00"
                                    << "";
    // One empty input ends the call quietly before anything is converted: 50 would be a good
    // value, yet its old result stays.
    QTest::newRow("first empty") << ""
                                 << "50"
                                 << "alt1"
                                 << "alt2"
                                 << "";
    QTest::newRow("second empty") << "50"
                                  << ""
                                  << "alt1"
                                  << "alt2"
                                  << "";
    // Both inputs are tested for being empty before either is read as a number, so the bad "x"
    // raises no failure.
    QTest::newRow("empty wins over bad text") << "x"
                                              << ""
                                              << "alt1"
                                              << "alt2"
                                              << "";
    QTest::newRow("bad first") << "x"
                               << "50"
                               << "alt1"
                               << "alt2"
                               << "'x' ist kein gültiger Gleitkommawert";
    // The first result is stored before the second input is read. It therefore stays at 100,00
    // when the second one fails; the step is not all or nothing.
    QTest::newRow("bad second after good first") << "136"
                                                 << "5 5"
                                                 << "100,00"
                                                 << "alt2"
                                                 << "'5 5' ist kein gültiger Gleitkommawert";
    // A blank is not an empty input, so it is read as a number and fails.
    QTest::newRow("blank first") << " "
                                 << "50"
                                 << "alt1"
                                 << "alt2"
                                 << "' ' ist kein gültiger Gleitkommawert";
}

void TestConversion::steps() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstResult);
    QFETCH(QString, secondResult);
    QFETCH(QString, message);

    ConverterRecord record;
    record.SetText(ConverterField::FirstInput, first.toStdString());
    record.SetText(ConverterField::SecondInput, second.toStdString());
    // Old results that no conversion could produce show whether a field was left alone or written
    // again.
    record.SetText(ConverterField::FirstResult, "alt1");
    record.SetText(ConverterField::SecondResult, "alt2");
    // Stays empty when nothing is thrown, so a single comparison with the message column covers
    // success and failure alike.
    QString failure;
    try {
        korvanti::Convert(record, korvanti::kPsPerKw, NumberFormat{","});
    } catch (const korvanti::Failure& caught) {
        failure = QString::fromUtf8(caught.what());
    }
    QCOMPARE(failure, message);
    QCOMPARE(QString::fromStdString(record.Text(ConverterField::FirstResult)), firstResult);
    QCOMPARE(QString::fromStdString(record.Text(ConverterField::SecondResult)), secondResult);
    // The inputs must survive as typed; they are not trimmed or rewritten in the result's format.
    QCOMPARE(QString::fromStdString(record.Text(ConverterField::FirstInput)), first);
    QCOMPARE(QString::fromStdString(record.Text(ConverterField::SecondInput)), second);
}

// No application object is created, since nothing here needs an event loop. The include below
// brings in the moc output, which is needed because the Q_OBJECT class stands in a .cpp file.
QTEST_APPLESS_MAIN(TestConversion)
#include "tst_conversion.moc"
