// Pieces the program's windows share.
#pragma once

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QtMath>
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

// Sizes a label of one line to its text: its glyphs' advances side by side, one line high. That
// is what its size hint comes to without laying the text out, which the first paint does anyway;
// kerning, left out here, narrows rather than widens the lines these windows show.
inline void FitToText(QLabel* label) {
    const QFontMetricsF metrics(label->font());
    qreal width = 0;
    for (const QChar ch : label->text()) width += metrics.horizontalAdvance(ch);
    label->resize(qCeil(width), qCeil(metrics.height()));
}

// The top-left corner that centres a window of `size` over `over`, neither coordinate below 0.
inline QPoint CentredOver(const QRect& over, const QSize& size) {
    return {std::max(0, over.x() + (over.width() - size.width()) / 2),
            std::max(0, over.y() + (over.height() - size.height()) / 2)};
}

}  // namespace korvanti::ui
