#include "app/FileChooser.h"

#include <QFileDialog>
#include <QPointer>
#include <utility>

namespace korvanti::ui {

namespace {

struct NextAnswer {
    std::optional<QString> typed;
    FileChooser::Look look;
};

std::optional<NextAnswer>& Pending() {
    static std::optional<NextAnswer> pending;
    return pending;
}

}  // namespace

FileChooser::FileChooser(QWidget* owner, const FileDialogSetup& setup)
    : QObject(owner), owner_(owner), setup_(setup) {}

namespace {

void Configure(QFileDialog& dialog, const FileDialogSetup& setup) {
    dialog.setObjectName(setup.objectName);
    dialog.setWindowTitle(setup.title);
    // Qt's own dialog everywhere: a platform dialog may refuse a typed name of a missing file
    // in the open dialog, or ignore the filter's text.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog also takes a missing file; opening it then reports the failure.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("Korvanti [*.kvt] (*.kvt)"));
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.setSizeGripEnabled(true);
}

}  // namespace

std::optional<QString> FileChooser::Choose() {
    // Guarded: the window may go away while the dialog runs its own event loop.
    const QPointer<QFileDialog> dialog = new QFileDialog(owner_);
    Configure(*dialog, setup_);
    if (!last_.isEmpty()) dialog->selectFile(last_);
    std::optional<QString> chosen;
    if (std::optional<NextAnswer> answer = std::exchange(Pending(), std::nullopt)) {
        if (answer->look) answer->look(*dialog);
        if (answer->typed) {
            dialog->selectFile(*answer->typed);
            chosen = dialog->selectedFiles().value(0);
        }
    } else if (dialog->exec() == QDialog::Accepted && dialog) {
        chosen = dialog->selectedFiles().value(0);
    }
    delete dialog.data();
    if (chosen && chosen->isEmpty()) chosen.reset();
    if (chosen) last_ = *chosen;
    return chosen;
}

void FileChooser::SetNextAnswer(std::optional<QString> typed, Look look) {
    Pending() = NextAnswer{std::move(typed), std::move(look)};
}

bool FileChooser::HasNextAnswer() {
    return Pending().has_value();
}

void FileChooser::ForgetNextAnswer() {
    Pending().reset();
}

}  // namespace korvanti::ui
