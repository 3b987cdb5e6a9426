#include "Varnok.h"

#include <QLabel>
#include <QPushButton>

#include "app/Info.h"
#include "app/WindowParts.h"

// The dialog's menu form: no countdown, a button to close it. Nothing brings the start-up look
// back afterwards.
void TForm1::Info1Click(QObject*) {
    if (!Form2) return;
    Form2->Label9->hide();
    Form2->Label_Wait->hide();
    Form2->Label11->hide();
    Form2->Button1->show();
    korvanti::ui::ShowInFront(Form2);
}
