#include "Varnok.h"

void TForm1::ClearDiagram() {}
void TForm1::DrawDiagram() {}
