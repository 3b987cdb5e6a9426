/*
 * Checks the raster canvas pixel by pixel, and checks that the helpers which cut huge coordinates
 * leave the visible picture alone. The line and rectangle tests collect the pixels of one colour
 * and compare them with a handwritten list; the hatch and ellipse tests compare single pixels or
 * test properties such as symmetry. The clipping tests draw a shape directly and through the
 * helper on two images of equal size, then run the helper again on a canvas that logs its calls,
 * to see that the coordinates it passes on are in range. Line ends and right and bottom limits are
 * exclusive throughout.
 */
#include <QtTest>

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "gearing/clipping.h"
#include "gearing/raster.h"
#include "support/recording_canvas.h"

using korvanti::BrushStyle;
using korvanti::RasterCanvas;
using korvanti::Rgb;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

constexpr Rgb kPaper{240, 240, 240};
constexpr Rgb kInk{10, 20, 30};
constexpr Rgb kPaint{200, 100, 50};
constexpr Rgb kStripe{0, 0, 200};

// The pixels of the image that hold the colour, row by row.
Pixels PixelsOf(const RasterCanvas& image, Rgb colour) {
    Pixels found;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) == colour) found.emplace_back(x, y);
    return found;
}

// Brings a handwritten list into the order of PixelsOf, so the tables may name pixels in whatever
// order reads best. For example (1,0), (1,1), (0,1) becomes (1,0), (0,1), (1,1).
Pixels Sorted(Pixels pixels) {
    std::sort(pixels.begin(), pixels.end(), [](auto a, auto b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    return pixels;
}

// The same line up to ties: where the exact line passes through a rounding half, a line cut to
// whole end points may take the neighbouring pixel, but never one further away.
bool SameUpToTies(const Pixels& a, const Pixels& b) {
    // The search below runs only from a to b, so pixels of b with no partner in a would go
    // unnoticed without this count. Two empty lists count as the same.
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&](auto p) {
        return std::any_of(b.begin(), b.end(), [&](auto q) {
            return std::abs(p.first - q.first) <= 1 && std::abs(p.second - q.second) <= 1;
        });
    });
}

// Walks a's pixel count through both buffers and does not look at b's size, so both images must
// have the same dimensions.
bool SameImage(const RasterCanvas& a, const RasterCanvas& b) {
    return std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

}  // namespace

// The data tables need types known to Qt's meta-type system. The alias matters here as well: the
// comma inside the pair would split the macro's argument in two.
Q_DECLARE_METATYPE(Pixels)
Q_DECLARE_METATYPE(BrushStyle)

class TestRaster : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs the private slots in the order of declaration. A slot named like a test plus
    // _data is not a test itself; it fills the table, and the test then runs once for each row.
    void lines_data();
    void lines();
    void lineToGoesOnFromTheLastPoint();
    void rectangles_data();
    void rectangles();
    void hatchedBrushLeavesItsGapsTransparent();
    void hatchPattern_data();
    void hatchPattern();
    void ellipseStaysInsideItsRectangle_data();
    void ellipseStaysInsideItsRectangle();
    void ellipseOutlineInPenFillInBrush();
    void fillPaintsEverythingAndForgetsTexts();
    void safeLineKeepsTheLinesCourse_data();
    void safeLineKeepsTheLinesCourse();
    void safeRectangleShowsTheSame_data();
    void safeRectangleShowsTheSame();
};

void TestRaster::lines_data() {
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<Pixels>("expected");

    QTest::newRow("horizontal: start in, end out")
        << 1 << 1 << 4 << 1 << Pixels{{1, 1}, {2, 1}, {3, 1}};
    QTest::newRow("leftwards") << 4 << 1 << 1 << 1 << Pixels{{2, 1}, {3, 1}, {4, 1}};
    QTest::newRow("vertical") << 2 << 0 << 2 << 3 << Pixels{{2, 0}, {2, 1}, {2, 2}};
    QTest::newRow("upwards") << 2 << 3 << 2 << 0 << Pixels{{2, 1}, {2, 2}, {2, 3}};
    QTest::newRow("diagonal") << 0 << 0 << 3 << 3 << Pixels{{0, 0}, {1, 1}, {2, 2}};
    // The exact heights at columns 1, 2 and 3 are 0.5, 1 and 1.5. Counting from row 0, the halves
    // become 1 and 2, away from the start.
    QTest::newRow("shallow: halves away from the start")
        << 0 << 0 << 4 << 2 << Pixels{{0, 0}, {1, 1}, {2, 1}, {3, 2}};
    // The same segment from the other end: now the start is row 2, so 1.5 at column 3 becomes 1
    // and 0.5 at column 1 becomes 0. Direction therefore changes which pixels are hit, not only
    // which end is left out.
    QTest::newRow("shallow backwards")
        << 4 << 2 << 0 << 0 << Pixels{{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    QTest::newRow("steep") << 0 << 0 << 1 << 3 << Pixels{{0, 0}, {0, 1}, {1, 2}};
    QTest::newRow("zero length draws nothing") << 3 << 3 << 3 << 3 << Pixels{};
    QTest::newRow("one step: only the start") << 3 << 3 << 4 << 3 << Pixels{{3, 3}};
    QTest::newRow("starting left of the image")
        << -2 << 1 << 3 << 1 << Pixels{{0, 1}, {1, 1}, {2, 1}};
    QTest::newRow("ending below the image: the last row shows")
        << 5 << 4 << 5 << 9 << Pixels{{5, 4}, {5, 5}, {5, 6}, {5, 7}};
    QTest::newRow("end point on the edge is left out")
        << 0 << 7 << 8 << 7
        << Pixels{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
    // The distance between the ends is 4294967295, which does not fit a 32-bit int, so line
    // arithmetic done in int would overflow here.
    QTest::newRow("across the whole int range")
        << INT_MIN << 3 << INT_MAX << 3
        << Pixels{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
    QTest::newRow("wholly outside") << -5 << -1 << 20 << -1 << Pixels{};
    QTest::newRow("far diagonal through the corner")
        << -1000000000 << -1000000000 << 1000000000 << 1000000000
        << Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
}

void TestRaster::lines() {
    QFETCH(int, x0);
    QFETCH(int, y0);
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(Pixels, expected);

    RasterCanvas image(8, 8, kPaper);
    image.SetPenColour(kInk);
    image.MoveTo(x0, y0);
    image.LineTo(x1, y1);
    QCOMPARE(PixelsOf(image, kInk), Sorted(expected));
    // Both counts together make up the 64 pixels of the 8 x 8 image, so this also catches stray
    // pixels in a third colour.
    QCOMPARE(PixelsOf(image, kPaper).size(), 64 - expected.size());
}

void TestRaster::lineToGoesOnFromTheLastPoint() {
    RasterCanvas image(8, 8, kPaper);
    image.SetPenColour(kInk);
    image.MoveTo(1, 1);
    image.LineTo(4, 1);
    // No MoveTo comes in between: the first line must leave the current point at (4,1), although
    // it did not paint that pixel.
    image.LineTo(4, 3);
    // The corner belongs to the second line, as its start; the second line's end is left out.
    QCOMPARE(PixelsOf(image, kInk), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
}

void TestRaster::rectangles_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<Pixels>("outline");
    QTest::addColumn<Pixels>("inside");

    QTest::newRow("4 x 3: right and bottom stop one short")
        << 1 << 1 << 5 << 4
        << Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}
        << Pixels{{2, 2}, {3, 2}};
    QTest::newRow("one column wide: all outline")
        << 2 << 0 << 3 << 3 << Pixels{{2, 0}, {2, 1}, {2, 2}} << Pixels{};
    QTest::newRow("two wide: all outline")
        << 2 << 0 << 4 << 3 << Pixels{{2, 0}, {3, 0}, {2, 1}, {3, 1}, {2, 2}, {3, 2}} << Pixels{};
    QTest::newRow("empty") << 3 << 3 << 3 << 6 << Pixels{} << Pixels{};
    QTest::newRow("inverted draws nothing") << 5 << 1 << 2 << 4 << Pixels{} << Pixels{};
    // Covers columns and rows -2 to 1. The outline at -2 is off the image, so only the one at
    // column 1 and row 1 shows, and (0,0) is already inside.
    QTest::newRow("left and top outside: their outline is not seen")
        << -2 << -2 << 2 << 2 << Pixels{{1, 0}, {1, 1}, {0, 1}} << Pixels{{0, 0}};
    // The side columns -1 and 8 and the bottom row 8 are off the image, so row 6 is the only
    // outline seen and row 7 is inside from edge to edge.
    QTest::newRow("wider than the image: the inside reaches its edges")
        << -1 << 6 << 9 << 9
        << Pixels{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}
        << Pixels{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
    QTest::newRow("whole int range")
        << INT_MIN << 7 << INT_MAX << INT_MAX
        << Pixels{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}} << Pixels{};
}

void TestRaster::rectangles() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(Pixels, outline);
    QFETCH(Pixels, inside);

    RasterCanvas image(8, 8, kPaper);
    image.SetPenColour(kInk);
    image.SetBrush(kPaint, BrushStyle::Solid);
    image.Rectangle(left, top, right, bottom);
    QCOMPARE(PixelsOf(image, kInk), Sorted(outline));
    QCOMPARE(PixelsOf(image, kPaint), Sorted(inside));
}

void TestRaster::hatchedBrushLeavesItsGapsTransparent() {
    // Stripes beneath, so a gap that is filled rather than left alone shows.
    RasterCanvas before(24, 20, kPaper);
    before.SetPenColour(kStripe);
    for (int y = 0; y < 20; y += 3) {
        before.MoveTo(0, y);
        before.LineTo(24, y);
    }
    RasterCanvas after = before;
    after.SetPenColour(kInk);
    after.SetBrush(kPaint, BrushStyle::DiagonalCross);
    after.Rectangle(3, 2, 21, 17);

    int hatched = 0, gaps = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inRect = x >= 3 && x < 21 && y >= 2 && y < 17;
            const bool onOutline = inRect && (x == 3 || x == 20 || y == 2 || y == 16);
            // The hatch is looked up by image coordinates, not by distance from the rectangle's
            // corner, so the pattern stays put wherever the rectangle starts.
            const Rgb want = !inRect                   ? before.Pixel(x, y)
                             : onOutline               ? kInk
                             : korvanti::OnHatch(x, y) ? kPaint
                                                       : before.Pixel(x, y);
            QCOMPARE(after.Pixel(x, y), want);
            if (inRect && !onOutline) ++(korvanti::OnHatch(x, y) ? hatched : gaps);
        }
    }
    // Guards the loop above against passing for nothing: its expected colours come from OnHatch
    // itself, so a pattern that is on everywhere or nowhere could still agree. The inside is 16 by
    // 13, so 208 pixels are counted.
    QVERIFY(hatched > 0);
    QVERIFY(gaps > hatched);
}

void TestRaster::hatchPattern_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("on");
    QTest::newRow("origin") << 0 << 0 << true;
    QTest::newRow("falling diagonal") << 3 << 3 << true;
    QTest::newRow("rising diagonal") << 7 << 0 << true;
    QTest::newRow("rising diagonal, row 2") << 5 << 2 << true;
    QTest::newRow("beside the origin") << 1 << 0 << false;
    QTest::newRow("tile centre gap") << 4 << 0 << false;
    QTest::newRow("next tile") << 8 << 8 << true;
    // Column -1 must act like column 7, one tile of 8 further on. The C++ remainder of -1 by 8 is
    // -1, so a plain % would not give that.
    QTest::newRow("negative columns repeat the tile") << -1 << 0 << true;
    QTest::newRow("negative gap") << -2 << 0 << false;
    QTest::newRow("negative both") << -8 << -16 << true;
}

void TestRaster::hatchPattern() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, on);
    QCOMPARE(korvanti::OnHatch(x, y), on);
}

void TestRaster::ellipseStaysInsideItsRectangle_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::newRow("6 x 6 dot") << 4 << 5 << 10 << 11;
    QTest::newRow("odd size") << 3 << 3 << 8 << 12;
    QTest::newRow("one pixel") << 6 << 6 << 7 << 7;
    QTest::newRow("wide and flat") << 1 << 7 << 15 << 10;
    QTest::newRow("cut by the left edge") << -3 << 4 << 3 << 10;
}

void TestRaster::ellipseStaysInsideItsRectangle() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);

    RasterCanvas image(16, 16, kPaper);
    image.SetPenColour(kInk);
    // Pen and brush share one colour, so the search returns outline and inside together as one
    // shape.
    image.SetBrush(kInk, BrushStyle::Solid);
    image.Ellipse(left, top, right, bottom);
    const Pixels dot = PixelsOf(image, kInk);
    QVERIFY(!dot.empty());
    const std::set<std::pair<int, int>> set(dot.begin(), dot.end());
    for (const auto& [x, y] : dot) {
        QVERIFY(x >= left && x < right && y >= top && y < bottom);
        // Symmetric about both of the rectangle's centre lines, where the mirror is visible.
        const int mx = left + right - 1 - x, my = top + bottom - 1 - y;
        // With limits 4 and 10, column 4 mirrors to 9. Only negative mirrors are skipped, because
        // the table's right and bottom limits all lie within the 16 x 16 image.
        if (mx >= 0) QVERIFY(set.count({mx, y}));
        if (my >= 0) QVERIFY(set.count({x, my}));
    }
    // Each edge of the rectangle is touched where it is visible: the ellipse fills it.
    const auto touches = [&](auto pred) { return std::any_of(dot.begin(), dot.end(), pred); };
    // A left edge at a negative column cannot be touched, so for such a row the second condition
    // lets any pixel pass.
    QVERIFY(touches([&](auto p) { return p.first == std::max(left, 0) || left < 0; }));
    QVERIFY(touches([&](auto p) { return p.first == right - 1; }));
    QVERIFY(touches([&](auto p) { return p.second == top; }));
    QVERIFY(touches([&](auto p) { return p.second == bottom - 1; }));
}

void TestRaster::ellipseOutlineInPenFillInBrush() {
    RasterCanvas image(12, 12, kPaper);
    image.SetPenColour(kInk);
    image.SetBrush(kPaint, BrushStyle::Solid);
    // Covers columns and rows 1 to 10, so the centre falls between 5 and 6 and either may serve as
    // the middle. The margin of one pixel keeps the neighbour lookups at the end inside the image.
    image.Ellipse(1, 1, 11, 11);
    // Corners lie outside the circle; its middle is brush; its extreme points are pen.
    QCOMPARE(image.Pixel(1, 1), kPaper);
    QCOMPARE(image.Pixel(10, 10), kPaper);
    QCOMPARE(image.Pixel(5, 5), kPaint);
    QCOMPARE(image.Pixel(6, 6), kPaint);
    QCOMPARE(image.Pixel(1, 5), kInk);
    QCOMPARE(image.Pixel(10, 6), kInk);
    QCOMPARE(image.Pixel(5, 1), kInk);
    QCOMPARE(image.Pixel(6, 10), kInk);
    // The outline is closed: every brush pixel has only ellipse pixels around it.
    for (const auto& [x, y] : PixelsOf(image, kPaint))
        for (const auto& [dx, dy] : {std::pair(-1, 0), {1, 0}, {0, -1}, {0, 1}})
            QVERIFY(image.Pixel(x + dx, y + dy) != kPaper);
}

void TestRaster::fillPaintsEverythingAndForgetsTexts() {
    RasterCanvas image(5, 4, kPaper);
    image.TextOut(1, 2, "Drehzahl");
    QCOMPARE(image.Texts().size(), std::size_t(1));
    QCOMPARE(image.Texts()[0].utf8, std::string("Drehzahl"));
    image.Fill(kPaint);
    QCOMPARE(PixelsOf(image, kPaint).size(), std::size_t(20));
    QVERIFY(image.Texts().empty());
}

void TestRaster::safeLineKeepsTheLinesCourse_data() {
    QTest::addColumn<qint64>("x0");
    QTest::addColumn<qint64>("y0");
    QTest::addColumn<qint64>("x1");
    QTest::addColumn<qint64>("y1");

    // Row 351 is one below the last row of the 571 x 351 image, so these gear lines start just
    // outside it. The columns are 64 bits wide, but the values must fit an int, because the test
    // casts them for the direct drawing.
    QTest::newRow("inside the range: unchanged")
        << qint64(0) << qint64(351) << qint64(570) << qint64(180);
    QTest::newRow("gear line far above")
        << qint64(0) << qint64(351) << qint64(570) << qint64(-2000000000);
    QTest::newRow("gear line far below")
        << qint64(0) << qint64(351) << qint64(570) << qint64(2147483000);
    QTest::newRow("gear line just beyond the range")
        << qint64(0) << qint64(351) << qint64(570) << qint64(-1100000);
    QTest::newRow("both ends far out, gentle slope")
        << qint64(-2000000000) << qint64(-1000000000) << qint64(2000000000) << qint64(1000000000);
    QTest::newRow("both ends far out, steep")
        << qint64(-300000000) << qint64(-2000000000) << qint64(300000000) << qint64(2000000000);
}

void TestRaster::safeLineKeepsTheLinesCourse() {
    QFETCH(qint64, x0);
    QFETCH(qint64, y0);
    QFETCH(qint64, x1);
    QFETCH(qint64, y1);

    // The image draws any int line exactly, so it is the reference for the cut one.
    RasterCanvas direct(571, 351, kPaper), safe(571, 351, kPaper);
    direct.SetPenColour(kInk);
    safe.SetPenColour(kInk);
    direct.MoveTo(int(x0), int(y0));
    direct.LineTo(int(x1), int(y1));
    korvanti::SafeLine(safe, x0, y0, x1, y1);
    const Pixels want = PixelsOf(direct, kInk), got = PixelsOf(safe, kInk);
    // Two empty images would match without proving anything. Only the line that runs downwards
    // from row 351 is allowed to show nothing.
    QVERIFY(!want.empty() || y1 > 351);
    QVERIFY(SameUpToTies(got, want));

    korvanti::testing::RecordingCanvas calls;
    korvanti::SafeLine(calls, x0, y0, x1, y1);
    // Exactly two calls are allowed, even for the line that is out of sight, and each is read back
    // as a word and two coordinates.
    QCOMPARE(calls.calls.size(), std::size_t(2));
    for (const std::string& call : calls.calls) {
        std::istringstream in(call);
        std::string what;
        qint64 x = 0, y = 0;
        in >> what >> x >> y;
        QVERIFY2(korvanti::InSafeRange(x) && korvanti::InSafeRange(y), call.c_str());
    }
}

void TestRaster::safeRectangleShowsTheSame_data() {
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::newRow("in range") << qint64(429) << qint64(571);
    QTest::newRow("left far out") << qint64(-76695000) << qint64(571);
    QTest::newRow("right far out") << qint64(3) << qint64(76695000);
    QTest::newRow("both far out") << qint64(-5000000000) << qint64(5000000000);
    QTest::newRow("wholly right of the range") << qint64(76695000) << qint64(76695004);
}

void TestRaster::safeRectangleShowsTheSame() {
    QFETCH(qint64, left);
    QFETCH(qint64, right);

    RasterCanvas direct(571, 351, kPaper), safe(571, 351, kPaper);
    for (RasterCanvas* image : {&direct, &safe}) {
        image->SetPenColour(kInk);
        // The hatch makes the comparison stricter than a solid brush would: if cutting the
        // rectangle moved the pattern, the images would differ.
        image->SetBrush(kPaint, BrushStyle::DiagonalCross);
    }
    // Within int the image itself is the reference; beyond it the visible part is whole width.
    direct.Rectangle(int(std::clamp<qint64>(left, INT_MIN, INT_MAX)), 0,
                     int(std::clamp<qint64>(right, INT_MIN, INT_MAX)), 351);
    korvanti::SafeRectangle(safe, left, 0, right, 351);
    QVERIFY(SameImage(safe, direct));

    korvanti::testing::RecordingCanvas calls;
    korvanti::SafeRectangle(calls, left, -9000000000, right, 9000000000);
    // The call to at throws when nothing was logged, so a call is required even for the rectangle
    // that lies wholly off the image.
    std::istringstream in(calls.calls.at(0));
    std::string what;
    qint64 l = 0, t = 0, r = 0, b = 0;
    in >> what >> l >> t >> r >> b;
    for (const qint64 v : {l, t, r, b}) QVERIFY(korvanti::InSafeRange(v));
}

// No application object is created, since the tests need no window or event loop. The moc include
// has to follow because the class with Q_OBJECT stands in this source file, not in a header.
QTEST_APPLESS_MAIN(TestRaster)
#include "tst_raster.moc"
