// The painter adapter must keep the canvas rules that the core rasteriser defines, although a
// painter's own lines cover both end points.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/PrintCanvas.h"
#include "gearing/raster.h"

using namespace korvanti;

namespace {

constexpr int kSize = 24;

struct Shape {
    enum Kind { Line, Rectangle } kind;
    int a, b, c, d;
};

void Draw(Canvas& canvas, const Shape& shape) {
    canvas.SetPenColour(colours::kBlack);
    canvas.SetBrush(colours::kRed, BrushStyle::Solid);
    if (shape.kind == Shape::Line) {
        canvas.MoveTo(shape.a, shape.b);
        canvas.LineTo(shape.c, shape.d);
    } else {
        canvas.Rectangle(shape.a, shape.b, shape.c, shape.d);
    }
}

// Drawn on a page through the sheet's painter set-up, `scale` device pixels to the layout dot
// (1 at 300 dots per inch).
QImage Painted(const Shape& shape, int scale = 1) {
    QImage image(kSize * scale, kSize * scale, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(300.0 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::PrepareSheetPainter(painter);
    ui::PrintCanvas canvas(painter);
    Draw(canvas, shape);
    return image;
}

RasterCanvas Rasterised(const Shape& shape) {
    RasterCanvas raster(kSize, kSize, colours::kWhite);
    Draw(raster, shape);
    return raster;
}

QString Picture(const std::function<Rgb(int, int)>& pixel, int size = kSize) {
    QString rows;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgb p = pixel(x, y);
            rows += p == colours::kWhite   ? '.'
                    : p == colours::kBlack ? '#'
                    : p == colours::kRed   ? 'r'
                                           : '?';
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

Q_DECLARE_METATYPE(Shape)

class PainterCanvasTest : public QObject {
    Q_OBJECT

  private slots:
    // Straight lines and outlines cover whole layout dots on a page of 600 or 1200 dots per inch
    // (a PDF page is drawn at 1200), and leave out the end dot whole. Pages are drawn as shapes;
    // a raster painter at one device pixel per dot would use a thin-line rule of its own.
    void sameAsRaster_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<int>("scale");
        for (const int scale : {2, 4}) {
            const QByteArray dpi = QByteArray::number(300 * scale) + " dpi";
            const auto row = [&dpi](const char* name) {
                return &QTest::addRow("%s, %s", name, dpi.data());
            };
            *row("horizontal") << Shape{Shape::Line, 2, 3, 15, 3} << scale;
            *row("horizontal backwards") << Shape{Shape::Line, 15, 3, 2, 3} << scale;
            *row("vertical") << Shape{Shape::Line, 4, 1, 4, 20} << scale;
            *row("vertical upwards") << Shape{Shape::Line, 4, 20, 4, 1} << scale;
            *row("one step") << Shape{Shape::Line, 5, 5, 6, 5} << scale;
            *row("no length") << Shape{Shape::Line, 5, 5, 5, 5} << scale;
            *row("leaving the image") << Shape{Shape::Line, 3, 9, 40, 9} << scale;
            *row("rectangle") << Shape{Shape::Rectangle, 2, 2, 8, 7} << scale;
            *row("strip of four") << Shape{Shape::Rectangle, 10, 0, 14, 24} << scale;
            *row("rectangle past the edge") << Shape{Shape::Rectangle, 18, 5, 30, 30} << scale;
        }
    }
    void sameAsRaster() {
        QFETCH(Shape, shape);
        QFETCH(int, scale);
        const QImage image = Painted(shape, scale);
        const RasterCanvas raster = Rasterised(shape);
        const auto asRgb = [](QRgb p) {
            return Rgb{std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))};
        };
        const QString painted =
            Picture([&](int x, int y) { return asRgb(image.pixel(x, y)); }, kSize * scale);
        QCOMPARE(painted, Picture([&](int x, int y) { return raster.Pixel(x / scale, y / scale); },
                                  kSize * scale));
    }

    // Sloped lines on a 1200-dpi page, read at each dot's centre: where the course passes
    // between two dots the 1-dot pen may take both or the other one; the dots along the longer
    // axis, the start and the left-out end dot must agree.
    void slopedLines_data() {
        QTest::addColumn<Shape>("shape");
        QTest::newRow("shallow") << Shape{Shape::Line, 1, 2, 8, 5};
        QTest::newRow("steep") << Shape{Shape::Line, 3, 1, 6, 8};
        QTest::newRow("shallow backwards") << Shape{Shape::Line, 20, 9, 3, 2};
        QTest::newRow("gear line") << Shape{Shape::Line, 0, 23, 23, 12};
        QTest::newRow("diagonal") << Shape{Shape::Line, 1, 1, 12, 12};
        QTest::newRow("anti-diagonal") << Shape{Shape::Line, 20, 2, 9, 13};
        QTest::newRow("leaving the image") << Shape{Shape::Line, 0, 23, 40, 3};
    }
    void slopedLines() {
        QFETCH(Shape, shape);
        constexpr int kScale = 4;
        const QImage image = Painted(shape, kScale);
        const RasterCanvas raster = Rasterised(shape);
        const auto blackDot = [&](int x, int y) {
            return image.pixel(x * kScale + kScale / 2, y * kScale + kScale / 2) == qRgb(0, 0, 0);
        };
        const bool shallow = std::abs(shape.c - shape.a) >= std::abs(shape.d - shape.b);
        // Per step along the longer axis: where along the shorter one the dots lie.
        const auto course = [&](auto&& black) {
            QMap<int, QList<int>> steps;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (black(x, y)) steps[shallow ? x : y] << (shallow ? y : x);
            return steps;
        };
        const auto painted = course(blackDot);
        const auto exact =
            course([&](int x, int y) { return raster.Pixel(x, y) == colours::kBlack; });
        QCOMPARE(painted.keys(), exact.keys());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it) {
            const QList<int>& across = painted[it.key()];
            QVERIFY(!across.isEmpty() && across.size() <= 2);
            for (const int at : across) QVERIFY(std::abs(at - it.value().front()) <= 1);
        }
        QVERIFY(blackDot(shape.a, shape.b));
        if (shape.c < kSize && shape.d < kSize) {
            const QImage end = image.copy(shape.c * kScale, shape.d * kScale, kScale, kScale);
            for (int y = 0; y < kScale; ++y)
                for (int x = 0; x < kScale; ++x) QCOMPARE(end.pixel(x, y), qRgb(255, 255, 255));
        }
    }
};

QTEST_MAIN(PainterCanvasTest)
#include "tst_painter_canvas.moc"
