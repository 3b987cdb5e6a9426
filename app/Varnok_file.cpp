// The value file's two commands of the "&Datei" menu.
#include <QFile>

#include "Varnok.h"
#include "app/FileChooser.h"
#include "app/guard.h"
#include "valuefile/commands.h"

namespace {

// The core works on the system's own encoding of file names.
korvanti::ChooseFile Chooser(korvanti::ui::FileChooser& dialog) {
    // The returned function holds the dialog by reference, so the dialog must outlive it. No
    // choice is passed on as nullopt, which stays distinct from an empty name.
    return [&dialog]() -> std::optional<std::string> {
        const std::optional<QString> name = dialog.Choose();
        if (!name) return std::nullopt;
        return QFile::encodeName(*name).toStdString();
    };
}

}  // namespace

// Made on the first call and kept in openDialog1_; later calls return the same object.
korvanti::ui::FileChooser& TForm1::OpenDialog1() {
    if (!openDialog1_)
        openDialog1_ = new korvanti::ui::FileChooser(
            this, {QStringLiteral("OpenDialog1"), QStringLiteral("Werte für Korvanti öffnen ..."),
                   false, QString()});
    return *openDialog1_;
}

korvanti::ui::FileChooser& TForm1::SaveDialog1() {
    if (!saveDialog1_)
        saveDialog1_ = new korvanti::ui::FileChooser(
            this, {QStringLiteral("SaveDialog1"), QStringLiteral("Werte speichern ..."), true,
                   QStringLiteral("kvt")});
    return *saveDialog1_;
}

// The dialog object is made before OpenCommand starts, as C++ evaluates arguments first, so it
// exists even when the command never asks for a name. The last argument hands the command the main
// window's calculation to run.
void TForm1::OeffnenClick(QObject*) {
    korvanti::ui::Guarded([this] {
        korvanti::OpenCommand(ValueFile, Fields(), Format(), Chooser(OpenDialog1()),
                              [this] { Button_BerechnenClick(this); });
    });
}

void TForm1::Wertespeichern1Click(QObject*) {
    korvanti::ui::Guarded([this] {
        korvanti::SaveCommand(ValueFile, Fields(), Format(), Chooser(SaveDialog1()),
                              [this] { Button_BerechnenClick(this); });
    });
}
