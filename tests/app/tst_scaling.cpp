// The main window on a screen of twice the layout's pixel density: this program sets the scale
// factor before its application starts, and compares what the window shows there with the same
// window painted at ratio 1.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/DiagramBox.h"
#include "app/Varnok.h"
#include "gearing/diagram.h"
#include "gui_support.h"
#include "main_window_fixture.h"

namespace {

// The window painted into an image of the given pixel ratio, as a screen of that ratio shows it.
QImage Painted(QWidget& window, qreal ratio) {
    QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

// The bounding box, in logical pixels, of what stands out from the background in `area` (a
// logical rectangle) of an image of the given ratio.
QRectF Ink(const QImage& image, const QRect& area, int ratio, QRgb background) {
    const auto standsOut = [&](QRgb p) {
        return std::max({std::abs(qRed(p) - qRed(background)),
                         std::abs(qGreen(p) - qGreen(background)),
                         std::abs(qBlue(p) - qBlue(background))}) > 96;
    };
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    const QRect device(area.topLeft() * ratio, area.size() * ratio);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (standsOut(image.pixel(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return QRectF();
    return QRectF(qreal(left) / ratio, qreal(top) / ratio, qreal(right + 1 - left) / ratio,
                  qreal(bottom + 1 - top) / ratio);
}

qreal LargestShift(const QRectF& a, const QRectF& b) {
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

}  // namespace

class ScalingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
        // Every gear line, the dot, the shift mark and the red zone are in the picture.
        form_->Button_BerechnenClick();
    }
    void cleanup() {
        form_.reset();
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
    }

    void screenHasTwiceTheDensity() {
        QCOMPARE(form_->devicePixelRatio(), 2.0);
        const QImage shown = form_->grab().toImage();
        QCOMPARE(shown.size(), form_->size() * 2);
    }

    void diagramKeepsItsPixels_data() {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<bool>("fromScreen");
        QTest::newRow("ratio 1") << 1 << false;
        QTest::newRow("ratio 2, painted") << 2 << false;
        QTest::newRow("ratio 2, screen") << 2 << true;
        QTest::newRow("ratio 3, painted") << 3 << false;
    }
    void diagramKeepsItsPixels() {
        QFETCH(int, ratio);
        QFETCH(bool, fromScreen);
        korvanti::ui::DiagramBox* box = form_->PaintBox1;
        // The picture is the layout's size whatever the screen.
        const QImage picture = box->View().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(),
                 QSize(korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight));
        const QImage shown = (fromScreen ? form_->grab().toImage() : Painted(*form_, ratio))
                                 .convertToFormat(QImage::Format_RGB32);
        const QPoint origin = box->mapTo(form_.get(), QPoint(0, 0)) * ratio;
        // Each picture pixel is a block of ratio x ratio screen pixels of exactly its colour:
        // no smoothing, no other factor, no shift.
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                for (int dy = 0; dy < ratio; ++dy)
                    for (int dx = 0; dx < ratio; ++dx)
                        if (shown.pixel(origin.x() + x * ratio + dx, origin.y() + y * ratio + dy) !=
                            picture.pixel(x, y)) {
                            if (!wrong++) first = QPoint(x, y);
                        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 screen pixels differ, the first at "
                                                       "picture pixel %2, %3")
                                            .arg(wrong)
                                            .arg(first.x())
                                            .arg(first.y())));
    }

    // Every control keeps its place and size at ratio 2: what it shows covers the same logical
    // area as at ratio 1, give or take the rounding of glyphs and frame lines (a faint comma at
    // ratio 1 is a solid one at 2).
    void windowScalesEvenly() {
        const QImage single = Painted(*form_, 1).convertToFormat(QImage::Format_RGB32);
        const QImage twice = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = form_->palette().color(QPalette::Window).rgb();
        QList<QWidget*> controls =
            form_->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        controls << form_->menuBar();
        int compared = 0;
        for (QWidget* control : controls) {
            const QRect area(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
            const QRectF atOne = Ink(single, area, 1, background);
            const QRectF atTwo = Ink(twice, area, 2, background);
            const QString what = control->objectName();
            QCOMPARE(atTwo.isNull(), atOne.isNull());
            if (atOne.isNull()) continue;
            ++compared;
            QVERIFY2(LargestShift(atOne, atTwo) <= 2.0,
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 at ratio 1, %6,%7 %8x%9 at 2")
                                    .arg(what)
                                    .arg(atOne.x())
                                    .arg(atOne.y())
                                    .arg(atOne.width())
                                    .arg(atOne.height())
                                    .arg(atTwo.x())
                                    .arg(atTwo.y())
                                    .arg(atTwo.width())
                                    .arg(atTwo.height())));
        }
        // Labels, fields, panels, frames and the diagram all took part.
        QVERIFY(compared > 50);
    }

  private:
    std::unique_ptr<TForm1> form_;
    korvanti::test::ModalWatchdog watchdog_;
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaling.moc"
