// The start's helper thread: the font configuration while the application object is made, then
// the font database and the window icon's pictures, as the program's start uses it, letting it go
// on from inside the application object's construction.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QTest>

#include "app/Desktop.h"
#include "app/StartupPreload.h"
#include "app/style.h"

namespace {

const QList<QSize> kIconSizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};

// What the start-up routine of the construction test saw; it is not run again once that test ends.
korvanti::ui::StartupPreload* releasedByRoutine = nullptr;
QString platformAtRoutine;
int routineCalls = 0;

QList<QSize> SizesOf(const std::vector<QImage>& pictures) {
    QList<QSize> sizes;
    for (const QImage& picture : pictures) sizes.append(picture.size());
    return sizes;
}

}  // namespace

class TestStartupPreload : public QObject {
    Q_OBJECT

  private slots:
    void preparesWhatTheWindowsTake();
    void goesOnFromInsideTheConstruction();
    void endsWithoutTheApplication();
};

void TestStartupPreload::preparesWhatTheWindowsTake() {
    korvanti::ui::StartupPreload preload;
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    preload.ApplicationReady();
    preload.ApplicationReady();  // a second call changes nothing

    const std::vector<QImage> icon = preload.TakeWindowIcon();
    QCOMPARE(SizesOf(icon), kIconSizes);
    for (const QImage& picture : icon) QVERIFY(picture.hasAlphaChannel());
    // The same pictures as the main thread reads itself.
    const std::vector<QImage> own = korvanti::ui::ReadWindowIcon();
    QCOMPARE(own.size(), icon.size());
    for (std::size_t i = 0; i < own.size(); ++i) QCOMPARE(icon[i], own[i]);
    // Handed over once.
    QVERIFY(preload.TakeWindowIcon().empty());

    QVERIFY(!QFontDatabase::families().isEmpty());
    // The windows' face measures as it does without the helper thread.
    QVERIFY(QFontMetrics(korvanti::ui::WindowFont()).height() >= 11);

    korvanti::ui::JoinDesktop(icon);
    QCOMPARE(QApplication::windowIcon().availableSizes(), kIconSizes);
}

void TestStartupPreload::goesOnFromInsideTheConstruction() {
    // The program lets the thread go on from Qt's start-up routines, which this Qt calls inside
    // the application object's construction once the platform exists.
    korvanti::ui::StartupPreload preload;
    releasedByRoutine = &preload;
    qAddPreRoutine([] {
        ++routineCalls;
        platformAtRoutine = QGuiApplication::platformName();
        if (releasedByRoutine && !platformAtRoutine.isEmpty())
            releasedByRoutine->ApplicationReady();
    });
    int argc = 1;
    char name[] = "tst_startup_preload";
    char* argv[] = {name, nullptr};
    {
        QApplication application(argc, argv);
        releasedByRoutine = nullptr;
        QCOMPARE(routineCalls, 1);
        QCOMPARE(platformAtRoutine, QStringLiteral("offscreen"));
        preload.ApplicationReady();  // as the program's start does again; changes nothing

        QCOMPARE(SizesOf(preload.TakeWindowIcon()), kIconSizes);
        QVERIFY(QFontDatabase::families().contains(korvanti::ui::WindowFont().family()));
    }
}

void TestStartupPreload::endsWithoutTheApplication() {
    // Ending or asking for the pictures before the application object exists must neither wait
    // for ever nor touch Qt's GUI.
    QVERIFY_THROWS_NO_EXCEPTION([] { korvanti::ui::StartupPreload preload; }());
    QVERIFY_THROWS_NO_EXCEPTION([] {
        korvanti::ui::StartupPreload preload;
        QVERIFY(preload.TakeWindowIcon().empty());
        QVERIFY(preload.TakeWindowIcon().empty());
    }());
}

QTEST_APPLESS_MAIN(TestStartupPreload)
#include "tst_startup_preload.moc"
