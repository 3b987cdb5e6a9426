#include "style.h"

namespace korvanti::ui {

QFont WindowFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont WindowFont() {
    return WindowFont(11, false);
}

}  // namespace korvanti::ui
