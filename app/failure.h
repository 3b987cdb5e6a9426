// The central failure handler and the one seam every message box goes through.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

namespace korvanti::ui {

enum class BoxIcon { Critical, None };

struct MessageRequest {
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::Critical;
};

using MessagePresenter = std::function<void(const MessageRequest&)>;

// The real box for a request, not shown yet: one OK button, the text as it is (never read as
// markup, as it may quote what the user typed).
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request);

// Tests replace the real box; an empty presenter restores it. Returns the previous one.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// The program file's name without folder and extension, every letter after the first lower case.
QString ApplicationTitle();
QString TitleFromProgramPath(const QString& path);

// The message as the central handler shows it: a "." appended when the last character sorts
// after ".".
QString FailureText(const QString& message);

// Shows a failure: critical icon, one OK button, the application's title.
void HandleFailure(const QString& message);

// A box with the application's title and one OK button.
void ShowMessage(const QString& text, BoxIcon icon);

}  // namespace korvanti::ui
