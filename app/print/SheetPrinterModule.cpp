// The printing module's one entry: the printer side built on PrintService.
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <stdexcept>

#include "app/SheetPrinter.h"
#include "app/print/JobCheck.h"
#include "app/print/PrintService.h"

namespace korvanti::ui {

namespace {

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
        // Qt's engines report neither a refused job nor a failed write; both are asked here.
        // The print system's library may still hold an old answer where the sheet went to a file.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            if (!SheetFileWhole(printer.outputFileName()))
                throw std::runtime_error("the sheet's file was not written whole");
        } else if (PrintSystemRefused(PrintSystemAnswer())) {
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
