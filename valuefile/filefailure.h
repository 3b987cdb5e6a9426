// The messages of the value file's failures.
#pragma once

#include <string>
#include <string_view>

#include "osfiles.h"

namespace korvanti {

namespace messages {
inline constexpr std::string_view kReadPastEnd = "Versuch hinter dem Dateiende zu lesen";
}

// The message for a system error number. POSIX reports a missing file and a missing folder
// alike (ENOENT); `folderExists` tells them apart.
std::string FileFailureMessage(int error, bool folderExists);

// The folder that holds `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

// Throws Failure with the message for `error` on `path`.
[[noreturn]] void FailFile(int error, const std::string& path, OsFiles& files);

}  // namespace korvanti
