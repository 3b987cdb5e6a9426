// Up-down arrows bound to an edit field: each step writes the new whole number as plain digits,
// which is a change of the field's text like typing.
#pragma once

#include <QWidget>

#include "gearing/spin.h"

class QLineEdit;
class QToolButton;

namespace korvanti::ui {

class UpDown : public QWidget {
  public:
    UpDown(QLineEdit* buddy, SpinRange range, std::int32_t position, QWidget* parent);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Step(int direction);

    QLineEdit* buddy_;
    SpinRange range_;
    std::int32_t position_;
    QToolButton* up_;
    QToolButton* down_;
    bool stepping_ = false;  // while a step's text change runs
};

}  // namespace korvanti::ui
