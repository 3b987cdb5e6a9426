/*
 * Checks what a screen reader and a keyboard user get from the main window and the two converter
 * windows. The expectations come from tables that pair object names with German texts; the tests
 * look the controls up by name and read them back through Qt's accessibility interfaces. One
 * further test walks over the window's children instead of a table. Every run works on a new main
 * window that init() puts into form_ and cleanup() drops, and cleanup() then fails the run if the
 * shared watchdog has met a modal window.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/DiagramBox.h"
#include "app/UpDown.h"
#include "app/Varnok.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"
#include "gui_support.h"
#include "main_window_fixture.h"

namespace {

// Qt keeps the interface in its own cache, so callers must not delete it. The result is null for a
// null object or one without an interface.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A missing interface gives the same empty string as a missing name, so the comparison in the
// calling test fails instead of crashing.
QString NameOf(QObject* object) {
    QAccessibleInterface* iface = Accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The labels that assistive tools report as naming the object.
QList<QObject*> LabelsOf(QObject* object) {
    QList<QObject*> labels;
    // Each relation pairs the other object's interface with the kind of relation. Going back to
    // the QObject lets a test look for the very QLabel it found by name. The object passed in must
    // have an interface, as this is not checked here.
    for (const auto& relation : Accessible(object)->relations(QAccessible::Label))
        labels << relation.first->object();
    return labels;
}

// Result panels are plain QLabels, told from captions by their frame alone. Both shape and shadow
// must match: a label framed in another way is skipped by noControlIsNameless().
bool IsResultPanel(const QLabel* label) {
    return label->frameShape() == QFrame::Panel && label->frameShadow() == QFrame::Sunken;
}

}  // namespace

// QTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies a table. init() and cleanup() surround each row, so no row sees texts that an
// earlier one has typed.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Null when the window was not exposed in time. The failed check then keeps the test
        // function from running, so the tests may use form_ without checking it again.
        form_ = korvanti::test::ShowMainWindow();
        QVERIFY(form_);
    }
    void cleanup() {
        form_.reset();
        // Tripped() covers a modal window that the watchdog has already closed, the second half of
        // the check one that is still open at this moment.
        KORVANTI_VERIFY_NO_MODAL(watchdog_);
    }

    // Each row holds a field's object name, that of its label and the exact name a tool must
    // report. The numbers of field and label do not run in step: Edit4 belongs to Label7, Edit7 to
    // Label9.
    void fieldsHaveTheirLabels_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("rim") << "Edit1"
                             << "Label1"
                             << "Felgendurchmesser (\")";
        QTest::newRow("tyre width") << "Edit2"
                                    << "Label2"
                                    << "Reifenbreite (mm)";
        QTest::newRow("aspect") << "Edit3"
                                << "Label3"
                                << "Querschnitt (%)";
        QTest::newRow("pinion") << "Edit4"
                                << "Label7"
                                << "Ritzel (Z)";
        QTest::newRow("sprocket") << "Edit5"
                                  << "Label8"
                                  << "Kettenrad (Z)";
        QTest::newRow("primary") << "Edit6"
                                 << "Label11"
                                 << "Primär";
        QTest::newRow("gear 1") << "Edit7"
                                << "Label9"
                                << "Gang 1";
        QTest::newRow("gear 2") << "Edit8"
                                << "Label10"
                                << "Gang 2";
        QTest::newRow("gear 3") << "Edit9"
                                << "Label13"
                                << "Gang 3";
        QTest::newRow("gear 4") << "Edit10"
                                << "Label14"
                                << "Gang 4";
        QTest::newRow("gear 5") << "Edit11"
                                << "Label15"
                                << "Gang 5";
        QTest::newRow("gear 6") << "Edit12"
                                << "Label16"
                                << "Gang 6";
        QTest::newRow("chosen gear") << "Edit13"
                                     << "Label20"
                                     << "Gang";
        QTest::newRow("engine speed") << "Edit14"
                                      << "Label21"
                                      << "Drehzahl";
        // The whole hint sentence is the name. Its two literals join into one string, so the blank
        // at the end of the first keeps the words apart.
        QTest::newRow("sheet title")
            << "Edit15"
            << "Label49"
            << "Gib in dieses Feld einen Namen od. Bezeichnung ein. Der Text erscheint auf dem "
               "Ausdruck.";
        QTest::newRow("shift mark") << "EditMarke"
                                    << "Label47"
                                    << "Schaltmarke bei";
        QTest::newRow("red zone") << "EditRotBereich"
                                  << "Label48"
                                  << "Roter Bereich ab";
    }
    void fieldsHaveTheirLabels() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, name);
        auto* edit = form_->findChild<QLineEdit*>(field);
        auto* tag = form_->findChild<QLabel*>(label);
        QVERIFY(edit && tag);
        // The buddy is the widget-level link and the relation is what tools see of it; both are
        // checked, so a break on either side shows.
        QCOMPARE(tag->buddy(), edit);
        QVERIFY(LabelsOf(edit).contains(tag));
        QCOMPARE(NameOf(edit), name);
        // The field's own text stays its value.
        QCOMPARE(Accessible(edit)->text(QAccessible::Value), edit->text());
    }

    void controlsHaveNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("circumference") << "Panel1"
                                       << "Reifenumfang (mm)";
        QTest::newRow("secondary") << "Panel2"
                                   << "Sekundär";
        // The overall ratios stand in Panel3 to Panel8, the panel's number being the gear plus 2:
        // gear 1 in Panel3, gear 6 in Panel8.
        QTest::newRow("overall 1") << "Panel3"
                                   << "Gesamtübersetzung Gang 1";
        QTest::newRow("overall 6") << "Panel8"
                                   << "Gesamtübersetzung Gang 6";
        QTest::newRow("road speed") << "Panel9"
                                    << "Geschwindigkeit (km/h)";
        QTest::newRow("time") << "Panel11"
                              << "Uhrzeit";
        QTest::newRow("date") << "Panel12"
                              << "Datum";
        QTest::newRow("show gear 1") << "CheckBox1"
                                     << "Gang 1 anzeigen";
        QTest::newRow("show gear 4") << "CheckBox4"
                                     << "Gang 4 anzeigen";
        QTest::newRow("show gear 6") << "CheckBox6"
                                     << "Gang 6 anzeigen";
        QTest::newRow("shift mark box") << "CBMarke"
                                        << "Schaltmarke / Nenndrehzahl anzeigen";
        QTest::newRow("red zone box") << "CBRotBereich"
                                      << "Roter Bereich anzeigen";
        // The arrows carry the same name as the field they step: UpDown1 matches Edit13, UpDown2
        // matches Edit14, and the last two match EditMarke and EditRotBereich.
        QTest::newRow("gear arrows") << "UpDown1"
                                     << "Gang";
        QTest::newRow("engine speed arrows") << "UpDown2"
                                             << "Drehzahl";
        QTest::newRow("shift mark arrows") << "UpDown3"
                                           << "Schaltmarke bei";
        QTest::newRow("red zone arrows") << "UpDown4"
                                         << "Roter Bereich ab";
        QTest::newRow("diagram") << "PaintBox1"
                                 << "Übersetzungsdiagramm";
    }
    void controlsHaveNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Looked up as a plain QWidget, since the rows mix labels, check boxes, arrows and the
        // diagram.
        auto* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(NameOf(widget), name);
    }

    // A button's name is the name of its arrows followed by the direction, so "Drehzahl" becomes
    // "Drehzahl erhöhen". The name is taken over unchanged, even where it ends in "bei".
    void upDownArrowsHaveNames() {
        QCOMPARE(NameOf(form_->UpDown2->UpButton()), QString("Drehzahl erhöhen"));
        QCOMPARE(NameOf(form_->UpDown2->DownButton()), QString("Drehzahl verringern"));
        QCOMPARE(NameOf(form_->UpDown3->UpButton()), QString("Schaltmarke bei erhöhen"));
    }

    void resultPanelsOfferWhatTheyShow_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("circumference") << "Panel1";
        QTest::newRow("secondary") << "Panel2";
        QTest::newRow("overall 4") << "Panel6";
        QTest::newRow("road speed") << "Panel9";
    }
    void resultPanelsOfferWhatTheyShow() {
        QFETCH(QString, panel);
        auto* label = form_->findChild<QLabel*>(panel);
        QVERIFY(label);
        form_->Button_BerechnenClick();
        const QString shown = label->text();
        // Without this check an empty panel would pass the value comparison below, as two empty
        // strings are equal.
        QVERIFY(!shown.isEmpty());
        QAccessibleInterface* iface = Accessible(label);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QVERIFY(iface->state().readOnly);
        QCOMPARE(iface->text(QAccessible::Value), shown);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(shown.size()));
        QCOMPARE(text->text(0, text->characterCount()), shown);
        // A later result reaches the tools without anything to refresh.
        form_->Edit5->setText(QStringLiteral("40"));
        form_->Button_BerechnenClick();
        // The interface fetched before the second calculation is asked again on purpose. The
        // comparison is with the label's present text, so it also holds for a panel that the new
        // tooth count leaves unchanged.
        QCOMPARE(iface->text(QAccessible::Value), label->text());
    }

    // Holds for controls added later too: none is left for a screen reader to guess.
    void noControlIsNameless() {
        for (QLineEdit* edit : form_->findChildren<QLineEdit*>()) {
            bool labelled = false;
            for (QLabel* label : form_->findChildren<QLabel*>())
                labelled = labelled || label->buddy() == edit;
            QVERIFY2(labelled, qPrintable(edit->objectName() + " has no label as buddy"));
            QVERIFY2(!NameOf(edit).isEmpty(), qPrintable(edit->objectName()));
        }
        for (QLabel* panel : form_->findChildren<QLabel*>()) {
            if (!IsResultPanel(panel)) continue;
            // Qt falls back to a label's text when no accessible name is set. A known text exposes
            // that case: the name would then read "123".
            panel->setText(QStringLiteral("123"));
            const QString name = NameOf(panel);
            QVERIFY2(!name.isEmpty() && name != panel->text(), qPrintable(panel->objectName()));
        }
        for (QCheckBox* box : form_->findChildren<QCheckBox*>())
            QVERIFY2(!NameOf(box).isEmpty(), qPrintable(box->objectName()));
        // The arrows have no meta-object of their own, so findChildren cannot tell them.
        int arrowPairs = 0;
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            auto* arrows = dynamic_cast<korvanti::ui::UpDown*>(widget);
            if (!arrows) continue;
            ++arrowPairs;
            QVERIFY2(!NameOf(arrows).isEmpty(), qPrintable(arrows->objectName()));
            for (QToolButton* arrow : arrows->findChildren<QToolButton*>())
                QVERIFY2(!NameOf(arrow).isEmpty(), qPrintable(arrows->objectName()));
        }
        // Guards the loop itself: if the cast matched nothing, no name would have been checked and
        // the test would still pass.
        QCOMPARE(arrowPairs, 4);
    }

    void menusOpenFromTheKeyboard_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<char>("key");
        QTest::newRow("Datei") << "Datei1" << 'D';
        QTest::newRow("Tools") << "Tools1" << 'T';
        QTest::newRow("Info") << "Info1" << 'I';
    }
    void menusOpenFromTheKeyboard() {
        QFETCH(QString, menu);
        QFETCH(char, key);
        form_->activateWindow();
        // Alt shortcuts act only in the active window, so the key must wait for the activation.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        auto* popup = form_->menuBar()->findChild<QMenu*>(menu);
        QVERIFY(popup);
        QTest::keyClick(form_.get(), key, Qt::AltModifier);
        // Polls, as the menu may open only once events are processed. Comparing with the popup
        // found by name also catches a letter that opens another menu.
        QTRY_COMPARE(QApplication::activePopupWidget(), popup);
        // Every entry is reachable with the arrow keys: none is disabled or hidden.
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                QVERIFY2(action->isEnabled() && action->isVisible(),
                         qPrintable(action->objectName()));
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
    }

    // Window 3 stands for TForm3 and 4 for TForm4; row 0 goes with Label1 and row 1 with Label2.
    // In each window the second row converts back, so the units change places.
    void converterRows_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QString>("resultName");
        QTest::newRow("PS to kW") << 3 << 0 << "PS sind"
                                  << "kW";
        QTest::newRow("kW to PS") << 3 << 1 << "kW sind"
                                  << "PS";
        QTest::newRow("km/h to mph") << 4 << 0 << "km/h sind"
                                     << "mph";
        QTest::newRow("mph to km/h") << 4 << 1 << "mph sind"
                                     << "km/h";
    }
    void converterRows() {
        QFETCH(int, window);
        QFETCH(int, row);
        QFETCH(QString, inputName);
        QFETCH(QString, resultName);
        // Deletes the converter when the function ends, also when a failed check returns early,
        // and so before cleanup() drops the main window it was given.
        std::unique_ptr<korvanti::ui::ConverterWindow> converter;
        QLineEdit* input = nullptr;
        QLabel* result = nullptr;
        if (window == 3) {
            auto* form = new TForm3(form_.get());
            converter.reset(form);
            input = row == 0 ? form->Edit_PS : form->Edit_kW;
            result = row == 0 ? form->Panel_kW : form->Panel_PS;
        } else {
            auto* form = new TForm4(form_.get());
            converter.reset(form);
            input = row == 0 ? form->Edit_kmh : form->Edit_mph;
            result = row == 0 ? form->Panel_mph : form->Panel_kmh;
        }
        QLabel* label = row == 0 ? converter->Label1 : converter->Label2;
        QCOMPARE(label->buddy(), input);
        QCOMPARE(NameOf(input), inputName);
        QCOMPARE(NameOf(result), resultName);
        converter->show();
        // A result must be there as soon as the window is shown, with nothing typed by the test.
        QVERIFY(!result->text().isEmpty());
        QCOMPARE(Accessible(result)->text(QAccessible::Value), result->text());
        converter->hide();
    }

  private:
    std::unique_ptr<TForm1> form_;
    // One watchdog lives through all tests and its mark is never reset, so after a first modal
    // window the later cleanups report it too.
    korvanti::test::ModalWatchdog watchdog_;
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
