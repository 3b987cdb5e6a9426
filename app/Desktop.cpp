/*
 * Handles the command line and gives the windows their icon and desktop entry. The arguments are
 * split at the first "--": the part before it goes to the toolkit, which removes its own options,
 * and the file name is then sought in what is left, and after that in the part behind the "--". A
 * file found this way is opened from the event loop through the same command as the menu's, with
 * the name supplied in place of a dialog.
 */
#include "Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "app/Varnok.h"
#include "app/guard.h"
#include "app/style.h"
#include "gearing/version.h"
#include "valuefile/commands.h"

// A static library's resources are registered only by a call from the code that uses them.
static void RegisterDesktopResources() {
    // Q_INIT_RESOURCE must not be used inside a namespace, hence a function at global scope. The
    // static makes it run once, even with calls from several threads.
    static const bool registered = [] {
        Q_INIT_RESOURCE(desktop);
        return true;
    }();
    (void)registered;
}

namespace korvanti::ui {

std::vector<QImage> ReadWindowIcon() {
    RegisterDesktopResources();
    std::vector<QImage> pictures;
    // Only what title bars and task switchers show: every size is sent to the window system,
    // and the installed icon theme serves the larger ones.
    for (const int size : {16, 32, 48, 64}) {
        // Both %1 take the size: 16 gives ":/icons/16x16/de.korvanti.Korvanti.png".
        QImage picture = ReadPng(
            QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(kDesktopId)));
        if (!picture.isNull()) pictures.push_back(std::move(picture));
    }
    return pictures;
}

void JoinDesktop(std::vector<QImage> icon) {
    if (icon.empty()) icon = ReadWindowIcon();
    QIcon windowIcon;
    // The conversion to QPixmap waits until here because pixmaps need the application object,
    // while QImage does not.
    for (const QImage& picture : icon) windowIcon.addPixmap(QPixmap::fromImage(picture));
    QApplication::setWindowIcon(windowIcon);
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out) {
    static constexpr std::string_view kHelp =
        "Aufruf: korvanti [--] [WERTEDATEI]\n"
        "        korvanti --help | --version\n"
        "Übersetzungsrechner für Motorräder mit Kettenantrieb.\n"
        "\n"
        "  WERTEDATEI  eine Wertedatei (*.kvt), die nach dem Start geöffnet wird\n"
        "  --          beendet die Optionen, für einen Namen, der mit \"-\" beginnt\n"
        "  --help      zeigt diese Hilfe und beendet das Programm\n"
        "  --version   zeigt die Version und beendet das Programm\n";
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument(argv[i]);
        // Whatever follows is a file name, so "korvanti -- --help" prints no help.
        if (argument == "--") break;
        if (argument != "--help" && argument != "--version") continue;
        const std::string text = argument == "--help"
                                     ? std::string(kHelp)
                                     : std::string(korvanti::kProgramHeading) + '\n';
        // Output is buffered, so a full disk may show only at the flush; both results count.
        if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0)
            return 0;
        std::fprintf(stderr, "korvanti: %s\n", std::strerror(errno));
        return 1;
    }
    return std::nullopt;
}

int ToolkitArgumentCount(int argc, const char* const* argv) {
    // For "korvanti -style x -- a.kvt" the count stops at 3, the index of "--"; without one it
    // reaches argc. The final min covers an argc of 0.
    int count = 1;
    while (count < argc && argv[count] && std::string_view(argv[count]) != "--") ++count;
    return std::min(count, argc);
}

std::optional<std::string> FileArgument(int left, int end, int argc, const char* const* argv) {
    if (left > 1 && argv[1]) return std::string(argv[1]);
    // With end at 3, as in that example, the name is argv[4]. Without a "--", end equals argc and
    // nothing is read.
    if (end + 1 < argc && argv[end + 1]) return std::string(argv[end + 1]);
    return std::nullopt;
}

void OpenValueFile(TForm1& form, const std::string& name) {
    Guarded([&form, &name] {
        korvanti::OpenCommand(
            form.ValueFile, form.Fields(), form.Format(),
            [&name] { return std::optional<std::string>(name); },
            [&form] { form.Button_BerechnenClick(&form); });
    });
}

void OpenFileArgumentLater(const std::optional<std::string>& name) {
    if (!name || !Form1) return;
    // The lambda holds its own copy of the name, as the caller's may be gone when it runs. With
    // Form1 as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, Form1, [name = *name] {
        if (Form1) OpenValueFile(*Form1, name);
    });
}

}  // namespace korvanti::ui
