// The program's place on the desktop: its icon and desktop entry, and the value file that a file
// manager names on the command line when a value file is opened with the program.
#pragma once

#include <QImage>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class TForm1;

namespace korvanti::ui {

// The id of the desktop entry, the icon and the metainfo.
inline constexpr char kDesktopId[] = "de.korvanti.Korvanti";

// The program icon's pictures, in the sizes the window system is given. Safe on any thread.
std::vector<QImage> ReadWindowIcon();

// Gives every window the program's icon, made of those pictures, and ties them to the desktop
// entry. Call it once the application object exists; without pictures it reads them itself.
void JoinDesktop(std::vector<QImage> icon = {});

// Answers "--help" and "--version" (each anywhere before a "--") by writing its text to `out`,
// before any window or display is needed; returns the program's exit status then (1 where the
// text could not be written), or nothing where the command line asks for the windows.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out);

// Qt takes its own options ("-reverse", "-style NAME", …) out of the arguments it is given, even
// after a "--", which ends the options; so it is given only those before the first "--", and this
// is their number (the program's name included).
int ToolkitArgumentCount(int argc, const char* const* argv);

// The value file named first on the command line, as the system spells it: the first of the
// arguments the toolkit left of those before a "--" (`left` of them, the program's name included),
// else the first after that "--" (at `end`, the count above). Further arguments are ignored.
std::optional<std::string> FileArgument(int left, int end, int argc, const char* const* argv);

// Opens the named value file into the main window as the open command does with the name its
// dialog confirmed: the file into the fields, then the recalculation; a failure is shown as that
// command shows it.
void OpenValueFile(TForm1& form, const std::string& name);

// Opens the value file named on the command line, if any, once the event loop runs, which is
// after the start-up and its notice. Call it after the start-up.
void OpenFileArgumentLater(const std::optional<std::string>& name);

}  // namespace korvanti::ui
