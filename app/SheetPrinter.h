// Printing's printer side: the print dialog, the printer it chose and the page's begin and end.
// It lives in a module of its own (app/print/), which the program loads at its first print, so
// that loading and linking Qt's printing support is no part of every start.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace korvanti::ui {

class SheetPrinter {
  public:
    virtual ~SheetPrinter() = default;
    // Shows the print dialog over its owner, or hands it to a test's answer; true when confirmed.
    virtual bool Confirm() = 0;
    // Prints one page on the printer the last confirmed dialog chose, painted by `draw`. Throws
    // when the printer does not begin or finish the page, when the print system refuses the job
    // or the PDF file is not written whole, or when `draw` throws, after abandoning the page.
    virtual void PrintPage(const std::function<void(QPainter&)>& draw) = 0;
    // The printer the last confirmed dialog chose, with its settings.
    virtual QPrinter& Printer() = 0;
};

// What every failed print shows, whatever went wrong.
QString PrinterFailureText();

// The module's name, and the name of the function it offers: SheetPrinter* (QWidget* owner).
inline constexpr const char* kPrintModule = "libkorvanti-print.so";
inline constexpr const char* kSheetPrinterEntry = "korvanti_sheet_printer";

using SheetPrinterEntry = SheetPrinter* (*)(QWidget* owner);

// The module's entry from the first of `folders` that holds a module offering it; none when none
// does, with the loader's last complaint in `why` where given.
SheetPrinterEntry FindSheetPrinter(const QStringList& folders, QString* why = nullptr);

// A printer side for `owner`: from the module where the process has it already, otherwise from
// the module next to the program or in the program's library folder, looked for once. Throws
// when there is none.
std::unique_ptr<SheetPrinter> LoadSheetPrinter(QWidget* owner);

}  // namespace korvanti::ui
