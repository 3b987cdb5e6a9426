#include "Varnok.h"

#include "app/Vergleich.h"

// The comparison window is made on its first showing rather than at start-up: it starts hidden
// all the same, and whatever the start sequence does it exists when it is wanted. Owned by the
// main window, it stays in front of it and ends with it.
void TForm1::Uebersetzungsvergleich1Click(QObject*) {
    if (!Form5) Form5 = new TForm5(this);
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}
