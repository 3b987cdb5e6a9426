#include "sheet.h"

#include <optional>

#include "clipping.h"
#include "numbers.h"

namespace korvanti {

namespace {

// Diagram: 0 rpm at x = 300, 16000 rpm at x = 1900 (100 dots per 1000 rpm);
// 0 km/h at y = 1970, 350 km/h at y = 570 (4 dots per km/h).
constexpr int kGridLeft = 300;
constexpr int kGridRight = 1900;
constexpr int kGridTop = 570;
constexpr int kGridBottom = 1970;
constexpr int kGridPitch = 50;
constexpr int kDotsPerKmh = 4;

struct ValueRow {
    int labelX;
    int y;
    std::string_view label;
    int valueX;
    std::optional<Field> value;
};

constexpr ValueRow kValueRows[] = {
    {200, 2200, "Hinterrad:", 0, std::nullopt},
    {350, 2250, "Felge (Zoll):", 550, Field::Edit1},
    {350, 2300, "Reifen (mm):", 570, Field::Edit2},
    {350, 2350, "Querschnitt (%):", 620, Field::Edit3},
    {350, 2400, "Umfang (mm):", 580, Field::Panel1},
    {200, 2500, "Übersetzungen:", 0, std::nullopt},
    {350, 2550, "Ritzel (Z):", 520, Field::Edit4},
    {350, 2600, "Kettenrad (Z):", 580, Field::Edit5},
    {350, 2650, "Primär:", 480, Field::Edit6},
    {350, 2700, "Sekundär:", 520, Field::Panel2},
    {1200, 2200, "Gangübersetzungen:", 0, std::nullopt},
    {1350, 2250, "1:", 1400, GearRatioField(1)},
    {1350, 2300, "2:", 1400, GearRatioField(2)},
    {1350, 2350, "3:", 1400, GearRatioField(3)},
    {1350, 2400, "4:", 1400, GearRatioField(4)},
    {1350, 2450, "5:", 1400, GearRatioField(5)},
    {1350, 2500, "6:", 1400, GearRatioField(6)},
    {1200, 2600, "Gesamtübersetzung:", 0, std::nullopt},
    {1350, 2650, "1:", 1400, OverallRatioField(1)},
    {1350, 2700, "2:", 1400, OverallRatioField(2)},
    {1350, 2750, "3:", 1400, OverallRatioField(3)},
    {1350, 2800, "4:", 1400, OverallRatioField(4)},
    {1350, 2850, "5:", 1400, OverallRatioField(5)},
    {1350, 2900, "6:", 1400, OverallRatioField(6)},
};

void Grid(Canvas& canvas) {
    canvas.SetPenColour(colours::kGrey);
    for (int x = kGridLeft; x <= kGridRight; x += kGridPitch)
        SafeLine(canvas, x, kGridTop, x, kGridBottom);
    for (int y = kGridTop; y <= kGridBottom; y += kGridPitch)
        SafeLine(canvas, kGridLeft, y, kGridRight, y);
}

void GearLines(Canvas& canvas, const MainFields& fields,
               const std::array<std::int32_t, 6>& gearEndSpeed) {
    for (int g = 1; g <= 6; ++g) {
        if (!fields.Checked(GearSwitch(g))) continue;
        canvas.SetPenColour(GearColour(g));
        // 64 bits: four times a 32-bit speed does not always fit into 32. An end far off the
        // page is cut along the line, where no painter's coordinates overflow.
        const std::int64_t endY =
            kGridBottom - std::int64_t(kDotsPerKmh) * gearEndSpeed[std::size_t(g - 1)];
        SafeLine(canvas, kGridLeft, kGridBottom, kGridRight, endY);
    }
}

void HeaderAndFooter(Canvas& canvas, const MainFields& fields, const SheetStamp& stamp) {
    canvas.TextOut(200, 300, stamp.date);
    canvas.TextOut(500, 300, stamp.time);
    canvas.TextOut(1000, 300, kSheetHeading);
    canvas.TextOut(200, 400, fields.Text(Field::Edit15));
    canvas.TextOut(200, 3000, "");
    canvas.TextOut(200, 3050, "Download: " + stamp.homepageAddress);
    canvas.TextOut(200, 3100, "Kontakt: " + stamp.contactAddress);
}

void ValueBlocks(Canvas& canvas, const MainFields& fields) {
    for (const ValueRow& row : kValueRows) {
        canvas.TextOut(row.labelX, row.y, row.label);
        if (row.value) canvas.TextOut(row.valueX, row.y, fields.Text(*row.value));
    }
}

void AxisScales(Canvas& canvas) {
    // Each engine-speed label stands 8 dots left of its grid line, 20 dots below the grid.
    for (int k = 0; k <= 16; ++k)
        canvas.TextOut(kGridLeft - 8 + 100 * k, kGridBottom + 20, WholeText(k));
    canvas.TextOut(1992, kGridBottom + 20, "Drehzahl x 1000");
    // Each road-speed label stands 20 dots above its grid line, all with the same left edge.
    for (int v = 350; v >= 0; v -= 25)
        canvas.TextOut(225, kGridBottom - 20 - kDotsPerKmh * v, WholeText(v));
    canvas.TextOut(225, 500, "km/h");
}

}  // namespace

void DrawSheet(Canvas& canvas, const MainFields& fields,
               const std::array<std::int32_t, 6>& gearEndSpeed, const SheetStamp& stamp) {
    Grid(canvas);
    GearLines(canvas, fields, gearEndSpeed);
    HeaderAndFooter(canvas, fields, stamp);
    ValueBlocks(canvas, fields);
    AxisScales(canvas);
}

}  // namespace korvanti
