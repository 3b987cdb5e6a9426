#include "diagram.h"

#include "clipping.h"
#include "numbers.h"

namespace korvanti {

using namespace diagram;

std::int64_t RpmColumn(std::int32_t rpm) {
    return RoundWhole(Div(rpm, kRpmPerColumn));
}

namespace {
void Grid(Canvas& canvas, int width, int height) {
    canvas.SetPenColour(colours::kWhite);
    // The position is a running double sum, not k × 17.8: the columns follow from the sum.
    for (double position = 0.0; position < width; position += kGridColumnStep) {
        const int column = RoundWhole(position);
        canvas.MoveTo(column, 0);
        canvas.LineTo(column, height);
    }
    for (int row = 0; row < height; row += kGridRowStep) {
        canvas.MoveTo(0, row);
        canvas.LineTo(width, row);
    }
}

void GearLines(Canvas& canvas, int height, const MainFields& fields, const GearingValues& values) {
    for (int g = 1; g <= 6; ++g) {
        if (!fields.Checked(GearSwitch(g))) continue;
        canvas.SetPenColour(GearColour(g));
        // From just below the bottom-left pixel to the gear's speed at 15960 rpm.
        SafeLine(canvas, 0, height, kRightColumn,
                 kBottomRow - values.GearEndSpeed[std::size_t(g - 1)]);
    }
}

void OperatingPoint(Canvas& canvas, const MainFields& fields, const GearingValues& values) {
    canvas.SetBrush(colours::kBlack, BrushStyle::Solid);
    canvas.SetPenColour(colours::kBlack);
    const std::int64_t cx = RpmColumn(ReadWhole(fields.Text(Field::Edit14)));
    const std::int64_t cy = kBottomRow - values.SpeedAtRpm;
    // A dot 6 pixels across that far out is nowhere near the box.
    if (!InSafeRange(cx - 3) || !InSafeRange(cx + 3) || !InSafeRange(cy - 3) ||
        !InSafeRange(cy + 3))
        return;
    canvas.Ellipse(int(cx - 3), int(cy - 3), int(cx + 3), int(cy + 3));
}

// Reads the strip's engine speed, then its switch, so a bad text fails even while the switch is
// off; greys or enables the field and its label. The column is set whenever the text reads,
// and meant for use only where the strip is to show.
bool Shown(MainFields& fields, Field field, Switch box, Control edit, Control label,
           std::int64_t& column) {
    column = RpmColumn(ReadWhole(fields.Text(field)));
    const bool on = fields.Checked(box);
    fields.SetEnabled(edit, on);
    fields.SetEnabled(label, on);
    return on;
}
}  // namespace

void DrawDiagram(Canvas& canvas, int diagramWidth, int diagramHeight, MainFields& fields,
                 const GearingValues& values) {
    Grid(canvas, diagramWidth, diagramHeight);
    GearLines(canvas, diagramHeight, fields, values);
    OperatingPoint(canvas, fields, values);
    // The pen is still black from the dot: it outlines both strips.
    std::int64_t mx = 0, rx = 0;
    if (Shown(fields, Field::EditMarke, Switch::CBMarke, Control::EditMarke, Control::Label47,
              mx)) {
        canvas.SetBrush(colours::kLime, BrushStyle::DiagonalCross);
        SafeRectangle(canvas, mx - 2, 0, mx + 2, diagramHeight);
    }
    if (Shown(fields, Field::EditRotBereich, Switch::CBRotBereich, Control::EditRotBereich,
              Control::Label48, rx)) {
        canvas.SetBrush(colours::kRed, BrushStyle::DiagonalCross);
        SafeRectangle(canvas, rx, 0, diagramWidth, diagramHeight);
    }
}

}  // namespace korvanti
