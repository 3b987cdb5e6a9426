// The printing module's one entry: the printer side built on PrintService.
#include <dlfcn.h>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/SheetPrinter.h"
#include "app/print/PrintService.h"

namespace korvanti::ui {

namespace {

// Qt's print engines report no failure once they have the page: neither the print system's
// refusal of the job nor a write of the PDF file that failed (a full disk). Both are asked
// afterwards.

// The print system's answer to the job Qt has just handed it on this thread, from the print
// system's library as Qt's printing loaded it; none where Qt did not load it.
std::optional<int> PrintSystemAnswer() {
    void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return std::nullopt;
    std::optional<int> answer;
    if (const auto lastError = reinterpret_cast<int (*)()>(::dlsym(library, "cupsLastError")))
        answer = lastError();
    ::dlclose(library);
    return answer;
}

// The print system's answers from here on are errors: the client's, the server's, its own.
constexpr int kFirstRefusal = 0x0400;

// Whether the PDF file ends as Qt's engine ends it, with its cross-reference table where the
// last "startxref" says: a write that failed on the way leaves it short or shifted.
bool PdfWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (!file.seek(size - std::min<qint64>(size, 64))) return false;
    const QByteArray tail = file.readAll().trimmed();
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0 || !tail.endsWith("%%EOF")) return false;
    bool number = false;
    const qint64 table = tail.mid(at + 9).split('%').value(0).trimmed().toLongLong(&number);
    return number && table > 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

class PrintServicePrinter final : public SheetPrinter {
  public:
    explicit PrintServicePrinter(QWidget* owner) : service_(new PrintService(owner)) {}
    ~PrintServicePrinter() override { delete service_; }

    bool Confirm() override { return service_->Confirm(); }

    void PrintPage(const std::function<void(QPainter&)>& draw) override {
        QPrinter& printer = service_->Printer();
        PrintService::FailIfInjected(PrintService::FailurePoint::BeforeDocument);
        QPainter painter;
        if (!painter.begin(&printer)) throw std::runtime_error("the printer did not begin");
        try {
            draw(painter);
            PrintService::FailIfInjected(PrintService::FailurePoint::InDocument);
        } catch (...) {
            // Abandoned where the printer can do that; otherwise ended as it stands, so that no
            // painter is left open on the printer.
            printer.abort();
            painter.end();
            throw;
        }
        if (!painter.end() || printer.printerState() == QPrinter::Error)
            throw std::runtime_error("the printer did not finish the document");
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            if (!PdfWhole(printer.outputFileName()))
                throw std::runtime_error("the sheet's file was not written whole");
        } else if (const std::optional<int> answer = PrintSystemAnswer();
                   answer && *answer >= kFirstRefusal) {
            throw std::runtime_error("the print system refused the job");
        }
    }

    QPrinter& Printer() override { return service_->Printer(); }

  private:
    QPointer<PrintService> service_;  // a child of the owner, which may end first
};

}  // namespace

}  // namespace korvanti::ui

extern "C" __attribute__((visibility("default"))) korvanti::ui::SheetPrinter*
korvanti_sheet_printer(QWidget* owner) {
    return new korvanti::ui::PrintServicePrinter(owner);
}
