// Pieces the program's windows share.
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QRect>
#include <algorithm>

namespace korvanti::ui {

// A push button that also answers Return and Enter while it has the focus, as Qt's buttons
// outside a dialog would not.
class CommandButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The top-left corner that centres a window of `size` over `over`, neither coordinate below 0.
inline QPoint CentredOver(const QRect& over, const QSize& size) {
    return {std::max(0, over.x() + (over.width() - size.width()) / 2),
            std::max(0, over.y() + (over.height() - size.height()) / 2)};
}

}  // namespace korvanti::ui
