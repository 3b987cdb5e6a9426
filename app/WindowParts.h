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

// Sizes a label to its text, one line of plain characters: the glyphs' advances side by side,
// plus the last glyph's overhang past its advance, and one line high. That covers the text's ink
// as the size hint does, without laying the text out, which the first paint does anyway. The
// windows' font sets its glyphs without kerning, so the advances side by side are the line's width.
inline void FitToText(QLabel* label) {
    const QString text = label->text();
    const QFontMetricsF metrics(label->font());
    qreal width = 0;
    for (const QChar ch : text) width += metrics.horizontalAdvance(ch);
    if (!text.isEmpty()) width += std::max<qreal>(0, -metrics.rightBearing(text.back()));
    label->resize(qCeil(width), qCeil(metrics.height()));
}

// Shows a window the program opens from its menu: in front and active, an open one only raised.
// A window hidden while minimised (along with the main window, say) would come back minimised.
inline void ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Escape closes the window as its close box does, as it would close a dialog; only an Escape
// that no control took reaches the window, so an open list closes alone first.
class EscapeCloser final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            static_cast<QWidget*>(watched)->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

inline void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeCloser(window));
}

// The top-left corner that centres a window of `size` over `over`, neither coordinate below 0.
inline QPoint CentredOver(const QRect& over, const QSize& size) {
    return {std::max(0, over.x() + (over.width() - size.width()) / 2),
            std::max(0, over.y() + (over.height() - size.height()) / 2)};
}

}  // namespace korvanti::ui
