/*
 * Drives the comparison window Form5 through its real widgets: a test sets fields of the main
 * window Form1, opens Form5 by its menu action, types into it and reads the result panels back as
 * text. The tests share the globals Form1 and Form5. A fresh Form1 is made before each test and
 * deleted after it, and Form5 must disappear with it. Expected numbers are texts in the locale's
 * format, mostly worked out by hand from sprocket, gear and tyre sizes. Reopening a hidden Form5
 * takes over the main window's values again, so the order of setting Form1 and opening matters.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QtTest>
#include <memory>

#include "app/Varnok.h"
#include "app/Vergleich.h"
#include "tests/app/gui_support.h"

namespace {

// The next widget that Tab reaches.
QWidget* NextFocus(QWidget* widget) {
    // Only the TabFocus bit is tested, so a widget with StrongFocus counts too, while one reached
    // by click alone is passed over. The focus chain is a ring: if nothing else takes Tab, the
    // loop comes back to the widget itself and returns it.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

void Retype(QLineEdit* edit, const QString& text) {
    // Sends real key events instead of calling setText, so the window reacts as it does to a user.
    // It passes through the empty field and each partial text on the way, and those states must
    // not raise a message box either.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QStringList Texts(const auto& panels) {
    // Takes any range of QLabel pointers, so a whole row of gear panels compares against one list,
    // and a failure shows which gear differs.
    QStringList texts;
    for (const QLabel* panel : panels) texts << panel->text();
    return texts;
}

}  // namespace

// Qt Test calls the private slots by name: init and cleanup run around each test function and
// around each row of a data-driven one, so no row inherits the state of another.
class TestVergleich : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuEntry();
    void design();
    void firstShowTakesOver();
    void rideExample();
    void keystrokes();
    void chainChoice();
    void measuredCircumference();
    // Qt Test pairs this with badInput by the _data suffix; renaming one without the other would
    // leave badInput without its rows.
    void badInput_data();
    void badInput();
    void uebernehmen();
    void typedMarkupShowsAsTyped();
    void hiding_data();
    void hiding();
    void escapeInAnOpenListClosesOnlyTheList();
    void showsAgainNotMinimised();
    void showingVisibleOnlyRaises();
    void placement();
    void keyboard();
    void accessibleNames();
    void pointSeparator();
    void endsWithMainWindow();

  private:
    // Goes through the menu action, since that is where Form5 is made on first use and where
    // values are taken over. It waits for the window to be exposed, because the checks on geometry
    // and keyboard need it on the screen.
    void Open() {
        Form1->Uebersetzungsvergleich1->trigger();
        QVERIFY(Form5);
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
    }

    // Exists from before Form1 is built until after it is deleted, so a modal box at either end is
    // noticed as well.
    std::unique_ptr<korvanti::test::ModalWatchdog> watchdog_;
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
};

void TestVergleich::init() {
    // The expected texts use a decimal comma, so the locale must be set before any form is built.
    // Setting it for each test also undoes the English locale that pointSeparator leaves behind.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    watchdog_ = std::make_unique<korvanti::test::ModalWatchdog>();
    messages_ = std::make_unique<korvanti::test::MessageRecorder>();
    Form1 = new TForm1;
    Form1->move(100, 50);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestVergleich::cleanup() {
    // Deleting the main window has to clear both globals, Form5 included; the next test relies on
    // Form5 being null before its first showing.
    delete Form1;
    QVERIFY(!Form1 && !Form5);
    // No box at any keystroke: the status line reports instead.
    QCOMPARE(messages_->Texts(), QStringList());
    // The recorder goes only after its texts were compared, and the watchdog is asked last, once
    // both windows are gone.
    messages_.reset();
    KORVANTI_VERIFY_NO_MODAL(*watchdog_);
    watchdog_.reset();
}

void TestVergleich::menuEntry() {
    auto* tools = Form1->findChild<QMenu*>("Tools1");
    QVERIFY(tools);
    const QList<QAction*> entries = tools->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0], Form1->PSkWRechner1);
    QCOMPARE(entries[1], Form1->kmhmphRechner1);
    QCOMPARE(entries[2], Form1->Uebersetzungsvergleich1);
    QCOMPARE(entries[2]->objectName(), QStringLiteral("Uebersetzungsvergleich1"));
    QCOMPARE(entries[2]->text(), QStringLiteral("Übersetzungs&vergleich"));

    // The window is created lazily by the first trigger, not together with the main window.
    QVERIFY2(!Form5, "made on its first showing");
    entries[2]->trigger();
    QVERIFY(Form5);
    QVERIFY(Form5->isVisible());
    QVERIFY(!Form5->isModal());
    QCOMPARE(Form5->parentWidget(), Form1);
    // A dialog of the main window to the window system, which a window manager keeps above it.
    QCOMPARE(Form5->windowType(), Qt::Dialog);
    // A second showing uses the same window.
    TForm5* first = Form5;
    // Closing only hides the window; the next trigger has to find the same object, or the user's
    // own entries in it would be lost.
    Form5->close();
    entries[2]->trigger();
    QCOMPARE(Form5, first);
    QVERIFY(Form5->isVisible());
}

void TestVergleich::design() {
    Open();
    QCOMPARE(Form5->objectName(), QStringLiteral("Form5"));
    QCOMPARE(Form5->windowTitle(), QStringLiteral("Übersetzungsvergleich"));
    QVERIFY(Form5->isWindow());
    QCOMPARE(Form5->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
             Qt::WindowFlags());
    QVERIFY(Form5->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(Form5->font().pixelSize(), 11);

    // Every result is a sunken panel that takes no focus and shows its text whole.
    const QList<QLabel*> panels = Form5->findChildren<QLabel*>(QRegularExpression("^Panel"));
    // A lower bound, so that the loop below cannot pass by finding few or no panels, for instance
    // after a change of object names.
    QVERIFY(panels.size() >= 40);
    for (const QLabel* panel : panels) {
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
        // The status line is exempt because its message quotes whatever was typed and so has no
        // fixed length. The others are measured inside their frame, hence contentsRect.
        if (panel != Form5->PanelStatus)
            QVERIFY2(panel->contentsRect().width() >=
                         panel->fontMetrics().horizontalAdvance(panel->text()),
                     qPrintable(panel->objectName()));
    }
    // Each setup's column heads carry its own colour.
    QSet<QRgb> heads;
    // The set folds equal colours together, so a size of two means that the heads use two
    // different colours and no third one.
    for (const QLabel* label : Form5->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Serie") || label->text() == QStringLiteral("Neu"))
            heads.insert(label->palette().color(QPalette::WindowText).rgb());
    QCOMPARE(heads.size(), 2);
    // Every control lies inside the window.
    for (const QWidget* child : Form5->findChildren<QWidget*>()) {
        // Hidden children are skipped, as their geometry says nothing about what the user sees.
        if (!child->isVisible()) continue;
        // A child's own position is relative to its direct parent; mapTo turns it into window
        // coordinates, so nested widgets are measured correctly too.
        const QRect inWindow(child->mapTo(Form5, QPoint(0, 0)), child->size());
        QVERIFY2(Form5->rect().contains(inWindow), qPrintable(child->objectName()));
    }
}

void TestVergleich::firstShowTakesOver() {
    // These six fields get values other than the defaults, which proves that each is copied to its
    // own place. Width, section, primary ratio and the last gear are left alone and show that the
    // defaults come across as well.
    Form1->Edit4->setText(QStringLiteral("16"));
    Form1->Edit5->setText(QStringLiteral("43"));
    Form1->Edit1->setText(QStringLiteral("18"));
    Form1->Edit9->setText(QStringLiteral("1,55"));
    Form1->Edit14->setText(QStringLiteral("7000"));
    Form1->EditMarke->setText(QStringLiteral("9000"));
    Open();
    QCOMPARE(Form5->EditRitzelSerie->text(), QStringLiteral("16"));
    QCOMPARE(Form5->EditKettenradSerie->text(), QStringLiteral("43"));
    QCOMPARE(Form5->EditFelge->text(), QStringLiteral("18"));
    QCOMPARE(Form5->EditBreite->text(), QStringLiteral("190"));
    QCOMPARE(Form5->EditQuerschnitt->text(), QStringLiteral("50"));
    QCOMPARE(Form5->EditPrimaer->text(), QStringLiteral("1,84"));
    QCOMPARE(Form5->EditGang[2]->text(), QStringLiteral("1,55"));
    QCOMPARE(Form5->EditGang[5]->text(), QStringLiteral("1,00"));
    QCOMPARE(Form5->PanelDrehzahl->text(), QStringLiteral("7000"));
    QCOMPARE(Form5->PanelMarke->text(), QStringLiteral("9000"));
    QCOMPARE(Form5->LabelGeschwindigkeit->text(),
             QStringLiteral("Geschwindigkeit (km/h) bei 7000 U/min"));
    QCOMPARE(Form5->LabelHochschalten->text(), QStringLiteral("Hochschalten bei 9000 U/min"));
    // The new pair starts as the stock one; the chain starts as a 520 at 600 mm.
    QCOMPARE(Form5->EditRitzelNeu->text(), QStringLiteral("16"));
    QCOMPARE(Form5->EditKettenradNeu->text(), QStringLiteral("43"));
    // An empty measured circumference means that the computed one applies.
    QCOMPARE(Form5->EditAbrollumfang->text(), QString());
    QCOMPARE(Form5->ComboKette->currentText(), QStringLiteral("520 (15,875 mm)"));
    QCOMPARE(Form5->EditAchsabstand->text(), QStringLiteral("600"));
    // 18" rim: (2 x 190 x 0.5 + 25.4 x 18) x pi = (190 + 457.2) x pi = 2033.2 mm.
    QCOMPARE(Form5->PanelUmfang->text(), QStringLiteral("2033"));
    // Both pairs are 16/43 at this point, so the change in speed is zero, shown without a sign.
    QCOMPARE(Form5->PanelGeschwindigkeit->text(), QStringLiteral("0,0"));
    QCOMPARE(Form5->PanelStatus->text(), QString());
}

// The example a rider checks by hand: 16/43 to 15/45 with the main window's defaults.
void TestVergleich::rideExample() {
    // Set before opening, so the first showing takes 16/43 as the stock pair; only the new pair is
    // then typed in the window itself.
    Form1->Edit4->setText(QStringLiteral("16"));
    Form1->Edit5->setText(QStringLiteral("43"));
    Open();
    Retype(Form5->EditRitzelNeu, QStringLiteral("15"));
    Retype(Form5->EditKettenradNeu, QStringLiteral("45"));
    // 43/16 = 2.6875 and 45/15 = 3: road speed 2.6875/3 - 1 = -10.4 %, engine speed
    // 3/2.6875 - 1 = +11.6 %, speedometer 100 x 3/2.6875 = 111.6 km/h.
    QCOMPARE(Form5->PanelSekundaerSerie->text(), QStringLiteral("2,688"));
    QCOMPARE(Form5->PanelSekundaerNeu->text(), QStringLiteral("3,000"));
    QCOMPARE(Form5->PanelGeschwindigkeit->text(), QStringLiteral("-10,4"));
    QCOMPARE(Form5->PanelDrehzahlAenderung->text(), QStringLiteral("+11,6"));
    QCOMPARE(Form5->PanelTacho->text(), QStringLiteral("111,6"));
    // 4500 / (1.84 x ratio x gear) x 1953 mm x 60 / 10^6 km/h, as derived in the core's tests.
    QCOMPARE(Texts(Form5->PanelKmhSerie), (QStringList{"40", "55", "71", "87", "98", "107"}));
    QCOMPARE(Texts(Form5->PanelKmhNeu), (QStringList{"36", "49", "64", "78", "88", "96"}));
    // 6000 x next / this gear.
    QCOMPARE(Texts(Form5->PanelDrehzahlNach),
             (QStringList{"4337", "4663", "4920", "5317", "5505"}));
    // 6000 / (1.84 x 43/16 x gear) x 1953 x 60 / 10^6: 53.25 73.67 94.79 115.59 130.44; with 3
    // in place of 43/16: 47.70 66.00 84.91 103.55 116.85.
    QCOMPARE(Texts(Form5->PanelSchaltSerie), (QStringList{"53", "74", "95", "116", "130"}));
    // Five values for six gears, since there is nothing to shift up to from the last one.
    QCOMPARE(Texts(Form5->PanelSchaltNeu), (QStringList{"48", "66", "85", "104", "117"}));
    // 105.58 and 106.19 links at 600 mm; the stock 106 links put the axle 4.9 mm forward.
    QCOMPARE(Form5->PanelGliederSerie->text(), QStringLiteral("106"));
    // The count is rounded up to an even number, not to the nearest: 106.19 links give 108, just
    // as 105.58 give 106 above.
    QCOMPARE(Form5->PanelGliederNeu->text(), QStringLiteral("108"));
    QCOMPARE(Form5->PanelRechnerischSerie->text(), QStringLiteral("105,58"));
    QCOMPARE(Form5->PanelRechnerischNeu->text(), QStringLiteral("106,19"));
    // With 106 links the stock pair puts the axle at about 603.4 mm and the new pair at about
    // 598.5 mm. The shift is measured between these two, not from the 600 mm typed in.
    QCOMPARE(Form5->PanelHinterachse->text(), QStringLiteral("4,9 mm nach vorn"));
    QCOMPARE(Form5->PanelStatus->text(), QString());
    // Smaller sprockets for the stock chain: the axle goes back, and the panel shows it whole.
    for (const QString& sprocket : {QStringLiteral("34"), QStringLiteral("20")}) {
        Retype(Form5->EditRitzelNeu, QStringLiteral("16"));
        Retype(Form5->EditKettenradNeu, sprocket);
        // With 34 teeth the axle moves back by about 38 mm, with 20 teeth by about 95 mm. The
        // width is checked again here because the design test sees only the texts of the opening
        // state.
        const QLabel* axle = Form5->PanelHinterachse;
        QVERIFY2(axle->text().endsWith(QStringLiteral(" mm nach hinten")),
                 qPrintable(axle->text()));
        QVERIFY2(
            axle->contentsRect().width() >= axle->fontMetrics().horizontalAdvance(axle->text()),
            qPrintable(axle->text()));
    }
}

void TestVergleich::keystrokes() {
    Open();
    QLineEdit* pinion = Form5->EditRitzelNeu;
    pinion->selectAll();
    QTest::keyClick(pinion, Qt::Key_Delete);
    // An empty field is reported like any other bad number, with nothing between the quotes, and
    // the ratio that needs it is emptied instead of keeping its old value.
    QCOMPARE(Form5->PanelStatus->text(),
             QStringLiteral("Ritzel Neu (Z): '' ist kein gültiger Integerwert."));
    QCOMPARE(Form5->PanelSekundaerNeu->text(), QString());
    // 38/1 = 38; then 38/16 = 2.375: 17/16 - 1 = +6.25 %, a half rounded away from zero.
    QTest::keyClicks(pinion, QStringLiteral("1"));
    // The half-typed 1 is already a valid pinion, so the results follow it at once and the message
    // disappears before the number is complete.
    QCOMPARE(Form5->PanelSekundaerNeu->text(), QStringLiteral("38,000"));
    QCOMPARE(Form5->PanelStatus->text(), QString());
    QTest::keyClicks(pinion, QStringLiteral("6"));
    QCOMPARE(Form5->PanelSekundaerNeu->text(), QStringLiteral("2,375"));
    QCOMPARE(Form5->PanelDrehzahlAenderung->text(), QStringLiteral("+6,3"));
    QCOMPARE(Form5->PanelGeschwindigkeit->text(), QStringLiteral("-5,9"));  // 16/17 - 1
}

void TestVergleich::chainChoice() {
    Open();
    QCOMPARE(Form5->ComboKette->count(), 7);
    // The pitch is written with three decimals in the locale's format. Several sizes share one
    // pitch, so changing between them leaves the chain length as it is.
    const QStringList sizes{"415 (12,700 mm)", "420 (12,700 mm)", "428 (12,700 mm)",
                            "520 (15,875 mm)", "525 (15,875 mm)", "530 (15,875 mm)",
                            "630 (19,050 mm)"};
    for (int i = 0; i < 7; ++i) QCOMPARE(Form5->ComboKette->itemText(i), sizes[i]);
    // 17/38 at 600 mm on a 520: 75.59 + 27.5 + 0.30 = 103.39, 104 links.
    QCOMPARE(Form5->PanelGliederSerie->text(), QStringLiteral("104"));
    // On a 415: 2 x 600 / 12.7 = 94.49, + 27.5 + 12.7 x 21^2 / (4 pi^2 x 600) = 0.24: 122.22.
    Form5->ComboKette->setCurrentIndex(0);
    QCOMPARE(Form5->PanelRechnerischSerie->text(), QStringLiteral("122,22"));
    QCOMPARE(Form5->PanelGliederSerie->text(), QStringLiteral("124"));
    // The new pair still equals the stock one here, so the axle stays put whatever the pitch.
    QCOMPARE(Form5->PanelHinterachse->text(), QStringLiteral("0,0 mm"));
}

void TestVergleich::measuredCircumference() {
    Form1->Edit4->setText(QStringLiteral("16"));
    Form1->Edit5->setText(QStringLiteral("43"));
    Open();
    QVERIFY(Form5->PanelUmfang->isEnabled());
    // 4500 / (1.84 x 43/16 x 1.23) x 1900 x 60 / 10^6 = 84.34 km/h in gear 4, from 87.
    QTest::keyClicks(Form5->EditAbrollumfang, QStringLiteral("1900"));
    QCOMPARE(Form5->PanelKmhSerie[3]->text(), QStringLiteral("84"));
    // The measured value takes precedence in the speeds, but the computed circumference stays
    // readable: its panel is only disabled and keeps its 1953.
    QVERIFY2(!Form5->PanelUmfang->isEnabled(), "the computed one is greyed while unused");
    QCOMPARE(Form5->PanelUmfang->text(), QStringLiteral("1953"));
    // The main window knows nothing of it.
    QCOMPARE(Form1->Panel1->text(), QStringLiteral("1953"));
    Form5->EditAbrollumfang->clear();
    // Clearing the field brings the computed circumference back into use, and gear 4 (index 3)
    // returns to its earlier speed.
    QCOMPARE(Form5->PanelKmhSerie[3]->text(), QStringLiteral("87"));
    QVERIFY(Form5->PanelUmfang->isEnabled());
}

void TestVergleich::badInput_data() {
    // Each row names the field to spoil, the text to type, the expected message, one panel that
    // must keep its result because it does not need that field, and one that must be emptied. The
    // last column adds a second error.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("stillShown");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("badCentreToo");

    // The stock ratio does not use the new sprocket, so it survives while the new ratio goes.
    QTest::newRow("letter in new sprocket")
        << "EditKettenradNeu"
        << "4x"
        << "Kettenrad Neu (Z): '4x' ist kein gültiger Integerwert."
        << "PanelSekundaerSerie"
        << "PanelSekundaerNeu" << false;
    // Object names count gears from 1, while the arrays count from 0: EditGang3 is EditGang[2].
    // Only the speed in gear 3 depends on it; gear 4 keeps its own.
    QTest::newRow("gear 3 not a number") << "EditGang3"
                                         << "1;5"
                                         << "Gang 3: '1;5' ist kein gültiger Gleitkommawert."
                                         << "PanelKmhSerie4"
                                         << "PanelKmhSerie3" << false;
    // Zero is a readable number but outside the allowed range, which gives a message of its own.
    // The chain length needs the distance; the speedometer reading depends on the ratios alone.
    QTest::newRow("centre distance 0") << "EditAchsabstand"
                                       << "0"
                                       << "Achsabstand (mm): muss größer als 0 sein."
                                       << "PanelTacho"
                                       << "PanelGliederSerie" << false;
    // The engine speed after a shift is a ratio of two gears and needs no primary ratio; the road
    // speed at the shift does.
    QTest::newRow("two bad inputs") << "EditPrimaer"
                                    << "x"
                                    << "Primär: 'x' ist kein gültiger Gleitkommawert."
                                    << "PanelDrehzahlNach1"
                                    << "PanelSchaltNeu1" << true;
}

void TestVergleich::badInput() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(QString, stillShown);
    QFETCH(QString, emptied);
    QFETCH(bool, badCentreToo);
    Open();
    auto* field = Form5->findChild<QLineEdit*>(edit);
    QVERIFY(field);
    Retype(field, typed);
    QString expected = status;
    if (badCentreToo) {
        Retype(Form5->EditAchsabstand, QStringLiteral("-1"));
        // The line shows one message and counts the others; the full list is in the tooltip.
        expected += QStringLiteral(" (und 1 weitere)");
        // The tooltip is HTML, so it is turned back into plain text before comparing.
        QVERIFY(QTextDocumentFragment::fromHtml(Form5->PanelStatus->toolTip())
                    .toPlainText()
                    .endsWith(QStringLiteral("Achsabstand (mm): muss größer als 0 sein.")));
    }
    QCOMPARE(Form5->PanelStatus->text(), expected);
    QVERIFY(!Form5->findChild<QLabel*>(stillShown)->text().isEmpty());
    QCOMPARE(Form5->findChild<QLabel*>(emptied)->text(), QString());
    // Mended, the line is clear again.
    Retype(field, QStringLiteral("1"));
    // The 1 typed before is valid in the field of each row, whether it takes whole numbers or
    // decimals. The centre distance is then put back to 600 in any case, since two of the rows
    // spoil it.
    Retype(Form5->EditAchsabstand, QStringLiteral("600"));
    QCOMPARE(Form5->PanelStatus->text(), QString());
    QVERIFY(!Form5->findChild<QLabel*>(emptied)->text().isEmpty());
}

void TestVergleich::uebernehmen() {
    Open();
    // One entry of each kind is changed: the new sprocket belongs to this window and must survive
    // the button, while gear 1 comes from the main window and must be overwritten with 2,67.
    Retype(Form5->EditKettenradNeu, QStringLiteral("40"));
    Retype(Form5->EditGang[0], QStringLiteral("2,5"));
    Form1->Edit4->setText(QStringLiteral("16"));
    {
        // Quietly: the main window would report it itself at once.
        const QSignalBlocker quiet(Form1->Edit14);
        Form1->Edit14->setText(QStringLiteral("abc"));
    }
    // Nothing follows the main window by itself.
    QCOMPARE(Form5->EditRitzelSerie->text(), QStringLiteral("17"));
    QCOMPARE(Form5->PanelDrehzahl->text(), QStringLiteral("4500"));

    QTest::mouseClick(Form5->Button_Uebernehmen, Qt::LeftButton);
    QCOMPARE(Form5->EditRitzelSerie->text(), QStringLiteral("16"));
    QCOMPARE(Form5->EditGang[0]->text(), QStringLiteral("2,67"));
    // The text is taken over unchecked; it is judged in this window, where it appears in the
    // status message.
    QCOMPARE(Form5->PanelDrehzahl->text(), QStringLiteral("abc"));
    // The window's own inputs stay.
    QCOMPARE(Form5->EditRitzelNeu->text(), QStringLiteral("17"));
    QCOMPARE(Form5->EditKettenradNeu->text(), QStringLiteral("40"));
    // A bad engine speed stops only the speeds at it.
    QCOMPARE(Form5->PanelStatus->text(),
             QStringLiteral("Drehzahl (U/min): 'abc' ist kein gültiger Integerwert."));
    QCOMPARE(Form5->LabelGeschwindigkeit->text(),
             QStringLiteral("Geschwindigkeit (km/h) bei Drehzahl"));
    QCOMPARE(Form5->PanelKmhSerie[3]->text(), QString());
    // The shift speeds are worked out from the other engine speed, PanelMarke, so they remain.
    QVERIFY(!Form5->PanelSchaltSerie[3]->text().isEmpty());
    QCOMPARE(Form5->PanelSekundaerSerie->text(), QStringLiteral("2,375"));  // 38/16
}

void TestVergleich::typedMarkupShowsAsTyped() {
    // The status line, its tooltip and the engine-speed panels quote texts exactly as typed.
    Open();
    {
        // Signals are blocked so that the main window does not react to the bad text; this window
        // reads the field later, when the button is clicked.
        const QSignalBlocker quiet(Form1->Edit14);
        Form1->Edit14->setText(QStringLiteral("<u>4500"));
    }
    QTest::mouseClick(Form5->Button_Uebernehmen, Qt::LeftButton);
    Retype(Form5->EditRitzelNeu, QStringLiteral("<b>1</b>6"));
    const QString speed =
        QStringLiteral("Drehzahl (U/min): '<u>4500' ist kein gültiger Integerwert.");
    const QString pinion =
        QStringLiteral("Ritzel Neu (Z): '<b>1</b>6' ist kein gültiger Integerwert.");
    // In its default format a QLabel guesses whether a text is rich and would swallow the tags;
    // plain text has to be set explicitly.
    for (const QLabel* panel : {Form5->PanelDrehzahl, Form5->PanelStatus})
        QCOMPARE(panel->textFormat(), Qt::PlainText);
    QCOMPARE(Form5->PanelDrehzahl->text(), QStringLiteral("<u>4500"));
    // The pinion comes first although the engine speed went wrong before it, so the messages are
    // not listed in the order in which the errors arose.
    QCOMPARE(Form5->PanelStatus->text(), pinion + QStringLiteral(" (und 1 weitere)"));
    QCOMPARE(QTextDocumentFragment::fromHtml(Form5->PanelStatus->toolTip()).toPlainText(),
             pinion + QLatin1Char('\n') + speed);
    // Mended, no tooltip is left.
    Retype(Form5->EditRitzelNeu, QStringLiteral("16"));
    {
        const QSignalBlocker quiet(Form1->Edit14);
        Form1->Edit14->setText(QStringLiteral("4500"));
    }
    // Correcting the main window's field is not enough: its text reaches this window only through
    // the button.
    QTest::mouseClick(Form5->Button_Uebernehmen, Qt::LeftButton);
    QCOMPARE(Form5->PanelStatus->toolTip(), QString());
}

void TestVergleich::hiding_data() {
    // The strings only choose the branch in the test; "return" has no comparison of its own and is
    // handled by the final else.
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close box";
    QTest::newRow("Schließen clicked") << "click";
    QTest::newRow("Schließen by Return") << "return";
    QTest::newRow("Escape, as the close box") << "escape";
    QTest::newRow("Escape on the closed chain list") << "escape on list";
}

void TestVergleich::hiding() {
    QFETCH(QString, how);
    Open();
    // Both are entries of this window alone and must still be there after hiding and showing
    // again.
    Retype(Form5->EditKettenradNeu, QStringLiteral("41"));
    Retype(Form5->EditAbrollumfang, QStringLiteral("1930"));
    // Counts the main window's recalculations from here on. It is compared before Edit5 is changed
    // below, as that change may start one itself.
    QSignalSpy recalculations(Form1, &TForm1::recalculationStarted);
    TForm5* window = Form5;
    if (how == "close box") {
        QVERIFY(Form5->close());
    } else if (how == "click") {
        QTest::mouseClick(Form5->Button_Schliessen, Qt::LeftButton);
    } else if (how == "escape") {
        // (A dialog counts as active while its owner is; the keyboard must be in it.)
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form5));
        // The key goes to an input field, not to the window, so the test also covers that the
        // field lets Escape through.
        QTest::keyClick(Form5->EditKettenradNeu, Qt::Key_Escape);
    } else if (how == "escape on list") {
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form5));
        Form5->ComboKette->setFocus();
        QTest::keyClick(Form5->ComboKette, Qt::Key_Escape);
    } else {
        Form5->Button_Schliessen->setFocus();
        QTest::keyClick(Form5->Button_Schliessen, Qt::Key_Return);
    }
    QVERIFY(!Form5->isVisible());
    QCOMPARE(Form5, window);
    // The main window's results are none of this window's business.
    QCOMPARE(recalculations.count(), 0);
    // Changed while the window is hidden: the next showing takes over 39 for the stock pair but
    // leaves the new sprocket and the measured circumference alone.
    Form1->Edit5->setText(QStringLiteral("39"));
    Open();
    QCOMPARE(Form5->EditKettenradSerie->text(), QStringLiteral("39"));
    QCOMPARE(Form5->EditKettenradNeu->text(), QStringLiteral("41"));
    QCOMPARE(Form5->EditAbrollumfang->text(), QStringLiteral("1930"));
}

void TestVergleich::escapeInAnOpenListClosesOnlyTheList() {
    Open();
    Retype(Form5->EditKettenradNeu, QStringLiteral("41"));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form5));
    Form5->ComboKette->setFocus();
    // Alt+Down opens the list from the keyboard. It appears as a popup of its own, so the test
    // waits for it before sending the next key.
    QTest::keyClick(Form5->ComboKette, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget* list = QApplication::activePopupWidget();
    // The key must go to the widget inside the popup that has the focus; the popup itself is used
    // only if there is none.
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(Form5->isVisible());
    QCOMPARE(Form5->EditKettenradNeu->text(), QStringLiteral("41"));
    // The next Escape, with the list closed, is the window's.
    QTest::keyClick(Form5->ComboKette, Qt::Key_Escape);
    QVERIFY(!Form5->isVisible());
}

void TestVergleich::showsAgainNotMinimised() {
    Open();
    // Minimising is done in code, because the window has no button for it. Hiding keeps that
    // state, so showing again has to clear it, or the window would come back as an icon.
    Form5->setWindowState(Qt::WindowMinimized);
    Form5->hide();
    Open();
    QVERIFY(Form5->isVisible());
    QVERIFY(!(Form5->windowState() & Qt::WindowMinimized));
}

void TestVergleich::showingVisibleOnlyRaises() {
    Open();
    Form1->Edit4->setText(QStringLiteral("16"));
    Form1->Uebersetzungsvergleich1->trigger();
    QVERIFY(Form5->isVisible());
    // Taking over belongs to the step from hidden to visible. In an open window the stock pinion
    // stays 17 although the main window says 16, so entries being worked on are not overwritten.
    QCOMPARE(Form5->EditRitzelSerie->text(), QStringLiteral("17"));
    QCOMPARE(QApplication::topLevelWidgets().count(Form5), 1);
}

void TestVergleich::placement() {
    Open();
    // Centred over the main window the first time.
    const QRect main = Form1->frameGeometry();
    // The frame of the main window is set against the size of the dialog. The lower limit of 0
    // applies when the dialog is much larger: with x = 100, a main width of 400 and a dialog width
    // of 700, the result would be 100 - 150 = -50 and becomes 0.
    const QPoint centred(std::max(0, main.x() + (main.width() - Form5->width()) / 2),
                         std::max(0, main.y() + (main.height() - Form5->height()) / 2));
    QCOMPARE(Form5->pos(), centred);
    // Afterwards where the user left it, even when the main window moved.
    Form5->move(30, 40);
    Form5->hide();
    // Moved so that centring again would give another position than the remembered one.
    Form1->move(200, 100);
    Open();
    QCOMPARE(Form5->pos(), QPoint(30, 40));
}

void TestVergleich::keyboard() {
    Open();
    // Tab runs through the inputs in the window's order and ends at the buttons.
    const QList<QWidget*> order{
        Form5->EditRitzelSerie,  Form5->EditKettenradSerie, Form5->EditRitzelNeu,
        Form5->EditKettenradNeu, Form5->EditFelge,          Form5->EditBreite,
        Form5->EditQuerschnitt,  Form5->EditAbrollumfang,   Form5->EditPrimaer,
        Form5->EditGang[0],      Form5->EditGang[1],        Form5->EditGang[2],
        Form5->EditGang[3],      Form5->EditGang[4],        Form5->EditGang[5],
        Form5->ComboKette,       Form5->EditAchsabstand,    Form5->Button_Uebernehmen,
        Form5->Button_Schliessen};
    // Checks neighbours in pairs, so a failure names the field after which the order breaks; a new
    // input has to be added to the list at its place.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QVERIFY2(NextFocus(order[i]) == order[i + 1], qPrintable(order[i]->objectName()));
    // Labels lead to their fields by Alt and a letter.
    const QList<std::pair<QString, QWidget*>> buddies{
        {"&Ritzel (Z)", Form5->EditRitzelSerie},
        {"&Kettenrad (Z)", Form5->EditKettenradSerie},
        {"&Felgendurchmesser (\")", Form5->EditFelge},
        {"Abrollumfang &gemessen (mm)", Form5->EditAbrollumfang},
        {"&Primär", Form5->EditPrimaer},
        {"&Teilung", Form5->ComboKette},
        {"&Achsabstand (mm)", Form5->EditAchsabstand}};
    for (const auto& [text, field] : buddies) {
        // The search compares the raw text with its & sign, so the letter used with Alt is checked
        // along with the wording.
        const QLabel* found = nullptr;
        for (const QLabel* label : Form5->findChildren<QLabel*>())
            if (label->text() == text) found = label;
        QVERIFY2(found && found->buddy() == field, qPrintable(text));
    }
    // Return on the focused "Übernehmen" takes over.
    Form1->Edit4->setText(QStringLiteral("15"));
    Form5->Button_Uebernehmen->setFocus();
    QTest::keyClick(Form5->Button_Uebernehmen, Qt::Key_Return);
    QCOMPARE(Form5->EditRitzelSerie->text(), QStringLiteral("15"));
}

void TestVergleich::accessibleNames() {
    Open();
    QStringList names;
    for (QWidget* w : Form5->findChildren<QWidget*>()) {
        // Covers what the user fills in or reads as a result. Panels are recognised by their
        // object name, so a new one must start with Panel to be included.
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           w->objectName().startsWith(QStringLiteral("Panel"));
        if (!field) continue;
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        names << w->accessibleName();
    }
    // Told apart from each other, so that a screen reader names each field for itself.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QCOMPARE(Form5->EditRitzelNeu->accessibleName(), QStringLiteral("Ritzel Neu (Z)"));
    // The index counts from 0, the spoken gear from 1.
    QCOMPARE(Form5->PanelKmhNeu[1]->accessibleName(), QStringLiteral("km/h Neu, Gang 2"));
}

void TestVergleich::pointSeparator() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The form from init was built under the German locale and already holds texts with a comma,
    // so it is replaced by one built after the change.
    delete Form1;
    Form1 = new TForm1;
    Form1->show();
    Open();
    QCOMPARE(Form5->ComboKette->currentText(), QStringLiteral("520 (15.875 mm)"));
    QCOMPARE(Form5->EditPrimaer->text(), QStringLiteral("1.84"));
    QCOMPARE(Form5->PanelSekundaerSerie->text(), QStringLiteral("2.235"));  // 38/17
    QCOMPARE(Form5->PanelStatus->text(), QString());
}

void TestVergleich::endsWithMainWindow() {
    Open();
    // A QPointer becomes null when its object is destroyed, so this shows that the window itself
    // is gone and not merely that the global was reset.
    QPointer<TForm5> window = Form5;
    delete Form1;
    QVERIFY(!window);
    QVERIFY(!Form5);
    // Gives cleanup a main window to delete, as after the other tests.
    Form1 = new TForm1;
}

// Creates the QApplication and runs the tests. As the class with Q_OBJECT sits in a .cpp file, the
// moc output has to be included below it.
QTEST_MAIN(TestVergleich)
#include "tst_vergleich.moc"
