// The two-way converter window; the PS-kW and km/h-mph windows are two designs of it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "gearing/numbers.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvanti::ui {

// Everything in which the two converter windows differ.
struct ConverterDesign {
    // One row: "<input> <label> <result> <unit>", read as a sentence ("50 PS sind 36,76 kW").
    struct Row {
        const char* inputName;
        const char* resultName;
        QString label;
        int labelWidth;
        QString unit;
        int unitWidth;
    };

    const char* windowName;
    QString caption;
    int outerWidth;
    int outerHeight;
    Extended factor;
    Row first;   // divided by the factor
    Row second;  // multiplied by the factor
    int resultLeft;
    int buttonLeft;
};

class ConverterWindow : public QWidget {
    Q_OBJECT

  public:
    ~ConverterWindow() override;

    // Both conversions from the inputs' current texts; a failure is reported, not thrown.
    void Rechnen(QObject* sender = nullptr);
    // Hides the window and recalculates the main window.
    void Button_SchliessenClick(QObject* sender = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* Button_Schliessen;

  protected:
    ConverterWindow(const ConverterDesign& design, QWidget* parent);

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;

    QLineEdit* firstInput_;
    QLineEdit* secondInput_;
    QLabel* firstResult_;
    QLabel* secondResult_;

  private:
    class Fields;

    void PlaceOverMainWindow();

    Extended factor_;
    QSize outerSize_;
    bool placed_ = false;
    std::unique_ptr<Fields> fields_;
};

}  // namespace korvanti::ui
