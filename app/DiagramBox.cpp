#include "DiagramBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gearing/diagram.h"

namespace korvanti::ui {

DiagramBox::DiagramBox(QWidget* parent)
    : QWidget(parent),
      image_(korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight, korvanti::Rgb{}) {
    setFixedSize(image_.Width(), image_.Height());
    // Every pixel comes from the picture: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.Fill(Background());
}

QImage DiagramBox::View() const {
    return QImage(reinterpret_cast<const uchar*>(image_.Bits()), image_.Width(), image_.Height(),
                  qsizetype(image_.Width()) * 4, QImage::Format_RGB32);
}

korvanti::Rgb DiagramBox::Background() const {
    // The panel the box sits in shows through where nothing is drawn.
    const QWidget* panel = parentWidget() ? parentWidget() : this;
    const QColor c = panel->palette().color(panel->backgroundRole());
    return korvanti::Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

void DiagramBox::Clear() {
    image_.Fill(Background());
    blank_ = true;
    update();
}

void DiagramBox::Changed() {
    blank_ = false;
    update();
}

void DiagramBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // On a screen of twice the density each picture pixel becomes a block of 2 x 2 screen pixels;
    // smoothing would blur the diagram's one-pixel lines.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), View(), area);
}

void DiagramBox::changeEvent(QEvent* event) {
    // An empty box follows a change of the desktop's colours; a drawn one keeps its picture
    // until the next recalculation clears it.
    if (event->type() == QEvent::PaletteChange && blank_) Clear();
    QWidget::changeEvent(event);
}

}  // namespace korvanti::ui
