#include "DiagramBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gearing/diagram.h"

namespace korvanti::ui {

DiagramBox::DiagramBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight);
    // Every pixel comes from the picture or the background: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

korvanti::RasterCanvas& DiagramBox::Image() {
    // Made on first use, so that the start does not fill a picture nobody has drawn into yet.
    if (!image_)
        image_.emplace(korvanti::diagram::kBoxWidth, korvanti::diagram::kBoxHeight, Background());
    return *image_;
}

QImage DiagramBox::View() const {
    if (!image_) {
        QImage empty(size(), QImage::Format_RGB32);
        empty.fill(BackgroundColour());
        return empty;
    }
    return QImage(reinterpret_cast<const uchar*>(image_->Bits()), image_->Width(), image_->Height(),
                  qsizetype(image_->Width()) * 4, QImage::Format_RGB32);
}

QColor DiagramBox::BackgroundColour() const {
    // The panel the box sits in shows through where nothing is drawn.
    const QWidget* panel = parentWidget() ? parentWidget() : this;
    return panel->palette().color(panel->backgroundRole());
}

korvanti::Rgb DiagramBox::Background() const {
    const QColor c = BackgroundColour();
    return korvanti::Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

void DiagramBox::Clear() {
    if (image_) image_->Fill(Background());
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
    if (!image_)
        painter.fillRect(area, BackgroundColour());
    else
        painter.drawImage(area.topLeft(), View(), area);
}

void DiagramBox::changeEvent(QEvent* event) {
    // An empty box follows a change of the desktop's colours; a drawn one keeps its picture
    // until the next recalculation clears it.
    if (event->type() == QEvent::PaletteChange && blank_) Clear();
    QWidget::changeEvent(event);
}

}  // namespace korvanti::ui
