// The program's name and version as its windows and its sheet show them.
#pragma once

#include <string_view>

namespace korvanti {
inline constexpr std::string_view kProgramHeading = "KORVANTI 1.8";
// The main window's caption sets two blanks between name and version.
inline constexpr std::string_view kMainCaption = "KORVANTI  1.8";
}  // namespace korvanti
