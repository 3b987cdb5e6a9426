/*
 * Runs Calculate and CalculateCircumference on records of field texts, then checks the texts they
 * write back and the numbers they leave in GearingValues. A run is a chain of steps:
 * circumference, tooth counts, primary and secondary ratio, six overall ratios, speed at the
 * engine speed, end speeds. A step that fails leaves the earlier results in place, so many tests
 * pin how far a run got. GearingValues outlives a call, and its last chosen ratio counts again
 * when a later run matches no gear.
 */
#include <QTest>

#include "gearing/calculation.h"
#include "support/failure_of.h"

using namespace korvanti;
using korvanti::testing::FailureOf;

namespace {
// Fits the comma in the default texts such as 1,84; with a point instead they fail at the primary
// ratio.
const NumberFormat kComma{","};

QString Text(const FieldRecord& record, Field field) {
    return QString::fromStdString(record.Text(field));
}

// Fields that record how often each one is read, to catch a gear selection that stops
// reading the gear field anew or reads fields out of order.
class CountingFields final : public MainFields {
  public:
    // Logs the read, then takes the text from the inner record, so a run behaves as it would on a
    // plain FieldRecord.
    std::string Text(Field field) const override {
        reads.push_back(field);
        return record.Text(field);
    }
    void SetText(Field field, std::string_view text) override {
        writes.push_back(field);
        record.SetText(field, text);
    }
    bool Checked(Switch box) const override { return record.Checked(box); }
    void SetEnabled(Control control, bool enabled) override { record.SetEnabled(control, enabled); }

    // Holds the real texts. Handing it to Calculate directly runs a calculation that neither log
    // sees.
    FieldRecord record;
    // Mutable because Text is const in the interface but has to append here.
    mutable std::vector<Field> reads;
    std::vector<Field> writes;
};
}  // namespace

// Each test builds its own FieldRecord and GearingValues, so nothing carries over between tests.
// Qt Test calls a slot named x_data to fill the table, then x once per row.
class CalculationTest : public QObject {
    Q_OBJECT

  private slots:
    // The circumference is pi × (17 × 25.4 + 2 × 190 × 0.5) = pi × 621.8 = 1953.4, and the later
    // steps go on with the whole number 1953.
    void defaults() {
        FieldRecord fields;
        GearingValues values;
        Calculate(fields, values, kComma);
        QCOMPARE(values.Circumference, 1953);
        QCOMPARE(Text(fields, Field::Panel1), QString("1953"));
        QCOMPARE(Text(fields, Field::Panel2), QString("2,235"));
        // The gears share 1.84 × 38 / 17 = 4.11294…; gear 1 gives 4.11294… × 2.67 = 10.98155,
        // shown as 10,982.
        const QStringList overall = {"10,982", "7,938", "6,169", "5,059", "4,483", "4,113"};
        for (int g = 1; g <= 6; ++g) QCOMPARE(Text(fields, OverallRatioField(g)), overall[g - 1]);
        // Exactly 5.059, because the selection is read back from the text in Panel6 and not kept
        // from the multiplication.
        QCOMPARE(values.SelectedRatio, 5.059);
        QCOMPARE(values.SpeedAtRpm, 104);
        QCOMPARE(Text(fields, Field::Panel9), QString("104"));
        const std::array<std::int32_t, 6> ends{170, 236, 303, 370, 417, 455};
        QCOMPARE(values.GearEndSpeed, ends);
        QCOMPARE(values.PinionTeeth, 17);
        QCOMPARE(values.SprocketTeeth, 38);
        // Kept in full, 2.23529…, though Panel2 shows 2,235. The overall ratios need the full
        // value: 1.84 × 2.235 × 2.67 would show 10,980 for gear 1.
        QCOMPARE(values.SecondaryRatio, 38.0 / 17.0);
        QCOMPARE(values.AspectFraction, 0.5);
    }

    void pointLocale() {
        // The defaults follow the locale's separator, so they read under a point as well.
        const NumberFormat point{"."};
        FieldRecord fields;
        // Replaces the comma texts a new FieldRecord starts with. The index is cast to Field, so
        // texts must stay in the order of the enumerators.
        for (std::size_t i = 0; i < fields.texts.size(); ++i)
            fields.texts[i] = DefaultText(Field(i), point);
        GearingValues values;
        Calculate(fields, values, point);
        QCOMPARE(Text(fields, Field::Edit6), QString("1.84"));
        QCOMPARE(Text(fields, Field::Panel3), QString("10.982"));
        QCOMPARE(values.SpeedAtRpm, 104);
    }

    void commaTextsUnderPointLocale() {
        // Texts typed with a comma stop at the primary ratio where the separator is a point,
        // after the circumference and both tooth counts.
        FieldRecord fields;
        GearingValues values;
        QCOMPARE(FailureOf([&] { Calculate(fields, values, NumberFormat{"."}); }),
                 QString("'1,84' ist kein gültiger Gleitkommawert"));
        QCOMPARE(Text(fields, Field::Panel1), QString("1953"));
        QCOMPARE(values.PinionTeeth, 17);
        QCOMPARE(values.SprocketTeeth, 38);
        // Still empty: the secondary ratio is written only after the primary ratio has been read.
        QCOMPARE(Text(fields, Field::Panel2), QString());
    }

    void speedUsesDisplayedRatio() {
        // Gear 4's exact overall ratio is 5.05892…; the speed must come from 5.059. At 4382 rpm
        // the two give 101 and 102 km/h.
        FieldRecord fields;
        // 4382 × 1953 × 60 / 1000000 = 513.483. Divided by 5.059 that is 101.4989, by 5.05892 it
        // is 101.5005, so the two ratios fall on different sides of the rounding.
        fields.SetText(Field::Edit14, "4382");
        GearingValues values;
        Calculate(fields, values, kComma);
        QCOMPARE(values.SpeedAtRpm, 101);
        const Extended exact = 1.23L * (1.84L * (38.0 / 17.0));
        // Proves that this engine speed tells the two ratios apart; if both gave 101, the check
        // above would show nothing.
        QCOMPARE(RoundWhole(4382 / exact * 1953 * 60 * 0.000001L), 102);
    }

    // The gear is matched as text against the digits 1 to 6, so " 4", "04" and "+4" choose
    // nothing. A ratio of 0 marks a row without a match.
    void gearSelection_data() {
        QTest::addColumn<QString>("gear");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << "1" << 10.982;
        QTest::newRow("6") << "6" << 4.113;
        QTest::newRow("blank before") << " 4" << 0.0;
        QTest::newRow("blank after") << "4 " << 0.0;
        QTest::newRow("leading zero") << "04" << 0.0;
        QTest::newRow("seven") << "7" << 0.0;
        QTest::newRow("letter") << "a" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plus sign") << "+4" << 0.0;
    }
    void gearSelection() {
        QFETCH(QString, gear);
        QFETCH(double, ratio);
        FieldRecord fields;
        fields.SetText(Field::Edit13, gear.toStdString());
        GearingValues values;
        // FailureOf gives an empty string when nothing fails, so matched and unmatched rows share
        // one comparison.
        const QString failure = FailureOf([&] { Calculate(fields, values, kComma); });
        // A new GearingValues starts at 0, and an unmatched gear leaves that as it is.
        QCOMPARE(values.SelectedRatio, ratio);
        // Nothing matched since start: the speed divides by zero after all ratios are written.
        QCOMPARE(failure, ratio == 0 ? QString("Gleitkommadivision durch Null") : QString());
        QCOMPARE(Text(fields, Field::Panel8), QString("4,113"));
    }

    void unmatchedGearKeepsLastRatio() {
        FieldRecord fields;
        GearingValues values;
        Calculate(fields, values, kComma);   // gear 4 → 5.059
        fields.SetText(Field::Edit10, "2");  // gear 4's ratio changes …
        fields.SetText(Field::Edit13, "");   // … but no gear is chosen now
        Calculate(fields, values, kComma);
        // 4.11294… × 2 = 8.22588: the ratio shown for gear 4 is new while the selection below is
        // still the old one.
        QCOMPARE(Text(fields, Field::Panel6), QString("8,226"));
        QCOMPARE(values.SelectedRatio, 5.059);
        QCOMPARE(values.SpeedAtRpm, 104);
    }

    // The chosen gear's ratio is taken before the engine speed is read, so a bad engine speed
    // still leaves the new ratio for the next run.
    void engineSpeedFailureKeepsNewSelection() {
        FieldRecord fields;
        GearingValues values;
        Calculate(fields, values, kComma);  // gear 4 → 5.059
        fields.SetText(Field::Edit10, "2");
        fields.SetText(Field::Edit14, "");
        QCOMPARE(FailureOf([&] { Calculate(fields, values, kComma); }),
                 QString("'' ist kein gültiger Integerwert"));
        QCOMPARE(values.SelectedRatio, 8.226);
        fields.SetText(Field::Edit13, "");  // no gear chosen: the last ratio counts
        fields.SetText(Field::Edit14, "4500");
        Calculate(fields, values, kComma);
        // 4500 / 8.226 × 1953 × 60 / 1000000 = 64.1. Had the failed run lost its selection, the
        // old 5.059 would give 104 here.
        QCOMPARE(Text(fields, Field::Panel9), QString("64"));
    }

    void gearFieldReadAnewForEachGear() {
        CountingFields fields;
        GearingValues values;
        // Goes through the inner record, so the logs stay empty and the counts below belong to the
        // second run alone.
        Calculate(fields.record, values, kComma);
        Calculate(fields, values, kComma);
        // One read for each gear compared; the loop goes on after gear 4 has matched.
        QCOMPARE(std::count(fields.reads.begin(), fields.reads.end(), Field::Edit13), 6L);
        // The overall ratios are written gear by gear, then read back for the selection and the
        // end speeds: the chosen gear's field twice, every other one once.
        QCOMPARE(std::count(fields.reads.begin(), fields.reads.end(), Field::Panel6), 2L);
        QCOMPARE(std::count(fields.reads.begin(), fields.reads.end(), Field::Panel3), 1L);
        // Circumference, secondary ratio, gears 1 to 6, speed. Comparing the whole log also
        // catches a field written twice.
        const std::vector<Field> writes{Field::Panel1, Field::Panel2, Field::Panel3,
                                        Field::Panel4, Field::Panel5, Field::Panel6,
                                        Field::Panel7, Field::Panel8, Field::Panel9};
        QCOMPARE(fields.writes, writes);
    }

    // Zero engine speed is valid input, 0 / 5.059 = 0; it is a ratio of 0 that makes the division
    // fail.
    void engineSpeedZero() {
        FieldRecord fields;
        fields.SetText(Field::Edit14, "0");
        GearingValues values;
        Calculate(fields, values, kComma);
        QCOMPARE(values.SpeedAtRpm, 0);
        QCOMPARE(Text(fields, Field::Panel9), QString("0"));
    }

    void largeRatiosReadBack() {
        // An overall ratio shown in scientific form is read back as the same number.
        FieldRecord fields;
        fields.SetText(Field::Edit7, "24410,5");  // 4.11294… × 24410.5 ≈ 100398 → 1,004E5
        GearingValues values;
        fields.SetText(Field::Edit13, "1");
        Calculate(fields, values, kComma);
        QCOMPARE(Text(fields, Field::Panel3), QString("1,004E5"));
        // The text keeps five significant digits, so the ratio read back is 100400 and not the
        // product itself.
        QCOMPARE(values.SelectedRatio, 100400.0);
        fields.SetText(Field::Edit7, "30");
        Calculate(fields, values, kComma);
        // 4.11294… × 30 = 123.388, cut to five significant digits as 123.39 and then filled up to
        // three decimals.
        QCOMPARE(Text(fields, Field::Panel3), QString("123,390"));
    }

    // Each row: fields to change, the message, then what must be new and what must be old.
    void failures_data() {
        QTest::addColumn<QStringList>("changes");  // "EditN=text"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("newUpTo");  // last result field with a new text, "" for none
        QTest::newRow("rim") << QStringList{"Edit1=x"} << "'x' ist kein gültiger Gleitkommawert"
                             << "";
        QTest::newRow("width") << QStringList{"Edit2="} << "'' ist kein gültiger Gleitkommawert"
                               << "";
        QTest::newRow("aspect") << QStringList{"Edit3=5%"}
                                << "'5%' ist kein gültiger Gleitkommawert"
                                << "";
        QTest::newRow("pinion") << QStringList{"Edit4=17,0"}
                                << "'17,0' ist kein gültiger Integerwert"
                                << "Panel1";
        QTest::newRow("sprocket") << QStringList{"Edit5= "} << "' ' ist kein gültiger Integerwert"
                                  << "Panel1";
        // Fields are read in their steps' order: the first bad one is named.
        QTest::newRow("rim before width")
            << QStringList{"Edit1=x", "Edit2=y"} << "'x' ist kein gültiger Gleitkommawert"
            << "";
        QTest::newRow("pinion before sprocket")
            << QStringList{"Edit4=a", "Edit5=b"} << "'a' ist kein gültiger Integerwert"
            << "Panel1";
        QTest::newRow("primary") << QStringList{"Edit6=a"} << "'a' ist kein gültiger Gleitkommawert"
                                 << "Panel1";
        QTest::newRow("pinion zero") << QStringList{"Edit4=0"} << "Gleitkommadivision durch Null"
                                     << "Panel1";
        // 0 / 0 is an invalid operation in floating point, while 38 / 0 in the row before is a
        // division by zero, hence the two messages.
        QTest::newRow("both teeth zero")
            << QStringList{"Edit4=0", "Edit5=0"} << "Ungültige Gleitkommaoperation"
            << "Panel1";
        // Gears are read and written one at a time, so gears 1 and 2 are already new in Panel3 and
        // Panel4.
        QTest::newRow("gear 3 ratio")
            << QStringList{"Edit9=q"} << "'q' ist kein gültiger Gleitkommawert"
            << "Panel4";
        QTest::newRow("engine speed empty")
            << QStringList{"Edit14="} << "'' ist kein gültiger Integerwert"
            << "Panel8";
        // The speed uses gear 4 and goes through; the end speeds fail afterwards, at gear 5.
        QTest::newRow("gear 5 ratio zero")
            << QStringList{"Edit11=0"} << "Gleitkommadivision durch Null"
            << "Panel9";
        // Here the chosen gear itself has ratio 0, so the speed fails first and Panel9 keeps its
        // text.
        QTest::newRow("chosen gear ratio zero")
            << QStringList{"Edit10=0"} << "Gleitkommadivision durch Null"
            << "Panel8";
        // 0.00001 × 4.11294… is not 0, but its text 0,000 is read back as 0 for gear 1's end
        // speed.
        QTest::newRow("ratio shows 0,000")
            << QStringList{"Edit7=0,00001"} << "Gleitkommadivision durch Null"
            << "Panel9";
        QTest::newRow("rim beyond double") << QStringList{"Edit1=1E400"} << "Gleitkommaüberlauf"
                                           << "";
        // pi × 25.4 × 1E9 is about 8E10 mm, far over the 32-bit limit of 2147483647.
        QTest::newRow("circumference beyond 32 bits")
            << QStringList{"Edit1=1E9"} << "Ungültige Gleitkommaoperation"
            << "";
        QTest::newRow("primary beyond double") << QStringList{"Edit6=1E309"} << "Gleitkommaüberlauf"
                                               << "Panel1";
        QTest::newRow("overall beyond extended")
            << QStringList{"Edit6=1E300", "Edit7=1E4932"} << "Gleitkommaüberlauf"
            << "Panel2";
    }
    void failures() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, newUpTo);
        // Results of an earlier run on other values, so that "kept" and "new" differ.
        FieldRecord fields;
        GearingValues values;
        fields.SetText(Field::Edit1, "16");
        fields.SetText(Field::Edit5, "40");
        fields.SetText(Field::Edit6, "1,5");
        for (int g = 1; g <= 6; ++g) fields.SetText(GearRatioField(g), "3");
        fields.SetText(Field::Edit14, "5000");
        Calculate(fields, values, kComma);
        const FieldRecord before = fields;

        FieldRecord defaults;
        // Puts back the fields changed above, leaving the row's changes as the only difference
        // from the defaults. The panels still hold the first run's texts.
        for (Field f : {Field::Edit1, Field::Edit5, Field::Edit6, Field::Edit7, Field::Edit8,
                        Field::Edit9, Field::Edit10, Field::Edit11, Field::Edit12, Field::Edit14})
            fields.SetText(f, defaults.Text(f));
        for (const QString& change : changes) {
            const auto parts = change.split(QLatin1Char('='));
            // "Edit10=0" leaves 10 after mid(4), which becomes Edit1 + 9. That needs these
            // enumerators to be consecutive; Edit14 is addressed by name.
            const int n = parts[0].mid(4).toInt();
            fields.SetText(
                n == 14 ? Field::Edit14 : Field(std::size_t(Field::Edit1) + std::size_t(n - 1)),
                parts[1].toStdString());
        }
        QCOMPARE(FailureOf([&] { Calculate(fields, values, kComma); }), message);

        const std::array results{Field::Panel1, Field::Panel2, Field::Panel3,
                                 Field::Panel4, Field::Panel5, Field::Panel6,
                                 Field::Panel7, Field::Panel8, Field::Panel9};
        // With an empty newUpTo no panel may change; otherwise panels must be new from Panel1 on.
        bool isNew = !newUpTo.isEmpty();
        for (Field f : results) {
            const QString name =
                QStringLiteral("Panel%1").arg(std::size_t(f) - std::size_t(Field::Panel1) + 1);
            if (isNew)
                QVERIFY2(Text(fields, f) != Text(before, f),
                         qPrintable(name + " should hold its new text"));
            else
                QVERIFY2(Text(fields, f) == Text(before, f),
                         qPrintable(name + " should keep its text"));
            // Cleared after the check, so the named panel itself still has to be new.
            if (name == newUpTo) isNew = false;
        }
    }

    void endSpeedFailureKeepsLaterSpeeds() {
        FieldRecord fields;
        GearingValues values;
        // Marks the slots, so that those the failing run never reaches can be recognised: gears 1
        // to 4 are stored one by one, 5 and 6 keep their marks.
        values.GearEndSpeed = {1, 2, 3, 4, 5, 6};
        fields.SetText(Field::Edit11, "0");
        QCOMPARE(FailureOf([&] { Calculate(fields, values, kComma); }),
                 QString("Gleitkommadivision durch Null"));
        const std::array<std::int32_t, 6> expected{170, 236, 303, 370, 5, 6};
        QCOMPARE(values.GearEndSpeed, expected);
        QCOMPARE(values.SpeedAtRpm, 104);
    }

    void circumferenceAlone() {
        FieldRecord fields;
        GearingValues values;
        CalculateCircumference(fields, values, kComma);
        QCOMPARE(Text(fields, Field::Panel1), QString("1953"));
        QCOMPARE(Text(fields, Field::Panel2), QString());
        QCOMPARE(values.PinionTeeth, 0);
        // Negative sizes are calculated, not refused: pi × -17 × 25.4 = -1356.5, rounded to -1357.
        fields.SetText(Field::Edit1, "-17");
        fields.SetText(Field::Edit2, "0");
        CalculateCircumference(fields, values, kComma);
        QCOMPARE(Text(fields, Field::Panel1), QString("-1357"));
    }
};

QTEST_APPLESS_MAIN(CalculationTest)
#include "tst_calculation.moc"
