// The sheet's canvas on a printer's painter: layout dots of a 300-dpi page on every printer.
#pragma once

#include <QPainter>

#include "gearing/canvas.h"

namespace korvanti::ui {

// Draws onto a painter that PrepareSheetPainter has set up. Lines are 1 layout dot wide and
// centred on the dots they name; texts stand by their top-left corner, in black on an opaque
// white background, whatever colour the pen has.
class PrintCanvas final : public korvanti::Canvas {
  public:
    explicit PrintCanvas(QPainter& painter) : painter_(painter) {}

    void SetPenColour(Rgb colour) override;
    void SetBrush(Rgb colour, BrushStyle style) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, std::string_view utf8) override;

  private:
    QPainter& painter_;
    QColor pen_{Qt::black};
    QPoint position_;
};

// Scales the painter from its device's resolution to the sheet's 300 dots per inch and sets
// the sheet's drawing state: a 1-dot solid pen, a solid white brush, opaque text background,
// and a sans-serif face of Arial's widths (the desktop's own after them) at 8 points on paper.
void PrepareSheetPainter(QPainter& painter);

}  // namespace korvanti::ui
