// Drawing with coordinates from unchecked arithmetic: nothing handed to a canvas overflows.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace korvanti {

// Every coordinate a canvas is given stays within ±kSafeCoordinate: far beyond any drawing
// surface, yet small enough for any canvas's own fixed-point arithmetic.
inline constexpr std::int64_t kSafeCoordinate = std::int64_t(1) << 20;

constexpr bool InSafeRange(std::int64_t v) {
    return v >= -kSafeCoordinate && v <= kSafeCoordinate;
}

// Draws the line from (x0, y0) to (x1, y1) as MoveTo and LineTo. A line that leaves the safe
// range is cut along its own course where it leaves it (clamping an end point instead would
// change its slope), so the part near the drawing surface keeps its pixels; a line that never
// enters the range draws nothing.
void SafeLine(Canvas& canvas, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

// Draws the rectangle with its edges clamped to the safe range: an edge moved there lies far
// outside any surface, so what shows does not change.
void SafeRectangle(Canvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom);

}  // namespace korvanti
