// The bare reference of the start-up benchmark: what any Qt Widgets program pays for one shown
// main window of the program's size, and nothing more.
#include <QApplication>
#include <QMainWindow>

#include "app/StartupProbe.h"

// The main window's outer size: its 787 × 549 client area and the menu bar's 18 pixels.
constexpr int kWidth = 787;
constexpr int kHeight = 567;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    korvanti::ui::InstallStartupProbe();
    QMainWindow window;
    window.setObjectName(QStringLiteral("Form1"));
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
