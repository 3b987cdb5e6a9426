// The main window's recalculation without a window: wipe the box, calculate, draw. Whatever the
// field texts, it either runs to its end or stops with one of the recalculation's messages.
#pragma once

#include <initializer_list>

#include "fuzz_support.h"
#include "gearing/calculation.h"
#include "gearing/diagram.h"
#include "gearing/raster.h"

namespace korvanti::fuzz {

inline constexpr Rgb kButtonFace{240, 240, 240};

// Whether the message names a field of the given kind whose text really does not read.
inline bool NamesFailingField(const std::string& message, const MainFields& fields,
                              const NumberFormat& format) {
    for (Field field : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit6, Field::Edit7,
                        Field::Edit8, Field::Edit9, Field::Edit10, Field::Edit11, Field::Edit12}) {
        const std::string text = fields.Text(field);
        if (message != std::string(messages::NotAFloat(text).c_str())) continue;
        try {
            ReadDecimal(text, format);
        } catch (const Failure&) {
            return true;
        }
    }
    for (Field field :
         {Field::Edit4, Field::Edit5, Field::Edit14, Field::EditMarke, Field::EditRotBereich}) {
        const std::string text = fields.Text(field);
        if (message != std::string(messages::NotAnInteger(text).c_str())) continue;
        try {
            ReadWhole(text);
        } catch (const Failure&) {
            return true;
        }
    }
    return false;
}

// Returns whether it ran to its end.
inline bool Recalculate(MainFields& fields, GearingValues& values, RasterCanvas& canvas,
                        const NumberFormat& format) {
    canvas.Fill(kButtonFace);
    try {
        Calculate(fields, values, format);
        DrawDiagram(canvas, canvas.Width(), canvas.Height(), fields, values);
    } catch (const Failure& failure) {
        const std::string message = failure.what();
        const bool arithmetic = message == messages::kInvalidOperation ||
                                message == messages::kDivisionByZero ||
                                message == messages::kOverflow;
        Check(arithmetic || NamesFailingField(message, fields, format),
              "recalculation: a message it cannot give", message);
        return false;
    }
    // A finished run shows its results in the panels.
    Check(fields.Text(Field::Panel1) == WholeText(values.Circumference), "circumference text");
    Check(fields.Text(Field::Panel9) == WholeText(values.SpeedAtRpm), "speed text");
    Check(fields.Text(Field::Panel2) == FormatFixed(values.SecondaryRatio, 5, 3, format),
          "secondary ratio text");
    return true;
}

}  // namespace korvanti::fuzz
