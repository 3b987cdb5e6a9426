#include "Info.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/Varnok.h"
#include "app/WindowParts.h"
#include "app/guard.h"
#include "app/links.h"
#include "app/settings.h"
#include "app/style.h"
#include "gearing/numbers.h"
#include "gearing/version.h"

// A static library's resources are registered only by a call from the code that uses them.
static void RegisterResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(korvanti);
        return true;
    }();
    (void)registered;
}

TForm2* Form2 = nullptr;

namespace korvanti::ui {

void BlockingWait(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

void AwaitExposure(const QList<QWidget*>& windows, int limit) {
    const auto standing = [&windows] {
        return std::all_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return !window || !window->isVisible() ||
                   (window->windowHandle() && window->windowHandle()->isExposed());
        });
    };
    if (standing()) return;
    QEventLoop loop;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (standing()) loop.quit();
    });
    QTimer::singleShot(limit, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    look.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QImage TransparentByLowerLeft(const QImage& image) {
    if (image.isNull()) return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return result;
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click opens the link once, at its first click: its second release clicks nothing.
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace korvanti::ui

namespace {

using korvanti::ui::FitToText;
using korvanti::ui::WindowFont;

// The designed outer size; the window frame takes 8 × 27 pixels of it.
constexpr int kOuterWidth = 444;
constexpr int kOuterHeight = 381;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

constexpr int kSecond = 1000;
// Long enough for most window managers that start along with the program (at log-in); a window
// that never comes on the screen (on another desktop) holds the start up no longer than this.
constexpr int kExposureLimit = 2000;

QFont LabelFont(int pixelHeight, bool bold, bool italic, bool underline) {
    QFont font = WindowFont(pixelHeight, bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Labels keep their left and top and size themselves to their text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    FitToText(label);
    return label;
}

korvanti::ui::ClickLabel* MakeLink(QWidget* parent, const char* name, const QString& text, int x,
                                   int y, int pixelHeight, const QString& hint) {
    auto* link = new korvanti::ui::ClickLabel(text, parent);
    link->setObjectName(QLatin1String(name));
    link->setTextFormat(Qt::PlainText);
    link->setFont(LabelFont(pixelHeight, true, false, true));
    SetTextColour(link, QColor(0, 0, 255));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(hint);
    link->move(x, y);
    FitToText(link);
    return link;
}

}  // namespace

// Of the dialog type, so that a window manager keeps it in front of its owner, the main window.
TForm2::TForm2(QWidget* parent, korvanti::ui::CountdownWait wait)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      wait_(wait ? std::move(wait) : korvanti::ui::BlockingWait) {
    // The main window's menu may show the dialog while its creation still counts down.
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    korvanti::ui::CloseOnEscape(this);
    setWindowTitle(QStringLiteral("KORVANTI  Info"));
    setFont(WindowFont());
    // A sizeable border, but the controls keep their places.
    resize(kOuterWidth - kFrameWidth, kOuterHeight - kFrameHeight);
    BuildControls();
    FormCreate(this);
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::BuildControls() {
    RegisterResources();

    Label48 = MakeLabel(this, "Label48",
                        QString::fromUtf8(korvanti::kProgramHeading.data(),
                                          qsizetype(korvanti::kProgramHeading.size())),
                        158, 8);
    Label48->setFont(LabelFont(13, true, true, false));
    SetTextColour(Label48, QColor(255, 255, 0));
    FitToText(Label48);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(16, 32, 409, 201);

    // An empty line above the notice; it keeps its designed size as it has no text to fit.
    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(WindowFont(11, true));
    Label2->setGeometry(8, 8, 388, 13);

    Label3 = MakeLabel(
        Panel1, "Label3",
        QStringLiteral("Wie man sich denken kann, übernehme ich keinerlei Haftung bei "), 48, 32);
    Label4 = MakeLabel(
        Panel1, "Label4",
        QStringLiteral("Datenverlust oder Beschädigungen an Hard- und Software, sei es"), 48, 48);
    Label5 = MakeLabel(Panel1, "Label5",
                       QStringLiteral("am Rechner oder am Motorrad des Benutzers."), 88, 64);
    Label6 = MakeLabel(
        Panel1, "Label6",
        QStringLiteral("Für Fragen, Kritik, Anregungen und Dankschreiben kann meine Email-Adresse"),
        24, 104);
    Label7 = MakeLabel(Panel1, "Label7", QStringLiteral("benutzt werde:"), 24, 123);
    Label8 = MakeLink(Panel1, "Label8", QString::fromUtf8(korvanti::settings::ContactAddress), 104,
                      124, 11, QStringLiteral("Email senden"));
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Besucht meine Homepage:"), 24, 163);
    Label47 = MakeLink(
        Panel1, "Label47", QString::fromUtf8(korvanti::settings::HomepageAddress), 167, 164, 12,
        QStringLiteral("zur Homepage von ") + QString::fromUtf8(korvanti::settings::AuthorName));

    const QFont countdownFont = WindowFont(13, true);
    Label9 = MakeLabel(this, "Label9", QStringLiteral("Weiter geht's in "), 104, 256);
    Label_Wait = MakeLabel(this, "Label_Wait", QStringLiteral("0"), 224, 256);
    Label11 = MakeLabel(this, "Label11", QStringLiteral("Sekunden."), 240, 256);
    for (QLabel* label : {Label9, Label_Wait, Label11}) {
        label->setFont(countdownFont);
        FitToText(label);
    }

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(320, 240, 105, 105);
    Image1->setPixmap(QPixmap::fromImage(korvanti::ui::TransparentByLowerLeft(
        korvanti::ui::ReadPng(QStringLiteral(":/rider.png")))));

    Button1 = new korvanti::ui::CommandButton(QStringLiteral("Hab's gelesen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(176, 280, 81, 25);
    Button1->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Label8, &korvanti::ui::ClickLabel::clicked, this, [this] { Label8Click(Label8); });
    connect(Label47, &korvanti::ui::ClickLabel::clicked, this, [this] { Label47Click(Label47); });
}

void TForm2::setVisible(bool visible) {
    if (visible && !placed_) {
        placed_ = true;
        // The frame is not known before the first show: centre the designed outer size on the
        // primary screen (the whole virtual desktop would straddle two monitors).
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->geometry();
            move(desktop.x() + std::max(0, (desktop.width() - kOuterWidth) / 2),
                 desktop.y() + std::max(0, (desktop.height() - kOuterHeight) / 2));
        }
    }
    const bool wasActive = !visible && isActiveWindow();
    QWidget::setVisible(visible);
    // Hiding the active dialog hands the keyboard back to the main window, as its owner.
    if (wasActive && parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

// The start-up notice. Events are handled at four points only, right after showing and at the
// start of each round; a number set before a wait is painted at the next point, so "3", "2" and
// "1" each stand for one second and the final "0" is never painted.
void TForm2::FormCreate(QObject*) {
    korvanti::ui::Guarded([this] {
        show();
        raise();
        activateWindow();
        // Otherwise, where the windows come on the screen only after this point, nothing paints
        // before the second round and "3" never shows.
        korvanti::ui::AwaitExposure({parentWidget(), this}, kExposureLimit);
        QCoreApplication::processEvents();
        Label_Wait->setText(QStringLiteral("3"));
        for (int n = 2; n >= 0; --n) {
            QCoreApplication::processEvents();
            Label_Wait->setText(QString::fromStdString(korvanti::WholeText(n)));
            wait_(kSecond);
        }
        close();
    });
}

void TForm2::Button1Click(QObject*) {
    korvanti::ui::Guarded([this] {
        close();
        if (Form1) Form1->Button_BerechnenClick(this);
    });
}

void TForm2::Label8Click(QObject*) {
    korvanti::ui::Guarded([] {
        korvanti::ui::OpenLink(QStringLiteral("mailto:") +
                               QString::fromUtf8(korvanti::settings::ContactAddress));
    });
}

void TForm2::Label47Click(QObject*) {
    korvanti::ui::Guarded(
        [] { korvanti::ui::OpenLink(QString::fromUtf8(korvanti::settings::HomepageAddress)); });
}
