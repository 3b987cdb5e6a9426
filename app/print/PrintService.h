// The print dialog, the printer it chose for the rest of the run, and the seams tests drive.
#pragma once

#include <QObject>
#include <QPrintDialog>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace korvanti::ui {

class PrintService final : public QObject {
  public:
    // The dialog belongs to `owner` and opens over it.
    explicit PrintService(QWidget* owner);
    ~PrintService() override;

    // The current printer: the one the last confirmed dialog chose, with its settings.
    QPrinter& Printer();
    // Shows `PrintDialog1` modally, or hands it to the answer a test queued. True when
    // confirmed: the choices have then taken effect on the printer. A cancelled dialog leaves the
    // printer as it was. The dialog is made for each showing with the current printer's settings,
    // so that it lists the printers there are then.
    bool Confirm();

    // Tests: the next Confirm calls `answer` instead of showing the dialog, once.
    using Answer = std::function<bool(QPrintDialog& dialog)>;
    static void SetNextAnswer(Answer answer);

    // Tests: the next print fails at this point as a broken printer would, once.
    enum class FailurePoint { None, BeforeDocument, InDocument };
    static void InjectFailure(FailurePoint point);
    // Throws when a failure was injected at `point`.
    static void FailIfInjected(FailurePoint point);

  private:
    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace korvanti::ui
