// A file dialog of the main window that remembers the name last confirmed in it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace korvanti::ui {

struct FileDialogSetup {
    QString objectName;
    QString title;
    bool save = false;      // a save dialog: asks before replacing an existing file
    QString defaultSuffix;  // added to a name typed without extension
};

class FileChooser : public QObject {
    Q_OBJECT

  public:
    FileChooser(QWidget* owner, const FileDialogSetup& setup);

    // Shows the dialog with the last confirmed name: the confirmed name, or nothing when
    // cancelled. Each showing is a fresh dialog, so nothing typed into a cancelled one stays.
    std::optional<QString> Choose();

    QString LastName() const { return last_; }

    // Test seam: the next Choose() shows nothing. `look` sees the dialog as it would be shown;
    // then the typed name is entered as if confirmed (suffix rules of the dialog included),
    // or, without one, the dialog counts as cancelled.
    using Look = std::function<void(const QFileDialog&)>;
    static void SetNextAnswer(std::optional<QString> typed, Look look = {});
    static bool HasNextAnswer();
    static void ForgetNextAnswer();

  private:
    QWidget* owner_;
    FileDialogSetup setup_;
    QString last_;
};

}  // namespace korvanti::ui
