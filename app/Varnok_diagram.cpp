#include "Varnok.h"
#include "app/DiagramBox.h"
#include "gearing/diagram.h"

void TForm1::ClearDiagram() {
    PaintBox1->Clear();
}

void TForm1::DrawDiagram() {
    // What was drawn before a failing field is shown all the same.
    struct ShowWhatWasDrawn {
        korvanti::ui::DiagramBox* box;
        ~ShowWhatWasDrawn() { box->Changed(); }
    } show{PaintBox1};
    korvanti::DrawDiagram(PaintBox1->Image(), PaintBox1->width(), PaintBox1->height(), Fields(),
                          Values);
}
