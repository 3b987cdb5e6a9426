#include "PrintService.h"

#include <QDir>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>
#include <utility>

#include "gearing/sheet.h"

namespace korvanti::ui {

namespace {

PrintService::Answer& NextAnswer() {
    static PrintService::Answer answer;
    return answer;
}

PrintService::FailurePoint& InjectedFailure() {
    static PrintService::FailurePoint point = PrintService::FailurePoint::None;
    return point;
}

}  // namespace

PrintService::PrintService(QWidget* owner) : QObject(owner), owner_(owner) {}

PrintService::~PrintService() = default;

QPrinter& PrintService::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setCopyCount(1);
        printer_->setCollateCopies(false);
        printer_->setPrintRange(QPrinter::AllPages);
        printer_->setDocName(QString::fromUtf8(kSheetHeading.data(), kSheetHeading.size()));
    }
    return *printer_;
}

namespace {

// What Qt's dialog writes into its printer while the user chooses: a printer as it is picked,
// with that printer's page, and the page order as it is ticked; the rest once it is confirmed.
struct PrinterChoice {
    QPrinter::OutputFormat format;
    QString name, file;
    QPageLayout page;
    QPrinter::DuplexMode duplex;
    QPrinter::ColorMode colour;
    int copies;
    bool collate;
    QPrinter::PrintRange range;
    int from, to;
    QPrinter::PageOrder order;

    explicit PrinterChoice(const QPrinter& p)
        : format(p.outputFormat()),
          name(p.printerName()),
          file(p.outputFileName()),
          page(p.pageLayout()),
          duplex(p.duplex()),
          colour(p.colorMode()),
          copies(p.copyCount()),
          collate(p.collateCopies()),
          range(p.printRange()),
          from(p.fromPage()),
          to(p.toPage()),
          order(p.pageOrder()) {}

    void Restore(QPrinter& p) const {
        // A file name sets the format by its suffix, a printer's name the page to its default:
        // so the printer first, then its settings.
        p.setOutputFileName(file);
        p.setOutputFormat(format);
        if (format == QPrinter::NativeFormat) p.setPrinterName(name);
        p.setPageLayout(page);
        p.setDuplex(duplex);
        p.setColorMode(colour);
        p.setCopyCount(copies);
        p.setCollateCopies(collate);
        p.setPrintRange(range);
        p.setFromTo(from, to);
        p.setPageOrder(order);
    }
};

}  // namespace

bool PrintService::Confirm() {
    // Printing to a file is offered only where no printer is installed, so that a user
    // without one still gets a sheet, as a PDF file.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    // Named after the sheet in the home folder, unless a file was chosen before: Qt's own
    // proposal takes the version's ".8" for an extension, and on some platforms there is none.
    // The dialog takes the name when it is made.
    QPrinter& printer = Printer();
    if (noPrinter && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QDir::homePath() + QLatin1Char('/') + printer.docName() +
                                  QStringLiteral(".pdf"));
    const PrinterChoice confirmed(printer);
    // Qt fills the dialog's list of printers only when it makes the dialog.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, owner_);
    dialog->setObjectName(QStringLiteral("PrintDialog1"));
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, noPrinter);
    dialog->setMinMax(1, 20);
    dialog->setPrintRange(QAbstractPrintDialog::AllPages);
    const Answer answer = std::exchange(NextAnswer(), Answer{});
    const QPointer<PrintService> self(this);
    const bool accepted = answer ? answer(*dialog) : dialog->exec() == QDialog::Accepted;
    // Both are gone where the owner ended while the dialog was shown.
    if (!self) return false;
    delete dialog;
    if (!accepted) confirmed.Restore(printer);
    return accepted;
}

void PrintService::SetNextAnswer(Answer answer) {
    NextAnswer() = std::move(answer);
}

void PrintService::InjectFailure(FailurePoint point) {
    InjectedFailure() = point;
}

void PrintService::FailIfInjected(FailurePoint point) {
    if (point == FailurePoint::None || InjectedFailure() != point) return;
    InjectedFailure() = FailurePoint::None;
    throw std::runtime_error("injected printer failure");
}

}  // namespace korvanti::ui
