// The font configuration loaded on a helper thread while the application object is made, as the
// program's start does it.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

#include "app/FontPreload.h"
#include "app/style.h"

class TestFontPreload : public QObject {
    Q_OBJECT

  private slots:
    void loadsAlongsideTheApplication();
    void waitsOnceAndEndsWithoutWaiting();
};

void TestFontPreload::loadsAlongsideTheApplication() {
    korvanti::ui::FontPreload fonts;
    int argc = 1;
    char name[] = "tst_font_preload";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    fonts.Wait();
    QVERIFY(!QFontDatabase::families().isEmpty());
    // The windows' face measures as it does without the helper thread.
    QVERIFY(QFontMetrics(korvanti::ui::WindowFont()).height() >= 11);
}

void TestFontPreload::waitsOnceAndEndsWithoutWaiting() {
    QVERIFY_THROWS_NO_EXCEPTION([] {
        korvanti::ui::FontPreload fonts;
        fonts.Wait();
        fonts.Wait();
    }());
    // Ending without a wait must join the thread, not end the program.
    QVERIFY_THROWS_NO_EXCEPTION([] { korvanti::ui::FontPreload fonts; }());
}

QTEST_APPLESS_MAIN(TestFontPreload)
#include "tst_font_preload.moc"
