/*
 * Prints the main window's values as a sheet. The menu handler gets the printer and asks for
 * confirmation, then calls the close handler directly, which stamps the sheet and draws it in a
 * callback. Both use the printer kept in printing_, and a failure to load or to print ends in the
 * same message.
 */
#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <stdexcept>

#include "Varnok.h"
#include "app/PrintCanvas.h"
#include "app/SheetPrinter.h"
#include "app/clock.h"
#include "app/failure.h"
#include "app/guard.h"
#include "app/settings.h"
#include "gearing/sheet.h"

korvanti::ui::SheetPrinter& TForm1::Printing() {
    // If loading throws, nothing is assigned, so the next call tries again.
    if (!printing_) printing_ = korvanti::ui::LoadSheetPrinter(this);
    return *printing_;
}

void TForm1::Drucken2Click(QObject*) {
    korvanti::ui::Guarded([this] {
        korvanti::ui::SheetPrinter* printer = nullptr;
        try {
            printer = &Printing();
        } catch (const std::runtime_error&) {
            // No printing module: as for a printer that cannot print.
            korvanti::ui::ShowMessage(korvanti::ui::PrinterFailureText(),
                                      korvanti::ui::BoxIcon::None);
            return;
        }
        if (printer->Confirm()) PrintDialog1Close(nullptr);
    });
}

void TForm1::PrintDialog1Close(QObject*) {
    try {
        korvanti::ui::SheetPrinter& printer = Printing();
        // Taken when the sheet is printed, not when the dialog opened.
        const QLocale locale;
        // One clock reading serves both texts, so date and time cannot fall on different sides of
        // midnight.
        const QDateTime now = QDateTime::currentDateTime();
        const korvanti::SheetStamp stamp{
            korvanti::ui::ShortDateText(locale, now.date()).toStdString(),
            korvanti::ui::LongTimeText(locale, now.time()).toStdString(),
            korvanti::settings::HomepageAddress, korvanti::settings::ContactAddress};
        // The callback refers to locals such as stamp, so it is valid only during this call.
        printer.PrintPage([&](QPainter& painter) {
            korvanti::ui::PrepareSheetPainter(painter);
            korvanti::ui::PrintCanvas canvas(painter);
            korvanti::DrawSheet(canvas, Fields(), Values.GearEndSpeed, stamp);
        });
    } catch (...) {
        korvanti::ui::ShowMessage(korvanti::ui::PrinterFailureText(), korvanti::ui::BoxIcon::None);
    }
}
