#include "UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

#include "app/guard.h"
#include "gearing/numbers.h"

namespace korvanti::ui {

UpDown::UpDown(QLineEdit* buddy, SpinRange range, std::int32_t position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), range_(range), position_(position) {
    const auto makeArrow = [this](Qt::ArrowType arrow, int direction) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The arrows belong to their field: a press puts the keyboard there, so that the arrow
        // keys or typing carry on where the mouse left off. A greyed field takes no focus.
        connect(button, &QToolButton::pressed, this, [this] {
            if (buddy_->isEnabled()) buddy_->setFocus(Qt::MouseFocusReason);
        });
        connect(button, &QToolButton::clicked, this, [this, direction] { Step(direction); });
        return button;
    };
    up_ = makeArrow(Qt::UpArrow, +1);
    down_ = makeArrow(Qt::DownArrow, -1);
    buddy_->installEventFilter(this);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::Step(int direction) {
    Guarded([&] {
        // A step whose recalculation fails shows a box with an event loop of its own, in which
        // a held arrow would go on stepping, a box more each time, and, its release lost to the
        // blocked window, on after the boxes. A step from inside that loop lets the arrows go
        // instead.
        if (stepping_) {
            up_->setDown(false);
            down_->setDown(false);
            return;
        }
        const auto next = SpinStep(buddy_->text().toStdString(), position_, range_, direction);
        if (!next) return;
        stepping_ = true;
        const auto done = qScopeGuard([this] { stepping_ = false; });
        buddy_->setText(QString::fromStdString(WholeText(*next)));
    });
}

}  // namespace korvanti::ui
