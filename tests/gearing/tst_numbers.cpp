/*
 * Checks how numbers are read, formatted, calculated with and rounded, and how a spin button steps
 * a typed value. Most tests are pairs: a slot ending in _data fills a table and its partner runs
 * once per row. Calls that should fail run inside FailureOf, whose result is compared with the
 * German message; an empty text stands for no failure. The decimal separator is passed in with a
 * NumberFormat. The slots share only the two constant formats, so each can run alone, and only
 * SpinStep changes an argument, the position it is given.
 */
#include <QTest>
#include <cmath>
#include <cstdio>

#include "gearing/numbers.h"
#include "gearing/spin.h"
#include "support/failure_of.h"

using namespace korvanti;
using korvanti::testing::FailureOf;

// Both declarations must stay outside any namespace; the reader's table below has a column of type
// Extended, and Qt has no built-in metatype for long double.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(korvanti::Extended)

namespace {
const NumberFormat kComma{","};
const NumberFormat kPoint{"."};

}  // namespace

class NumbersTest : public QObject {
    Q_OBJECT

  private slots:
    // Expected values need the L suffix for two reasons: a cell must have exactly the type of its
    // column, and a double literal such as 1.84 would carry the wrong low bits.
    void readDecimalAccepts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<Extended>("expected");
        QTest::newRow("whole") << "17"
                               << "," << 17.0L;
        QTest::newRow("comma decimal") << "1,84"
                                       << "," << 1.84L;
        QTest::newRow("point decimal") << "1.84"
                                       << "." << 1.84L;
        // Blanks are skipped on both sides, but the rejection table shows that a tab, or a blank
        // between sign and digits, is not.
        QTest::newRow("blanks around") << "  2,5  "
                                       << "," << 2.5L;
        QTest::newRow("plus sign") << "+3"
                                   << "," << 3.0L;
        QTest::newRow("minus sign") << "-3,25"
                                    << "," << -3.25L;
        // A separator with no digits on either side reads as zero, and a minus before it gives
        // negative zero.
        QTest::newRow("separator alone") << ","
                                         << "," << 0.0L;
        QTest::newRow("signed separator alone") << "-,"
                                                << "," << -0.0L;
        QTest::newRow("trailing separator") << "5,"
                                            << "," << 5.0L;
        QTest::newRow("leading separator") << ",5"
                                           << "," << 0.5L;
        QTest::newRow("exponent") << "1,5E3"
                                  << "," << 1500.0L;
        QTest::newRow("small exponent") << "2e-5"
                                        << "," << 2e-5L;
        QTest::newRow("signed exponent") << "1E+2"
                                         << "," << 100.0L;
        // A value too small for the extended range becomes zero without a failure, whereas one too
        // large, such as 1E5000, is rejected.
        QTest::newRow("underflow is zero") << "1E-5000"
                                           << "," << 0.0L;
        QTest::newRow("leading zeros") << "007"
                                       << "," << 7.0L;
        QTest::newRow("zero, large exponent") << "0E28"
                                              << "," << 0.0L;
        QTest::newRow("zero, small exponent") << "0E-28"
                                              << "," << 0.0L;
        // With all digits zero the exponent must not matter. Scaling by a separately computed
        // 10^99999 would multiply zero by infinity and give NaN.
        QTest::newRow("zero, huge exponent") << "0E99999"
                                             << "," << 0.0L;
        QTest::newRow("signed separator, seven-digit exponent") << "-,E1000000"
                                                                << "," << -0.0L;
        QTest::newRow("negative zero, tiny exponent") << "-0,0E-99999"
                                                      << "," << -0.0L;
        QTest::newRow("thirty zero decimals") << "0,000000000000000000000000000000"
                                              << "," << 0.0L;
        // Leading zeros must not use up the significant digits: the 1 stands in the 31st decimal
        // place and has to survive as 1E-31.
        QTest::newRow("one after thirty zeros") << "0,0000000000000000000000000000001"
                                                << "," << 1e-31L;
        // This is below 2^64 (about 1.8E19), so the 64-bit significand holds all twenty digits
        // exactly.
        QTest::newRow("twenty digits") << "12345678901234567890"
                                       << "," << 12345678901234567890.0L;
        // Beyond 2^64 the significand's last place is worth 2, so a twentieth digit 1 only
        // rounds; at 0.2 it is worth about 1.4E-20, so there the twentieth digit still counts.
        QTest::newRow("twenty digits above 2^64") << "20000000000000000001"
                                                  << "," << 2e19L;
        QTest::newRow("twenty digits of a fraction") << "0,20000000000000000001"
                                                     << "," << 0.20000000000000000001L;
    }
    void readDecimalAccepts() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(Extended, expected);
        const Extended value =
            ReadDecimal(text.toStdString(), NumberFormat{separator.toStdString()});
        // Exactly, to the last bit of the extended significand and the sign of a zero: QCOMPARE
        // would take any value close to zero for zero.
        char message[80];  // Qt's own formatting would print them as doubles
        // Twenty-one significant digits are enough to tell any two neighbouring extended values
        // apart, so a mismatch in the last bit shows in the message.
        std::snprintf(message, sizeof message, "%.21Lg, not %.21Lg", value, expected);
        // Zero and negative zero compare equal, so the sign needs a check of its own.
        QVERIFY2(value == expected && std::signbit(value) == std::signbit(expected), message);
    }

    void readDecimalRejects_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::newRow("empty") << ""
                               << ",";
        QTest::newRow("blanks only") << "   "
                                     << ",";
        QTest::newRow("sign only") << "-"
                                   << ",";
        QTest::newRow("letters") << "abc"
                                 << ",";
        // The separator is strict: the other one is neither accepted as a substitute nor skipped
        // as a grouping mark.
        QTest::newRow("point under comma") << "1.84"
                                           << ",";
        QTest::newRow("comma under point") << "1,84"
                                           << ".";
        QTest::newRow("thousands separator") << "1.000,5"
                                             << ",";
        QTest::newRow("exponent without digits") << "1E"
                                                 << ",";
        QTest::newRow("exponent alone") << "E5"
                                        << ",";
        QTest::newRow("blank after sign") << "- 5"
                                          << ",";
        // The C library's strtold would accept hexadecimal, inf and nan, so these three rows keep
        // the reader's syntax narrower than that.
        QTest::newRow("hexadecimal") << "0x10"
                                     << ",";
        QTest::newRow("infinity word") << "inf"
                                       << ",";
        QTest::newRow("nan word") << "nan"
                                  << ",";
        QTest::newRow("beyond extended range") << "1E5000"
                                               << ",";
        // The 1 is in decimal place 100000, so the value is 10^-100000 times 10^1000000, or
        // 10^900000. Digits and exponent have to be weighed together before the range is judged.
        QTest::newRow("beyond extended range after zeros")
            << QStringLiteral("0,") + QString(99999, '0') + QStringLiteral("1E1000000") << ",";
        QTest::newRow("two separators") << "1,2,3"
                                        << ",";
        QTest::newRow("tab blank") << "\t5"
                                   << ",";
    }
    void readDecimalRejects() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        const QString message = FailureOf(
            [&] { ReadDecimal(text.toStdString(), NumberFormat{separator.toStdString()}); });
        // The message quotes the text as typed, blanks included, and is the same for bad syntax
        // and for a value out of range.
        QCOMPARE(message, "'" + text + "' ist kein gültiger Gleitkommawert");
    }

    void readDecimalIsExtended() {
        // 0.1 differs between double and extended; the reader must keep the extended value.
        QVERIFY(ReadDecimal("0,1", kComma) == 0.1L);
        // Widening the double 0.1 keeps its 53-bit rounding, so a reader that went through double
        // would return this value instead.
        QVERIFY(ReadDecimal("0,1", kComma) != Extended(0.1));
        QVERIFY(ReadDecimal("1E4000", kComma) > Extended(1e300));
    }

    void readWholeAccepts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "4500" << 4500;
        // Blanks are allowed only in front; the rejection table has "4 " with a blank behind.
        QTest::newRow("leading blanks") << "  38" << 38;
        QTest::newRow("plus") << "+17" << 17;
        QTest::newRow("minus") << "-3" << -3;
        QTest::newRow("dollar hex") << "$FF" << 255;
        // Hexadecimal may start with $, x or 0x, and letters count in either case: 1a is 1 * 16 +
        // 10 = 26.
        QTest::newRow("x hex") << "x1a" << 26;
        QTest::newRow("X hex") << "X10" << 16;
        QTest::newRow("0x hex") << "0x10" << 16;
        QTest::newRow("0X hex") << "0XfF" << 255;
        // The sign goes before the prefix.
        QTest::newRow("negative hex") << "-$10" << -16;
        QTest::newRow("maximum") << "2147483647" << 2147483647;
        // The column is int, so the long long literal has to be cast; without the cast the cell
        // would have the wrong type.
        QTest::newRow("minimum") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("leading zeros") << "0004" << 4;
        QTest::newRow("zero") << "0" << 0;
    }
    void readWholeAccepts() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ReadWhole(text.toStdString()), expected);
    }

    void readWholeRejects_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank after") << "4 ";
        QTest::newRow("sign only") << "-";
        QTest::newRow("decimal") << "17,5";
        QTest::newRow("above maximum") << "2147483648";
        QTest::newRow("below minimum") << "-2147483649";
        // Hexadecimal obeys the same signed limits as decimal: $FFFFFFFF does not wrap to -1, nor
        // 0x80000000 to the minimum.
        QTest::newRow("hex above maximum") << "$FFFFFFFF";
        QTest::newRow("hex 2^31") << "0x80000000";
        QTest::newRow("hex prefix only") << "$";
        QTest::newRow("bad hex digit") << "0xG";
        QTest::newRow("letters") << "abc";
        QTest::newRow("exponent") << "1E3";
        // Forty digits overflow a 64-bit total as well, so a range check made only after the last
        // digit would come too late.
        QTest::newRow("very long") << QString(40, QLatin1Char('9'));
    }
    void readWholeRejects() {
        QFETCH(QString, text);
        QCOMPARE(FailureOf([&] { ReadWhole(text.toStdString()); }),
                 "'" + text + "' ist kein gültiger Integerwert");
    }

    void wholeText() {
        QCOMPARE(WholeText(0), std::string("0"));
        QCOMPARE(WholeText(-2147483648LL), std::string("-2147483648"));
        QCOMPARE(WholeText(1953), std::string("1953"));
    }

    // Rounding has two steps, first to the significant digits in precision, then to the places in
    // decimals. 123.4567 becomes 123.46 and prints as 123,460; 73528.676 becomes 73529 and prints
    // as 73529,00.
    void formatFixed_data() {
        QTest::addColumn<double>("value");  // exact decimal-friendly inputs or exact quotients
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("38/17") << 38.0 / 17.0 << 5 << 3 << "2,235";
        QTest::newRow("123.4567") << 123.4567 << 5 << 3 << "123,460";
        QTest::newRow("0.0004") << 0.0004 << 5 << 3 << "0,000";
        // A negative value that rounds to zero loses its sign.
        QTest::newRow("-0.0004") << -0.0004 << 5 << 3 << "0,000";
        QTest::newRow("0.05") << 0.05 << 5 << 3 << "0,050";
        QTest::newRow("0.0006 rounds up") << 0.0006 << 5 << 3 << "0,001";
        // Six digits before the point exceed the precision of five, so the form turns scientific;
        // there decimals has no effect and trailing zeros are dropped.
        QTest::newRow("123456.7") << 123456.7 << 5 << 3 << "1,2346E5";
        QTest::newRow("100000") << 100000.0 << 5 << 3 << "1E5";
        // The first step carries 99999.96 to 100000, and the form is chosen from that result.
        QTest::newRow("99999.96 carries") << 99999.96 << 5 << 3 << "1E5";
        // Here the carry comes in the second step: 9.9996 already has five digits, and three
        // decimals make it 10,000.
        QTest::newRow("9.9996 carries") << 9.9996 << 5 << 3 << "10,000";
        QTest::newRow("zero") << 0.0 << 5 << 3 << "0,000";
        QTest::newRow("negative zero") << -0.0 << 5 << 3 << "0,000";
        QTest::newRow("negative") << -2.5 << 5 << 3 << "-2,500";
        // 0.0625 is exact in binary, so this is a true half; half to even would give 0,062.
        QTest::newRow("half away from zero") << 0.0625 << 5 << 3 << "0,063";
        QTest::newRow("negative half away") << -0.0625 << 5 << 3 << "-0,063";
        // Small values have no scientific form here, unlike large ones; they simply print as zero.
        QTest::newRow("tiny") << 1e-30 << 5 << 3 << "0,000";
        QTest::newRow("huge") << 1.5e300 << 5 << 3 << "1,5E300";
        QTest::newRow("36.7647") << 36.7647 << 5 << 2 << "36,76";
        QTest::newRow("68") << 68.0 << 5 << 2 << "68,00";
        QTest::newRow("73528.676") << 73528.676 << 5 << 2 << "73529,00";
        QTest::newRow("0.00136") << 0.00136 << 5 << 2 << "0,00";
        QTest::newRow("136000") << 136000.0 << 5 << 2 << "1,36E5";
        QTest::newRow("735294.12") << 735294.12 << 5 << 2 << "7,3529E5";
        QTest::newRow("-36.7647") << -36.7647 << 5 << 2 << "-36,76";
        QTest::newRow("1360") << 1360.0 << 5 << 2 << "1360,00";
    }
    void formatFixed() {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(FormatFixed(value, precision, decimals, kComma)), expected);
        // An expected text holds at most one comma, so replacing it gives the text for the point
        // format without a second column.
        QCOMPARE(QString::fromStdString(FormatFixed(value, precision, decimals, kPoint)),
                 QString(expected).replace(QLatin1Char(','), QLatin1Char('.')));
    }

    void formatFixedStartsFromEighteenDigits() {
        // Whichever side of 2.2345 its nearest extended lies, 18 digits make it exactly 2.2345,
        // and half-up then gives 2,235 where a print of the exact value could give 2,234.
        QCOMPARE(FormatFixed(2.2345L, 5, 3, kComma), std::string("2,235"));
        // Five significant digits keep 2.2345 whole, so the half is met only when the third
        // decimal is rounded; the sign does not change its direction.
        QCOMPARE(FormatFixed(-2.2345L, 5, 3, kComma), std::string("-2,235"));
    }

    // The operation codes belong to the switch in arithmeticFailures: 0 is Add, 1 Sub, 2 Mul and
    // any other value Div.
    void arithmeticFailures_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("message");
        QTest::newRow("x/0") << 3 << 1.0 << 0.0 << "Gleitkommadivision durch Null";
        QTest::newRow("-x/0") << 3 << -1.0 << 0.0 << "Gleitkommadivision durch Null";
        // Zero by zero is an invalid operation and has its own message, apart from a nonzero value
        // divided by zero.
        QTest::newRow("0/0") << 3 << 0.0 << 0.0 << "Ungültige Gleitkommaoperation";
        // The product 1E600 is far beyond double but within the extended range, so no failure may
        // be reported.
        QTest::newRow("beyond double fits extended") << 2 << 1e300 << 1e300 << "";
        QTest::newRow("fine add") << 0 << 1.0 << 2.0 << "";
    }
    void arithmeticFailures() {
        QFETCH(int, operation);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, message);
        const Extended x = a, y = b;
        const QString got = FailureOf([&] {
            switch (operation) {
                case 0:
                    Add(x, y);
                    break;
                case 1:
                    Sub(x, y);
                    break;
                case 2:
                    Mul(x, y);
                    break;
                default:
                    Div(x, y);
                    break;
            }
        });
        QCOMPARE(got, message);
    }

    void extendedOverflow() {
        const Extended big = std::numeric_limits<Extended>::max();
        // Each of these three calls doubles the largest extended value by a different operation.
        QCOMPARE(FailureOf([&] { Mul(big, 2); }), QString("Gleitkommaüberlauf"));
        QCOMPARE(FailureOf([&] { Add(big, big); }), QString("Gleitkommaüberlauf"));
        QCOMPARE(FailureOf([&] { Div(big, 0.5L); }), QString("Gleitkommaüberlauf"));
        // 1E400 is a valid extended value; the overflow arises only when it is narrowed to double.
        QCOMPARE(FailureOf([&] { StoreDouble(1e400L); }), QString("Gleitkommaüberlauf"));
        QCOMPARE(StoreDouble(1e-400L), 0.0);  // underflow is no failure
    }

    // Halves go to the even neighbour here, 2.5 to 2 and 3.5 to 4, unlike the formatting
    // functions, which round them away from zero.
    void roundWhole_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("down") << 1953.43 << 1953;
        QTest::newRow("up") << 103.6 << 104;
        QTest::newRow("half to even down") << 2.5 << 2;
        QTest::newRow("half to even up") << 3.5 << 4;
        QTest::newRow("negative half") << -0.5 << 0;
        QTest::newRow("negative") << -2.7 << -3;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
    }
    void roundWhole() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(RoundWhole(value), expected);
    }

    void roundWholeOutOfRange_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("beyond 32 bits") << 2147483648.0;
        QTest::newRow("below 32 bits") << -2147483649.0;
        // This does not fit a signed 64-bit integer either, so the range cannot be judged from a
        // value already converted to one.
        QTest::newRow("beyond 64 bits") << 1e19;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        // NaN compares false with both limits, so a check that only asks whether the value lies
        // beyond one of them would let it through.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }
    void roundWholeOutOfRange() {
        QFETCH(double, value);
        QCOMPARE(FailureOf([&] { RoundWhole(value); }), QString("Ungültige Gleitkommaoperation"));
    }

    void roundWhole64() {
        QCOMPARE(RoundWhole64(5e9L), std::int64_t(5000000000));
        // This is 2^63, one above the largest 64-bit integer, and the extended type holds it
        // exactly.
        QCOMPARE(FailureOf([&] { RoundWhole64(9223372036854775808.0L); }),
                 QString("Ungültige Gleitkommaoperation"));
    }

    void spinStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");  // -1: nothing written
        QTest::addColumn<int>("after");     // the position afterwards
        QTest::newRow("up") << "4500" << 4500 << 1 << 5000 << 5000;
        QTest::newRow("down") << "4500" << 4500 << -1 << 4000 << 4000;
        // The step is added to the typed number, not to the position, and the result is not
        // snapped to a multiple of 500: 4750 + 500 = 5250.
        QTest::newRow("off-step up") << "4750" << 4500 << 1 << 5250 << 5250;
        // The step comes before the clamp: 20000 - 500 = 19500, which is then cut to 16000.
        // Clamping first would give 15500.
        QTest::newRow("above range down") << "20000" << 4500 << -1 << 16000 << 16000;
        QTest::newRow("at maximum") << "16000" << 16000 << 1 << -1 << 16000;
        QTest::newRow("at minimum") << "500" << 500 << -1 << -1 << 500;
        // Nothing is written because the number is already at the limit, yet the position still
        // moves from 4500 to the typed 16000.
        QTest::newRow("typed maximum, no step") << "16000" << 4500 << 1 << -1 << 16000;
        QTest::newRow("clamped to maximum") << "15800" << 15800 << 1 << 16000 << 16000;
        // Text that is no number falls back on the position, so the step starts from 6000.
        QTest::newRow("no number uses position") << "abc" << 6000 << 1 << 6500 << 6500;
        QTest::newRow("empty uses position") << "" << 6000 << -1 << 5500 << 5500;
        QTest::newRow("no number at maximum") << "x" << 16000 << 1 << -1 << 16000;
        QTest::newRow("typed number wins over position") << "1000" << 6000 << 1 << 1500 << 1500;
    }
    void spinStep() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QFETCH(int, after);
        // SpinStep updates this variable in place, so it is checked after the call along with the
        // returned value.
        std::int32_t pos = position;
        const auto result =
            SpinStep(text.toStdString(), pos, SpinRange{500, 16000, 500}, direction);
        // The range starts at 500, so no real result is negative and -1 can stand for an empty
        // one.
        QCOMPARE(result.has_value(), expected >= 0);
        if (result) QCOMPARE(*result, expected);
        QCOMPARE(pos, after);
    }
};

QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
