// Absurd inputs in every field: each ends in the message its rule gives or in a correct result,
// never in a crash, a hang or a wrong number.
#include <QTest>

#include "gearing/calculation.h"
#include "gearing/conversion.h"
#include "gearing/diagram.h"
#include "gearing/numbers.h"
#include "gearing/raster.h"
#include "support/failure_of.h"
#include "support/hostile_inputs.h"

using namespace korvanti;
using korvanti::testing::FailureOf;

namespace {

const NumberFormat kComma{","};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The recalculation as the main window runs it, drawing into an image of the box.
QString Recalculate(FieldRecord& fields, GearingValues& values) {
    RasterCanvas box(diagram::kBoxWidth, diagram::kBoxHeight, colours::kGrey);
    return FailureOf([&] {
        Calculate(fields, values, kComma);
        DrawDiagram(box, box.Width(), box.Height(), fields, values);
    });
}

}  // namespace

class HostileTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindowField_data();
    void mainWindowField();
    void converterInput_data();
    void converterInput();
};

void HostileTest::mainWindowField_data() {
    testing::MainWindowHostileRows();
}

void HostileTest::mainWindowField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(QString, shownText);
    FieldRecord fields;
    fields.SetText(Field(field), text.toStdString());
    GearingValues values;
    QCOMPARE(Recalculate(fields, values), message);
    QCOMPARE(Q(fields.Text(Field(shown))), shownText);
    // Whatever stopped the run, the field itself keeps what was typed.
    QCOMPARE(Q(fields.Text(Field(field))), text);
}

void HostileTest::converterInput_data() {
    testing::ConverterHostileRows();
}

void HostileTest::converterInput() {
    QFETCH(int, window);
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(QString, shownText);
    // The factors are the extended values nearest to the decimal ones, not the doubles.
    const Extended factor = window == 3 ? kPsPerKw : kKmhPerMph;
    ConverterRecord fields;
    fields.SetText(ConverterField(input), text.toStdString());
    QCOMPARE(FailureOf([&] { Convert(fields, factor, kComma); }), message);
    QCOMPARE(Q(fields.Text(ConverterField(shown))), shownText);
}

QTEST_APPLESS_MAIN(HostileTest)
#include "tst_hostile.moc"
