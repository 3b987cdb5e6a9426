/*
 * Checks the gearing diagram on two canvases: one records each call as text, for order and
 * coordinates, the other paints pixels, for what can be seen in the end. The drawing tests start
 * from Defaults, change a switch, text or value, and draw; several draw twice with one switch
 * changed, so that the difference is a single strip. The order is grid, gear lines, dot, shift
 * mark, red zone, and later parts cover earlier ones. A strip text that cannot be read stops the
 * drawing at that strip with an exception. Drawing also writes the enabled states in the record.
 */
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gearing/calculation.h"
#include "gearing/clipping.h"
#include "gearing/diagram.h"
#include "gearing/raster.h"
#include "support/recording_canvas.h"

using korvanti::Control;
using korvanti::Field;
using korvanti::FieldRecord;
using korvanti::GearingValues;
using korvanti::RasterCanvas;
using korvanti::Rgb;
using korvanti::Switch;
using korvanti::testing::RecordingCanvas;
namespace colours = korvanti::colours;

namespace {

using Calls = std::vector<std::string>;

// Columns run 0 … 570 and rows 0 … 350. A column stands for 28 rpm and a row for 1 km/h, with 0
// km/h at row 350, so the row is 350 − speed.
constexpr int kWidth = 571, kHeight = 351;
constexpr Rgb kFace{240, 240, 240};  // stands for the panel's background

// The grid columns round(k × 17.8), k = 0 … 32.
const std::vector<int> kGridColumns{0,   18,  36,  53,  71,  89,  107, 125, 142, 160, 178,
                                    196, 214, 231, 249, 267, 285, 303, 320, 338, 356, 374,
                                    392, 409, 427, 445, 463, 481, 498, 516, 534, 552, 570};

// The window's defaults after a recalculation: end speeds 170 … 455, 104 km/h at 4500 rpm.
struct Defaults {
    FieldRecord fields;
    GearingValues values;
    // The values are calculated once, here. Tests change texts and values afterwards without
    // recalculating, which is how dotAtTheEdges can pair an rpm with a speed that does not belong
    // to it.
    Defaults() { korvanti::Calculate(fields, values, korvanti::NumberFormat{}); }
};

// The record is passed by mutable reference because drawing sets its enabled states, which
// greyingFollowsTheSwitches reads afterwards.
Calls Recorded(FieldRecord& fields, const GearingValues& values) {
    RecordingCanvas canvas;
    korvanti::DrawDiagram(canvas, kWidth, kHeight, fields, values);
    return canvas.calls;
}

// The image starts out filled with kFace, so places that nothing was drawn on can be told from the
// white grid.
RasterCanvas Drawn(FieldRecord& fields, const GearingValues& values) {
    RasterCanvas image(kWidth, kHeight, kFace);
    korvanti::DrawDiagram(image, kWidth, kHeight, fields, values);
    return image;
}

std::string Pen(Rgb c) {
    return "pen " + korvanti::testing::ColourText(c);
}

// What the grid step draws.
Calls GridCalls() {
    // One pen serves the whole grid. The end point of a line is not painted, so the lines run to
    // 351 and 571, one past the last row and column.
    Calls calls{Pen(colours::kWhite)};
    for (const int c : kGridColumns) {
        calls.push_back("move " + std::to_string(c) + " 0");
        calls.push_back("line " + std::to_string(c) + " 351");
    }
    // 15 rows and 33 columns at two calls each, plus the pen, make 97 calls.
    for (int y = 0; y <= 350; y += 25) {
        calls.push_back("move 0 " + std::to_string(y));
        calls.push_back("line 571 " + std::to_string(y));
    }
    return calls;
}

int Count(const RasterCanvas& image, Rgb colour) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) == colour;
    return n;
}

// Columns in which the two images differ.
std::vector<int> ChangedColumns(const RasterCanvas& a, const RasterCanvas& b) {
    // The columns come out in ascending order and without repeats, since the inner loop stops at
    // the first difference. Callers rely on that when they compare the list or its ends. Both
    // images must have the same size.
    std::vector<int> columns;
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// A hatched strip drawn over `under`: outline black, hatch lines in the colour, the gaps
// showing `under` unchanged. Columns [left, right) of the box, rows 0 … 350.
void VerifyHatchedStrip(const RasterCanvas& over, const RasterCanvas& under, int left, int right,
                        Rgb colour, int firstVisible, int lastVisible) {
    // The box may reach beyond the image, so its edges and the visible columns are given
    // separately. With left = -2, right = 2 and columns 0 … 1 visible, column 1 is outline and
    // column 0 hatching, while the left outline is never looked at.
    for (int x = firstVisible; x <= lastVisible; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            const bool outline = x == left || x == right - 1 || y == 0 || y == kHeight - 1;
            const Rgb want = outline                   ? colours::kBlack
                             : korvanti::OnHatch(x, y) ? colour
                                                       : under.Pixel(x, y);
            // QFAIL returns from this helper only. The calling test goes on, though it is already
            // marked as failed.
            if (over.Pixel(x, y) != want)
                QFAIL(qPrintable(QString("pixel %1, %2 is wrong").arg(x).arg(y)));
        }
    }
}

bool AllInSafeRange(const Calls& calls) {
    for (const std::string& call : calls) {
        // Pens and brushes carry colours, not coordinates.
        if (call.rfind("pen", 0) == 0 || call.rfind("brush", 0) == 0) continue;
        std::istringstream in(call);
        std::string what;
        in >> what;
        long long v = 0;
        while (in >> v)
            if (!korvanti::InSafeRange(v)) return false;
    }
    return true;
}

}  // namespace

class TestDiagram : public QObject {
    Q_OBJECT

  private slots:
    void defaultDrawingInOrder();
    void rpmColumnHalvesToEven_data();
    void rpmColumnHalvesToEven();
    void gridPixels();
    void gearLinesFollowTheirPath_data();
    void gearLinesFollowTheirPath();
    void steepGearsLeaveThroughTheTop();
    void laterGearsCoverEarlierOnes_data();
    void laterGearsCoverEarlierOnes();
    void allGearsUnchecked();
    void operatingPointDot();
    void dotAtTheEdges_data();
    void dotAtTheEdges();
    void shiftMarkOverWhatLiesBeneath();
    void shiftMarkAtTheEdges_data();
    void shiftMarkAtTheEdges();
    void redZone_data();
    void redZone();
    void markStaysVisibleThroughTheRedZone();
    void greyingFollowsTheSwitches_data();
    void greyingFollowsTheSwitches();
    void badStripTexts_data();
    void badStripTexts();
    void absurdValuesStayInRange_data();
    void absurdValuesStayInRange();
};

void TestDiagram::defaultDrawingInOrder() {
    Defaults d;
    // Pinning the calculated values first makes a change in the calculation show up here and not
    // as a puzzling difference in the drawing calls.
    QCOMPARE(d.values.GearEndSpeed, (std::array<std::int32_t, 6>{170, 236, 303, 370, 417, 455}));
    QCOMPARE(d.values.SpeedAtRpm, 104);

    Calls expected = GridCalls();
    // Each end row is 350 − end speed: 350 − 170 = 180 and 350 − 455 = -105. Negative rows lie
    // above the box and are still passed on as they are.
    const int ends[6] = {180, 114, 47, -20, -67, -105};
    for (int g = 1; g <= 6; ++g) {
        expected.push_back(Pen(korvanti::GearColour(g)));
        expected.push_back("move 0 351");
        expected.push_back("line 570 " + std::to_string(ends[g - 1]));
    }
    // The dot's centre is column 4500 / 28 = 160.7, so 161, and row 350 − 104 = 246, with 3 added
    // and taken away on each side. The mark reaches 2 to each side of column 6000 / 28 = 214.3, so
    // 214. The red zone runs from 12000 / 28 = 428.6, so 429, to the right edge.
    expected.insert(expected.end(), {"brush 0,0,0 solid", "pen 0,0,0", "ellipse 158 243 164 249",
                                     "brush 0,255,0 cross", "rect 212 0 216 351",
                                     "brush 255,0,0 cross", "rect 429 0 571 351"});
    QCOMPARE(Recorded(d.fields, d.values), expected);
}

void TestDiagram::rpmColumnHalvesToEven_data() {
    QTest::addColumn<int>("rpm");
    QTest::addColumn<qint64>("column");
    QTest::newRow("0") << 0 << qint64(0);
    // 14 / 28 = 0.5, 42 / 28 = 1.5 and 70 / 28 = 2.5 are exact halves and go to the even
    // neighbour: 0, 2 and 2. Rounding halves up would give 1, 2 and 3.
    QTest::newRow("14 is a half: down to 0") << 14 << qint64(0);
    QTest::newRow("42 is a half: up to 2") << 42 << qint64(2);
    QTest::newRow("70 is a half: down to 2") << 70 << qint64(2);
    // 4500 / 28 = 160.7; a division in integers would give 160.
    QTest::newRow("real division, 4500") << 4500 << qint64(161);
    QTest::newRow("6000") << 6000 << qint64(214);
    QTest::newRow("12000") << 12000 << qint64(429);
    // 15974 / 28 = 570.5 still lands in the last column of the box; one rpm more passes the half
    // and gives 571, the first column outside.
    QTest::newRow("15974 is a half: down to 570") << 15974 << qint64(570);
    QTest::newRow("15975") << 15975 << qint64(571);
    QTest::newRow("16000") << 16000 << qint64(571);
    QTest::newRow("negative half -14") << -14 << qint64(0);
    // 2147483647 / 28 = 76695844.54, far outside the picture but still a proper column with no
    // overflow.
    QTest::newRow("int maximum") << INT_MAX << qint64(76695845);
    QTest::newRow("int minimum") << INT_MIN << qint64(-76695845);
}

void TestDiagram::rpmColumnHalvesToEven() {
    QFETCH(int, rpm);
    QFETCH(qint64, column);
    QCOMPARE(qint64(korvanti::RpmColumn(rpm)), column);
}

void TestDiagram::gridPixels() {
    Defaults d;
    // The dot has no switch and is drawn regardless, so its rectangle is skipped below.
    d.fields.switches.fill(false);  // grid and dot only
    const RasterCanvas image = Drawn(d.fields, d.values);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x >= 158 && x < 164 && y >= 243 && y < 249) continue;  // the dot
            const bool onGrid =
                std::count(kGridColumns.begin(), kGridColumns.end(), x) || y % 25 == 0;
            if (image.Pixel(x, y) != (onGrid ? colours::kWhite : kFace))
                QFAIL(qPrintable(QString("pixel %1, %2 is wrong").arg(x).arg(y)));
        }
    }
}

void TestDiagram::gearLinesFollowTheirPath_data() {
    QTest::addColumn<int>("gear");
    QTest::addColumn<int>("endRow");
    QTest::newRow("gear 1 to row 180") << 1 << 180;
    QTest::newRow("gear 2 to row 114") << 2 << 114;
    QTest::newRow("gear 3 to row 47") << 3 << 47;
}

void TestDiagram::gearLinesFollowTheirPath() {
    QFETCH(int, gear);
    QFETCH(int, endRow);
    Defaults d;
    d.fields.switches.fill(false);
    // The gear is drawn alone because the lines share their start and later ones would cover its
    // first pixels.
    d.fields.switches[std::size_t(korvanti::GearSwitch(gear))] = true;
    const RasterCanvas image = Drawn(d.fields, d.values);
    const Rgb colour = korvanti::GearColour(gear);

    // The line from (0, 351) to (570, endRow) rises less than a row per column: one pixel in
    // each column 0 … 569 at the exact row rounded, the start row 351 lying below the box.
    const int rise = 351 - endRow;
    for (int x = 0; x < 570; ++x) {
        // Gear 3 is black like the dot, so the dot's pixels in these columns would be counted as
        // part of the line.
        if (x >= 158 && x < 164) continue;  // the dot lies over it there
        // Rounds x × rise / 570 to the nearest whole number without leaving integers. For gear 1
        // the rise is 171: column 1 gives 912 / 1140 = 0, row 351, outside the box; column 2 gives
        // 1254 / 1140 = 1, row 350.
        const int row = 351 - (2 * x * rise + 570) / 1140;
        for (int y = 0; y < kHeight; ++y) {
            // Works both ways: the line's row must have the colour, and no other row of the column
            // may have it.
            if ((image.Pixel(x, y) == colour) != (y == row))
                QFAIL(qPrintable(QString("column %1, row %2 is wrong").arg(x).arg(y)));
        }
    }
    // The end point is left out; the start lies below the box, so column 0 shows nothing.
    QVERIFY(image.Pixel(570, endRow) != colour);
    QCOMPARE(image.Pixel(2, 350), colour);
}

void TestDiagram::steepGearsLeaveThroughTheTop() {
    Defaults d;
    d.fields.switches.fill(false);
    d.fields.switches[std::size_t(Switch::CheckBox4)] = true;
    const RasterCanvas image = Drawn(d.fields, d.values);
    const Rgb green = korvanti::GearColour(4);
    // Gear 4 ends at row -20: it reaches row 0 near column 570 × 351 / 371 = 539.3.
    std::vector<int> top;
    for (int x = 0; x < kWidth; ++x)
        if (image.Pixel(x, 0) == green) top.push_back(x);
    // The rise at column 539 is 539 × 371 / 570 = 350.8 and at column 540 it is 351.5 just short
    // of the half, so both round to 351, which is row 0. Column 541 gives 352.1 and is already
    // above the box.
    QCOMPARE(top, (std::vector<int>{539, 540}));
    for (int x = 541; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) QVERIFY(image.Pixel(x, y) != green);
}

void TestDiagram::laterGearsCoverEarlierOnes_data() {
    QTest::addColumn<int>("highest");
    QTest::newRow("gears 1 to 5: gear 5 on top") << 5;
    QTest::newRow("gears 1 to 4: gear 4 on top") << 4;
    QTest::newRow("gears 1 and 2: gear 2 on top") << 2;
}

void TestDiagram::laterGearsCoverEarlierOnes() {
    QFETCH(int, highest);
    Defaults d;
    // Gear 6 is off in all rows. It would not reach the tested pixel anyway: by column 2 it has
    // risen 2 × 456 / 570 = 1.6, which puts it in row 349.
    for (int g = highest + 1; g <= 6; ++g)
        d.fields.switches[std::size_t(korvanti::GearSwitch(g))] = false;
    // Gears 1 to 5 all pass through (2, 350), just above their common start.
    QCOMPARE(Drawn(d.fields, d.values).Pixel(2, 350), korvanti::GearColour(highest));
}

void TestDiagram::allGearsUnchecked() {
    Defaults d;
    for (int g = 1; g <= 6; ++g) d.fields.switches[std::size_t(korvanti::GearSwitch(g))] = false;
    // An unchecked gear leaves no trace in the calls, not even its pen.
    const Calls calls = Recorded(d.fields, d.values);
    Calls expected = GridCalls();
    expected.insert(expected.end(), {"brush 0,0,0 solid", "pen 0,0,0", "ellipse 158 243 164 249",
                                     "brush 0,255,0 cross", "rect 212 0 216 351",
                                     "brush 255,0,0 cross", "rect 429 0 571 351"});
    QCOMPARE(calls, expected);

    const RasterCanvas image = Drawn(d.fields, d.values);
    for (int g = 1; g <= 5; ++g) {
        if (g == 3) continue;  // black, as the dot and the outlines
        QCOMPARE(Count(image, korvanti::GearColour(g)), 0);
    }
}

void TestDiagram::operatingPointDot() {
    Defaults d;
    const RasterCanvas image = Drawn(d.fields, d.values);
    // Inside the rectangle 158, 243 – 164, 249: black; around it: not.
    for (int y = 240; y < 252; ++y) {
        for (int x = 155; x < 167; ++x) {
            const bool inRect = x >= 158 && x < 164 && y >= 243 && y < 249;
            // Gear 3's line is black too, but in these columns it runs through rows 262 … 268,
            // below the rows looked at here.
            if (!inRect) QVERIFY(image.Pixel(x, y) != colours::kBlack);
        }
    }
    // The four middle rows are filled across the whole width. The top and bottom rows, 243 and
    // 248, are rounded off, so each is tested at one inner point only.
    for (int y = 244; y < 248; ++y)
        for (int x = 158; x < 164; ++x) QCOMPARE(image.Pixel(x, y), colours::kBlack);
    QCOMPARE(image.Pixel(160, 243), colours::kBlack);
    QCOMPARE(image.Pixel(161, 248), colours::kBlack);
}

void TestDiagram::dotAtTheEdges_data() {
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("firstColumn");  // -1: nothing of it shows
    QTest::addColumn<int>("lastColumn");
    // The centre is column 571, so the dot covers 568 … 573, of which 568 … 570 lie in the box.
    QTest::newRow("16000 rpm: only the left half") << "16000" << 171 << 568 << 570;
    QTest::newRow("0 rpm: only the right half") << "0" << 20 << 0 << 2;
    // The centre row is 350 − 352 = -2, so the dot covers rows -5 … 0. Its bottom row is narrower
    // than its middle, hence columns 159 … 162.
    QTest::newRow("352 km/h: its bottom row shows") << "4500" << 352 << 159 << 162;
    QTest::newRow("353 km/h: wholly above the box") << "4500" << 353 << -1 << -1;
    // The centre row is 353, so the dot covers 350 … 355 and only its narrow top row is in the
    // box.
    QTest::newRow("-3 km/h: its top row shows") << "4500" << -3 << 159 << 162;
    QTest::newRow("at 104 km/h: all of it") << "4500" << 104 << 158 << 163;
    QTest::newRow("-4 km/h: wholly below the box") << "4500" << -4 << -1 << -1;
}

void TestDiagram::dotAtTheEdges() {
    QFETCH(QString, rpm);
    QFETCH(int, speed);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    Defaults d;
    // With the switches off, nothing but the dot is black: gear 3 and the strip outlines are gone.
    // Searching for black then finds the dot alone.
    d.fields.switches.fill(false);
    d.fields.texts[std::size_t(Field::Edit14)] = rpm.toStdString();
    d.values.SpeedAtRpm = speed;
    const RasterCanvas image = Drawn(d.fields, d.values);
    std::vector<int> columns;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (image.Pixel(x, y) == colours::kBlack) {
                columns.push_back(x);
                break;
            }
    if (firstColumn < 0) {
        QVERIFY(columns.empty());
    } else {
        QCOMPARE(columns.front(), firstColumn);
        QCOMPARE(columns.back(), lastColumn);
    }
}

void TestDiagram::shiftMarkOverWhatLiesBeneath() {
    Defaults d;
    d.fields.switches[std::size_t(Switch::CBRotBereich)] = false;
    d.fields.switches[std::size_t(Switch::CBMarke)] = false;
    const RasterCanvas without = Drawn(d.fields, d.values);
    d.fields.switches[std::size_t(Switch::CBMarke)] = true;
    const RasterCanvas with = Drawn(d.fields, d.values);
    // 6000 rpm: outline on columns 212 and 215, lime hatching between, gaps transparent.
    QCOMPARE(ChangedColumns(with, without), (std::vector<int>{212, 213, 214, 215}));
    VerifyHatchedStrip(with, without, 212, 216, colours::kLime, 212, 215);
    // Shows that hatch lines were really painted; a pattern without any line in the strip would
    // pass the check above.
    QVERIFY(Count(with, colours::kLime) > 0);
}

void TestDiagram::shiftMarkAtTheEdges_data() {
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<int>("left");
    QTest::addColumn<std::vector<int>>("visible");
    // Centred on column 0, the strip covers -2 … 1. Its left outline is cut away and its right one
    // falls in column 1.
    QTest::newRow("0 rpm: hatching in column 0, outline in 1") << "0" << -2 << std::vector{0, 1};
    QTest::newRow("14 rpm halves to 0") << "14" << -2 << std::vector{0, 1};
    QTest::newRow("42 rpm halves to 2") << "42" << 0 << std::vector{0, 1, 2, 3};
    QTest::newRow("70 rpm halves to 2") << "70" << 0 << std::vector{0, 1, 2, 3};
    // 16000 / 28 = 571.4 gives centre 571, so the strip covers 569 … 572.
    QTest::newRow("16000 rpm: outline in 569, hatching in 570")
        << "16000" << 569 << std::vector{569, 570};
    // -500 / 28 = -17.9 rounds to -18, so the strip covers -20 … -17. A negative number is a valid
    // text; its strip simply lies outside.
    QTest::newRow("negative: nothing shows") << "-500" << -20 << std::vector<int>{};
}

void TestDiagram::shiftMarkAtTheEdges() {
    QFETCH(QString, rpm);
    QFETCH(int, left);
    QFETCH(std::vector<int>, visible);
    Defaults d;
    // The red zone reaches to the right edge and would cover the mark at 16000 rpm.
    d.fields.switches[std::size_t(Switch::CBRotBereich)] = false;
    d.fields.switches[std::size_t(Switch::CBMarke)] = false;
    d.fields.texts[std::size_t(Field::EditMarke)] = rpm.toStdString();
    const RasterCanvas without = Drawn(d.fields, d.values);
    d.fields.switches[std::size_t(Switch::CBMarke)] = true;
    const RasterCanvas with = Drawn(d.fields, d.values);
    QCOMPARE(ChangedColumns(with, without), visible);
    // front and back must not be called on an empty vector, and with no visible column there is
    // nothing to verify.
    if (!visible.empty())
        VerifyHatchedStrip(with, without, left, left + 4, colours::kLime, visible.front(),
                           visible.back());
}

void TestDiagram::redZone_data() {
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<int>("left");  // of the visible zone; 571: nothing shows
    QTest::newRow("12000 rpm from column 429") << "12000" << 429;
    QTest::newRow("0 rpm: the whole box") << "0" << 0;
    // The zone is one column wide here, so its left and right outlines fall together and no
    // hatching is left.
    QTest::newRow("15974 rpm halves to 570: only its outline") << "15974" << 570;
    QTest::newRow("15975 rpm: nothing") << "15975" << 571;
    QTest::newRow("16000 rpm: nothing") << "16000" << 571;
    // -1000 / 28 = -35.7 rounds to -36. Column 0 is then ordinary hatching, as the left outline is
    // cut away.
    QTest::newRow("negative: the whole box, its left outline outside") << "-1000" << -36;
}

void TestDiagram::redZone() {
    QFETCH(QString, rpm);
    QFETCH(int, left);
    Defaults d;
    d.fields.switches[std::size_t(Switch::CBRotBereich)] = false;
    d.fields.texts[std::size_t(Field::EditRotBereich)] = rpm.toStdString();
    const RasterCanvas without = Drawn(d.fields, d.values);
    d.fields.switches[std::size_t(Switch::CBRotBereich)] = true;
    const RasterCanvas with = Drawn(d.fields, d.values);
    const std::vector<int> changed = ChangedColumns(with, without);
    if (left >= kWidth) {
        QVERIFY(changed.empty());
        return;
    }
    const int first = std::max(left, 0);
    QCOMPARE(changed.front(), first);
    QCOMPARE(changed.back(), kWidth - 1);
    // The changed columns are distinct and their first and last are already fixed, so the right
    // count proves that none between them was missed.
    QCOMPARE(int(changed.size()), kWidth - first);
    VerifyHatchedStrip(with, without, left, kWidth, colours::kRed, first, kWidth - 1);
}

void TestDiagram::markStaysVisibleThroughTheRedZone() {
    Defaults d;
    d.fields.texts[std::size_t(Field::EditMarke)] = "14000";  // column 500
    const RasterCanvas image = Drawn(d.fields, d.values);
    d.fields.switches[std::size_t(Switch::CBMarke)] = false;
    const RasterCanvas withoutMark = Drawn(d.fields, d.values);
    // In the gaps of the red hatching the mark's outline shows.
    int shown = 0;
    // Rows 0 and 350 are left out because the red zone's own outline runs there and is black on
    // the hatch lines as well.
    for (int y = 1; y < kHeight - 1; ++y) {
        if (korvanti::OnHatch(498, y)) continue;
        QCOMPARE(image.Pixel(498, y), colours::kBlack);
        ++shown;
    }
    // Keeps the loop from passing with hardly any row compared, should the pattern leave few gaps.
    QVERIFY(shown > 200);
    // Both hatchings share the pattern's phase, so the red one covers the lime one exactly:
    // of the mark, its outline shows.
    QCOMPARE(ChangedColumns(image, withoutMark), (std::vector<int>{498, 501}));
}

void TestDiagram::greyingFollowsTheSwitches_data() {
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("red");
    QTest::newRow("both on") << true << true;
    QTest::newRow("mark off") << false << true;
    QTest::newRow("red zone off") << true << false;
    QTest::newRow("both off") << false << false;
}

void TestDiagram::greyingFollowsTheSwitches() {
    QFETCH(bool, mark);
    QFETCH(bool, red);
    // Starting from both states shows that drawing really sets the flags, to true as well as to
    // false, and does not just leave a value that happens to fit.
    for (const bool before : {true, false}) {
        Defaults d;
        d.fields.enabledState.fill(before);
        d.fields.switches[std::size_t(Switch::CBMarke)] = mark;
        d.fields.switches[std::size_t(Switch::CBRotBereich)] = red;
        const Calls calls = Recorded(d.fields, d.values);
        const auto& state = d.fields.enabledState;
        QCOMPARE(state[std::size_t(Control::EditMarke)], mark);
        QCOMPARE(state[std::size_t(Control::Label47)], mark);
        QCOMPARE(state[std::size_t(Control::EditRotBereich)], red);
        QCOMPARE(state[std::size_t(Control::Label48)], red);
        QCOMPARE(std::count(calls.begin(), calls.end(), "rect 212 0 216 351"), mark ? 1 : 0);
        QCOMPARE(std::count(calls.begin(), calls.end(), "rect 429 0 571 351"), red ? 1 : 0);
    }
}

void TestDiagram::badStripTexts_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("markOn");
    QTest::addColumn<QString>("red");
    QTest::addColumn<bool>("redOn");
    QTest::addColumn<bool>("failsAtMark");  // else at the red zone, after the mark

    QTest::newRow("empty mark, box checked") << "" << true << "12000" << true << true;
    // The mark's text is read even when its box is unchecked, so a bad text fails although no
    // strip would be drawn.
    QTest::newRow("empty mark, box unchecked") << "" << false << "12000" << true << true;
    // Whole numbers are read strictly: a single trailing blank is enough to fail.
    QTest::newRow("mark with a blank") << "6000 " << true << "12000" << true << true;
    // One more than the largest 32-bit integer, 2147483647.
    QTest::newRow("mark beyond 32 bits") << "2147483648" << true << "12000" << false << true;
    // The strips are read one after the other, so the message names the mark's text and the red
    // zone's is not reached.
    QTest::newRow("bad mark, bad red zone: the mark fails") << "x" << true << "y" << true << true;
    QTest::newRow("bad red zone after a good mark") << "6000" << true << "zwölf" << true << false;
    QTest::newRow("bad red zone, mark off, red box unchecked")
        << "6000" << false << "" << false << false;
}

void TestDiagram::badStripTexts() {
    QFETCH(QString, mark);
    QFETCH(bool, markOn);
    QFETCH(QString, red);
    QFETCH(bool, redOn);
    QFETCH(bool, failsAtMark);
    const QString badText = failsAtMark ? mark : red;
    // The mark is drawn only if its text was good and its box is checked. The red zone is never
    // drawn here, since each row fails at it or before it.
    const int strips = !failsAtMark && markOn ? 1 : 0;

    Defaults d;
    d.fields.texts[std::size_t(Field::EditMarke)] = mark.toStdString();
    d.fields.texts[std::size_t(Field::EditRotBereich)] = red.toStdString();
    d.fields.switches[std::size_t(Switch::CBMarke)] = markOn;
    d.fields.switches[std::size_t(Switch::CBRotBereich)] = redOn;
    // A state no recalculation would leave, so any change to it shows.
    const std::array<bool, 4> before{!markOn, markOn, !redOn, redOn};
    d.fields.enabledState = before;

    RecordingCanvas canvas;
    try {
        korvanti::DrawDiagram(canvas, kWidth, kHeight, d.fields, d.values);
        QFAIL("no failure");
    } catch (const korvanti::Failure& failure) {
        QCOMPARE(QString::fromStdString(failure.what()),
                 QString::fromStdString(korvanti::messages::NotAnInteger(badText.toStdString())));
    }
    // Grid, gear lines and dot stay drawn, in full.
    const auto dot = std::find(canvas.calls.begin(), canvas.calls.end(), "ellipse 158 243 164 249");
    QVERIFY(dot != canvas.calls.end());
    // Ahead of the ellipse come the grid's 97 calls, three calls for each of six gears, and the
    // dot's brush and pen: 117 in all.
    QCOMPARE(int(std::distance(canvas.calls.begin(), dot)), int(GridCalls().size()) + 3 * 6 + 2);
    const auto rects = std::count_if(canvas.calls.begin(), canvas.calls.end(),
                                     [](const std::string& c) { return c.rfind("rect", 0) == 0; });
    QCOMPARE(int(rects), strips);

    const auto& state = d.fields.enabledState;
    // A mark read before the failure has set its field and label; a failing one keeps them.
    QCOMPARE(state[std::size_t(Control::EditMarke)],
             failsAtMark ? before[std::size_t(Control::EditMarke)] : markOn);
    QCOMPARE(state[std::size_t(Control::Label47)],
             failsAtMark ? before[std::size_t(Control::Label47)] : markOn);
    // The red zone is either not reached or fails while its text is read, so its field and label
    // keep their earlier state in all rows.
    QCOMPARE(state[std::size_t(Control::EditRotBereich)],
             before[std::size_t(Control::EditRotBereich)]);
    QCOMPARE(state[std::size_t(Control::Label48)], before[std::size_t(Control::Label48)]);
}

void TestDiagram::absurdValuesStayInRange_data() {
    QTest::addColumn<int>("endSpeed");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("red");

    QTest::newRow("int maxima") << INT_MAX << INT_MAX << "2147483647"
                                << "2147483647"
                                << "2147483647";
    QTest::newRow("int minima") << INT_MIN << INT_MIN << "-2147483648"
                                << "-2147483648"
                                << "-2147483648";
    QTest::newRow("mixed") << INT_MIN << INT_MAX << "-2147483648"
                           << "2147483647"
                           << "-2147483648";
    // 30000000 / 28 gives column 1071429, so the strips are tried at about the same size as the
    // gear ends and the speed.
    QTest::newRow("just beyond the safe range") << 1100000 << -1100000 << "30000000"
                                                << "-30000000"
                                                << "30000000";
}

void TestDiagram::absurdValuesStayInRange() {
    QFETCH(int, endSpeed);
    QFETCH(int, speed);
    QFETCH(QString, rpm);
    QFETCH(QString, mark);
    QFETCH(QString, red);

    Defaults d;
    d.values.GearEndSpeed.fill(endSpeed);
    // This line needs no cutting and must come out unharmed among the extreme ones; the pixel
    // check at the end looks for it.
    d.values.GearEndSpeed[1] = 0;  // one ordinary line among them
    d.values.SpeedAtRpm = speed;
    d.fields.texts[std::size_t(Field::Edit14)] = rpm.toStdString();
    d.fields.texts[std::size_t(Field::EditMarke)] = mark.toStdString();
    d.fields.texts[std::size_t(Field::EditRotBereich)] = red.toStdString();

    const Calls calls = Recorded(d.fields, d.values);
    QVERIFY(AllInSafeRange(calls));
    // Every gear still has its line, and a cut one ends on the exact line's course.
    int lines = 0;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        // Grid lines start at row 350 or above, so this text marks the start of a gear line. The
        // number found so far is also the index of the gear whose speed belongs to it.
        if (calls[i] != "move 0 351") continue;
        std::istringstream in(calls[i + 1]);
        std::string what;
        long double x = 0, y = 0;
        in >> what >> x >> y;
        // The distance is measured at right angles from the recorded end point to the line through
        // (0, 351) and (570, endY). One pixel is allowed because a cut end is rounded to whole
        // coordinates; a larger distance would mean that cutting changed the slope.
        const long double endY = 350.0L - d.values.GearEndSpeed[std::size_t(lines)];
        const long double dy = endY - 351,
                          distance = (x * dy - 570 * (y - 351)) / std::sqrt(570.0L * 570 + dy * dy);
        QVERIFY2(std::fabs(distance) <= 1, calls[i + 1].c_str());
        ++lines;
    }
    QCOMPARE(lines, 6);

    // Gear 2 at 0 km/h runs along the bottom row from column 285 on, where only the red
    // zone's outline may cover it.
    const RasterCanvas image = Drawn(d.fields, d.values);
    // With the smallest integer the red zone fills the box and its bottom outline blackens row
    // 350. With the largest integer or 30000000 rpm it starts far to the right and gear 2 stays
    // visible.
    const bool zoneThere = korvanti::RpmColumn(korvanti::ReadWhole(red.toStdString())) <= 400;
    QCOMPARE(image.Pixel(400, 350), zoneThere ? colours::kBlack : korvanti::GearColour(2));
}

// No application object is needed, as both canvases are drawn on without a window. The include
// below supplies the moc output for the class in this .cpp file.
QTEST_APPLESS_MAIN(TestDiagram)
#include "tst_diagram.moc"
