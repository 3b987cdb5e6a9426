// Whether a job Qt's print engines took went through: they report no failure once they have the
// page, neither the print system's refusal of the job nor a write of the PDF file that failed.
#pragma once

#include <QString>
#include <optional>

namespace korvanti::ui {

// Whether the PDF file at `path` ends as Qt's engine ends it, with its cross-reference table
// where the last "startxref" says: a write that failed on the way leaves it short or shifted.
// What cannot be read back as a plain file (a device, a pipe, a file open for writing only) has
// nothing to check and counts as whole.
bool SheetFileWhole(const QString& path);

// The print system's answer to the job Qt has just handed it on this thread, from the print
// system's library as Qt's printing loaded it; none where Qt did not load it.
std::optional<int> PrintSystemAnswer();

// Whether that answer is a refusal: the client's, the server's or the print system's own error.
bool PrintSystemRefused(std::optional<int> answer);

}  // namespace korvanti::ui
