// The recalculation's steps from the first field read up to the end speeds.
#pragma once

#include "fields.h"
#include "numbers.h"
#include "values.h"

namespace korvanti {

// The main window's default texts; decimals use the given separator.
std::string DefaultText(Field field, const NumberFormat& format);

// Steps 2 to 5: the circumference into `Panel1` (also the main window's creation).
void CalculateCircumference(MainFields& fields, GearingValues& values, const NumberFormat& format);

// Steps 2 to 13. A failure throws at the failing step; whatever was written before stays.
void Calculate(MainFields& fields, GearingValues& values, const NumberFormat& format);

}  // namespace korvanti
