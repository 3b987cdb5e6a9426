#include "Varnok.h"

void TForm1::PSkWRechner1Click(QObject*) {}
void TForm1::kmhmphRechner1Click(QObject*) {}
