#include "Startup.h"

#include <QCoreApplication>

#include "app/Varnok.h"
#include "app/Vergleich.h"
#include "app/lifecycle.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"

namespace korvanti::ui {

bool StartWindows(const CountdownWait& wait, const std::function<void()>& beforeShow) {
    Form1 = new TForm1;
    if (beforeShow) beforeShow();
    Form1->show();
    // The main window paints before the other windows are built, so it appears at once; input
    // still waits for the notice's own points.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Owned by the main window: they stay in front of it and end with it.
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
    Form5 = new TForm5(Form1);
    Form2 = new TForm2(Form1, wait);
    // "Beenden" and the main window's close box both close it and ask for the quit that no
    // event loop was there to carry out.
    return !QuitRequested() && Form1->isVisible();
}

void EndWindows() {
    delete Form1;
}

}  // namespace korvanti::ui
