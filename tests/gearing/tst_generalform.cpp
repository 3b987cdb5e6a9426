/*
 * Checks the text FormatGeneral gives an extended value under a chosen decimal separator. Each row
 * in format_data holds a value, a separator and the expected text, and QtTest runs format once per
 * row. The rows fix three rules: at most fifteen significant digits, halves rounded away from
 * zero, and plain notation for zero and for magnitudes from 0.0001 up to but not including 10^15,
 * with scientific form for other finite values.
 */
#include <QTest>

#include <limits>

#include "gearing/generalform.h"

using korvanti::Extended;
using korvanti::NumberFormat;

// The macro has to stand at global scope; test columns pass through Qt's metatype system, which
// has no built-in entry for long double.
Q_DECLARE_METATYPE(Extended)

class TestGeneralForm : public QObject {
    Q_OBJECT
  private slots:
    void format_data();
    void format();
};

void TestGeneralForm::format_data() {
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    const QString comma = ",";
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("one") << Extended(1.0) << comma << "1";
    QTest::newRow("stored 1.50") << Extended(1.5) << comma << "1,5";
    QTest::newRow("stored 1.84") << Extended(1.84) << comma << "1,84";
    QTest::newRow("stored 2.67") << Extended(2.67) << comma << "2,67";
    QTest::newRow("stored 0.1") << Extended(0.1) << comma << "0,1";
    QTest::newRow("negative") << Extended(-3.25) << comma << "-3,25";
    QTest::newRow("zero") << Extended(0.0) << comma << "0";
    // The sign of a zero is dropped from the text.
    QTest::newRow("negative zero") << Extended(-0.0) << comma << "0";
    QTest::newRow("whole with zeros") << Extended(1500.0) << comma << "1500";
    QTest::newRow("10^14 still plain") << Extended(1e14) << comma << "100000000000000";
    QTest::newRow("fifteen digits") << Extended(123456789012345.0) << comma << "123456789012345";
    QTest::newRow("10^15 scientific") << Extended(1e15) << comma << "1E15";
    // Notation is chosen after rounding: fifteen digits turn this value into 10^15, which is
    // already scientific, while the next row rounds down and stays plain.
    QTest::newRow("rounds up to 10^15") << Extended(999999999999999.9) << comma << "1E15";
    QTest::newRow("stays below 10^15") << Extended(999999999999999.4) << comma << "999999999999999";
    QTest::newRow("1.5 x 10^20") << Extended(1.5e20) << comma << "1,5E20";
    QTest::newRow("0.00002") << Extended(0.00002) << comma << "2E-5";
    QTest::newRow("negative 0.00002") << Extended(-0.00002) << comma << "-2E-5";
    QTest::newRow("0.0001 plain") << Extended(0.0001) << comma << "0,0001";
    QTest::newRow("small plain") << Extended(0.00012345) << comma << "0,00012345";
    // The lower limit also applies to the rounded value: eighteen nines carry to 0.0001 and print
    // plain, but the fifteen nines of the next row survive and stay scientific.
    QTest::newRow("rounds up to 0.0001")
        << Extended(0.0000999999999999999999L) << comma << "0,0001";
    QTest::newRow("just below 0.0001")
        << Extended(9.99999999999999e-5) << comma << "9,99999999999999E-5";
    // Half to even would give ...344 here, so the row tells the two rules apart.
    QTest::newRow("half away from zero")
        << Extended(123456789012344.5) << comma << "123456789012345";
    QTest::newRow("negative half away from zero")
        << Extended(-123456789012344.5) << comma << "-123456789012345";
    QTest::newRow("half in scientific form")
        << Extended(1000000000000005.0) << comma << "1,00000000000001E15";
    // Doubles whose digits from the 16th on round to exactly 500 at the 18th: only the exact
    // value tells whether they lie below, on or above the half.
    QTest::newRow("double exactly a half")
        << Extended(1234567890123.125) << comma << "1234567890123,13";
    QTest::newRow("negative double exactly a half")
        << Extended(-1234567890123.125) << comma << "-1234567890123,13";
    // Rounding in two stages fails here: eighteen digits give 2.71266249475484500, which looks
    // like a half and would then go up to ...485.
    QTest::newRow("double just below a half")  // 2.712662494754844999533…
        << Extended(2.712662494754845) << comma << "2,71266249475484";
    QTest::newRow("double just above a half")  // 103.7972006628315000398…
        << Extended(103.7972006628315) << comma << "103,797200662832";
    QTest::newRow("tiny double just below a half")  // 9.742461299100174996036…E-6
        << Extended(9.742461299100175e-06) << comma << "9,74246129910017E-6";
    QTest::newRow("tiny double just above a half")  // 9.705810218820425000246…E-6
        << Extended(9.705810218820425e-06) << comma << "9,70581021882043E-6";
    // This literal and the next differ by 2E-19, far below the spacing of doubles near 1 (about
    // 2.2E-16), so both need the L suffix to stay distinct.
    QTest::newRow("just below a half") << Extended(1.0000000000000049999L) << comma << "1";
    QTest::newRow("just above a half")
        << Extended(1.0000000000000050001L) << comma << "1,00000000000001";
    // As a double this literal would already be 10 and no carry would be tested.
    QTest::newRow("carry through nines") << Extended(9.9999999999999999L) << comma << "10";
    QTest::newRow("largest double")
        << Extended(std::numeric_limits<double>::max()) << comma << "1,79769313486232E308";
    QTest::newRow("smallest denormal double")
        << Extended(std::numeric_limits<double>::denorm_min()) << comma << "4,94065645841247E-324";
    QTest::newRow("not a number") << Extended(std::numeric_limits<double>::quiet_NaN()) << comma
                                  << "NAN";
    QTest::newRow("infinity") << Extended(inf) << comma << "INF";
    QTest::newRow("negative infinity") << Extended(-inf) << comma << "-INF";
    QTest::newRow("point separator") << Extended(1.84) << "."
                                     << "1.84";
    QTest::newRow("point separator scientific") << Extended(1.5e20) << "."
                                                << "1.5E20";
}

void TestGeneralForm::format() {
    QFETCH(Extended, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    // The separator comes from the row, so one slot covers comma and point.
    const NumberFormat format{separator.toStdString()};
    QCOMPARE(QString::fromStdString(korvanti::FormatGeneral(value, format)), expected);
}

QTEST_APPLESS_MAIN(TestGeneralForm)
#include "tst_generalform.moc"
