#include "Varnok.h"

#include "app/WindowParts.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"

namespace {
// Modeless and in front; an open window is only raised. Before the start has made the converters
// (a main window made on its own, as in tests) the entries do nothing.
void ShowTool(QWidget* window) {
    if (window) korvanti::ui::ShowInFront(window);
}
}  // namespace

void TForm1::PSkWRechner1Click(QObject*) {
    ShowTool(Form3);
}

void TForm1::kmhmphRechner1Click(QObject*) {
    ShowTool(Form4);
}
