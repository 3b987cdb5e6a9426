// The start reads its pictures and makes its windows without loading Qt's image plugins: the
// pictures are read with their format named, and the program's style reads the menu bar's
// extension arrow only once it is drawn, then drawn and measured as the chosen style's own at
// every pixel ratio. Loaded plugins stay for the whole process, so the checks that need none
// loaded come first. ctest runs this a second time at twice the pixel density.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/Desktop.h"
#include "app/Info.h"
#include "app/style.h"
#include "gui_support.h"
#include "main_window_fixture.h"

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

const QProxyStyle* ProgramStyle() {
    return qobject_cast<const QProxyStyle*>(QApplication::style());
}

// The arrow as the program's style gives it and as the chosen style itself does.
QIcon DeferredArrow() {
    return QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
}
QIcon OwnArrow() {
    return ProgramStyle()->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
}

}  // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void readsTheWindowIconWithoutImagePlugins();
    void makesTheMainWindowWithoutImagePlugins();
    void makesTheInfoPictureWithoutImagePlugins();
    void guessedFormatsLoadTheImagePlugins();
    void drawsTheStylesOwnArrow_data();
    void drawsTheStylesOwnArrow();
    void measuresTheArrowAsTheStyleDoes();
    void aNarrowMainWindowShowsTheArrow();
    void keepsTheArrowThroughAStyleChange();  // changes the application's style: last
    void cleanup();
    void cleanupTestCase();

  private:
    korvanti::test::ModalWatchdog watchdog_;
    std::unique_ptr<TForm1> window_;
};

void TestProgramStyle::initTestCase() {
    QVERIFY(!ImagePluginLoaded());
    const QString chosen = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    korvanti::ui::UseProgramStyle();
    QVERIFY(ProgramStyle());
    QCOMPARE(ProgramStyle()->baseStyle()->name(), chosen);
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

void TestProgramStyle::makesTheMainWindowWithoutImagePlugins() {
    window_ = korvanti::test::ShowMainWindow();
    QVERIFY(window_);
    auto* arrow = window_->menuBar()->findChild<QToolButton*>();
    QVERIFY(arrow);
    QVERIFY(!arrow->isVisible());  // the window is wide enough for its menus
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

void TestProgramStyle::drawsTheStylesOwnArrow_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    for (const qreal ratio : {-1.0, 1.0, 1.5, 2.0, 3.0}) {
        const QByteArray scale = ratio < 0 ? QByteArray("the application's ratio")
                                           : "ratio " + QByteArray::number(ratio);
        for (const QSize size : {QSize(16, 16), QSize(12, 16), QSize(8, 8)})
            QTest::addRow("%s, %dx%d", scale.constData(), size.width(), size.height())
                << ratio << size;
    }
}

void TestProgramStyle::drawsTheStylesOwnArrow() {
    QFETCH(qreal, ratio);  // -1: the application's own
    QFETCH(QSize, size);
    const QPixmap drawn = DeferredArrow().pixmap(size, ratio);
    const QPixmap own = OwnArrow().pixmap(size, ratio);
    QVERIFY(!own.isNull());
    QCOMPARE(drawn.size(), own.size());
    QCOMPARE(drawn.devicePixelRatio(), own.devicePixelRatio());
    QCOMPARE(drawn.toImage(), own.toImage());
}

void TestProgramStyle::measuresTheArrowAsTheStyleDoes() {
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(12, 16), QSize(64, 64)})
        QCOMPARE(DeferredArrow().actualSize(size), OwnArrow().actualSize(size));
    QCOMPARE(DeferredArrow().availableSizes(), OwnArrow().availableSizes());
    QVERIFY(!DeferredArrow().isNull());
}

void TestProgramStyle::aNarrowMainWindowShowsTheArrow() {
    QVERIFY(window_);
    auto* arrow = window_->menuBar()->findChild<QToolButton*>();
    QVERIFY(arrow);
    window_->resize(80, window_->height());
    QTRY_VERIFY(arrow->isVisible());
    const QImage drawn = arrow->grab().toImage();

    // The same button drawn by the chosen style alone, with that style's own arrow.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(ProgramStyle()->baseStyle()->name()));
    QVERIFY(plain);
    arrow->setStyle(plain.get());
    arrow->setIcon(
        plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, arrow));
    const QImage own = arrow->grab().toImage();
    arrow->setStyle(nullptr);
    QCOMPARE(drawn, own);
}

void TestProgramStyle::keepsTheArrowThroughAStyleChange() {
    const QIcon unread = DeferredArrow();
    QStyle* next = QStyleFactory::create(QStringLiteral("windows"));
    QVERIFY(next);
    QApplication::setStyle(next);  // ends the program's style and the style it was over
    const QImage own =
        next->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    QVERIFY(!own.isNull());
    QCOMPARE(unread.pixmap(16).toImage(), own);
}

void TestProgramStyle::cleanup() {
    KORVANTI_VERIFY_NO_MODAL(watchdog_);
}

void TestProgramStyle::cleanupTestCase() {
    window_.reset();
}

QTEST_MAIN(TestProgramStyle)
#include "tst_program_style.moc"
