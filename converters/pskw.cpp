/*
 * Supplies the PS and kW texts, sizes and factor to the shared converter window and gives its
 * input and result controls their own names.
 */
#include "pskw.h"

#include "gearing/conversion.h"

TForm3* Form3 = nullptr;

namespace {
korvanti::ui::ConverterDesign Design() {
    return {"Form3",
            QStringLiteral("PS - kW Rechner"),
            209,
            208,
            korvanti::kPsPerKw,
            {"Edit_PS", "Panel_kW", QStringLiteral("PS sind"), 36, QStringLiteral("kW"), 17},
            {"Edit_kW", "Panel_PS", QStringLiteral("kW sind"), 39, QStringLiteral("PS"), 14},
            120,
            64};
}
}  // namespace

// The base constructor runs first and creates the controls, so the pointers copied here are
// already set.
TForm3::TForm3(QWidget* parent)
    : ConverterWindow(Design(), parent),
      Edit_PS(firstInput_),
      Edit_kW(secondInput_),
      Panel_kW(firstResult_),
      Panel_PS(secondResult_) {}

TForm3::~TForm3() {
    if (Form3 == this) Form3 = nullptr;
}
