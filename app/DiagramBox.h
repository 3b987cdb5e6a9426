// The diagram box: it owns the diagram's picture and only ever copies it onto the screen, so the
// diagram survives being covered, minimised or repainted, and never flickers while it is redrawn.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "gearing/raster.h"

namespace korvanti::ui {

class DiagramBox final : public QWidget {
  public:
    explicit DiagramBox(QWidget* parent);

    // The picture the diagram is drawn into; its size is the box's. It is made for the first
    // drawing: until then the box shows the panel's background without one.
    korvanti::RasterCanvas& Image();
    // The picture as the box shows it, sharing its pixels once there is one: valid until the next
    // drawing.
    QImage View() const;
    // Fills the picture with the panel's background and has the box shown anew.
    void Clear();
    // Has the box shown anew after drawing into the picture. The repaint waits for the event
    // loop, so one recalculation paints the box once.
    void Changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QColor BackgroundColour() const;
    korvanti::Rgb Background() const;

    std::optional<korvanti::RasterCanvas> image_;
    bool blank_ = true;
};

}  // namespace korvanti::ui
