/*
 * Checks the main window against fixed expectations: layout, default texts, computed ratios and
 * speeds, which input starts a recalculation, message boxes, the clock, links and closing. init()
 * builds a new window for each test and puts a spy on recalculationStarted, so a test can act on a
 * control and then compare the count and the result panels. Effects that would leave the program
 * are held back for the length of a scope: links by LinkCatcher, quit requests by QuitCatcher,
 * messages by a recorder or a replaced presenter. The numbers expected in several tests follow
 * from the default texts that defaults() lists.
 */
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/DiagramBox.h"
#include "app/UpDown.h"
#include "app/Varnok.h"
#include "app/clock.h"
#include "app/failure.h"
#include "app/lifecycle.h"
#include "app/settings.h"
#include "gui_support.h"
#include "main_window_fixture.h"

namespace {

// Receives the links handed to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
  public:
    // Once a handler is set, QDesktopServices::openUrl calls the slot named here for that scheme
    // instead of starting a mail program or browser. The slot is found by its name as a string, so
    // renaming open() needs the same change in both calls.
    LinkCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // Handlers are global to the process, so both schemes are given back before the catcher goes
    // away.
    ~LinkCatcher() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// Notes the application's quit request instead of letting it end the test run.
class QuitCatcher {
  public:
    // The request flag outlives a single test. It is cleared on entry so that an earlier request
    // cannot satisfy Requested(), and on exit so that this one does not reach later tests.
    QuitCatcher() { korvanti::ui::ResetQuitRequest(); }
    ~QuitCatcher() { korvanti::ui::ResetQuitRequest(); }
    bool Requested() const { return korvanti::ui::QuitRequested(); }
};

// Searches all descendants by object name and gives null if none has that name and type. Callers
// here use the result without a check, so the name must exist.
template <class T>
T* Find(QWidget* form, const char* name) {
    return form->findChild<T*>(QLatin1String(name));
}

}  // namespace

class VarnokTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
        // Made after the window is shown; a recalculation during start is therefore looked for
        // through the empty result panels in startComputesOnlyTheCircumference().
        recalculations_ = std::make_unique<QSignalSpy>(form_.get(), &TForm1::recalculationStarted);
    }
    void cleanup() {
        // The spy is connected to the window, so it is released first.
        recalculations_.reset();
        form_.reset();
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
    }

    void window() {
        QCOMPARE(form_->objectName(), QString("Form1"));
        QCOMPARE(form_->windowTitle(), QString("KORVANTI  1.8"));
        // The size is that of the client area, without menu bar and frame.
        QCOMPARE(form_->centralWidget()->size(), QSize(787, 549));
        QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    void centredOnTheScreenWhenFirstShown() {
        // In the middle of the screen, give or take the frame, which is not known before the
        // window is first shown.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = form_->frameGeometry();
        // frameGeometry() includes the window frame and size() does not, so the difference is the
        // frame's full width and height. Where the window system draws no frame the tolerance is
        // zero and the centres must match exactly.
        const QSize margins = frame.size() - form_->size();
        QVERIFY2(qAbs(frame.center().x() - area.center().x()) <= margins.width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(frame.center().x()).arg(area.width())));
        QVERIFY2(qAbs(frame.center().y() - area.center().y()) <= margins.height(),
                 qPrintable(QStringLiteral("%1 in %2").arg(frame.center().y()).arg(area.height())));
    }

    void resizing_data() {
        QTest::addColumn<QSize>("size");
        // Smaller than the 787 x 549 client area, so the window must not take a minimum size from
        // its contents.
        QTest::newRow("smaller") << QSize(400, 300);
        QTest::newRow("larger") << QSize(1000, 800);
    }
    void resizing() {
        // A sizeable frame both ways; the controls neither move nor grow.
        QFETCH(QSize, size);
        const QRect edit = form_->Edit14->geometry();
        const QRect box = form_->PaintBox1->geometry();
        form_->resize(size);
        // The window system may apply the new size later, so the comparison is repeated until it
        // holds or times out.
        QTRY_COMPARE(form_->size(), size);
        QCOMPARE(form_->Edit14->geometry(), edit);
        QCOMPARE(form_->PaintBox1->geometry(), box);
        // Only the width is compared; a menu bar inside the window takes part of the height.
        QCOMPARE(form_->centralWidget()->width(), size.width());
    }

    // Positions are relative to each control's parent. The rows also fix how controls meet: Edit13
    // starts at 104 and is 33 wide, so UpDown1 begins exactly at its right edge, 137, and UpDown2
    // touches Edit14 in the same way, 96 + 41.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Edit1") << "Edit1" << QRect(128, 32, 41, 21);
        QTest::newRow("Panel1") << "Panel1" << QRect(128, 104, 41, 25);
        QTest::newRow("Edit6") << "Edit6" << QRect(80, 216, 41, 21);
        QTest::newRow("Panel2") << "Panel2" << QRect(80, 240, 41, 23);
        QTest::newRow("Edit12") << "Edit12" << QRect(24, 408, 41, 21);
        QTest::newRow("Panel8") << "Panel8" << QRect(72, 408, 73, 15);
        QTest::newRow("CheckBox4") << "CheckBox4" << QRect(152, 360, 20, 17);
        QTest::newRow("Edit13") << "Edit13" << QRect(104, 456, 33, 21);
        QTest::newRow("UpDown1") << "UpDown1" << QRect(137, 456, 15, 21);
        QTest::newRow("Edit14") << "Edit14" << QRect(96, 480, 41, 21);
        QTest::newRow("UpDown2") << "UpDown2" << QRect(137, 480, 16, 21);
        QTest::newRow("Panel9") << "Panel9" << QRect(96, 506, 41, 17);
        QTest::newRow("Button_Berechnen") << "Button_Berechnen" << QRect(216, 424, 73, 25);
        QTest::newRow("CBMarke") << "CBMarke" << QRect(328, 416, 209, 17);
        QTest::newRow("EditRotBereich") << "EditRotBereich" << QRect(584, 438, 41, 21);
        QTest::newRow("Edit15") << "Edit15" << QRect(208, 496, 425, 21);
        QTest::newRow("Panel11") << "Panel11" << QRect(710, 480, 65, 17);
        QTest::newRow("Panel10") << "Panel10" << QRect(200, 21, 577, 359);
        QTest::newRow("PaintBox1") << "PaintBox1" << QRect(2, 3, 571, 351);
        QTest::newRow("Bevel6") << "Bevel6" << QRect(312, 408, 467, 57);
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* widget = form_->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
    }

    void labelsDoNotOverlap() {
        // Every label of the window lies inside the client area and overlaps no edit field.
        const QWidget* client = form_->centralWidget();
        // Picks labels by the prefix of their object name, which leaves out the result fields
        // called Panel, although those are labels too. The rectangles can be compared directly
        // only as long as labels and edit fields share one parent.
        const auto labels = client->findChildren<QLabel*>(QRegularExpression("^Label"));
        // Guards against an empty or shortened list, with which the loop below would pass without
        // checking much.
        QVERIFY(labels.size() > 40);
        const auto edits = client->findChildren<QLineEdit*>();
        for (const QLabel* label : labels) {
            const QRect r = label->geometry();
            QVERIFY2(client->rect().contains(r), qPrintable(label->objectName()));
            // The size hint is what the text needs in the current font, so a label narrower or
            // lower than it would cut its text off.
            QVERIFY2(label->sizeHint().width() <= r.width(), qPrintable(label->objectName()));
            QVERIFY2(label->sizeHint().height() <= r.height(), qPrintable(label->objectName()));
            for (const QLineEdit* e : edits)
                QVERIFY2(!r.intersects(e->geometry()),
                         qPrintable(label->objectName() + " overlaps " + e->objectName()));
        }
    }

    void defaults() {
        const std::pair<const char*, const char*> texts[] = {
            {"Edit1", "17"},
            {"Edit2", "190"},
            {"Edit3", "50"},
            {"Edit4", "17"},
            {"Edit5", "38"},
            {"Edit6", "1,84"},
            {"Edit7", "2,67"},
            {"Edit8", "1,93"},
            {"Edit9", "1,50"},
            {"Edit10", "1,23"},
            {"Edit11", "1,09"},
            {"Edit12", "1,00"},
            {"Edit13", "4"},
            {"Edit14", "4500"},
            {"EditMarke", "6000"},
            {"EditRotBereich", "12000"},
            {"Edit15", "Übersetzungsdiagramm von ........."}};
        for (const auto& [name, text] : texts) {
            const QLineEdit* field = Find<QLineEdit>(form_.get(), name);
            // The last text holds an umlaut, so the literals are read as UTF-8. Trailing zeros
            // matter here: the defaults show "1,50" and "1,00", while an opened file shows "1,5"
            // and "1".
            QCOMPARE(field->text(), QString::fromUtf8(text));
            // 32767 is QLineEdit's own default, so no field cuts a long entry short.
            QCOMPARE(field->maxLength(), 32767);
        }
        for (QCheckBox* box : form_->findChildren<QCheckBox*>()) QVERIFY(box->isChecked());
    }

    void decimalDefaultsFollowLocale() {
        // The locale has to change before the window is built, because the default numbers get
        // their decimal sign at that point. The window from init() is not affected and stays
        // beside this one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TForm1 english;
        QCOMPARE(english.Edit6->text(), QString("1.84"));
        QCOMPARE(english.Edit12->text(), QString("1.00"));
        english.Button_BerechnenClick();
        QCOMPARE(english.Panel3->text(), QString("10.982"));
        QCOMPARE(english.Panel9->text(), QString("104"));
    }

    // 1953 follows from the defaults 17, 190 and 50: 17 x 25.4 plus 2 x 190 x 0.5 is 621.8, and
    // times pi that is 1953.4. The panels that depend on the gears stay empty until the first
    // recalculation.
    void startComputesOnlyTheCircumference() {
        QCOMPARE(form_->Panel1->text(), QString("1953"));
        for (QLabel* panel : {form_->Panel2, form_->Panel3, form_->Panel8, form_->Panel9})
            QCOMPARE(panel->text(), QString());
        QCOMPARE(recalculations_->count(), 0);
        // Runs the event loop for a moment, so a recalculation posted during start would arrive
        // and be counted.
        QTest::qWait(50);
        QCOMPARE(recalculations_->count(), 0);
    }

    // The expected numbers follow from the defaults. 38 / 17 gives 2,235; times 1,84 and the first
    // gear's 2,67 it gives 10,982, and with 1,00 in the last gear 4,113. The factor is carried on
    // unrounded. For Panel9, 4500 / 5,059 x 1,953 x 0,06 is 104,2, shown as 104.
    void recalculationFillsResults() {
        form_->Button_Berechnen->click();
        QCOMPARE(form_->Panel2->text(), QString("2,235"));
        const QStringList overall{"10,982", "7,938", "6,169", "5,059", "4,483", "4,113"};
        const QLabel* panels[] = {form_->Panel3, form_->Panel4, form_->Panel5,
                                  form_->Panel6, form_->Panel7, form_->Panel8};
        for (int g = 0; g < 6; ++g) QCOMPARE(panels[g]->text(), overall[g]);
        QCOMPARE(form_->Panel9->text(), QString("104"));
        QCOMPARE(form_->Values.GearEndSpeed[5], 455);
    }

    // A QPushButton reacts to Space by itself, but to Return and Enter only when it is a default
    // or auto-default button, so the first two rows cover something that must be arranged for.
    void focusAndButtonKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void focusAndButtonKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        form_->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus can be checked only after this.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), form_->Button_Berechnen);
        QTest::keyClick(form_->Button_Berechnen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(recalculations_->count(), 1);
        QCOMPARE(form_->Panel9->text(), QString("104"));
    }

    void altB() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // The focus is moved away from the button, so the shortcut has to work from inside an edit
        // field.
        form_->Edit1->setFocus();
        QTest::keyClick(form_->Edit1, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(recalculations_->count(), 1);  // a mnemonic animates the click
    }

    void tabOrder() {
        const QStringList expected{"Edit1",
                                   "Edit2",
                                   "Edit3",
                                   "Edit4",
                                   "Edit5",
                                   "Edit6",
                                   "Button_Berechnen",
                                   "Edit7",
                                   "Edit8",
                                   "Edit9",
                                   "Edit10",
                                   "Edit11",
                                   "Edit12",
                                   "Edit13",
                                   "Edit14",
                                   "Edit15",
                                   "CheckBox1",
                                   "CheckBox2",
                                   "CheckBox3",
                                   "CheckBox4",
                                   "CheckBox5",
                                   "CheckBox6",
                                   "CBMarke",
                                   "CBRotBereich",
                                   "EditMarke",
                                   "EditRotBereich"};
        QWidget* w = form_->Edit1;
        QStringList order;
        // Follows Qt's focus chain from Edit1 and skips what takes no focus or is not visible. A
        // control that wrongly accepts focus, such as an arrow button, would turn up as an extra
        // name and shift the rest of the list.
        for (int i = 0; i < expected.size(); ++i) {
            order << w->objectName();
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus || !w->isVisible()) w = w->nextInFocusChain();
        }
        QCOMPARE(order, expected);
        for (QLabel* panel : form_->findChildren<QLabel*>())
            QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }

    // Typing into each field: which ones recalculate.
    void typingTriggers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        // These fields wait for the button: typing into them changes no result. The four in the
        // next loop recalculate with each change of their text.
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit12", "Edit15"})
            QTest::newRow(name) << name << 0;
        for (const char* name : {"Edit13", "Edit14", "EditMarke", "EditRotBereich"})
            QTest::newRow(name) << name << 1;
    }
    void typingTriggers() {
        QFETCH(QString, field);
        QFETCH(int, expected);
        // Takes any message the typed digit leads to, since "4" in Edit13, for example, becomes
        // "41". The short name is an alias declared at the end of the class.
        MessageRecorderScope messages;
        auto* edit = form_->findChild<QLineEdit*>(field);
        // Puts the cursor behind the text without selecting it, so the digit is added and replaces
        // nothing.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_1);
        QCOMPARE(recalculations_->count(), expected);
        QTest::keyClick(edit, Qt::Key_Left);  // moves the cursor, changes no text
        QCOMPARE(recalculations_->count(), expected);
    }

    void failingRecalculationListenerReachesTheBox() {
        korvanti::test::MessageRecorder messages;
        // The listener is called directly while the window emits the signal, so its exception
        // travels back through the recalculation to whatever shows the failure. The click goes
        // through normal event delivery, as a user's would. The expected text has a full stop that
        // the thrown one lacks.
        connect(form_.get(), &TForm1::recalculationStarted, this,
                [] { throw korvanti::Failure("Zuhörer gescheitert"); });
        QTest::mouseClick(form_->Button_Berechnen, Qt::LeftButton);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Zuhörer gescheitert.")});
        QVERIFY(form_->Panel9->text().isEmpty());  // the recalculation stopped there
    }

    void deleteThenTypeRecalculatesTwice() {
        korvanti::test::MessageRecorder messages;
        form_->Button_BerechnenClick();  // gear 4 has been chosen once
        // Sets the count back to zero, so just the two key presses are counted: one for the
        // emptied field and one for the new digit.
        recalculations_->clear();
        form_->Edit13->selectAll();
        QTest::keyClick(form_->Edit13, Qt::Key_Backspace);
        QTest::keyClick(form_->Edit13, Qt::Key_5);
        QCOMPARE(recalculations_->count(), 2);
        QCOMPARE(form_->Panel9->text(), QString("118"));  // 4500 rpm in gear 5 (4,483)
        QVERIFY(messages.messages.empty());
    }

    // Typing over a selection is a single change of text, so the field never passes through an
    // empty state as it does with Backspace.
    void overtypeRecalculatesOnce() {
        form_->Edit13->selectAll();
        QTest::keyClick(form_->Edit13, Qt::Key_5);
        QCOMPARE(recalculations_->count(), 1);
    }

    // An empty gear field is no error, unlike an empty Edit14: the ratio of gear 4, 5.059, stays
    // selected. The count of 2 is the direct call plus the change to empty.
    void emptiedGearKeepsSelectedRatio() {
        korvanti::test::MessageRecorder messages;
        form_->Button_BerechnenClick();
        form_->Edit13->clear();
        QCOMPARE(recalculations_->count(), 2);
        QCOMPARE(form_->Values.SelectedRatio, 5.059);
        QVERIFY(messages.messages.empty());
    }

    void checkBoxesTrigger() {
        for (QCheckBox* box : form_->findChildren<QCheckBox*>()) {
            // Taken afresh for each box, because the count goes on growing through the loop. Each
            // box is switched off and on again, so it is left as it was found.
            const int before = recalculations_->count();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QCOMPARE(recalculations_->count(), before + 1);
            QVERIFY(!box->isChecked());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(recalculations_->count(), before + 2);
            QVERIFY(box->isChecked());
        }
    }

    // A step is added to the value as it stands, without rounding to a multiple: 4750 becomes
    // 5250. The result is then held within the range: 20000 less 500 is still above the top, so it
    // becomes 16000, and 300 less 500 becomes 0.
    void upDownSteps_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gear up") << "Edit13"
                                 << "4" << true << "5";
        QTest::newRow("gear at top") << "Edit13"
                                     << "6" << true << "6";
        QTest::newRow("rpm up off-step") << "Edit14"
                                         << "4750" << true << "5250";
        QTest::newRow("rpm clamped down") << "Edit14"
                                          << "20000" << false << "16000";
        QTest::newRow("rpm at bottom") << "Edit14"
                                       << "500" << false << "500";
        QTest::newRow("mark down") << "EditMarke"
                                   << "6000" << false << "5500";
        QTest::newRow("mark to zero") << "EditMarke"
                                      << "300" << false << "0";
        QTest::newRow("red zone to zero") << "EditRotBereich"
                                          << "300" << false << "0";
    }
    void upDownSteps() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, expected);
        korvanti::test::MessageRecorder messages;
        auto* edit = form_->findChild<QLineEdit*>(field);
        edit->setText(start);
        // Read after the text is set, because setting it may itself recalculate.
        const int before = recalculations_->count();
        auto* spin = form_->findChild<korvanti::ui::UpDown*>(field == "Edit13"      ? "UpDown1"
                                                             : field == "Edit14"    ? "UpDown2"
                                                             : field == "EditMarke" ? "UpDown3"
                                                                                    : "UpDown4");
        // Moves the focus elsewhere first, so finding it in the field afterwards is the work of
        // the click.
        form_->Button_Berechnen->setFocus();
        QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), expected);
        // At the end of the range the text stays the same, so no change is signalled and nothing
        // is recalculated.
        QCOMPARE(recalculations_->count(), before + (expected == start ? 0 : 1));
        // The click put the keyboard into the field.
        QCOMPARE(QApplication::focusWidget(), edit);
        // The arrow keys in the field do the same.
        edit->setText(start);
        // The start value is put back above, so the keys have to make the same step on their own.
        QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(edit->text(), expected);
    }

    void heldArrowStopsAtAFailureBox() {
        // Every recalculation fails; the box runs an event loop of its own, as the real one does,
        // while the arrow is held down. One step, one box, and nothing steps on after it.
        int boxes = 0;
        // Counts the box and keeps the event loop running for 400 ms, during which a repeat timer
        // that was still active could fire and take another step.
        const auto previous = korvanti::ui::SetMessagePresenter([&boxes](const auto&) {
            ++boxes;
            QTest::qWait(400);
        });
        // A failing check returns from the test at once; the guard puts the old presenter back in
        // that case too, and before cleanup() runs.
        const auto restore =
            qScopeGuard([previous] { korvanti::ui::SetMessagePresenter(previous); });
        const QString ratio = form_->Edit7->text();
        form_->Edit7->setText(QStringLiteral("x"));
        form_->Edit14->setText(QStringLiteral("4500"));
        // Boxes that the preparation above may have raised do not count.
        boxes = 0;
        auto* arrow = form_->findChild<korvanti::ui::UpDown*>("UpDown2")->UpButton();
        QTest::mousePress(arrow, Qt::LeftButton);
        // Much longer than the box stays up, so a repeat that resumed after it closed would show
        // as a second box or a further step.
        QTest::qWait(1500);
        QTest::mouseRelease(arrow, Qt::LeftButton);
        QCOMPARE(boxes, 1);
        // The step is kept although the recalculation behind it failed: 4500 + 500.
        QCOMPARE(form_->Edit14->text(), QStringLiteral("5000"));
        QVERIFY(!arrow->isDown());
        QTest::qWait(500);
        QCOMPARE(form_->Edit14->text(), QStringLiteral("5000"));
        // Held without a failure, it goes on stepping.
        form_->Edit7->setText(ratio);
        QTest::mousePress(arrow, Qt::LeftButton);
        QTRY_VERIFY(form_->Edit14->text().toInt() >= 5500);
        QTest::mouseRelease(arrow, Qt::LeftButton);
        QCOMPARE(boxes, 1);
    }

    // The quoted text is repeated exactly as it was entered, even when empty. The kind of field
    // decides the wording: Edit14 is read as an integer, Edit7 and Edit6 as decimal numbers. A 0
    // in Edit4 converts well and fails later, in the division.
    void failureBox_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty engine speed") << "Edit14"
                                            << ""
                                            << "'' ist kein gültiger Integerwert.";
        QTest::newRow("bad ratio") << "Edit7"
                                   << "x"
                                   << "'x' ist kein gültiger Gleitkommawert.";
        QTest::newRow("no pinion") << "Edit4"
                                   << "0"
                                   << "Gleitkommadivision durch Null.";
        // The zero character is joined on as a QChar, since a literal turned into a QString would
        // end at it. The box must carry the text on past that point.
        QTest::newRow("zero character in the text")
            << "Edit7" << QString("a") + QChar(0) + "b"
            << QString("'a") + QChar(0) + "b' ist kein gültiger Gleitkommawert.";
        QTest::newRow("text ending in a point") << "Edit6"
                                                << "1."
                                                << "'1.' ist kein gültiger Gleitkommawert.";
    }
    void failureBox() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        korvanti::test::MessageRecorder messages;
        form_->findChild<QLineEdit*>(field)->setText(text);
        form_->Button_BerechnenClick();
        QVERIFY(!messages.messages.empty());
        // Setting the text of Edit14 already recalculates and fails once before the direct call
        // does, so there can be more than one message; all of them must read the same.
        for (const QString& shown : messages.Texts()) QCOMPARE(shown, message);
        QCOMPARE(messages.messages.front().icon, korvanti::ui::BoxIcon::Critical);
        QCOMPARE(messages.messages.front().title, korvanti::ui::ApplicationTitle());
    }

    // A full stop is added when the last character sorts after it. Letters and digits do, the
    // apostrophe and the stop itself do not, so "Fehler 5" gains one and "'x'" stays as it is. An
    // empty text stays empty.
    void failureText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Fehler"
                                << "Fehler.";
        QTest::newRow("point") << "Fehler."
                               << "Fehler.";
        QTest::newRow("apostrophe sorts before") << "'x'"
                                                 << "'x'";
        QTest::newRow("digit sorts after") << "Fehler 5"
                                           << "Fehler 5.";
        QTest::newRow("umlaut") << "Gleitkommaüberlauf"
                                << "Gleitkommaüberlauf.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void failureText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(korvanti::ui::FailureText(message), shown);
    }

    void messageBoxShowsTheTextAsItIs_data() {
        // The enum values travel as plain int, which QtTest columns take without registering a
        // type, and are cast back where they are used.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("shownIcon");
        QTest::newRow("failure") << int(korvanti::ui::BoxIcon::Critical)
                                 << int(QMessageBox::Critical);
        QTest::newRow("notice") << int(korvanti::ui::BoxIcon::None) << int(QMessageBox::NoIcon);
    }
    void messageBoxShowsTheTextAsItIs() {
        QFETCH(int, icon);
        QFETCH(int, shownIcon);
        // A failure quoting a field that holds markup shows the characters, not the markup.
        const QString text = QStringLiteral("'<b>x</b><br>y' ist kein gültiger Gleitkommawert.");
        // The box is built but not shown, so its properties can be read without entering a modal
        // loop.
        const auto box = korvanti::ui::MakeMessageBox(
            {QStringLiteral("Korvanti"), text, korvanti::ui::BoxIcon(icon)});
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->windowTitle(), QStringLiteral("Korvanti"));
        QCOMPARE(int(box->icon()), shownIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!box->isVisible());
    }

    // A box stands in front of the active window, or of the main window where the active one
    // has just been closed and the window system has not yet made another one active.
    void messageBoxBelongsToAWindowOnTheScreen() {
        const korvanti::ui::MessageRequest request{QStringLiteral("Korvanti"), QStringLiteral("x"),
                                                   korvanti::ui::BoxIcon::Critical};
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation is granted by the window system after a while, so the test waits until it has
        // happened.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(korvanti::ui::MakeMessageBox(request)->parentWidget(), &other);
        // With the window hidden there may be no active window for a moment. The box must then
        // fall back to the main window and not to the hidden one.
        other.hide();
        QCOMPARE(korvanti::ui::MakeMessageBox(request)->parentWidget(),
                 static_cast<QWidget*>(form_.get()));
    }

    // The title is the file name without its folder and without its last extension. The first
    // character is kept and the rest is put into lower case: "KORVANTI.EXE" gives "Korvanti",
    // "Gear.Tool.bin" gives "Gear.tool".
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/korvanti"
                                   << "korvanti";
        QTest::newRow("capitals") << "/opt/KORVANTI.EXE"
                                  << "Korvanti";
        QTest::newRow("mixed") << "Gear.Tool.bin"
                               << "Gear.tool";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(korvanti::ui::TitleFromProgramPath(path), title);
        // Without an argument the title comes from the running program, here the test itself.
        QCOMPARE(korvanti::ui::ApplicationTitle(), QString("app_tst_varnok"));
    }

    // The ampersand is part of the text and marks the access key: "Ö&ffnen" is reached by F.
    // Entries without one have no access key.
    void menu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Oeffnen") << "Oeffnen"
                                 << "Ö&ffnen";
        QTest::newRow("Wertespeichern1") << "Wertespeichern1"
                                         << "Werte &speichern";
        QTest::newRow("Drucken2") << "Drucken2"
                                  << "&Drucken";
        QTest::newRow("Beenden1") << "Beenden1"
                                  << "&Beenden";
        QTest::newRow("PSkWRechner1") << "PSkWRechner1"
                                      << "PS - kW Rechner";
        QTest::newRow("kmhmphRechner1") << "kmhmphRechner1"
                                        << "km/h - mph Rechner";
        QTest::newRow("Info2") << "Info2"
                               << "Info";
        QTest::newRow("eMail2") << "eMail2"
                                << "eMail";
        QTest::newRow("Homepage1") << "Homepage1"
                                   << "Homepage";
        QTest::newRow("Datei1") << "Datei1"
                                << "&Datei";
        QTest::newRow("Tools1") << "Tools1"
                                << "&Tools";
        QTest::newRow("Info1") << "Info1"
                               << "&Info";
    }
    void menu() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* action = form_->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), text);
    }

    void links() {
        // Must exist before the actions are triggered, or the links would go to the real desktop.
        // The list compared below also fixes their order.
        LinkCatcher catcher;
        form_->eMail2->trigger();
        form_->Homepage1->trigger();
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl(QStringLiteral("mailto:") + korvanti::settings::ContactAddress),
                              QUrl(QString::fromLatin1(korvanti::settings::HomepageAddress))}));
        QCOMPARE(recalculations_->count(), 0);
    }

    void looks() {
        const QColor gearColours[] = {{0, 255, 255}, {128, 0, 0},   {0, 0, 0},
                                      {0, 128, 0},   {255, 0, 255}, {255, 0, 0}};
        const QLabel* panels[] = {form_->Panel3, form_->Panel4, form_->Panel5,
                                  form_->Panel6, form_->Panel7, form_->Panel8};
        for (int g = 0; g < 6; ++g)
            QCOMPARE(panels[g]->palette().color(QPalette::WindowText), gearColours[g]);
        QCOMPARE(form_->Panel11->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form_->Panel12->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form_->Button_Berechnen->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QVERIFY(form_->Button_Berechnen->font().bold());
        for (const char* title : {"Label5", "Label6", "Label31"}) {
            const QFont font = Find<QLabel>(form_.get(), title)->font();
            QVERIFY(font.bold());
            // Font sizes are set in pixels, so they do not change with the screen's resolution.
            QCOMPARE(font.pixelSize(), 13);
        }
        QCOMPARE(form_->Edit1->font().pixelSize(), 11);
        QCOMPARE(form_->Panel2->frameShadow(), QFrame::Sunken);
        QCOMPARE(form_->Panel2->alignment(), Qt::AlignCenter);
        // Right-to-left layout places the check mark to the right of its text.
        QCOMPARE(form_->CBMarke->layoutDirection(), Qt::RightToLeft);
    }

    void titlesStayBlackOnADarkDesktop() {
        // A desktop with light text on dark windows: the three titles stay black, the other
        // labels follow the desktop.
        const QPalette desktop = QApplication::palette();
        // The palette belongs to the whole application, so it is put back even when a check fails;
        // later tests would otherwise build their windows in dark colours.
        const auto restore = qScopeGuard([desktop] { QApplication::setPalette(desktop); });
        QPalette dark = desktop;
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        QApplication::setPalette(dark);
        // The window from init() was built with the old palette, so it is replaced by one created
        // after the change. The spy has to go first and is not made again; cleanup() copes with
        // its null pointer.
        recalculations_.reset();
        form_.reset();
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
        for (const char* title : {"Label5", "Label6", "Label31"})
            QCOMPARE(Find<QLabel>(form_.get(), title)->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
        QCOMPARE(Find<QLabel>(form_.get(), "Label1")->palette().color(QPalette::WindowText),
                 QColor(230, 230, 230));
    }

    void clock() {
        QCOMPARE(form_->Panel11->text(), QString());
        // Calls the tick by hand, so the text can be checked without waiting for the 1000 ms
        // interval. The check before it relies on running within the first second of the window.
        form_->Timer1Timer();
        QVERIFY(!form_->Panel11->text().isEmpty());
        QCOMPARE(form_->Timer1->interval(), 1000);
        QCOMPARE(recalculations_->count(), 0);
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(korvanti::ui::ShortDateText(german, QDate(2026, 3, 4)), QString("04.03.26"));
    }

    void clockTicksOnItsOwn() {
        // The timer runs from the window's creation: its first tick puts the time into Panel11
        // and the date into Panel12, and recalculates nothing.
        const QDateTime before = QDateTime::currentDateTime();
        QTRY_VERIFY_WITH_TIMEOUT(!form_->Panel11->text().isEmpty(), 3000);
        const QDateTime after = QDateTime::currentDateTime();
        const QLocale locale;
        QStringList times, dates;
        // The tick happened somewhere between the two time stamps, so each second in that span is
        // accepted, with one more on either side. Dates are collected from the same stamps, which
        // keeps the test right across midnight.
        for (QDateTime t = before.addSecs(-1); t <= after.addSecs(1); t = t.addSecs(1)) {
            times << korvanti::ui::LongTimeText(locale, t.time());
            dates << korvanti::ui::ShortDateText(locale, t.date());
        }
        QVERIFY2(times.contains(form_->Panel11->text()), qPrintable(form_->Panel11->text()));
        QVERIFY2(dates.contains(form_->Panel12->text()), qPrintable(form_->Panel12->text()));
        QCOMPARE(recalculations_->count(), 0);
    }

    // The long time form without its zone field, and without what only set that field apart.
    void clockTimeHasNoZone_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << "de_DE" << QTime(9, 5, 7) << "09:05:07";
        QTest::newRow("US English, with its marker") << "en_US" << QTime(21, 5, 7) << "9:05:07 PM";
        QTest::newRow("zone in brackets") << "es_ES" << QTime(21, 5, 7) << "21:05:07";
        QTest::newRow("zone in square brackets")
            << "yue_HK" << QTime(21, 5, 7) << QString::fromUtf8("下午9:05:07");
        QTest::newRow("zone after a comma") << "be_BY" << QTime(21, 5, 7) << "21:05:07";
        QTest::newRow("zone after the marker and a comma")
            << "sq_AL" << QTime(21, 5, 7) << "9:05:07 E PASDITES";
        QTest::newRow("zone first") << "zh_CN" << QTime(21, 5, 7) << "21:05:07";
        // Qt has no flexible day period; the plain marker stands in for it.
        QTest::newRow("day period")
            << "zh_TW" << QTime(21, 5, 7) << QString::fromUtf8("下午9:05:07");
        // Quoted text is the locale's own, brackets and points in it included.
        QTest::newRow("quoted text before brackets")
            << "nds_DE" << QTime(21, 5, 7) << "Klock 21.05:07";
        QTest::newRow("quoted text and a point before the zone")
            << "bg_BG" << QTime(21, 5, 7) << QString::fromUtf8("21:05:07 ч.");
    }
    void clockTimeHasNoZone() {
        QFETCH(QString, locale);
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        // The locale is passed in by name, so the rows do not depend on the default locale of the
        // test run.
        QCOMPARE(korvanti::ui::LongTimeText(QLocale(locale), time), shown);
    }

    void closingEndsTheProgram_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Beenden") << true;
        QTest::newRow("close box") << false;
    }
    void closingEndsTheProgram() {
        QFETCH(bool, byMenu);
        // Created before the window is closed, so an older request is already cleared when the
        // check is made.
        QuitCatcher quit;
        // With a second window visible, Qt does not quit by itself on the last window closing. The
        // request must therefore come from the main window.
        QWidget other;  // another window of the program stays open
        other.show();
        if (byMenu)
            form_->Beenden1->trigger();
        else
            form_->close();
        QVERIFY(form_->isHidden());
        QVERIFY(quit.Requested());
        QCOMPARE(recalculations_->count(), 0);
    }

  private:
    using MessageRecorderScope = korvanti::test::MessageRecorder;
    // One watchdog serves all tests of the run, while window and spy are rebuilt for each.
    korvanti::test::ModalWatchdog watchdog_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QSignalSpy> recalculations_;
};

// Supplies main() with a QApplication, which the widgets need before the first init(). Both
// LinkCatcher and the test class use Q_OBJECT in this source file, so the generated .moc has to be
// included after them.
QTEST_MAIN(VarnokTest)
#include "tst_varnok.moc"
