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

QImage Painted(const Shape& shape) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ui::PrintCanvas canvas(painter);
    Draw(canvas, shape);
    return image;
}

RasterCanvas Rasterised(const Shape& shape) {
    RasterCanvas raster(kSize, kSize, colours::kWhite);
    Draw(raster, shape);
    return raster;
}

QString Picture(const std::function<Rgb(int, int)>& pixel) {
    QString rows;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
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
    void sameAsRaster_data() {
        QTest::addColumn<Shape>("shape");
        QTest::newRow("horizontal") << Shape{Shape::Line, 2, 3, 15, 3};
        QTest::newRow("horizontal backwards") << Shape{Shape::Line, 15, 3, 2, 3};
        QTest::newRow("vertical") << Shape{Shape::Line, 4, 1, 4, 20};
        QTest::newRow("vertical upwards") << Shape{Shape::Line, 4, 20, 4, 1};
        QTest::newRow("diagonal") << Shape{Shape::Line, 1, 1, 12, 12};
        QTest::newRow("anti-diagonal") << Shape{Shape::Line, 20, 2, 9, 13};
        QTest::newRow("one step") << Shape{Shape::Line, 5, 5, 6, 5};
        QTest::newRow("no length") << Shape{Shape::Line, 5, 5, 5, 5};
        QTest::newRow("leaving the image") << Shape{Shape::Line, 0, 23, 40, 3};
        QTest::newRow("rectangle") << Shape{Shape::Rectangle, 2, 2, 8, 7};
        QTest::newRow("strip of four") << Shape{Shape::Rectangle, 10, 0, 14, 24};
        QTest::newRow("rectangle past the edge") << Shape{Shape::Rectangle, 18, 5, 30, 30};
    }
    void sameAsRaster() {
        QFETCH(Shape, shape);
        const QImage image = Painted(shape);
        const RasterCanvas raster = Rasterised(shape);
        const QString painted = Picture([&](int x, int y) {
            const QRgb p = image.pixel(x, y);
            return Rgb{std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))};
        });
        QCOMPARE(painted, Picture([&](int x, int y) { return raster.Pixel(x, y); }));
    }

    // Sloped lines: where the course passes between two pixels the painter may choose the other
    // one; the pixels along the longer axis, the start and the left-out end must agree.
    void slopedLines_data() {
        QTest::addColumn<Shape>("shape");
        QTest::newRow("shallow") << Shape{Shape::Line, 1, 2, 8, 5};
        QTest::newRow("steep") << Shape{Shape::Line, 3, 1, 6, 8};
        QTest::newRow("shallow backwards") << Shape{Shape::Line, 20, 9, 3, 2};
        QTest::newRow("gear line") << Shape{Shape::Line, 0, 23, 23, 12};
    }
    void slopedLines() {
        QFETCH(Shape, shape);
        const QImage image = Painted(shape);
        const RasterCanvas raster = Rasterised(shape);
        const bool shallow = std::abs(shape.c - shape.a) >= std::abs(shape.d - shape.b);
        // Per step along the longer axis: where along the shorter one the pixel lies.
        const auto course = [&](auto&& black) {
            QMap<int, QList<int>> steps;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (black(x, y)) steps[shallow ? x : y] << (shallow ? y : x);
            return steps;
        };
        const auto painted =
            course([&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); });
        const auto exact =
            course([&](int x, int y) { return raster.Pixel(x, y) == colours::kBlack; });
        QCOMPARE(painted.keys(), exact.keys());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it) {
            QCOMPARE(painted[it.key()].size(), 1);
            QVERIFY(std::abs(painted[it.key()].front() - it.value().front()) <= 1);
        }
        QCOMPARE(image.pixel(shape.a, shape.b), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(shape.c, shape.d), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(PainterCanvasTest)
#include "tst_painter_canvas.moc"
