// The one-page gear sheet: grid, gear lines, header, value blocks, axis scales and footer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "canvas.h"
#include "fields.h"
#include "version.h"

namespace korvanti {

// The sheet is laid out in dots of a 300-dpi page. A printer of another resolution scales its
// drawing by resolution / 300, so the sheet keeps its size on paper on every printer.
inline constexpr int kSheetDotsPerInch = 300;
// Texts are 8 points high on paper.
inline constexpr double kSheetTextPoints = 8.0;

inline constexpr std::string_view kSheetHeading = kProgramHeading;

// What the sheet prints beyond the main window's fields: taken once, when the sheet is printed.
struct SheetStamp {
    std::string date;  // short date form
    std::string time;  // long time form
    std::string homepageAddress;
    std::string contactAddress;
};

// Draws the whole sheet, all lines first and all texts after them, so that a text's opaque
// background hides the lines beneath it. Field texts are printed as they stand, unchecked.
void DrawSheet(Canvas& canvas, const MainFields& fields,
               const std::array<std::int32_t, 6>& gearEndSpeed, const SheetStamp& stamp);

}  // namespace korvanti
