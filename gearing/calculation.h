// The recalculation's steps from the first field read up to the end speeds.
#pragma once

#include "fields.h"
#include "numbers.h"
#include "values.h"

namespace korvanti {

// The main window's default texts; decimals use the given separator.
std::string DefaultText(Field field, const NumberFormat& format);

// From the wheel's three fields to the circumference in `Panel1` (also the main window's
// creation).
void CalculateCircumference(MainFields& fields, GearingValues& values, const NumberFormat& format);

// Everything from the wheel's fields to the six end speeds (the caller wipes and draws the
// diagram). A failure throws at the failing step; whatever was written before stays.
void Calculate(MainFields& fields, GearingValues& values, const NumberFormat& format);

}  // namespace korvanti
