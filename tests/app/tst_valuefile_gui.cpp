/*
 * Runs the main window's open and save commands from the menu action to the file and back, and
 * checks the fields, the bytes on disk, the messages and the number of recalculations. Tests queue
 * an answer with FileChooser::SetNextAnswer before trigger(), because the dialog is answered while
 * trigger() is still running. The tests at the end use DialogTyper instead, which fills in and
 * clicks a real Qt dialog from inside its event loop. init() gives each test a fresh folder,
 * message recorder, window and signal spy; cleanup() fails a test that leaves a queued answer
 * unused.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "app/FileChooser.h"
#include "app/Varnok.h"
#include "gui_support.h"
#include "main_window_fixture.h"

using korvanti::ui::FileChooser;

namespace {

// A file that cannot be opened gives the nine characters of "<missing>", so a size check against
// 184 fails and the case stays distinct from an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// The name the dialog's own name field shows.
QString ShownName(const QFileDialog& dialog) {
    // The lookup uses the object name Qt gives the field in its own widget dialog. Without that
    // field a marker text comes back, which no comparison here expects, instead of a null access.
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QStringLiteral("<no name field>");
}

// Waits for the next file dialog to be shown, then goes to `folder`, types `name` and presses
// the dialog's confirm button, or its cancel button. The answer is posted when the dialog shows, so
// it is handled first thing in the dialog's own event loop, before any timer such as the modal
// watchdog.
class DialogTyper : public QObject {
  public:
    // The filter sits on the application object, so it sees the events of a dialog that does not
    // exist yet. The typer must therefore be created before the action that opens the dialog.
    DialogTyper(QString folder, QString name, bool confirm)
        : folder_(std::move(folder)), name_(std::move(name)), confirm_(confirm) {
        qApp->installEventFilter(this);
    }
    // Covers the case that no dialog was ever shown. Removing a filter that eventFilter() has
    // already taken out does nothing.
    ~DialogTyper() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show) return false;
        // One typer answers one dialog: with the filter gone, a second dialog in the same test is
        // left alone.
        qApp->removeEventFilter(this);
        // The dialog is the context object, so the queued call is dropped if the dialog dies
        // first. The typer itself is captured as a bare pointer and has to outlive the call, which
        // is why the test keeps it in typer_ until cleanup().
        QMetaObject::invokeMethod(
            dialog, [this, dialog] { Answer(*dialog); }, Qt::QueuedConnection);
        // Returning false lets the show event go on to the dialog, which still needs it.
        return false;
    }

  private:
    void Answer(QFileDialog& dialog) {
        // The name is typed without a path, so the folder has to be set for it to resolve inside
        // the test's own directory.
        dialog.setDirectory(folder_);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(edit && buttons);
        edit->setText(name_);
        // The confirm button has a different role in each mode: Save in a saving dialog, Open
        // otherwise. Asking the button box for a role it does not hold gives null, which the check
        // below catches.
        const auto which = !confirm_ ? QDialogButtonBox::Cancel
                           : dialog.acceptMode() == QFileDialog::AcceptSave
                               ? QDialogButtonBox::Save
                               : QDialogButtonBox::Open;
        QPushButton* button = buttons->button(which);
        // A click on a disabled button does nothing, and the dialog would stay open with trigger()
        // still waiting in it.
        QVERIFY(button && button->isEnabled());
        button->click();
    }

    QString folder_;
    QString name_;
    bool confirm_;
};

}  // namespace

class ValueFileGuiTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The assignment also destroys the previous test's QTemporaryDir, which deletes its
        // folder; cleanup() does not do this.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Set up before the window, so that a message raised while the window is being shown is
        // recorded too.
        messages_ = std::make_unique<korvanti::test::MessageRecorder>();
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
        // Created after the window is shown, so counts in the tests start at zero whatever showing
        // it did.
        recalculations_ = std::make_unique<QSignalSpy>(form_.get(), &TForm1::recalculationStarted);
    }
    void cleanup() {
        // Every test's answer must have been taken by a dialog, or the test says otherwise.
        QVERIFY(!FileChooser::HasNextAnswer());
        FileChooser::ForgetNextAnswer();
        typer_.reset();
        // The spy goes before the window it watches, and the recorder goes after it, so messages
        // from tearing the window down are still caught.
        recalculations_.reset();
        form_.reset();
        // Resetting form_ does not touch this global pointer, so it is cleared by hand before the
        // next test builds its window.
        Form1 = nullptr;
        messages_.reset();
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
    }

    void dialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("open") << false << "OpenDialog1"
                              << "Werte für Korvanti öffnen ..."
                              << "";
        QTest::newRow("save") << true << "SaveDialog1"
                              << "Werte speichern ..."
                              << "kvt";
    }
    void dialogs() {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, suffix);
        // Proves that the callback ran. A failing check inside the lambda leaves only the lambda,
        // and a callback that was never called would check nothing at all.
        bool looked = false;
        FileChooser::SetNextAnswer(std::nullopt, [&](const QFileDialog& dialog) {
            looked = true;
            QCOMPARE(dialog.objectName(), name);
            QCOMPARE(dialog.windowTitle(), title);
            QCOMPARE(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // AnyFile holds for the open dialog as well: it accepts the name of a file that does
            // not exist, and the program then reports the missing file itself.
            QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
            // With the details hidden Qt drops the part in round brackets, so only "Korvanti
            // [*.kvt]" is left in the combo box. The square brackets are there to keep the pattern
            // visible.
            QCOMPARE(dialog.nameFilters(), QStringList{"Korvanti [*.kvt] (*.kvt)"});
            QVERIFY(dialog.testOption(QFileDialog::HideNameFilterDetails));
            QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(!dialog.testOption(QFileDialog::ReadOnly));
            QCOMPARE(dialog.defaultSuffix(), suffix);
            QVERIFY(dialog.isSizeGripEnabled());
            QCOMPARE(dialog.parentWidget(), form_.get());
            // The filter's text as the user sees it.
            const auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(filters);
            QCOMPARE(filters->currentText(), QString("Korvanti [*.kvt]"));
        });
        (save ? form_->Wertespeichern1 : form_->Oeffnen)->trigger();
        QVERIFY(looked);
        QVERIFY(messages_->Texts().isEmpty());
    }

    // Numbers are stored as values and written back in their shortest form: "1,50" returns as
    // "1,5" and "+18" as "18". The free text in Edit15 returns unchanged.
    void saveAndOpenThroughMenu() {
        form_->Edit9->setText("1,50");
        form_->Edit5->setText("-3");
        form_->Edit1->setText("+18");
        form_->Edit15->setText("Größe €");
        FileChooser::SetNextAnswer(dir_->filePath("werte"));
        form_->Wertespeichern1->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(recalculations_->count(), 1);
        // The extension is added to a name typed without one.
        QCOMPARE(ReadBytes(dir_->filePath("werte.kvt")).size(), 184);
        QCOMPARE(form_->ValueFile.ValueFileName,
                 QFile::encodeName(dir_->filePath("werte.kvt")).toStdString());

        // Other values go in first, so the comparisons after opening can only succeed with what
        // came from the file.
        form_->Edit1->setText("21");
        form_->Edit9->setText("9");
        form_->Edit15->setText("anders");
        FileChooser::SetNextAnswer(dir_->filePath("werte.kvt"));
        form_->Oeffnen->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(form_->Edit1->text(), QString("18"));
        QCOMPARE(form_->Edit5->text(), QString("-3"));
        QCOMPARE(form_->Edit9->text(), QString("1,5"));
        QCOMPARE(form_->Edit12->text(), QString("1"));
        QCOMPARE(form_->Edit6->text(), QString("1,84"));
        QCOMPARE(form_->Edit15->text(), QString("Größe €"));
        // One recalculation at the end of opening, after the fields were filled.
        QCOMPARE(recalculations_->count(), 2);
        // Opening also refreshes Values: Edit1 gives the rim diameter 18, and the negative tooth
        // count from Edit5 passes through unchanged.
        QCOMPARE(form_->Values.RimDiameter, 18.0);
        QCOMPARE(form_->Values.SprocketTeeth, -3);
    }

    // The callback sees the name field before the queued answer is applied. That is why the first
    // entry is empty although "erste.kvt" is already queued, and why the name appears from the
    // second dialog on.
    void lastConfirmedNameShown() {
        QStringList shown;
        const auto look = [&](const QFileDialog& dialog) { shown << ShownName(dialog); };
        FileChooser::SetNextAnswer(dir_->filePath("erste.kvt"), look);
        form_->Wertespeichern1->trigger();
        FileChooser::SetNextAnswer(std::nullopt, [&](const QFileDialog& dialog) {
            look(dialog);
            QCOMPARE(dialog.directory().absolutePath(), QDir(dir_->path()).absolutePath());
        });
        form_->Wertespeichern1->trigger();
        // A cancelled dialog changes what it shows next time not.
        FileChooser::SetNextAnswer(std::nullopt, look);
        form_->Wertespeichern1->trigger();
        // The open dialog remembers its own name: none yet.
        FileChooser::SetNextAnswer(std::nullopt, look);
        form_->Oeffnen->trigger();
        QCOMPARE(shown, (QStringList{"", "erste.kvt", "erste.kvt", ""}));
        QVERIFY(messages_->Texts().isEmpty());
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "fehlt.kvt"
                                      << "Datei nicht gefunden.";
        QTest::newRow("missing folder") << "fehlt/werte.kvt"
                                        << "Ungültiger Dateiname.";
        QTest::newRow("short file") << "kurz.kvt"
                                    << "Versuch hinter dem Dateiende zu lesen.";
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFile shortFile(dir_->filePath("kurz.kvt"));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        // One byte less than the 184 of a full record, the nearest length that must still be
        // refused.
        shortFile.write(QByteArray(183, '\1'));
        shortFile.close();
        // Differs from the default 1,84, so a failed open that touched the field, or reset it,
        // would be noticed.
        form_->Edit6->setText("7,5");
        FileChooser::SetNextAnswer(dir_->filePath(name));
        form_->Oeffnen->trigger();
        QCOMPARE(messages_->Texts(), QStringList{message});
        QCOMPARE(messages_->messages.front().icon, korvanti::ui::BoxIcon::Critical);
        QCOMPARE(form_->Edit6->text(), QString("7,5"));
        QCOMPARE(recalculations_->count(), 0);
    }

    // The fields are converted before the dialog is opened. "17,5" is no integer for Edit1, so the
    // queued answer is still there afterwards and has to be dropped by hand, or cleanup() would
    // fail the test.
    void conversionFailureShowsNoDialog() {
        form_->Edit1->setText("17,5");
        FileChooser::SetNextAnswer(dir_->filePath("nie.kvt"));
        form_->Wertespeichern1->trigger();
        QCOMPARE(messages_->Texts(), QStringList{"'17,5' ist kein gültiger Integerwert."});
        QVERIFY(FileChooser::HasNextAnswer());
        FileChooser::ForgetNextAnswer();
        QVERIFY(!QFile::exists(dir_->filePath("nie.kvt")));
        QCOMPARE(recalculations_->count(), 0);
    }

    // 1E400 is well formed but beyond the largest double, about 1.8E308, so the message speaks of
    // overflow and not of an invalid number.
    void overflowOnSave() {
        form_->Edit8->setText("1E400");
        FileChooser::SetNextAnswer(dir_->filePath("nie.kvt"));
        form_->Wertespeichern1->trigger();
        QCOMPARE(messages_->Texts(), QStringList{"Gleitkommaüberlauf."});
        FileChooser::ForgetNextAnswer();
    }

    void cancelled_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    // Cancelling still recalculates once, unlike a failure, which leaves the count at zero. No
    // file name is remembered and nothing is written.
    void cancelled() {
        QFETCH(bool, save);
        form_->Edit6->setText("2,5");
        FileChooser::SetNextAnswer(std::nullopt);
        (save ? form_->Wertespeichern1 : form_->Oeffnen)->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(form_->Edit6->text(), QString("2,5"));
        QCOMPARE(recalculations_->count(), 1);
        // The recalculation saw the fields as they are.
        QCOMPARE(form_->Values.PrimaryRatio, 2.5);
        QVERIFY(QDir(dir_->path()).isEmpty());
        QVERIFY(form_->ValueFile.ValueFileName.empty());
    }

    // The file holds numbers and not their text, so the decimal sign is chosen on opening: 1,84
    // saved under the German locale shows as 1.84 after the switch.
    void savedUnderCommaOpensUnderPoint() {
        FileChooser::SetNextAnswer(dir_->filePath("komma.kvt"));
        form_->Wertespeichern1->trigger();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FileChooser::SetNextAnswer(dir_->filePath("komma.kvt"));
        form_->Oeffnen->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(form_->Edit6->text(), QString("1.84"));
        QCOMPARE(form_->Edit9->text(), QString("1.5"));
        QCOMPARE(recalculations_->count(), 2);
    }

    void readOnlyFileOpens() {
        const QString path = dir_->filePath("nurlesen.kvt");
        FileChooser::SetNextAnswer(path);
        form_->Wertespeichern1->trigger();
        // Only read permission is left, so opening must not ask for write access. Edit4 going from
        // 99 back to 17 shows that the file was really read.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        form_->Edit4->setText("99");
        FileChooser::SetNextAnswer(path);
        form_->Oeffnen->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(form_->Edit4->text(), QString("17"));
    }

    void overwriteLeavesOneRecord() {
        const QString path = dir_->filePath("alt.kvt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
        old.close();
        FileChooser::SetNextAnswer(path);
        form_->Wertespeichern1->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(ReadBytes(path).size(), 184);
        // Hidden files are listed too, so a leftover temporary file would show up beside the saved
        // one.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.kvt"});
    }

    // The real dialogs, as a user types into them.
    void realOpenDialogTakesMissingName() {
        TypeIntoNextDialog("fehlt.kvt");
        form_->Oeffnen->trigger();
        QCOMPARE(messages_->Texts(), QStringList{"Datei nicht gefunden."});
        // The name counts as confirmed even though opening failed afterwards, so the dialog keeps
        // it.
        QCOMPARE(form_->OpenDialog1().LastName(), dir_->filePath("fehlt.kvt"));
    }
    void realSaveDialogAddsExtension() {
        TypeIntoNextDialog("werte");
        form_->Wertespeichern1->trigger();
        QVERIFY(messages_->Texts().isEmpty());
        QCOMPARE(ReadBytes(dir_->filePath("werte.kvt")).size(), 184);
        QCOMPARE(recalculations_->count(), 1);
    }

    void realDialogForgetsCancelledName() {
        TypeIntoNextDialog("verworfen.kvt", false);
        form_->Wertespeichern1->trigger();
        // Starts as a text that cannot match, so the test also fails if the second dialog never
        // runs its callback.
        QString shown = "<not shown>";
        FileChooser::SetNextAnswer(std::nullopt,
                                   [&](const QFileDialog& dialog) { shown = ShownName(dialog); });
        form_->Wertespeichern1->trigger();
        QCOMPARE(shown, QString());
        QVERIFY(QDir(dir_->path()).isEmpty());
        QCOMPARE(recalculations_->count(), 2);
    }

  private:
    // Types into the next file dialog and confirms or cancels it, as a user would.
    void TypeIntoNextDialog(const QString& name, bool confirm = true) {
        // Has to be called before the action is triggered, since trigger() does not return until
        // the dialog is closed.
        typer_ = std::make_unique<DialogTyper>(dir_->path(), name, confirm);
    }

    korvanti::test::ModalWatchdog watchdog_;
    std::unique_ptr<DialogTyper> typer_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QSignalSpy> recalculations_;
};

// The macro creates the QApplication that DialogTyper reaches through qApp. The .moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ValueFileGuiTest)
#include "tst_valuefile_gui.moc"
