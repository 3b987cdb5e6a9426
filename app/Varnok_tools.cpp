#include "Varnok.h"

#include "converters/kmmph.h"
#include "converters/pskw.h"

namespace {
// Modeless and in front; an open window is only raised. The converters do not exist yet while
// the start-up notice counts down, and then the entries do nothing.
void ShowTool(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}
}  // namespace

void TForm1::PSkWRechner1Click(QObject*) {
    ShowTool(Form3);
}

void TForm1::kmhmphRechner1Click(QObject*) {
    ShowTool(Form4);
}
