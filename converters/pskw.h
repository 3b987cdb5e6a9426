// The PS-kW converter window.
#pragma once

#include "converters/ConverterWindow.h"

class TForm3 : public korvanti::ui::ConverterWindow {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    QLineEdit* const Edit_PS;
    QLineEdit* const Edit_kW;
    QLabel* const Panel_kW;
    QLabel* const Panel_PS;
};

// Null until a caller registers a window here; the constructor leaves it alone, the destructor
// clears it.
extern TForm3* Form3;
