#include "Varnok.h"

void TForm1::Info1Click(QObject*) {}
