/*
 * Checks the printed sheet by drawing it on a canvas that only records, then examining the list of
 * lines and texts. A fixed stamp and fields that each hold a text of their own make a drawing
 * repeatable and a value traceable to its field. The tests rest on the drawing order: 62 grid
 * lines first, then one line for each ticked gear, then the texts, so many entries are looked up
 * by their index. Speeds map to the page as y = 1970 - 4 x speed, with y growing downwards.
 */
#include <QtTest>

#include <climits>
#include <vector>

#include "gearing/canvas.h"
#include "gearing/clipping.h"
#include "gearing/fields.h"
#include "gearing/sheet.h"

using korvanti::Field;
using korvanti::FieldRecord;
using korvanti::Rgb;
using korvanti::SheetStamp;

namespace {

// Everything the sheet draws, in order, with the pen colour each line was drawn in.
struct Op {
    // Other stands for calls the sheet is expected not to make; it is also the default, so an
    // operation left unset cannot pass for a line or text.
    enum Kind { Line, Text, Other } kind = Other;
    Rgb pen;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

// Turns stateful canvas calls into self-contained entries: pen and current point are only
// remembered, and a line copies both into its entry. A test can therefore judge one line without
// replaying the calls before it.
class RecordingCanvas final : public korvanti::Canvas {
  public:
    void SetPenColour(Rgb colour) override { pen_ = colour; }
    void SetBrush(Rgb, korvanti::BrushStyle) override { ops.push_back(Other()); }
    void MoveTo(int x, int y) override { x_ = x, y_ = y; }
    void LineTo(int x, int y) override {
        ops.push_back({Op::Line, pen_, x_, y_, x, y, {}});
        // The end becomes the next start, so a LineTo without a MoveTo in between is recorded with
        // the right origin.
        x_ = x, y_ = y;
    }
    void Ellipse(int, int, int, int) override { ops.push_back(Other()); }
    void Rectangle(int, int, int, int) override { ops.push_back(Other()); }
    void TextOut(int x, int y, std::string_view utf8) override {
        ops.push_back({Op::Text, pen_, x, y, 0, 0, std::string(utf8)});
    }

    std::vector<Op> Of(Op::Kind kind) const {
        std::vector<Op> result;
        for (const Op& op : ops)
            if (op.kind == kind) result.push_back(op);
        return result;
    }

    std::vector<Op> ops;

  private:
    Op Other() const {
        Op op;
        op.pen = pen_;
        return op;
    }

    Rgb pen_{1, 2, 3};  // no real colour, so a missing pen change shows
    // A line drawn before any MoveTo would start at (-1,-1), which no expected start matches.
    int x_ = -1, y_ = -1;
};

using Speeds = std::array<std::int32_t, 6>;
constexpr Speeds kDefaultSpeeds{170, 236, 303, 370, 417, 455};

// Passed in rather than read from a clock, so the date and time texts are the same in each run.
const SheetStamp kStamp{"03.02.2025", "14:05:09", "https://example.org/", "rider@example.org"};

RecordingCanvas Drawn(const FieldRecord& fields, const Speeds& speeds = kDefaultSpeeds,
                      const SheetStamp& stamp = kStamp) {
    RecordingCanvas canvas;
    korvanti::DrawSheet(canvas, fields, speeds, stamp);
    return canvas;
}

// Each field holds a text of its own, so a value printed from the wrong field shows.
FieldRecord DistinctFields() {
    FieldRecord fields;
    // The index is the field's enumerator value, so entry 3 holds F3; FieldText builds its
    // expectation by the same rule.
    for (std::size_t i = 0; i < std::size_t(Field::Count); ++i)
        fields.texts[i] = "F" + std::to_string(i);
    fields.switches.fill(true);
    return fields;
}

std::string FieldText(Field field) {
    return "F" + std::to_string(std::size_t(field));
}

}  // namespace

Q_DECLARE_METATYPE(Speeds)
Q_DECLARE_METATYPE(std::vector<int>)

class TestSheet : public QObject {
    Q_OBJECT

  private slots:
    void grid();
    void gearLines_data();
    void gearLines();
    void hugeEndSpeedsStayOnTheirLine_data();
    void hugeEndSpeedsStayOnTheirLine();
    void texts_data();
    void texts();
    void allLinesComeBeforeAllTexts();
    void drawsNothingButLinesAndTexts();
    void fieldTextsArePrintedAsTheyStand_data();
    void fieldTextsArePrintedAsTheyStand();
    void uncheckedGearsKeepTheirRatios();
};

void TestSheet::grid() {
    const auto lines = Drawn(DistinctFields()).Of(Op::Line);
    // 33 upright and 29 level lines make 62. More may follow, since the gear lines are drawn after
    // the grid.
    QCOMPARE_GE(lines.size(), std::size_t(33 + 29));
    for (int k = 0; k <= 32; ++k) {
        const Op& line = lines[std::size_t(k)];
        QCOMPARE(line.pen, korvanti::colours::kGrey);
        QCOMPARE(line.x0, 300 + 50 * k);
        QCOMPARE(line.y0, 570);
        QCOMPARE(line.x1, 300 + 50 * k);
        QCOMPARE(line.y1, 1970);
    }
    // From 570 to 570 + 50 x 28 = 1970; at 4 dots per km/h the height of 1400 stands for 350 km/h.
    for (int k = 0; k <= 28; ++k) {
        const Op& line = lines[std::size_t(33 + k)];
        QCOMPARE(line.pen, korvanti::colours::kGrey);
        QCOMPARE(line.x0, 300);
        QCOMPARE(line.y0, 570 + 50 * k);
        QCOMPARE(line.x1, 1900);
        QCOMPARE(line.y1, 570 + 50 * k);
    }
}

void TestSheet::gearLines_data() {
    QTest::addColumn<Speeds>("speeds");
    QTest::addColumn<std::vector<int>>("ticked");
    QTest::addColumn<std::vector<int>>("endY");  // of the ticked gears, in order

    // For gear 1, 1970 - 4 x 170 = 1290; for gear 6, 1970 - 4 x 455 = 150, which is above the
    // grid's top at 570 and still not cut.
    QTest::newRow("defaults, all ticked") << kDefaultSpeeds << std::vector{1, 2, 3, 4, 5, 6}
                                          << std::vector{1290, 1026, 758, 490, 302, 150};
    QTest::newRow("none ticked") << kDefaultSpeeds << std::vector<int>{} << std::vector<int>{};
    QTest::newRow("gears 2 and 5 only")
        << kDefaultSpeeds << std::vector{2, 5} << std::vector{1026, 302};
    QTest::newRow("0 km/h lies on the bottom edge")
        << Speeds{0, 0, 0, 0, 0, 0} << std::vector{1} << std::vector{1970};
    QTest::newRow("400 km/h ends above the grid, not cut")
        << Speeds{400, 0, 0, 0, 0, 0} << std::vector{1} << std::vector{370};
    QTest::newRow("negative ends below the grid")
        << Speeds{0, 0, -25, 0, 0, 0} << std::vector{3} << std::vector{2070};
}

void TestSheet::gearLines() {
    QFETCH(Speeds, speeds);
    QFETCH(std::vector<int>, ticked);
    QFETCH(std::vector<int>, endY);

    FieldRecord fields = DistinctFields();
    // DistinctFields ticks everything, so the six switches are cleared before the wanted ones are
    // set.
    for (int g = 1; g <= 6; ++g) fields.switches[std::size_t(korvanti::GearSwitch(g))] = false;
    for (int g : ticked) fields.switches[std::size_t(korvanti::GearSwitch(g))] = true;

    const auto lines = Drawn(fields, speeds).Of(Op::Line);
    QCOMPARE(lines.size(), std::size_t(62) + ticked.size());
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        // An unticked gear leaves no gap: with 2 and 5 ticked, gear 5 is at index 63. Its colour
        // still follows the gear number, not the position.
        const Op& line = lines[62 + i];
        QCOMPARE(line.pen, korvanti::GearColour(ticked[i]));
        QCOMPARE(line.x0, 300);
        QCOMPARE(line.y0, 1970);
        QCOMPARE(line.x1, 1900);
        QCOMPARE(line.y1, endY[i]);
    }
}

void TestSheet::hugeEndSpeedsStayOnTheirLine_data() {
    QTest::addColumn<int>("speed");
    QTest::newRow("largest 32-bit") << INT_MAX;
    QTest::newRow("smallest 32-bit") << INT_MIN;
    QTest::newRow("just past the cut, upwards") << 263000;
    QTest::newRow("just past the cut, downwards") << -263000;
    // 536870912 times 4 is 2147483648, one more than the largest 32-bit int, so multiplying in 32
    // bits would overflow.
    QTest::newRow("a quarter of the 32-bit range") << INT_MAX / 4 + 1;
}

void TestSheet::hugeEndSpeedsStayOnTheirLine() {
    QFETCH(int, speed);
    const auto lines = Drawn(DistinctFields(), Speeds{speed, 0, 0, 0, 0, 0}).Of(Op::Line);
    QCOMPARE(lines.size(), std::size_t(62 + 6));
    const Op& line = lines[62];
    QCOMPARE(line.x0, 300);
    QCOMPARE(line.y0, 1970);
    // Cut far outside any page, in the direction the line runs.
    QVERIFY(std::abs(line.y1) >= 1000000 && std::abs(line.y1) <= korvanti::kSafeCoordinate);
    // A positive speed goes upwards, to a negative y; a product that wrapped round could come out
    // on the wrong side.
    QCOMPARE(line.y1<0, speed> 0);
    QVERIFY(line.x1 >= 300 && line.x1 <= 1900);
    // On the true line from (300, 1970) to (1900, 1970 − 4·speed), to the nearest dot.
    const long double trueY = 1970.0L - 4.0L * speed;
    // Interpolates x from the share of the full height that is left after the cut. Were the line
    // for 263000 cut at y = -1000000, that share would be 1001970 / 1052000 and x about 1823.9, so
    // 1824 would pass. Floating point keeps 4 x speed from overflowing.
    const long double xOnLine = 300.0L + 1600.0L * (line.y1 - 1970.0L) / (trueY - 1970.0L);
    QVERIFY2(std::fabs(double(line.x1 - xOnLine)) <= 0.5, qPrintable(QString::number(line.x1)));
}

namespace {

// Every text of the sheet, in drawing order, with the place of its top-left corner.
struct ExpectedText {
    QString tag;
    int x, y;
    std::string text;
};

// Builds the whole expected sequence; a row's position in the list is compared with the drawing
// order, so rows must not be rearranged for neatness.
std::vector<ExpectedText> ExpectedTexts() {
    std::vector<ExpectedText> rows;
    auto row = [&](const QString& tag, int x, int y, const std::string& text) {
        rows.push_back({tag, x, y, text});
    };
    row("date", 200, 300, kStamp.date);
    row("time", 500, 300, kStamp.time);
    row("heading", 1000, 300, "KORVANTI 1.8");
    row("title", 200, 400, FieldText(Field::Edit15));
    // An empty text is still a call of its own and takes a place in the order.
    row("footer, empty line", 200, 3000, "");
    row("footer, download", 200, 3050, "Download: https://example.org/");
    row("footer, contact", 200, 3100, "Kontakt: rider@example.org");

    row("Hinterrad", 200, 2200, "Hinterrad:");
    row("Felge label", 350, 2250, "Felge (Zoll):");
    row("Felge value", 550, 2250, FieldText(Field::Edit1));
    row("Reifen label", 350, 2300, "Reifen (mm):");
    row("Reifen value", 570, 2300, FieldText(Field::Edit2));
    row("Querschnitt label", 350, 2350, "Querschnitt (%):");
    row("Querschnitt value", 620, 2350, FieldText(Field::Edit3));
    row("Umfang label", 350, 2400, "Umfang (mm):");
    row("Umfang value", 580, 2400, FieldText(Field::Panel1));
    row("Übersetzungen", 200, 2500, "Übersetzungen:");
    row("Ritzel label", 350, 2550, "Ritzel (Z):");
    row("Ritzel value", 520, 2550, FieldText(Field::Edit4));
    row("Kettenrad label", 350, 2600, "Kettenrad (Z):");
    row("Kettenrad value", 580, 2600, FieldText(Field::Edit5));
    row("Primär label", 350, 2650, "Primär:");
    row("Primär value", 480, 2650, FieldText(Field::Edit6));
    row("Sekundär label", 350, 2700, "Sekundär:");
    row("Sekundär value", 520, 2700, FieldText(Field::Panel2));
    row("Gangübersetzungen", 1200, 2200, "Gangübersetzungen:");
    for (int g = 1; g <= 6; ++g) {
        const int y = 2200 + 50 * g;
        row(QStringLiteral("gear %1 label").arg(g), 1350, y, std::to_string(g) + ":");
        row(QStringLiteral("gear %1 ratio").arg(g), 1400, y,
            FieldText(korvanti::GearRatioField(g)));
    }
    row("Gesamtübersetzung", 1200, 2600, "Gesamtübersetzung:");
    for (int g = 1; g <= 6; ++g) {
        const int y = 2600 + 50 * g;
        row(QStringLiteral("overall %1 label").arg(g), 1350, y, std::to_string(g) + ":");
        row(QStringLiteral("overall %1 ratio").arg(g), 1400, y,
            FieldText(korvanti::OverallRatioField(g)));
    }
    // Each number starts 8 dots left of its upright grid line: 8 is at 292 + 800 = 1092 and its
    // line at 1100.
    for (int k = 0; k <= 16; ++k)
        row(QStringLiteral("rpm %1").arg(k), 292 + 100 * k, 1990, std::to_string(k));
    row("rpm axis title", 1992, 1990, "Drehzahl x 1000");
    // Runs downwards from 350, each label 20 dots above the matching level line: 350 is at 1950 -
    // 1400 = 550, its line at 570.
    for (int v = 350; v >= 0; v -= 25)
        row(QStringLiteral("km/h %1").arg(v), 225, 1950 - 4 * v, std::to_string(v));
    row("km/h axis title", 225, 500, "km/h");
    return rows;
}

}  // namespace

void TestSheet::texts_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    const auto rows = ExpectedTexts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedText& row = rows[i];
        QTest::newRow(qPrintable(row.tag))
            << int(i) << row.x << row.y << QString::fromStdString(row.text) << int(rows.size());
    }
}

// The text drawn at the row's place in the drawing order is the row's text at the row's point.
void TestSheet::texts() {
    QFETCH(int, index);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, text);
    QFETCH(int, count);

    const auto texts = Drawn(DistinctFields()).Of(Op::Text);
    // Comes before the lookup because a failed QCOMPARE leaves the function, so index cannot run
    // past the end of texts.
    QCOMPARE(int(texts.size()), count);
    const Op& drawn = texts[std::size_t(index)];
    QCOMPARE(QString::fromStdString(drawn.text), text);
    QCOMPARE(drawn.x0, x);
    QCOMPARE(drawn.y0, y);
}

void TestSheet::allLinesComeBeforeAllTexts() {
    const auto ops = Drawn(DistinctFields()).ops;
    const auto firstText =
        std::find_if(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Op::Text; });
    // Without a text the next check would have an empty range and pass for nothing.
    QVERIFY(firstText != ops.end());
    QVERIFY(std::none_of(firstText, ops.end(), [](const Op& op) { return op.kind == Op::Line; }));
}

void TestSheet::drawsNothingButLinesAndTexts() {
    const auto canvas = Drawn(DistinctFields());
    QVERIFY(canvas.Of(Op::Other).empty());
    QCOMPARE(canvas.Of(Op::Line).size(), std::size_t(62 + 6));
}

void TestSheet::fieldTextsArePrintedAsTheyStand_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The points repeat those in ExpectedTexts, so a layout change has to be made in both places.
    QTest::newRow("empty title") << int(Field::Edit15) << "" << 200 << 400;
    QTest::newRow("long title, not shortened")
        << int(Field::Edit15) << QString(300, QLatin1Char('W')) << 200 << 400;
    QTest::newRow("title with umlauts")
        << int(Field::Edit15) << "Übersetzung für Straße" << 200 << 400;
    QTest::newRow("decimal point as typed") << int(Field::Edit6) << "1.723" << 480 << 2650;
    QTest::newRow("not a number") << int(Field::Edit1) << "abc" << 550 << 2250;
    QTest::newRow("blanks kept") << int(Field::Edit4) << " 15 " << 520 << 2550;
}

void TestSheet::fieldTextsArePrintedAsTheyStand() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);

    FieldRecord fields = DistinctFields();
    fields.texts[std::size_t(field)] = text.toStdString();
    const auto texts = Drawn(fields).Of(Op::Text);
    // Searches by place, not by content, so that a text that was changed or emptied is still found
    // and then compared.
    const auto at = std::find_if(texts.begin(), texts.end(),
                                 [&](const Op& op) { return op.x0 == x && op.y0 == y; });
    QVERIFY(at != texts.end());
    QCOMPARE(QString::fromStdString(at->text), text);
}

void TestSheet::uncheckedGearsKeepTheirRatios() {
    FieldRecord fields = DistinctFields();
    for (int g = 1; g <= 6; ++g) fields.switches[std::size_t(korvanti::GearSwitch(g))] = false;
    const auto canvas = Drawn(fields);
    // The switches govern the lines only: with all six off, the 62 grid lines remain and both
    // ratio columns must still be printed.
    QCOMPARE(canvas.Of(Op::Line).size(), std::size_t(62));
    const auto texts = canvas.Of(Op::Text);
    for (int g = 1; g <= 6; ++g) {
        for (Field field : {korvanti::GearRatioField(g), korvanti::OverallRatioField(g)}) {
            // Searching by content works here because each field's text is distinct.
            QVERIFY2(std::any_of(texts.begin(), texts.end(),
                                 [&](const Op& op) { return op.text == FieldText(field); }),
                     FieldText(field).c_str());
        }
    }
}

QTEST_APPLESS_MAIN(TestSheet)
#include "tst_sheet.moc"
