#include "failure.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace korvanti::ui {

namespace {
MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

// The window a box stands in front of: the active one, or, where that has just been closed (a
// converter's "Schließen" recalculates before the window system makes another one active), the
// main window; a box of its own could come up behind it.
QWidget* BoxOwner() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request) {
    auto box = std::make_unique<QMessageBox>(
        request.icon == BoxIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
        request.title, request.text, QMessageBox::Ok, BoxOwner());
    box->setTextFormat(Qt::PlainText);
    return box;
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

QString ApplicationTitle() {
    return TitleFromProgramPath(QCoreApplication::applicationFilePath());
}

QString TitleFromProgramPath(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

QString FailureText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowMessage(const QString& text, BoxIcon icon) {
    const MessageRequest request{ApplicationTitle(), text, icon};
    if (Presenter())
        Presenter()(request);
    else
        MakeMessageBox(request)->exec();
}

void HandleFailure(const QString& message) {
    ShowMessage(FailureText(message), BoxIcon::Critical);
}

}  // namespace korvanti::ui
