#include "PrintCanvas.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QRegion>

#include "app/style.h"
#include "gearing/sheet.h"

namespace korvanti::ui {

namespace {

QPen LinePen(const QColor& colour) {
    return QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The centre of the dot the canvas names by (x, y): a 1-dot pen there covers that dot whole at
// every scale of the page (an integer point would lie on the corner of four dots).
QPointF Dot(int x, int y) {
    return QPointF(x + 0.5, y + 0.5);
}

// Beyond every coordinate the layouts use.
constexpr int kFar = 1 << 22;

// The outline runs inside the area from (left, top) up to, not including, (right, bottom).
QRectF OutlineInside(int left, int top, int right, int bottom) {
    return QRectF(Dot(left, top), Dot(right - 1, bottom - 1));
}

}  // namespace

void PrintCanvas::SetPenColour(Rgb colour) {
    pen_ = ToQColor(colour);
    painter_.setPen(LinePen(pen_));
}

void PrintCanvas::SetBrush(Rgb colour, BrushStyle style) {
    painter_.setBrush(QBrush(ToQColor(colour),
                             style == BrushStyle::Solid ? Qt::SolidPattern : Qt::DiagCrossPattern));
}

void PrintCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void PrintCanvas::LineTo(int x, int y) {
    // A painter's line covers both its end points; the canvas leaves out the last one. Cutting
    // the end point away keeps the painter's own course of the line.
    const QPoint from = position_;
    position_ = QPoint(x, y);
    if (from == position_) return;
    painter_.save();
    const QRegion everything(QRect(-kFar, -kFar, 2 * kFar, 2 * kFar));
    painter_.setClipRegion(everything.subtracted(QRegion(x, y, 1, 1)), Qt::IntersectClip);
    painter_.drawLine(Dot(from.x(), from.y()), Dot(x, y));
    painter_.restore();
}

void PrintCanvas::Ellipse(int left, int top, int right, int bottom) {
    painter_.drawEllipse(OutlineInside(left, top, right, bottom));
}

void PrintCanvas::Rectangle(int left, int top, int right, int bottom) {
    painter_.drawRect(OutlineInside(left, top, right, bottom));
}

void PrintCanvas::TextOut(int x, int y, std::string_view utf8) {
    // Text colour is the font's, not the pen's: a text after a red gear line is still black.
    painter_.setPen(QPen(Qt::black));
    // A rectangle with top-left alignment puts the text's top, not its baseline, at y; texts
    // are never wrapped or cut.
    constexpr qreal kUnbounded = 1.0e6;
    painter_.drawText(QRectF(x, y, kUnbounded, kUnbounded),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                      QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    painter_.setPen(LinePen(pen_));
}

void PrepareSheetPainter(QPainter& painter) {
    const QPaintDevice& device = *painter.device();
    painter.scale(qreal(device.logicalDpiX()) / kSheetDotsPerInch,
                  qreal(device.logicalDpiY()) / kSheetDotsPerInch);
    painter.setPen(LinePen(Qt::black));
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setBackground(QBrush(Qt::white));
    painter.setBackgroundMode(Qt::OpaqueMode);

    // The value blocks leave room for labels of a face of common width: the wide default
    // faces of some desktops would run a label into its value, so a face of Arial's widths
    // comes first, the desktop's own sans-serif face after it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Helvetica"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // A point size is resolved against the device's resolution and then grows with the scale
    // above; this one comes to 8/72 × 300 layout dots, 8 points on paper.
    font.setPointSizeF(kSheetTextPoints * kSheetDotsPerInch / device.logicalDpiY());
    painter.setFont(font);
}

}  // namespace korvanti::ui
