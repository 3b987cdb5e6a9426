/*
 * Checks the diagram box of the main window by reading its pixels. Each test gets a fresh window
 * and a message recorder from init, triggers a recalculation through the button, a changed field
 * or a check box, and then reads the box back with Shown. Colours are compared exactly, against
 * fixed constants or against the panel's own colour from Background. Failed conversions are read
 * from the recorder's texts, and the picture then shows how far the drawing came before it
 * stopped. The pixel positions belong to a box of 571 by 351 pixels and to the window's default
 * values.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/DiagramBox.h"
#include "app/UpDown.h"
#include "app/Varnok.h"
#include "gearing/diagram.h"
#include "gearing/raster.h"
#include "gui_support.h"
#include "main_window_fixture.h"

namespace {

// Alpha is ff in each constant because QImage::pixel returns opaque values for the RGB32 images
// Shown delivers; a constant without it would never match.
constexpr QRgb kWhite = 0xffffffff, kBlack = 0xff000000, kAqua = 0xff00ffff, kMaroon = 0xff800000,
               kLime = 0xff00ff00, kRed = 0xffff0000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter runs in the widget's event delivery, so paints are counted from here on. Paints
    // still pending from earlier must be flushed before the counter is made.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    // Returning false passes the event on, so the widget still paints itself while being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// The gear line's row in column x: from (0, 351) to (570, endRow), nearest row.
int GearRow(int x, int endRow) {
    // Adding half the divisor before the integer division rounds to the nearest row, with ties
    // going upwards. For endRow 180 and x = 285 it is (2 * 285 * 171 + 570) / 1140 = 86, so row
    // 265, where the exact rise is 85.5. At x = 0 the result is 351, one row below the picture, so
    // callers start further right.
    return 351 - (2 * x * (351 - endRow) + 570) / 1140;
}

// Compared with width times height, the result tells whether the whole image has one colour.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// One differing pixel settles the answer, so a single grid or gear pixel in the column makes it
// false. x must lie inside the image.
bool ColumnAll(const QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != colour) return false;
    return true;
}

}  // namespace

class DiagramGuiTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function and each data row, so no test sees fields or pictures left by
    // another. The recorder is made after the window and released before it.
    void init() {
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
        messages_ = std::make_unique<korvanti::test::MessageRecorder>();
    }
    void cleanup() {
        messages_.reset();
        form_.reset();
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
    }

    // All 571 * 351 = 200421 pixels must have the panel's colour, so a lone grid line would
    // already fail.
    void emptyUntilTheFirstRecalculation() {
        const QImage shown = Shown();
        QCOMPARE(CountColour(shown, Background()), shown.width() * shown.height());
    }

    void defaultDiagramOnScreen() {
        form_->Button_BerechnenClick();
        QVERIFY(messages_->messages.empty());
        const QImage shown = Shown();
        QCOMPARE(shown.size(), QSize(571, 351));

        // Gears 1 to 3 along their paths, where nothing drawn later lies over them.
        const std::pair<QRgb, int> gears[] = {{kAqua, 180}, {kMaroon, 114}, {kBlack, 47}};
        // Column 20 is far enough from the common origin for the three lines to be apart: rows
        // 345, 343 and 340. The loop ends before column 429, where the red zone begins.
        for (const auto& [colour, endRow] : gears) {
            for (int x = 20; x < 429; ++x) {
                // Skips the columns of the dot, 158 to 163, and of the shift mark, 212 to 215,
                // which are drawn over the lines.
                if ((x >= 158 && x < 164) || (x >= 212 && x < 216)) continue;
                QCOMPARE(shown.pixel(x, GearRow(x, endRow)), colour);
            }
        }
        // The dot: black inside its rectangle 158, 243 – 164, 249, not around it.
        QCOMPARE(shown.pixel(160, 245), kBlack);
        // Column 158 is the first inside and 163 the last: the rectangle's right and bottom edges,
        // 164 and 249, are not part of the dot.
        QCOMPARE(shown.pixel(158, 246), kBlack);
        QCOMPARE(shown.pixel(163, 245), kBlack);
        // One point just outside each side. Grid, background or a gear line may show there, so the
        // test asks only that they are not black.
        for (const QPoint p :
             {QPoint(157, 246), QPoint(164, 246), QPoint(160, 242), QPoint(161, 249)})
            QVERIFY(shown.pixel(p) != kBlack);
        // The shift mark's outline on columns 212 and 215, lime hatching between.
        QVERIFY(ColumnAll(shown, 215, kBlack));
        QVERIFY(ColumnAll(shown, 212, kBlack));
        // The neighbours on both sides must not be solid black, which fixes the mark at exactly
        // four columns, 212 to 215.
        QVERIFY(!ColumnAll(shown, 211, kBlack) && !ColumnAll(shown, 216, kBlack));
        QCOMPARE(shown.pixel(213, 2), kLime);
        // The red zone from column 429: its outline there and on column 570, hatching inside.
        QVERIFY(ColumnAll(shown, 429, kBlack));
        QVERIFY(ColumnAll(shown, 570, kBlack));
        QVERIFY(!ColumnAll(shown, 428, kBlack));
        // Row 300 is a grid row (12 * 25), so a gap in the hatching shows white here and not the
        // background.
        QCOMPARE(shown.pixel(500, 300), kRed);
        // Two columns further on the same row the hatching leaves the grid visible, which shows
        // that the zone is hatched and not filled.
        QCOMPARE(shown.pixel(502, 300), kWhite);  // a gap over a grid row
        // The grid: white on every one of the 33 columns and 15 rows where nothing covers it.
        for (const int c : {0,   18,  36,  53,  71,  89,  107, 125, 142, 160, 178, 196, 214,
                            231, 249, 267, 285, 303, 320, 338, 356, 374, 392, 409, 427})
            QCOMPARE(shown.pixel(c, 5), kWhite);  // 214 through a gap of the mark's hatching
        // Row 5 lies between grid rows 0 and 25, so the white found above comes from the vertical
        // lines; column 1 beside one of them must be background. The list holds 25 of the 33
        // columns, the other 8 being in the red zone.
        QCOMPARE(shown.pixel(1, 5), Background());
        // Column 100 lies between grid columns 89 and 107, so white here can only come from the
        // rows.
        for (int y = 0; y <= 350; y += 25) QCOMPARE(shown.pixel(100, y), kWhite);
        QCOMPARE(shown.pixel(100, 24), Background());
    }

    void screenShowsTheDrawnPicture() {
        // The box shows, pixel for pixel, what the drawing gives on an image of its own.
        form_->Button_BerechnenClick();
        // The reference must stay alive as long as the image built on it below, because that
        // QImage constructor uses the given memory without copying it.
        korvanti::RasterCanvas reference(571, 351, korvanti::Rgb{});
        // The box is wiped with the panel's colour before a diagram is drawn, so the reference
        // needs the same ground for the pixels between the lines to agree.
        reference.Fill(ToRgb(Background()));
        korvanti::FieldRecord fields;
        // Drawing works on a copy of the form's values, taken after the button has calculated
        // them, so the form's own are left alone. The field record stays at its defaults, like the
        // untouched fields of the window.
        korvanti::GearingValues values = form_->Values;
        korvanti::DrawDiagram(reference, 571, 351, fields, values);
        // The stride is given in bytes: 571 pixels of 4 bytes make 2284 per row.
        const QImage expected(reinterpret_cast<const uchar*>(reference.Bits()), 571, 351, 571 * 4,
                              QImage::Format_RGB32);
        QCOMPARE(Shown(), expected);
    }

    void survivesBeingCoveredAndRestored() {
        form_->Button_BerechnenClick();
        QCoreApplication::processEvents();
        const QImage drawn = Shown();
        // Guards against comparing two blank pictures, which would also be equal. The first gear's
        // line crosses 429 columns before the red zone and loses only about ten to the dot and the
        // mark.
        QVERIFY(CountColour(drawn, kAqua) > 400);

        // A window over the box and gone again, and a hide and show of the main window.
        auto* cover = new QWidget(form_->centralWidget());
        // Without a filled background the child would let the box show through and cover nothing.
        cover->setAutoFillBackground(true);
        cover->setGeometry(250, 50, 300, 200);
        // A child added to a window that is already visible stays hidden until it is shown.
        cover->show();
        QCoreApplication::processEvents();
        delete cover;
        QCoreApplication::processEvents();
        QCOMPARE(Shown(), drawn);
        form_->hide();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(Shown(), drawn);
        // repaint paints at once, whereas update would only queue a paint event.
        form_->PaintBox1->repaint();
        QCOMPARE(Shown(), drawn);
    }

    void emptyBoxFollowsTheDesktopColours() {
        QPalette palette = form_->Panel10->palette();
        // The same role that Background reads is changed, on the panel and not on the box, so the
        // box has to take its colour from there.
        palette.setColor(form_->Panel10->backgroundRole(), QColor(10, 90, 200));
        form_->Panel10->setPalette(palette);
        QImage shown = Shown();
        QCOMPARE(CountColour(shown, qRgb(10, 90, 200)), shown.width() * shown.height());

        // A drawn diagram keeps its picture; the next wipe takes the new colour.
        form_->Button_BerechnenClick();
        palette.setColor(form_->Panel10->backgroundRole(), QColor(200, 30, 30));
        form_->Panel10->setPalette(palette);
        shown = Shown();
        // Pixel (1, 1) lies on no grid line, so it shows the colour the box was wiped with before
        // drawing.
        QCOMPARE(shown.pixel(1, 1), qRgb(10, 90, 200));
        QCOMPARE(CountColour(shown, qRgb(200, 30, 30)), 0);
        // The wipe reads the palette at the moment of the call, so the colour set while the
        // diagram was showing appears only now.
        form_->ClearDiagram();
        shown = Shown();
        QCOMPARE(CountColour(shown, qRgb(200, 30, 30)), shown.width() * shown.height());
    }

    void onePaintPerRecalculation() {
        // Paints left over from showing the window are delivered first; otherwise they would be
        // counted below.
        QCoreApplication::processEvents();
        PaintCounter paints(form_->PaintBox1);
        form_->Button_BerechnenClick();
        // Wiping and drawing happen off screen: nothing is painted inside the recalculation.
        QCOMPARE(paints.count, 0);
        // Runs the event loop until the queued paint arrives. The wait after it gives a second,
        // unwanted paint time to show up.
        QTRY_COMPARE(paints.count, 1);
        QTest::qWait(50);
        QCOMPARE(paints.count, 1);
    }

    void failureBeforeTheDrawingLeavesTheBoxBlank() {
        form_->Button_BerechnenClick();
        // Edit4 holds the pinion teeth, which the calculation divides by. A blank box afterwards
        // shows that the wipe comes before the failing step, as the first diagram would otherwise
        // still be there.
        form_->Edit4->setText(QStringLiteral("0"));
        form_->Button_BerechnenClick();
        QCOMPARE(messages_->Texts(), QStringList{"Gleitkommadivision durch Null."});
        const QImage shown = Shown();
        QCOMPARE(CountColour(shown, Background()), shown.width() * shown.height());
    }

    // Each row names four widgets that belong together; they are looked up by object name, so
    // renaming one in the form breaks the row.
    void greyingFollowsTheCheckBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("arrows");
        QTest::newRow("shift mark") << "CBMarke"
                                    << "EditMarke"
                                    << "Label47"
                                    << "UpDown3";
        QTest::newRow("red zone") << "CBRotBereich"
                                  << "EditRotBereich"
                                  << "Label48"
                                  << "UpDown4";
    }
    void greyingFollowsTheCheckBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, arrows);
        auto* check = form_->findChild<QCheckBox*>(box);
        auto* edit = form_->findChild<QLineEdit*>(field);
        auto* caption = form_->findChild<QLabel*>(label);
        auto* upDown = form_->findChild<korvanti::ui::UpDown*>(arrows);
        // findChild gives null for an unknown name or a wrong type, so this has to come before the
        // first use.
        QVERIFY(check && edit && caption && upDown);

        QTest::mouseClick(check, Qt::LeftButton);  // unchecks it and recalculates
        QVERIFY(!check->isChecked());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!caption->isEnabled());
        // The arrows must stay usable although their field is greyed, so disabling them along with
        // it would be an error.
        QVERIFY(upDown->isEnabled() && upDown->UpButton()->isEnabled() &&
                upDown->DownButton()->isEnabled());
        // The arrows still step the greyed field, and each step recalculates; the keyboard stays
        // off the greyed field.
        const QString before = edit->text();
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
        QVERIFY(edit->text() != before);
        QVERIFY(!edit->isEnabled());
        QVERIFY(QApplication::focusWidget() != edit);

        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QVERIFY(edit->isEnabled());
        QVERIFY(caption->isEnabled());
        QVERIFY(messages_->messages.empty());
    }

    void emptyMarkFieldStopsTheDrawingAtTheMark() {
        // The fields are read while drawing: gear lines and dot are finished, then the mark's
        // number fails to convert, and neither the mark nor the red zone after it is drawn.
        form_->EditMarke->clear();  // a change: recalculates
        QCOMPARE(messages_->Texts(), QStringList{"'' ist kein gültiger Integerwert."});
        QImage shown = Shown();
        QVERIFY(CountColour(shown, kAqua) > 400);  // gear lines
        QCOMPARE(shown.pixel(160, 245), kBlack);   // the dot
        QCOMPARE(CountColour(shown, kLime), 0);    // no shift mark
        QVERIFY(!ColumnAll(shown, 429, kBlack));   // no red zone

        // Unchecking the mark brings the same message and greys nothing.
        QTest::mouseClick(form_->CBMarke, Qt::LeftButton);
        // The count rises from one to two: the field is read even with the mark unchecked, and the
        // failure comes before the greying.
        QCOMPARE(messages_->Texts().size(), 2);
        QCOMPARE(messages_->Texts().last(), QString("'' ist kein gültiger Integerwert."));
        QVERIFY(form_->EditMarke->isEnabled());
        QVERIFY(form_->Label47->isEnabled());
        QCOMPARE(CountColour(Shown(), kLime), 0);
    }

    void badRedZoneAfterAGoodMark() {
        QTest::mouseClick(form_->CBMarke, Qt::LeftButton);  // mark off, greyed
        QVERIFY(!form_->EditMarke->isEnabled());
        QTest::mouseClick(form_->CBMarke, Qt::LeftButton);  // and on again
        // setText is one change and so gives one message; typing the text would change the field
        // once per character. The point is not accepted as a thousands separator.
        form_->EditRotBereich->setText(QStringLiteral("12.000"));
        QCOMPARE(messages_->Texts(), QStringList{"'12.000' ist kein gültiger Integerwert."});
        const QImage shown = Shown();
        QVERIFY(ColumnAll(shown, 212, kBlack));  // the mark is drawn
        QVERIFY(!ColumnAll(shown, 429, kBlack));
        // Column 570 is both the last grid column and the zone's right outline, so white proves
        // that the outline is missing.
        QCOMPARE(shown.pixel(570, 0), kWhite);  // grid, under no red-zone outline
        QVERIFY(form_->EditMarke->isEnabled());
        QVERIFY(form_->EditRotBereich->isEnabled());
    }

    // The places follow the diagram's scales. From "1" at 234 to "11" at 590 are 356 pixels for
    // ten steps, about 35.6 each, which is 570 / 16.
    void axisLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<int>("pixelHeight");
        QTest::newRow("Label31") << "Label31"
                                 << "Übersetzungsdiagramm" << QPoint(320, 0) << 13;
        QTest::newRow("Label30") << "Label30"
                                 << "km/h" << QPoint(180, 0) << 11;
        QTest::newRow("Label45") << "Label45"
                                 << "Drehzahl x 1000" << QPoint(688, 392) << 11;
        QTest::newRow("Label23") << "Label23"
                                 << "350" << QPoint(178, 21) << 7;
        QTest::newRow("Label29") << "Label29"
                                 << "100" << QPoint(178, 270) << 7;
        QTest::newRow("Label28") << "Label28"
                                 << "50" << QPoint(181, 320) << 7;
        QTest::newRow("Label22") << "Label22"
                                 << "0" << QPoint(186, 368) << 7;
        QTest::newRow("Label44") << "Label44"
                                 << "0" << QPoint(200, 381) << 11;
        QTest::newRow("Label33") << "Label33"
                                 << "1" << QPoint(234, 381) << 11;
        QTest::newRow("Label43") << "Label43"
                                 << "11" << QPoint(590, 381) << 11;
        QTest::newRow("Label54") << "Label54"
                                 << "16" << QPoint(765, 381) << 11;
    }
    void axisLabels() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, place);
        QFETCH(int, pixelHeight);
        auto* label = form_->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place);
        // pixelSize gives -1 for a font set in points, so this also requires a size in pixels,
        // which does not vary with the screen's resolution.
        QCOMPARE(label->font().pixelSize(), pixelHeight);
        // Nothing of the text is cut off.
        const QFontMetrics metrics(label->font());
        QVERIFY(label->width() >= metrics.horizontalAdvance(text));
        QVERIFY(label->height() >= metrics.height());
        // geometry is relative to the label's parent, so the labels have to sit directly on the
        // central widget for this comparison to hold.
        QVERIFY(form_->centralWidget()->rect().contains(label->geometry()));
    }

  private:
    // grab runs the paint event into a pixmap, whether or not another window lies over the box.
    // The conversion gives each pixel an alpha of ff, as the comparisons need.
    QImage Shown() const {
        // What the box puts on the screen: its paint event's output.
        return form_->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Read anew on each call, so it follows a palette changed during a test.
    QRgb Background() const {
        const QWidget* panel = form_->Panel10;
        return panel->palette().color(panel->backgroundRole()).rgb();
    }
    static korvanti::Rgb ToRgb(QRgb c) {
        return {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))};
    }

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
    // Lives as long as the test object, across all tests, unlike the window and the recorder.
    korvanti::test::ModalWatchdog watchdog_;
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included below it.
QTEST_MAIN(DiagramGuiTest)
#include "tst_diagram_gui.moc"
