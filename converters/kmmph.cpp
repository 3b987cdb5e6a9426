/*
 * Supplies the km/h and mph texts, sizes and factor to the shared converter window and gives its
 * input and result controls their own names.
 */
#include "kmmph.h"

#include "gearing/conversion.h"

TForm4* Form4 = nullptr;

namespace {
korvanti::ui::ConverterDesign Design() {
    return {"Form4",
            QStringLiteral("km/h - mph Rechner"),
            215,
            208,
            korvanti::kKmhPerMph,
            {"Edit_kmh", "Panel_mph", QStringLiteral("km/h sind"), 47, QStringLiteral("mph"), 20},
            {"Edit_mph", "Panel_kmh", QStringLiteral("mph sind"), 42, QStringLiteral("km/h"), 25},
            128,
            72};
}
}  // namespace

TForm4::TForm4(QWidget* parent)
    : ConverterWindow(Design(), parent),
      Edit_kmh(firstInput_),
      Edit_mph(secondInput_),
      Panel_mph(firstResult_),
      Panel_kmh(secondResult_) {}

TForm4::~TForm4() {
    // Only the window that Form4 points to clears it, so destroying another instance leaves it
    // valid.
    if (Form4 == this) Form4 = nullptr;
}
