// The program's start: the windows in their order, the start-up notice, and a quit during it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/Startup.h"
#include "app/Varnok.h"
#include "app/Vergleich.h"
#include "app/lifecycle.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"
#include "tests/app/gui_support.h"

namespace {

// What the windows look like while the notice waits, one entry a wait.
struct Moment {
    bool mainShown;
    bool convertersHidden;
    bool noticeShown;
    bool toolWindowShown;  // a converter or the comparison window
};

}  // namespace

class TestInfoStartup : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void startsReadyWithoutRecalculation();
    void duringNotice_data();
    void duringNotice();
    void quitTakesTheInfoDialogShownDuringTheNotice();
    void quitAfterNoticeStillWorks();

  private:
    korvanti::test::ModalWatchdog watchdog_;
};

void TestInfoStartup::init() {
    korvanti::ui::ResetQuitRequest();
}

void TestInfoStartup::cleanup() {
    korvanti::ui::EndWindows();
    korvanti::ui::ResetQuitRequest();
    QVERIFY(!Form1);
    QVERIFY(!Form2);
    QVERIFY(!Form3);
    QVERIFY(!Form4);
    KORVANTI_VERIFY_NO_MODAL(watchdog_);
}

void TestInfoStartup::startsReadyWithoutRecalculation() {
    QList<Moment> moments;
    std::unique_ptr<QSignalSpy> recalculations;
    const bool ready = korvanti::ui::StartWindows([&](int milliseconds) {
        QCOMPARE(milliseconds, 1000);
        if (!recalculations)
            recalculations = std::make_unique<QSignalSpy>(Form1, &TForm1::recalculationStarted);
        // The main window first and shown, the converters already there but hidden, the notice
        // in front of the main window.
        moments << Moment{
            Form1 && Form1->isVisible(),
            Form3 && Form4 && Form5 && Form3->isHidden() && Form4->isHidden() && Form5->isHidden(),
            Form2 && Form2->isVisible() && Form2->parentWidget() == Form1,
            Form3 && Form4 && Form5 &&
                (Form3->isVisible() || Form4->isVisible() || Form5->isVisible())};
    });

    QVERIFY(ready);
    QCOMPARE(moments.size(), 3);
    for (const Moment& m : moments) {
        QVERIFY(m.mainShown);
        QVERIFY(m.convertersHidden);
        QVERIFY(m.noticeShown);
    }
    QVERIFY(Form1->isVisible());
    QVERIFY(Form2->isHidden());
    QVERIFY(Form2->Button1->isHidden());
    QVERIFY(Form3->isHidden());
    QVERIFY(Form4->isHidden());
    // The keyboard is back on the main window, on its button, so Enter recalculates.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button_Berechnen));

    // Ready with the circumference and nothing else computed.
    QCOMPARE(recalculations->count(), 0);
    QCOMPARE(Form1->Panel1->text(), QStringLiteral("1953"));
    for (QLabel* result : {Form1->Panel2, Form1->Panel3, Form1->Panel4, Form1->Panel5,
                           Form1->Panel6, Form1->Panel7, Form1->Panel8, Form1->Panel9})
        QCOMPARE(result->text(), QString());
}

void TestInfoStartup::duringNotice_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("toolWindowShownAfter");

    QTest::newRow("nothing") << QStringList{} << true << false;
    QTest::newRow("Beenden") << QStringList{"Beenden1"} << false << false;
    QTest::newRow("main window's close box") << QStringList{"close"} << false << false;
    QTest::newRow("PS - kW Rechner") << QStringList{"PSkWRechner1"} << true << true;
    // The windows go with the main window, though the notice still counts down.
    QTest::newRow("PS - kW Rechner, then Beenden")
        << QStringList{"PSkWRechner1", "Beenden1"} << false << false;
    QTest::newRow("km/h - mph Rechner and the comparison, then the close box")
        << QStringList{"kmhmphRechner1", "Uebersetzungsvergleich1", "close"} << false << false;
}

// What the user does during the first second takes effect at the next point where the notice
// handles events. A quit then must end the program although no event loop runs yet.
void TestInfoStartup::duringNotice() {
    QFETCH(QStringList, inputs);
    QFETCH(bool, ready);
    QFETCH(bool, toolWindowShownAfter);

    QList<Moment> moments;
    int round = 0;
    const bool started = korvanti::ui::StartWindows([&](int) {
        moments << Moment{Form1->isVisible(), true, Form2->isVisible(),
                          Form3->isVisible() || Form4->isVisible() || Form5->isVisible()};
        if (++round != 1) return;
        QMetaObject::invokeMethod(
            Form1,
            [inputs] {
                for (const QString& input : inputs)
                    if (input == QLatin1String("close"))
                        Form1->close();
                    else
                        Form1->findChild<QAction*>(input)->trigger();
            },
            Qt::QueuedConnection);
    });

    QCOMPARE(started, ready);
    QCOMPARE(korvanti::ui::QuitRequested(), !ready);
    // The notice counts down to its end either way.
    QCOMPARE(moments.size(), 3);
    QCOMPARE(moments[1].mainShown, ready);
    QCOMPARE(moments[1].toolWindowShown, toolWindowShownAfter);
    QVERIFY(moments[2].noticeShown);
    QVERIFY(Form2->isHidden());
}

// "Info" during the notice turns the notice into the dialog with its button; a quit then takes
// it away with the main window, as its button would recalculate that window. The countdown still
// runs to its end.
void TestInfoStartup::quitTakesTheInfoDialogShownDuringTheNotice() {
    QList<bool> infoShown;
    const bool started = korvanti::ui::StartWindows([&](int) {
        infoShown << Form2->isVisible();
        if (infoShown.size() != 1) return;
        QMetaObject::invokeMethod(
            Form1,
            [] {
                Form1->Info2->trigger();
                QVERIFY(Form2->Button1->isVisible());
                Form1->close();
            },
            Qt::QueuedConnection);
    });
    QVERIFY(!started);
    QCOMPARE(infoShown, QList<bool>({true, false, false}));
}

// After the notice the main window's quit is the ordinary one of the event loop.
void TestInfoStartup::quitAfterNoticeStillWorks() {
    QVERIFY(korvanti::ui::StartWindows([](int) {}));
    QTimer::singleShot(0, Form1, [] { Form1->Beenden1->trigger(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // a hung loop fails
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Form1->isVisible());
}

QTEST_MAIN(TestInfoStartup)
#include "tst_info_startup.moc"
