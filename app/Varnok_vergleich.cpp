#include "Varnok.h"

#include "app/Vergleich.h"
#include "app/WindowParts.h"

// The start makes the comparison window hidden, as it does the converters; a main window made
// without that start (a test, say) gets it on its first showing. Owned by the main window, it
// stays in front of it and ends with it.
void TForm1::Uebersetzungsvergleich1Click(QObject*) {
    if (!Form5) Form5 = new TForm5(this);
    korvanti::ui::ShowInFront(Form5);
}
