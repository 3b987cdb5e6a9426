// The general number form: how a stored double is shown again in a field.
#pragma once

#include <string>

#include "numbers.h"

namespace korvanti {

// The value rounded to 15 significant digits, halves away from zero, without trailing zeros;
// scientific ("1,5E20", "2E-5") when the rounded size is 10^15 or more, or below 0.0001.
// Zero, also negative zero, gives "0"; values that are not finite give "NAN", "INF", "-INF".
std::string FormatGeneral(Extended value, const NumberFormat& format);

}  // namespace korvanti
