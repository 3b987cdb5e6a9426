// The author's fixed contact settings, used by the menu links, the Info dialog and the sheet.
#pragma once

namespace korvanti::settings {
inline constexpr char ContactAddress[] = "werkstatt@korvanti.de";
inline constexpr char HomepageAddress[] = "https://www.korvanti.de/";
inline constexpr char AuthorName[] = "Jonas Brehmer";
}  // namespace korvanti::settings
