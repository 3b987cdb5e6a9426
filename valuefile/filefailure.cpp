/*
 * Turns a system error number into the German message the user sees and throws it as a failure.
 * The message depends on the number alone, except for a missing file, where the folder is looked
 * up first.
 */
#include "filefailure.h"

#include <cerrno>

#include "gearing/numbers.h"

namespace korvanti {

std::string FileFailureMessage(int error, bool folderExists) {
    switch (error) {
        case ENOENT:
            return folderExists ? "Datei nicht gefunden" : "Ungültiger Dateiname";
        case ENOTDIR:
        case ENAMETOOLONG:
            return "Ungültiger Dateiname";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return "Dateizugriff verweigert";
        case EMFILE:
        case ENFILE:
            return "Zu viele geöffnete Dateien";
        case ENOSPC:
        case EDQUOT:
            return "Zu wenig Speicherplatz";
        default:
            return "E/A-Fehler " + WholeText(error);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the general case below would give an empty string instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void FailFile(int error, const std::string& path, OsFiles& files) {
    bool folderExists = false;
    // With "x/y" and no folder x, Status fails and the message blames the name, not the file.
    if (error == ENOENT) {
        FileStatus folder;
        folderExists = files.Status(FolderOf(path), folder) == 0 && folder.directory;
    }
    Fail(FileFailureMessage(error, folderExists));
}

}  // namespace korvanti
