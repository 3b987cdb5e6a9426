// The km/h-mph converter window.
#pragma once

#include "converters/ConverterWindow.h"

class TForm4 : public korvanti::ui::ConverterWindow {
    Q_OBJECT

  public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Second names for controls the base constructor has already created; the window owns them as
    // their parent.
    QLineEdit* const Edit_kmh;
    QLineEdit* const Edit_mph;
    QLabel* const Panel_mph;
    QLabel* const Panel_kmh;
};

extern TForm4* Form4;
