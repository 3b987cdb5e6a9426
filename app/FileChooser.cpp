#include "app/FileChooser.h"

#include <QFileDialog>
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
    : QObject(owner), dialog_(new QFileDialog(owner)) {
    dialog_->setObjectName(setup.objectName);
    dialog_->setWindowTitle(setup.title);
    // Qt's own dialog everywhere: a platform dialog may refuse a typed name of a missing file
    // in the open dialog, or ignore the filter's text.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog also takes a missing file; opening it then reports the failure.
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setOption(QFileDialog::HideNameFilterDetails);
    dialog_->setNameFilter(QStringLiteral("Korvanti [*.kvt] (*.kvt)"));
    dialog_->setDefaultSuffix(setup.defaultSuffix);
    dialog_->setSizeGripEnabled(true);
}

std::optional<QString> FileChooser::Choose() {
    if (!last_.isEmpty()) dialog_->selectFile(last_);
    std::optional<QString> chosen;
    if (std::optional<NextAnswer> answer = std::exchange(Pending(), std::nullopt)) {
        if (answer->look) answer->look(*dialog_);
        if (answer->typed) {
            dialog_->selectFile(*answer->typed);
            chosen = dialog_->selectedFiles().value(0);
        }
    } else if (dialog_->exec() == QDialog::Accepted) {
        chosen = dialog_->selectedFiles().value(0);
    }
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
