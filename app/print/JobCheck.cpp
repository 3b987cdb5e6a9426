#include "JobCheck.h"

#include <dlfcn.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace korvanti::ui {

bool SheetFileWhole(const QString& path) {
    // Opening a pipe to read would wait for a writer that never comes.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const qint64 size = file.size();
    if (!file.seek(size - std::min<qint64>(size, 64))) return false;
    const QByteArray tail = file.readAll().trimmed();
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0 || !tail.endsWith("%%EOF")) return false;
    bool number = false;
    const qint64 table = tail.mid(at + 9).split('%').value(0).trimmed().toLongLong(&number);
    return number && table > 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

std::optional<int> PrintSystemAnswer() {
    void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return std::nullopt;
    std::optional<int> answer;
    if (const auto lastError = reinterpret_cast<int (*)()>(::dlsym(library, "cupsLastError")))
        answer = lastError();
    ::dlclose(library);
    return answer;
}

bool PrintSystemRefused(std::optional<int> answer) {
    // Below this the answers are successes (some with a remark, a setting substituted) or
    // redirections, none a refusal.
    constexpr int kFirstError = 0x0400;
    return answer && *answer >= kFirstError;
}

}  // namespace korvanti::ui
