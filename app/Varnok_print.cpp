#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

#include "Varnok.h"
#include "app/PrintCanvas.h"
#include "app/PrintService.h"
#include "app/clock.h"
#include "app/failure.h"
#include "app/guard.h"
#include "app/settings.h"
#include "gearing/sheet.h"

using korvanti::ui::PrintService;

namespace {

// Ends a document that a later step could not finish. Abandoned where the printer can do
// that; otherwise ended as it stands, so that no painter is left open on the printer.
void Abandon(QPainter& painter, QPrinter& printer) {
    printer.abort();
    painter.end();
}

}  // namespace

korvanti::ui::PrintService& TForm1::Printing() {
    if (!printing_) printing_ = new PrintService(this);
    return *printing_;
}

void TForm1::Drucken2Click(QObject*) {
    korvanti::ui::Guarded([this] {
        if (Printing().Confirm()) PrintDialog1Close(nullptr);
    });
}

void TForm1::PrintDialog1Close(QObject*) {
    try {
        QPrinter& printer = Printing().Printer();
        PrintService::FailIfInjected(PrintService::FailurePoint::BeforeDocument);

        // Taken when the sheet is printed, not when the dialog opened.
        const QLocale locale;
        const QDateTime now = QDateTime::currentDateTime();
        const korvanti::SheetStamp stamp{
            korvanti::ui::ShortDateText(locale, now.date()).toStdString(),
            korvanti::ui::LongTimeText(locale, now.time()).toStdString(),
            korvanti::settings::HomepageAddress, korvanti::settings::ContactAddress};

        QPainter painter;
        if (!painter.begin(&printer)) throw std::runtime_error("the printer did not begin");
        try {
            korvanti::ui::PrepareSheetPainter(painter);
            korvanti::ui::PrintCanvas canvas(painter);
            korvanti::DrawSheet(canvas, Fields(), Values.GearEndSpeed, stamp);
            PrintService::FailIfInjected(PrintService::FailurePoint::InDocument);
        } catch (...) {
            Abandon(painter, printer);
            throw;
        }
        if (!painter.end() || printer.printerState() == QPrinter::Error)
            throw std::runtime_error("the printer did not finish the document");
    } catch (...) {
        korvanti::ui::ShowMessage(korvanti::ui::PrinterFailureText(), korvanti::ui::BoxIcon::None);
    }
}
