// The program's fonts, colours, pictures and style, shared by all its windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "gearing/canvas.h"

namespace korvanti::ui {

// A sans-serif face at the classic 8-point, 11-pixel character height of the windows' layout.
QFont WindowFont();
// The same face at another pixel height, bold or not.
QFont WindowFont(int pixelHeight, bool bold);

inline QColor ToQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// Reads a PNG picture (a null image where there is none). Told the format, Qt's own decoder reads
// it at once; left to guess, Qt first loads every image plugin to ask each about the picture.
QImage ReadPng(const QString& name);

// Makes the application's style (the desktop's, or the one asked for) the program's: the same
// style, except that the menu bar's extension arrow, which shows only where the window is too
// narrow for its menus, is read when it is first drawn rather than while the menu bar is made.
// Reading it would load every image plugin (see ReadPng) before the main window first paints.
// Call once, before the first window is made.
void UseProgramStyle();

}  // namespace korvanti::ui
