#include "ConverterWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "app/Accessibility.h"
#include "app/Varnok.h"
#include "app/WindowParts.h"
#include "app/guard.h"
#include "app/style.h"
#include "gearing/conversion.h"

namespace korvanti::ui {

namespace {

// The window was laid out for a 4-pixel sizing border and a 19-pixel caption; its client area is
// the outer size less that frame.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

constexpr int kFirstTop = 43;
constexpr int kSecondTop = 83;
constexpr int kButtonTop = 136;

// A label as the designer placed it: at its position, at least its designed width, grown to its
// text where this font needs more room.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    FitToText(label);
    label->setGeometry(x, y, std::max(w, label->width()), 13);
    return label;
}

// A result panel about its designed place, widened evenly where this font needs more room than
// the designed 41 pixels for the widest result of five significant digits, a negative one.
QLabel* MakeResult(QWidget* parent, const char* name, int x, int y) {
    constexpr int kDesignedWidth = 41;
    auto* result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    result->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    result->setLineWidth(1);
    result->setAlignment(Qt::AlignCenter);
    const int widest = result->fontMetrics().horizontalAdvance(QStringLiteral("-7,3529E5"));
    const int width = std::max(kDesignedWidth, widest + 2 * result->frameWidth());
    result->setGeometry(x - (width - kDesignedWidth) / 2, y, width, 20);
    return result;
}

QLineEdit* MakeInput(QWidget* parent, const char* name, int y) {
    auto* input = new QLineEdit(QStringLiteral("50"), parent);
    input->setObjectName(QLatin1String(name));
    input->setGeometry(32, y, 33, 21);
    return input;
}

NumberFormat LocaleFormat() {
    return NumberFormat{QLocale().decimalPoint().toStdString()};
}

}  // namespace

// The core's view of the window: every read goes to the live control.
class ConverterWindow::Fields final : public ConverterFields {
  public:
    explicit Fields(ConverterWindow& window) : window_(window) {}

    std::string Text(ConverterField field) const override {
        switch (field) {
            case ConverterField::FirstInput:
                return window_.firstInput_->text().toStdString();
            case ConverterField::SecondInput:
                return window_.secondInput_->text().toStdString();
            case ConverterField::FirstResult:
                return window_.firstResult_->text().toStdString();
            case ConverterField::SecondResult:
                return window_.secondResult_->text().toStdString();
            case ConverterField::Count:
                break;
        }
        return {};
    }
    void SetText(ConverterField field, std::string_view text) override {
        const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (field == ConverterField::FirstResult) window_.firstResult_->setText(value);
        if (field == ConverterField::SecondResult) window_.secondResult_->setText(value);
    }

  private:
    ConverterWindow& window_;
};

// Of the dialog type, so that a window manager keeps it in front of its owner, the main window.
ConverterWindow::ConverterWindow(const ConverterDesign& design, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      factor_(design.factor),
      outerSize_(design.outerWidth, design.outerHeight),
      fields_(std::make_unique<Fields>(*this)) {
    setObjectName(QLatin1String(design.windowName));
    CloseOnEscape(this);
    setWindowTitle(design.caption);
    setFont(WindowFont());
    // A sizeable border, but the controls keep their places.
    resize(outerSize_ - QSize(kFrameWidth, kFrameHeight));

    const int unitLeft = design.resultLeft + 48;
    firstInput_ = MakeInput(this, design.first.inputName, kFirstTop);
    Label1 =
        MakeLabel(this, "Label1", design.first.label, 72, kFirstTop + 5, design.first.labelWidth);
    firstResult_ = MakeResult(this, design.first.resultName, design.resultLeft, kFirstTop + 2);
    Label3 = MakeLabel(this, "Label3", design.first.unit, unitLeft, kFirstTop + 5,
                       design.first.unitWidth);
    secondInput_ = MakeInput(this, design.second.inputName, kSecondTop);
    Label2 = MakeLabel(this, "Label2", design.second.label, 72, kSecondTop + 5,
                       design.second.labelWidth);
    secondResult_ = MakeResult(this, design.second.resultName, design.resultLeft, kSecondTop + 2);
    Label4 = MakeLabel(this, "Label4", design.second.unit, unitLeft, kSecondTop + 5,
                       design.second.unitWidth);
    Button_Schliessen = new CommandButton(QStringLiteral("Schließen"), this);
    Button_Schliessen->setObjectName(QStringLiteral("Button_Schliessen"));
    Button_Schliessen->setGeometry(design.buttonLeft, kButtonTop, 75, 25);

    DescribeConverterRow(firstInput_, Label1, firstResult_, Label3);
    DescribeConverterRow(secondInput_, Label2, secondResult_, Label4);
    setTabOrder(firstInput_, secondInput_);
    setTabOrder(secondInput_, Button_Schliessen);

    // Connected after the start texts are set: creating the window computes nothing.
    for (QLineEdit* input : {firstInput_, secondInput_})
        connect(input, &QLineEdit::textChanged, this, [this, input] { Rechnen(input); });
    connect(Button_Schliessen, &QPushButton::clicked, this,
            [this] { Button_SchliessenClick(Button_Schliessen); });
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::Rechnen(QObject*) {
    Guarded([this] { Convert(*fields_, factor_, LocaleFormat()); });
}

void ConverterWindow::Button_SchliessenClick(QObject*) {
    Guarded([this] {
        hide();
        // As with the Info dialog's button, closing ends with the main window's recalculation.
        if (Form1) Form1->Button_BerechnenClick(this);
    });
}

void ConverterWindow::setVisible(bool visible) {
    // Placed before the window system has the window: a position given then is the frame's,
    // one given later the client area's.
    if (visible && !placed_) PlaceOverMainWindow();
    QWidget::setVisible(visible);
}

void ConverterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show by the program counts; the window system re-showing it computes nothing.
    if (event->spontaneous()) return;
    Rechnen(this);
}

void ConverterWindow::PlaceOverMainWindow() {
    if (!Form1) return;
    placed_ = true;
    // The window's own frame is not known before it is first shown: centre its designed size.
    const QRect main = Form1->frameGeometry();
    move(CentredOver(main, outerSize_));
}

}  // namespace korvanti::ui
