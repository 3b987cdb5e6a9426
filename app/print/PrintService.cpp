#include "PrintService.h"

#include <QDir>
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

PrintService::~PrintService() {
    // The dialog is the owner's child but works on our printer: it goes first.
    delete dialog_;
}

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

QPrintDialog& PrintService::Dialog() {
    if (!dialog_) {
        dialog_ = new QPrintDialog(&Printer(), owner_);
        dialog_->setObjectName(QStringLiteral("PrintDialog1"));
        dialog_->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog_->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog_->setMinMax(1, 20);
        dialog_->setPrintRange(QAbstractPrintDialog::AllPages);
    }
    return *dialog_;
}

bool PrintService::Confirm() {
    // Printing to a file is offered only where no printer is installed, so that a user
    // without one still gets a sheet, as a PDF file.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    // Named after the sheet in the home folder, unless a file was chosen before: Qt's own
    // proposal takes the version's ".8" for an extension, and on some platforms there is none.
    // The dialog takes the name once, when it is made.
    QPrinter& printer = Printer();
    if (noPrinter && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QDir::homePath() + QLatin1Char('/') + printer.docName() +
                                  QStringLiteral(".pdf"));
    QPrintDialog& dialog = Dialog();
    dialog.setOption(QAbstractPrintDialog::PrintToFile, noPrinter);
    if (Answer answer = std::exchange(NextAnswer(), Answer{})) return answer(dialog);
    return dialog.exec() == QDialog::Accepted;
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
