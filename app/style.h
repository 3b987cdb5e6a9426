// The program's fonts and colours, shared by all its windows.
#pragma once

#include <QColor>
#include <QFont>

#include "gearing/canvas.h"

namespace korvanti::ui {

// A sans-serif face at the classic 8-point, 11-pixel character height of the windows' layout.
QFont WindowFont();
// The same face at another pixel height, bold or not.
QFont WindowFont(int pixelHeight, bool bold);

inline QColor ToQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

}  // namespace korvanti::ui
