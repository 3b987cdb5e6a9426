#include "Varnok.h"

void TForm1::OeffnenClick(QObject*) {}
void TForm1::Wertespeichern1Click(QObject*) {}
