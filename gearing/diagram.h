// The diagram of road speed over engine speed, drawn by every recalculation.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "fields.h"
#include "values.h"

namespace korvanti {

namespace diagram {
// The box the drawing was laid out for. The drawing's own numbers below assume this size; the
// box's real size is passed in and used where the drawing reaches its edges.
inline constexpr int kBoxWidth = 571;
inline constexpr int kBoxHeight = 351;
inline constexpr std::int64_t kRightColumn = 570;  // 15960 rpm
inline constexpr std::int64_t kBottomRow = 350;    // 0 km/h, one row per km/h upwards
inline constexpr std::int32_t kRpmPerColumn = 28;
inline constexpr double kGridColumnStep = 17.8;  // 500 rpm on the axis labels
inline constexpr int kGridRowStep = 25;          // 25 km/h
}  // namespace diagram

// Engine speed to column: a real division by 28 rounded to nearest, halves to even.
std::int64_t RpmColumn(std::int32_t rpm);

// Draws grid, gear lines, operating point, shift mark and red zone in that order onto a box of
// the given size, from the values of the recalculation that has just run. Reads the engine
// speed, shift-mark and red-zone texts and the eight switches from the fields, and enables or
// greys the mark and red-zone fields with their labels as their switches say.
//
// A mark or red-zone text that is no whole number throws its Failure as soon as it is read,
// whether or not its switch is on: what was drawn before stays, and that field and its label
// keep their enabled state.
void DrawDiagram(Canvas& canvas, int diagramWidth, int diagramHeight, MainFields& fields,
                 const GearingValues& values);

}  // namespace korvanti
