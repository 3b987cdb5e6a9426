// The start reads its pictures and makes its menu bar without loading Qt's image plugins: the
// pictures are read with their format named, and the program's style reads the menu bar's
// extension arrow only once it is drawn. Loaded plugins stay for the whole process, so the checks
// that need none loaded come first, then one showing that a guessed format does load them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/Desktop.h"
#include "app/Info.h"
#include "app/style.h"
#include "gui_support.h"

namespace {

const QString kIcon16 = QStringLiteral(":/icons/16x16/de.korvanti.Korvanti.png");

QString ImagePluginFolder() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/");
}

// Whether a library from Qt's image plugin folder is mapped into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(ImagePluginFolder().toLocal8Bit());
}

QImage ArrowOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

}  // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void readsTheWindowIconWithoutImagePlugins();
    void makesTheMenuBarWithoutImagePlugins();
    void makesTheInfoPictureWithoutImagePlugins();
    void guessedFormatsLoadTheImagePlugins();
    void drawsTheStylesOwnExtensionArrow();
    void cleanup();

  private:
    korvanti::test::ModalWatchdog watchdog_;
    std::unique_ptr<QMainWindow> window_;
};

void TestProgramStyle::initTestCase() {
    QVERIFY(!ImagePluginLoaded());
    const QString chosen = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    korvanti::ui::UseProgramStyle();
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    QCOMPARE(proxy->baseStyle()->name(), chosen);
    QCOMPARE(QApplication::palette(), palette);
    QCOMPARE(QApplication::font(), font);
}

void TestProgramStyle::readsTheWindowIconWithoutImagePlugins() {
    const std::vector<QImage> icon = korvanti::ui::ReadWindowIcon();
    QCOMPARE(icon.size(), 4u);
    for (const QImage& picture : icon) QVERIFY(!picture.isNull());
    QVERIFY(korvanti::ui::ReadPng(QStringLiteral(":/no such picture.png")).isNull());
    QVERIFY(!ImagePluginLoaded());
}

void TestProgramStyle::makesTheMenuBarWithoutImagePlugins() {
    window_ = std::make_unique<QMainWindow>();
    window_->menuBar()->addMenu(QStringLiteral("&Datei"));
    window_->resize(400, 200);  // wide enough for the menu: the arrow stays hidden
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(!ImagePluginLoaded());
}

void TestProgramStyle::makesTheInfoPictureWithoutImagePlugins() {
    TForm2 notice(nullptr, [](int) {});
    QVERIFY(!notice.Image1->pixmap().isNull());
    QCOMPARE(notice.Image1->pixmap().size(), QSize(105, 105));
    QVERIFY(!ImagePluginLoaded());
}

void TestProgramStyle::guessedFormatsLoadTheImagePlugins() {
    if (QDir(ImagePluginFolder()).entryList(QDir::Files).isEmpty())
        QSKIP("Qt has no image plugins here");
    const QImage guessed(kIcon16);
    QVERIFY(ImagePluginLoaded());
    QCOMPARE(korvanti::ui::ReadPng(kIcon16), guessed);
}

void TestProgramStyle::drawsTheStylesOwnExtensionArrow() {
    QVERIFY(window_);
    auto* arrow = window_->menuBar()->findChild<QToolButton*>();
    QVERIFY(arrow);
    const QImage drawn = ArrowOf(arrow->icon());
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    const QImage own =
        ArrowOf(proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    QVERIFY(!own.isNull());
    QCOMPARE(drawn, own);
}

void TestProgramStyle::cleanup() {
    KORVANTI_VERIFY_NO_MODAL(watchdog_);
}

QTEST_MAIN(TestProgramStyle)
#include "tst_program_style.moc"
