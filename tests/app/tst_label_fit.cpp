// Every label that sizes itself to its text holds all of the text's ink, in every window and
// under the font settings the run is given: ctest runs this a second time with full hinting and
// subpixel rendering, where glyphs are wider and overhang their advance.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "app/Info.h"
#include "app/Varnok.h"
#include "app/Vergleich.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"
#include "gui_support.h"

Q_DECLARE_METATYPE(std::function<QWidget*()>)

class TestLabelFit : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void labelsHoldTheirText_data();
    void labelsHoldTheirText();

  private:
    std::unique_ptr<korvanti::test::ModalWatchdog> watchdog_;
};

void TestLabelFit::init() {
    watchdog_ = std::make_unique<korvanti::test::ModalWatchdog>();
    Form1 = new TForm1;
}

void TestLabelFit::cleanup() {
    delete Form1;  // owns the other windows
    KORVANTI_VERIFY_NO_MODAL(*watchdog_);
    watchdog_.reset();
}

void TestLabelFit::labelsHoldTheirText_data() {
    QTest::addColumn<std::function<QWidget*()>>("window");
    QTest::newRow("main window") << std::function<QWidget*()>([] { return Form1; });
    QTest::newRow("Info dialog") << std::function<QWidget*()>(
        [] { return new TForm2(Form1, [](int) {}); });
    QTest::newRow("PS - kW") << std::function<QWidget*()>([] { return new TForm3(Form1); });
    QTest::newRow("km/h - mph") << std::function<QWidget*()>([] { return new TForm4(Form1); });
    QTest::newRow("comparison") << std::function<QWidget*()>([] { return new TForm5(Form1); });
}

void TestLabelFit::labelsHoldTheirText() {
    QFETCH(std::function<QWidget*()>, window);
    QWidget* form = window();
    // Shown, so that windows laid out by a layout have placed their labels.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    int checked = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // Result panels keep their designed size and centre what they show.
        if (label->text().isEmpty() || label->frameShape() != QFrame::NoFrame) continue;
        const QSize hint = label->sizeHint();
        const QString what =
            label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\"");
        QVERIFY2(hint.width() <= label->width(),
                 qPrintable(
                     what +
                     QStringLiteral(" needs %1 px, has %2").arg(hint.width()).arg(label->width())));
        QVERIFY2(hint.height() <= label->height(),
                 qPrintable(what + QStringLiteral(" needs %1 px high, has %2")
                                       .arg(hint.height())
                                       .arg(label->height())));
        ++checked;
    }
    QVERIFY2(checked > 0, "the window shows no label text");
}

QTEST_MAIN(TestLabelFit)
#include "tst_label_fit.moc"
