// The Info dialog: its controls, the picture, the start-up countdown, the menu form and the links.
#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include "app/Info.h"
#include "app/Varnok.h"
#include "app/settings.h"
#include "app/style.h"
#include "tests/app/gui_support.h"

// The window system's mouse entry of Qt's GUI module, which its test library uses too.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

// Receives what the desktop would have been asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    UrlRecorder() {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QStringList urls;

  public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

// Records the countdown as it happens: each paint of the number and each wait, in order.
class CountdownLog : public QObject {
  public:
    CountdownLog() { qApp->installEventFilter(this); }
    ~CountdownLog() override { qApp->removeEventFilter(this); }

    // The countdown's wait: notes what the number is while the thread stands still.
    void Wait(int milliseconds) {
        waitTimes << milliseconds;
        Note(QStringLiteral("wait:") + (Form2 ? Form2->Label_Wait->text() : QStringLiteral("?")));
        if (onWait) onWait(waitTimes.size());
    }
    korvanti::ui::CountdownWait Hook() {
        return [this](int milliseconds) { Wait(milliseconds); };
    }

    QStringList events;
    QList<int> waitTimes;
    std::function<void(int round)> onWait;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Label_Wait"))
            Note(QStringLiteral("paint:") + static_cast<QLabel*>(watched)->text());
        return false;
    }

  private:
    // A window may paint more than once at one point; what counts is what it showed, in order.
    void Note(const QString& what) {
        if (events.isEmpty() || events.last() != what) events << what;
    }
};

// Runs `action` at the next point where the countdown handles events, like input that arrived
// while the thread was waiting.
void AtNextEventPoint(QObject* context, std::function<void()> action) {
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// Pictures drawn as text: one letter a pixel, rows top to bottom separated by "/".
QImage Picture(const QString& rows) {
    const QStringList lines = rows.split('/');
    QImage image(int(lines.first().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < lines.size(); ++y)
        for (int x = 0; x < lines[y].size(); ++x) {
            switch (lines[y][x].toLatin1()) {
                case 'r':
                    image.setPixel(x, y, qRgb(255, 0, 0));
                    break;
                case 'R':
                    image.setPixel(x, y, qRgb(254, 0, 0));
                    break;
                case 'b':
                    image.setPixel(x, y, qRgb(0, 0, 255));
                    break;
                case 'g':
                    image.setPixel(x, y, qRgb(0, 128, 0));
                    break;
                default:
                    image.setPixel(x, y, qRgb(0, 0, 0));
                    break;
            }
        }
    return image;
}

// "o" where the pixel is left out, "." where it shows.
QString Cutout(const QImage& image) {
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QString line;
        for (int x = 0; x < image.width(); ++x) line += qAlpha(image.pixel(x, y)) == 0 ? 'o' : '.';
        lines << line;
    }
    return lines.join('/');
}

}  // namespace

class TestInfo : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void window();
    void labels_data();
    void labels();
    void links_data();
    void links();
    void linkNeedsPressAndReleaseOnIt_data();
    void linkNeedsPressAndReleaseOnIt();
    void doubleClickOpensALinkOnce();
    void picture();
    void transparency_data();
    void transparency();

    void countdown();
    void countdownAwaitsTheWindowsOnTheScreen();
    void inputDuringCountdown_data();
    void inputDuringCountdown();
    void menuDuringCountdown();

    void centredFirstThenWhereLeft();
    void menuForm();
    void closing_data();
    void closing();
    void showsAgainNotMinimised();
    void awaitsTheWindowsOnTheScreen_data();
    void awaitsTheWindowsOnTheScreen();

  private:
    TForm2* MakeDialog(korvanti::ui::CountdownWait wait = [](int) {}) {
        return new TForm2(form1_, std::move(wait));
    }

    korvanti::test::ModalWatchdog watchdog_;
    TForm1* form1_ = nullptr;
    TForm2* form2_ = nullptr;
};

void TestInfo::init() {
    form1_ = new TForm1;
    Form1 = form1_;
    form1_->show();
    form2_ = MakeDialog();
}

void TestInfo::cleanup() {
    delete form1_;  // owns the dialog
    QVERIFY(!Form1);
    QVERIFY(!Form2);
    KORVANTI_VERIFY_NO_MODAL(watchdog_);
}

void TestInfo::window() {
    QCOMPARE(Form2, form2_);
    QCOMPARE(form2_->objectName(), QStringLiteral("Form2"));
    QCOMPARE(form2_->windowTitle(), QStringLiteral("KORVANTI  Info"));
    QVERIFY(form2_->isWindow());
    // In front of the main window, and ending with it: a dialog of it to the window system,
    // which a window manager keeps above it.
    QCOMPARE(form2_->parentWidget(), form1_);
    QCOMPARE(form2_->windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = form2_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The client area of the 444 × 381 window; it stays sizeable.
    QCOMPARE(form2_->size(), QSize(436, 354));
    QVERIFY(form2_->minimumSize() != form2_->maximumSize());
    QCOMPARE(form2_->font().family(), korvanti::ui::WindowFont().family());
    QCOMPARE(form2_->font().pixelSize(), 11);

    QCOMPARE(form2_->Panel1->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(form2_->Panel1->geometry(), QRect(16, 32, 409, 201));
    QCOMPARE(form2_->Panel1->frameShadow(), QFrame::Raised);
    QCOMPARE(form2_->Button1->objectName(), QStringLiteral("Button1"));
    QCOMPARE(form2_->Button1->text(), QStringLiteral("Hab's gelesen"));
    QCOMPARE(form2_->Button1->geometry(), QRect(176, 280, 81, 25));
    QCOMPARE(form2_->Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(form2_->Image1->geometry(), QRect(320, 240, 105, 105));
    // After the countdown: hidden, the start-up look kept, the last number set.
    QVERIFY(form2_->isHidden());
    QVERIFY(form2_->Button1->isHidden());
    QCOMPARE(form2_->Label_Wait->text(), QStringLiteral("0"));
}

void TestInfo::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("colour");  // invalid: the window's text colour

    const QColor plain;
    const QColor blue(0, 0, 255);
    const QString panel = QStringLiteral("Panel1");
    const QString form = QStringLiteral("Form2");
    const auto row = [&](const char* name, const QString& parent, const QString& text, QPoint place,
                         int pixels, bool bold, bool italic, bool underline, QColor colour) {
        QTest::newRow(name) << QString::fromLatin1(name) << parent << text << place << pixels
                            << bold << italic << underline << colour;
    };
    row("Label48", form, "KORVANTI 1.8", {158, 8}, 13, true, true, false, QColor(255, 255, 0));
    row("Label2", panel, "", {8, 8}, 11, true, false, false, plain);
    row("Label3", panel, "Wie man sich denken kann, übernehme ich keinerlei Haftung bei ", {48, 32},
        11, false, false, false, plain);
    row("Label4", panel, "Datenverlust oder Beschädigungen an Hard- und Software, sei es", {48, 48},
        11, false, false, false, plain);
    row("Label5", panel, "am Rechner oder am Motorrad des Benutzers.", {88, 64}, 11, false, false,
        false, plain);
    row("Label6", panel,
        "Für Fragen, Kritik, Anregungen und Dankschreiben kann meine Email-Adresse", {24, 104}, 11,
        false, false, false, plain);
    row("Label7", panel, "benutzt werde:", {24, 123}, 11, false, false, false, plain);
    row("Label8", panel, QString::fromUtf8(korvanti::settings::ContactAddress), {104, 124}, 11,
        true, false, true, blue);
    row("Label1", panel, "Besucht meine Homepage:", {24, 163}, 11, false, false, false, plain);
    row("Label47", panel, QString::fromUtf8(korvanti::settings::HomepageAddress), {167, 164}, 12,
        true, false, true, blue);
    row("Label9", form, "Weiter geht's in ", {104, 256}, 13, true, false, false, plain);
    row("Label_Wait", form, "0", {224, 256}, 13, true, false, false, plain);
    row("Label11", form, "Sekunden.", {240, 256}, 13, true, false, false, plain);
}

void TestInfo::labels() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QColor, colour);

    auto* label = form2_->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), parent);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->font().family(), korvanti::ui::WindowFont().family());
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->font().underline(), underline);
    QCOMPARE(TextColour(label), colour.isValid() ? colour : TextColour(form2_));

    // Nothing clipped: the whole text fits the label, and the label its parent.
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(text), qPrintable(name));
    QVERIFY2(label->height() >= metrics.height() || text.isEmpty(), qPrintable(name));
    const QRect room =
        parent == QLatin1String("Panel1") ? form2_->Panel1->contentsRect() : form2_->rect();
    QVERIFY2(room.contains(label->geometry()), qPrintable(name));
}

void TestInfo::links_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("hint");

    QTest::newRow("e-mail") << "Label8"
                            << "eMail2"
                            << QStringLiteral("mailto:") +
                                   QString::fromUtf8(korvanti::settings::ContactAddress)
                            << "Email senden";
    QTest::newRow("homepage") << "Label47"
                              << "Homepage1"
                              << QString::fromUtf8(korvanti::settings::HomepageAddress)
                              << QStringLiteral("zur Homepage von ") +
                                     QString::fromUtf8(korvanti::settings::AuthorName);
}

void TestInfo::links() {
    QFETCH(QString, name);
    QFETCH(QString, menuEntry);
    QFETCH(QString, url);
    QFETCH(QString, hint);

    auto* link = form2_->findChild<QLabel*>(name);
    QVERIFY(link);
    QCOMPARE(link->toolTip(), hint);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    form1_->Info1Click();
    UrlRecorder recorder;
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(recorder.urls, QStringList{url});
    // Exactly what the main window's menu entry hands over.
    auto* entry = form1_->findChild<QAction*>(menuEntry);
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(recorder.urls, (QStringList{url, url}));
    // A link opens without closing the dialog.
    QVERIFY(form2_->isVisible());
}

void TestInfo::linkNeedsPressAndReleaseOnIt_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releasedOutside");
    QTest::addColumn<int>("opened");

    QTest::newRow("left click") << Qt::LeftButton << false << 1;
    QTest::newRow("right click") << Qt::RightButton << false << 0;
    QTest::newRow("dragged off before release") << Qt::LeftButton << true << 0;
}

void TestInfo::linkNeedsPressAndReleaseOnIt() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releasedOutside);
    QFETCH(int, opened);

    form1_->Info1Click();
    UrlRecorder recorder;
    QLabel* link = form2_->Label8;
    QTest::mousePress(link, button, {}, QPoint(5, 5));
    const QPoint release = releasedOutside ? QPoint(link->width() + 20, 5) : QPoint(5, 5);
    QTest::mouseRelease(link, button, {}, release);
    QCOMPARE(int(recorder.urls.size()), opened);
}

void TestInfo::doubleClickOpensALinkOnce() {
    form1_->Info1Click();
    QVERIFY(QTest::qWaitForWindowExposed(form2_));
    UrlRecorder recorder;
    // Through the window system's entry, as a double-click arrives: the application makes the
    // second press a double-click as well.
    QWindow* window = form2_->windowHandle();
    const QPointF local = form2_->Label8->mapTo(form2_, QPoint(5, 5));
    const QPointF global = form2_->mapToGlobal(local);
    const auto send = [&](QEvent::Type type, int stamp) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, local, global, held, Qt::LeftButton, type, Qt::NoModifier,
                            stamp);
    };
    // Far from the stamps of other tests' clicks, so that no earlier click pairs with these.
    constexpr int kStart = 1 << 28;
    send(QEvent::MouseButtonPress, kStart);
    send(QEvent::MouseButtonRelease, kStart + 20);
    send(QEvent::MouseButtonPress, kStart + 100);
    send(QEvent::MouseButtonRelease, kStart + 120);
    QCoreApplication::processEvents();
    QCOMPARE(int(recorder.urls.size()), 1);
    // A click well after it opens the link again.
    send(QEvent::MouseButtonPress, kStart + 5000);
    send(QEvent::MouseButtonRelease, kStart + 5020);
    QCoreApplication::processEvents();
    QCOMPARE(int(recorder.urls.size()), 2);
}

void TestInfo::picture() {
    const QImage stored(QStringLiteral(":/rider.png"));
    QCOMPARE(stored.size(), QSize(105, 105));
    QCOMPARE(stored.format(), QImage::Format_Indexed8);
    QVERIFY(stored.colorCount() <= 256);

    const QImage shown = form2_->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(105, 105));
    const QRgb key = stored.pixel(0, 104);
    int opaque = 0;
    for (int y = 0; y < 105; ++y)
        for (int x = 0; x < 105; ++x) {
            const bool keyColour = stored.pixel(x, y) == key;
            QCOMPARE(qAlpha(shown.pixel(x, y)), keyColour ? 0 : 255);
            if (!keyColour) {
                ++opaque;
                QCOMPARE(shown.pixel(x, y), stored.pixel(x, y));
            }
        }
    // There is a picture left once the background is out.
    QVERIFY(opaque > 105 * 105 / 4);
}

void TestInfo::transparency_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("cutout");

    QTest::newRow("only the corner's colour") << "bgb/rbg"
                                              << "..."
                                                 "/o..";
    QTest::newRow("the colour everywhere") << "rbr/gbr/rgr"
                                           << "o.o/..o/o.o";
    QTest::newRow("a close colour stays") << "Rr/rR"
                                          << ".o/o.";
    QTest::newRow("upper-left is not the key") << "bb/gb"
                                               << "../o.";
    QTest::newRow("one pixel") << "g"
                               << "o";
    QTest::newRow("all one colour") << "bb/bb"
                                    << "oo/oo";
}

void TestInfo::transparency() {
    QFETCH(QString, picture);
    QFETCH(QString, cutout);

    const QImage image = Picture(picture);
    const QImage result = korvanti::ui::TransparentByLowerLeft(image);
    QCOMPARE(Cutout(result), cutout);
    // What shows keeps its colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(result.pixel(x, y)) != 0)
                QCOMPARE(qRgb(qRed(result.pixel(x, y)), qGreen(result.pixel(x, y)),
                              qBlue(result.pixel(x, y))),
                         image.pixel(x, y));
    QVERIFY(korvanti::ui::TransparentByLowerLeft(QImage()).isNull());
}

void TestInfo::countdown() {
    CountdownLog log;
    QList<bool> visibleAtWait, buttonHiddenAtWait, textsShownAtWait;
    log.onWait = [&](int) {
        visibleAtWait << Form2->isVisible();
        buttonHiddenAtWait << Form2->Button1->isHidden();
        textsShownAtWait << (Form2->Label9->isVisible() && Form2->Label_Wait->isVisible() &&
                             Form2->Label11->isVisible());
    };
    delete form2_;
    form2_ = MakeDialog(log.Hook());

    // The creation text shows first; each number is painted at the start of the round after the
    // one that set it, so "3", "2" and "1" each stand through one wait and "0" never shows.
    QCOMPARE(log.events, (QStringList{"paint:0", "paint:3", "wait:2", "paint:2", "wait:1",
                                      "paint:1", "wait:0"}));
    QCOMPARE(log.waitTimes, (QList<int>{1000, 1000, 1000}));
    QCOMPARE(visibleAtWait, (QList<bool>{true, true, true}));
    QCOMPARE(buttonHiddenAtWait, (QList<bool>{true, true, true}));
    QCOMPARE(textsShownAtWait, (QList<bool>{true, true, true}));
    QVERIFY(form2_->isHidden());
    QCOMPARE(Form2, form2_);
}

void TestInfo::countdownAwaitsTheWindowsOnTheScreen() {
    // Under a main window the window system never puts on the screen, the first round begins
    // only after the limit of two seconds: the notice waited for the windows before "3".
    QWidget owner;
    owner.setAttribute(Qt::WA_DontShowOnScreen);
    owner.show();
    CountdownLog log;
    QElapsedTimer clock;
    qint64 firstWait = -1;
    log.onWait = [&](int round) {
        if (round == 1) firstWait = clock.elapsed();
    };
    clock.start();
    auto* notice = new TForm2(&owner, log.Hook());
    QVERIFY2(firstWait >= 2000, qPrintable(QString::number(firstWait)));
    QCOMPARE(log.waitTimes, (QList<int>{1000, 1000, 1000}));
    QVERIFY(notice->isHidden());
}

void TestInfo::inputDuringCountdown_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<QStringList>("opened");

    const QString mail =
        QStringLiteral("mailto:") + QString::fromUtf8(korvanti::settings::ContactAddress);
    const QString home = QString::fromUtf8(korvanti::settings::HomepageAddress);
    QTest::newRow("close box") << "close" << false << QStringList{};
    QTest::newRow("e-mail link") << "Label8" << true << QStringList{mail};
    QTest::newRow("homepage link") << "Label47" << true << QStringList{home};
}

// Input during a wait takes effect at the next point where events are handled, and the
// countdown runs on to its end whatever it was.
void TestInfo::inputDuringCountdown() {
    QFETCH(QString, input);
    QFETCH(bool, visibleAfter);
    QFETCH(QStringList, opened);

    UrlRecorder recorder;
    CountdownLog log;
    QList<bool> visible;
    QList<QStringList> openedAtWait;
    log.onWait = [&](int round) {
        visible << Form2->isVisible();
        openedAtWait << recorder.urls;
        if (round != 1) return;
        AtNextEventPoint(Form2, [input] {
            if (input == QLatin1String("close"))
                Form2->close();
            else
                QTest::mouseClick(Form2->findChild<QLabel*>(input), Qt::LeftButton);
        });
    };
    delete form2_;
    form2_ = MakeDialog(log.Hook());

    QCOMPARE(log.waitTimes.size(), 3);
    QCOMPARE(visible, (QList<bool>{true, visibleAfter, visibleAfter}));
    QCOMPARE(openedAtWait, (QList<QStringList>{{}, opened, opened}));
    QVERIFY(form2_->isHidden());
    QCOMPARE(recorder.urls, opened);
}

// The menu may show the dialog while it still counts down: it then turns into its menu form, and
// the countdown still closes it at the end.
void TestInfo::menuDuringCountdown() {
    CountdownLog log;
    QList<bool> buttonShown;
    log.onWait = [&](int round) {
        buttonShown << Form2->Button1->isVisible();
        if (round == 1) AtNextEventPoint(Form1, [] { Form1->Info2->trigger(); });
    };
    delete form2_;
    form2_ = MakeDialog(log.Hook());

    QCOMPARE(buttonShown, (QList<bool>{false, true, true}));
    QCOMPARE(log.waitTimes.size(), 3);
    QVERIFY(form2_->isHidden());
}

void TestInfo::centredFirstThenWhereLeft() {
    // The primary screen's own size, not the virtual desktop of all screens.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint centred =
        screen->geometry().topLeft() + QPoint(std::max(0, (screen->size().width() - 444) / 2),
                                              std::max(0, (screen->size().height() - 381) / 2));
    QCOMPARE(form2_->frameGeometry().topLeft(), centred);

    const QPoint moved = centred + QPoint(-37, 23);
    form2_->move(moved);
    form1_->Info1Click();
    QVERIFY(form2_->isVisible());
    QCOMPARE(form2_->frameGeometry().topLeft(), moved);
    form2_->close();
    form1_->Info1Click();
    QCOMPARE(form2_->frameGeometry().topLeft(), moved);
}

void TestInfo::menuForm() {
    QSignalSpy recalculations(form1_, &TForm1::recalculationStarted);
    form1_->Info2->trigger();
    QVERIFY(form2_->isVisible());
    QVERIFY(form2_->Label9->isHidden());
    QVERIFY(form2_->Label_Wait->isHidden());
    QVERIFY(form2_->Label11->isHidden());
    QVERIFY(form2_->Button1->isVisible());
    // Modeless: the main window stays usable.
    QVERIFY(!form2_->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(form1_->isEnabled());

    // Shown again while open: the one dialog comes to the front.
    form1_->Info2->trigger();
    QVERIFY(form2_->isVisible());
    QCOMPARE(form1_->findChildren<TForm2*>().size(), 1);
    QCOMPARE(recalculations.count(), 0);
}

void TestInfo::closing_data() {
    // Qt::Key_unknown clicks with the mouse, 0 closes with the close box, any other key is typed
    // on the focused button.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("recalculations");

    QTest::newRow("Hab's gelesen, mouse") << int(Qt::Key_unknown) << 1;
    QTest::newRow("Hab's gelesen, Space") << int(Qt::Key_Space) << 1;
    QTest::newRow("Hab's gelesen, Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("Hab's gelesen, Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("close box") << 0 << 0;
    QTest::newRow("Escape, as the close box") << int(Qt::Key_Escape) << 0;
}

void TestInfo::closing() {
    QFETCH(int, key);
    QFETCH(int, recalculations);

    korvanti::test::MessageRecorder messages;
    form1_->Info1Click();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form2_));
    QSignalSpy spy(form1_, &TForm1::recalculationStarted);
    if (key == Qt::Key_unknown) {
        QTest::mouseClick(form2_->Button1, Qt::LeftButton);
    } else if (key == Qt::Key_Escape) {
        QTest::keyClick(form2_->Button1, Qt::Key_Escape);
    } else if (key != 0) {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form2_->Button1));
        QTest::keyClick(form2_->Button1, Qt::Key(key));
    } else {
        form2_->close();
    }

    QVERIFY(form2_->isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form1_));
    QCOMPARE(spy.count(), recalculations);
    // The recalculation ran to its end and filled the result fields.
    QCOMPARE(form1_->Panel2->text().isEmpty(), recalculations == 0);
    QCOMPARE(messages.Texts(), QStringList{});
}

void TestInfo::showsAgainNotMinimised() {
    // Minimised along with the main window while the notice ran, it was hidden so; the menu
    // shows it, not a minimised window (which some window managers take for the whole program).
    form2_->show();
    form2_->setWindowState(Qt::WindowMinimized);
    form2_->hide();
    form1_->Info1Click();
    QVERIFY(form2_->isVisible());
    QVERIFY(!(form2_->windowState() & Qt::WindowMinimized));
    // An open but minimised dialog comes back too.
    form2_->setWindowState(Qt::WindowMinimized);
    form1_->Info1Click();
    QVERIFY(!(form2_->windowState() & Qt::WindowMinimized));
}

void TestInfo::awaitsTheWindowsOnTheScreen_data() {
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("waitsForTheLimit");

    // This platform, like the X window system, puts a new window on the screen a moment after
    // showing it.
    QTest::newRow("new window") << true << true << 5000 << false;
    QTest::newRow("never on the screen") << false << true << 300 << true;
    QTest::newRow("hidden window") << true << false << 5000 << false;
}

void TestInfo::awaitsTheWindowsOnTheScreen() {
    QFETCH(bool, onScreen);
    QFETCH(bool, shown);
    QFETCH(int, limit);
    QFETCH(bool, waitsForTheLimit);

    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
    window.resize(100, 100);
    if (shown) window.show();
    QElapsedTimer clock;
    clock.start();
    korvanti::ui::AwaitExposure({&window, form1_}, limit);
    const qint64 waited = clock.elapsed();
    QVERIFY2((waited >= limit) == waitsForTheLimit, qPrintable(QString::number(waited)));
    if (shown && onScreen) QVERIFY(window.windowHandle()->isExposed());
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
