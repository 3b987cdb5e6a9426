#include "Varnok.h"

void TForm1::Drucken2Click(QObject*) {}
void TForm1::PrintDialog1Close(QObject*) {}
