/*
 * Drives two converter windows, PS to kW and km/h to mph, from a live main window and checks
 * layout, arithmetic, bad and empty inputs, showing, hiding and placement. Qt Test runs init
 * before and cleanup after each test function, and again for each data row, so a test begins with
 * a fresh main window and two hidden converters. A test typically picks a converter by number,
 * triggers its menu entry, edits the inputs, then compares result labels and recorded messages.
 * Everything hangs on the globals Form1, Form3 and Form4, which must be null again after deletion.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <optional>

#include "app/Varnok.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"
#include "tests/app/gui_support.h"

using korvanti::ui::ConverterWindow;

namespace {

QString NotAFloat(const QString& text) {
    // The quotes enclose the text exactly as typed, blanks included. Tests compare whole messages,
    // so this wording has to match what the windows report, character for character.
    return "'" + text + "' ist kein gültiger Gleitkommawert.";
}

// One converter window by its number, with its inputs and results in row order.
struct Converter {
    // None of these pointers is owned here; they dangle once cleanup or a test deletes the form.
    ConverterWindow* window;
    QAction* menuEntry;
    // Index 0 is the upper row, index 1 the lower one, and result[i] is the conversion of
    // input[i]. For number 3, input[0] takes PS and result[0] shows kW.
    QLineEdit* input[2];
    QLabel* result[2];
};

// Any number other than 3 yields the km/h - mph window. The members of the forms are read here, so
// call it after init has built them and before a test deletes them.
Converter Window(int number) {
    if (number == 3)
        return {Form3,
                Form1->PSkWRechner1,
                {Form3->Edit_PS, Form3->Edit_kW},
                {Form3->Panel_kW, Form3->Panel_PS}};
    return {Form4,
            Form1->kmhmphRechner1,
            {Form4->Edit_kmh, Form4->Edit_mph},
            {Form4->Panel_mph, Form4->Panel_kmh}};
}

// The next widget that Tab reaches.
QWidget* NextFocus(QWidget* widget) {
    // The focus chain is a ring, so the walk ends at the starting widget if nothing else accepts
    // Tab. Widgets without the Tab flag, such as the labels, are skipped.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

QStringList Results(const Converter& c) {
    return {c.result[0]->text(), c.result[1]->text()};
}

// Sets a text without the change event, as a starting point.
void SetQuietly(QLineEdit* input, const QString& text) {
    // Signals are blocked until the function returns, so the window neither recalculates nor
    // reports the text now. It first meets the text at the next calculation, whether that comes
    // from showing the window or from editing the other input.
    const QSignalBlocker blocker(input);
    input->setText(text);
}

// A data table of one row per converter window, by its number.
void EachConverter() {
    // QFETCH finds a column by its name and checks its type, so a change here must be repeated in
    // the tests that use this table.
    QTest::addColumn<int>("number");
    QTest::newRow("PS - kW") << 3;
    QTest::newRow("km/h - mph") << 4;
}

}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The two tests without a table run once, on window 3.
class TestConverters : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void design_data();
    void design();
    void firstShow_data();
    void firstShow();
    void keystrokes_data();
    void keystrokes();
    void emptyInput_data();
    void emptyInput();
    void badText_data();
    void badText();
    void badSecondAfterGoodFirst();
    void failureDuringShow_data();
    void failureDuringShow();
    void showingVisibleOnlyRaises_data();
    void showingVisibleOnlyRaises();
    void hiding_data();
    void hiding();
    void showsAgainNotMinimised_data();
    void showsAgainNotMinimised();
    void schliessenReportsMainFailure();
    void placement_data();
    void placement();
    void menuBeforeWindowsExist_data();
    void menuBeforeWindowsExist();

  private:
    std::unique_ptr<korvanti::test::ModalWatchdog> watchdog_;
    // Keeps the reported messages in order, with text and icon. It is made anew for each run, so
    // tests can compare the whole list instead of a difference.
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
};

void TestConverters::init() {
    // Set again for each run because firstShow changes the default locale, while the other tests
    // expect a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    watchdog_ = std::make_unique<korvanti::test::ModalWatchdog>();
    messages_ = std::make_unique<korvanti::test::MessageRecorder>();
    Form1 = new TForm1;
    Form1->move(100, 50);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Both converters get Form1 as parent, which makes them its dialogs and its children. They
    // stay hidden with empty results until a menu entry shows them.
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
}

void TestConverters::cleanup() {
    // The children go before their parent. A test may already have deleted the converters; their
    // globals are null then, and deleting null does nothing.
    delete Form4;
    delete Form3;
    delete Form1;
    QVERIFY(!Form1 && !Form3 && !Form4);
    messages_.reset();
    // The check reads the watchdog, so the watchdog is released after it.
    KORVANTI_VERIFY_NO_MODAL(*watchdog_);
    watchdog_.reset();
}

void TestConverters::design_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("controls");
    // The first two labels are the words between input and result, the last two the units, each
    // pair in row order. The design test relies on this when it pairs Label1 with Label3 and
    // Label2 with Label4.
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("resultLeft");
    QTest::addColumn<int>("buttonLeft");

    QTest::newRow("PS - kW") << 3 << "Form3"
                             << "PS - kW Rechner"
                             << QStringList{"Edit_PS", "Edit_kW", "Panel_kW", "Panel_PS"}
                             << QStringList{"PS sind", "kW sind", "kW", "PS"} << 120 << 64;
    QTest::newRow("km/h - mph") << 4 << "Form4"
                                << "km/h - mph Rechner"
                                << QStringList{"Edit_kmh", "Edit_mph", "Panel_mph", "Panel_kmh"}
                                << QStringList{"km/h sind", "mph sind", "mph", "km/h"} << 128 << 72;
}

void TestConverters::design() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, labels);
    QFETCH(int, resultLeft);
    QFETCH(int, buttonLeft);

    const Converter c = Window(number);
    QCOMPARE(c.window->objectName(), name);
    QCOMPARE(c.window->windowTitle(), caption);
    QVERIFY2(!c.window->isVisible(), "created hidden");
    QVERIFY(c.window->isWindow());
    // A dialog of the main window to the window system, which a window manager keeps above it.
    QCOMPARE(c.window->parentWidget(), Form1);
    QCOMPARE(c.window->windowType(), Qt::Dialog);
    // Masking out the two hints and comparing with no flags proves that both are absent; a plain
    // comparison of all flags would also depend on unrelated ones.
    QCOMPARE(
        c.window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
        Qt::WindowFlags());
    QVERIFY(c.window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(c.window->font().pixelSize(), 11);

    // The controls by their names, the inputs and results in row order.
    QCOMPARE(c.window->findChild<QLineEdit*>(controls[0]), c.input[0]);
    QCOMPARE(c.window->findChild<QLineEdit*>(controls[1]), c.input[1]);
    QCOMPARE(c.window->findChild<QLabel*>(controls[2]), c.result[0]);
    QCOMPARE(c.window->findChild<QLabel*>(controls[3]), c.result[1]);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(c.input[row]->text(), QStringLiteral("50"));
        // Empty although both inputs already hold 50: the conversion waits for the first showing.
        QCOMPARE(c.result[row]->text(), QString());
        QCOMPARE(c.result[row]->frameShadow(), QFrame::Sunken);
        QCOMPARE(c.result[row]->alignment(), Qt::AlignCenter);
        QCOMPARE(c.result[row]->focusPolicy(), Qt::NoFocus);
        // Centred where designed, and wide enough for the widest result in this font.
        const QRect designed(resultLeft, 45 + 40 * row, 41, 20);
        // Only the centre is fixed, because the label may be wider than its designed 41 pixels.
        // For resultLeft 120 in the upper row the design spans x 120 to 160 and y 45 to 64, so the
        // centre is (140, 54).
        QCOMPARE(c.result[row]->geometry().center(), designed.center());
        QCOMPARE(c.result[row]->height(), 20);
        QVERIFY(c.result[row]->contentsRect().width() >=
                c.result[row]->fontMetrics().horizontalAdvance(QStringLiteral("-7,3529E5")));
        QCOMPARE(c.input[row]->geometry(), QRect(32, 43 + 40 * row, 33, 21));
    }
    const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) {
        auto* label = c.window->findChild<QLabel*>(QLatin1String(labelNames[i]));
        QVERIFY2(label, labelNames[i]);
        QCOMPARE(label->text(), labels[i]);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    // Each unit stands right of its result, each sentence's words apart.
    for (int row = 0; row < 2; ++row) {
        const QLabel* label = c.window->findChild<QLabel*>(QLatin1String(labelNames[row]));
        const QLabel* unit = c.window->findChild<QLabel*>(QLatin1String(labelNames[row + 2]));
        // The unit's place follows from the designed left edge, not from the widened label. With
        // resultLeft 120 it starts at x 168, and the checks below make sure the wider label still
        // ends before it.
        QCOMPARE(unit->pos(), QPoint(resultLeft + 48, 48 + 40 * row));
        QVERIFY(c.input[row]->geometry().right() < label->x());
        QVERIFY(label->geometry().right() < c.result[row]->x());
        QVERIFY(c.result[row]->geometry().right() < unit->x());
    }

    auto* button = c.window->findChild<QPushButton*>("Button_Schliessen");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Schließen"));
    QCOMPARE(button->geometry(), QRect(buttonLeft, 136, 75, 25));

    // Tab order: first input, second input, button.
    QCOMPARE(NextFocus(c.input[0]), c.input[1]);
    QCOMPARE(NextFocus(c.input[1]), button);
    QVERIFY(messages_->messages.empty());
}

void TestConverters::firstShow_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QStringList>("results");

    QTest::newRow("PS - kW") << 3 << QLocale::German << QStringList{"36,76", "68,00"};
    QTest::newRow("km/h - mph") << 4 << QLocale::German << QStringList{"31,08", "80,45"};
    // The same inputs as in the first row; just the separator follows the default locale.
    QTest::newRow("point as separator") << 3 << QLocale::English << QStringList{"36.76", "68.00"};
}

void TestConverters::firstShow() {
    QFETCH(int, number);
    QFETCH(QLocale::Language, language);
    QFETCH(QStringList, results);

    QLocale::setDefault(QLocale(language));
    const Converter c = Window(number);
    // Triggering runs the connected handler before it returns, so visibility and results can be
    // checked at once.
    c.menuEntry->trigger();
    QVERIFY(c.window->isVisible());
    QVERIFY(!c.window->isModal());
    QCOMPARE(Results(c), results);
    QVERIFY(messages_->messages.empty());
}

void TestConverters::keystrokes_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    // Both results after each keystroke, first and second alternating.
    QTest::addColumn<QStringList>("after");

    // The table matches 1.36 PS to the kW: 1 gives 0,74, 13 gives 9,56 and 136 gives 100,00. The
    // lower input stays at 50, hence the constant 68,00.
    QTest::newRow("PS into kW") << 3 << 0 << "136"
                                << QStringList{"0,74", "68,00", "9,56", "68,00", "100,00", "68,00"};
    // 10000 kW still prints in full as 13600,00, while 100000 kW gives 136000 and switches to
    // 1,36E5. The row pins this change of notation.
    QTest::newRow("kW into PS, scientific")
        << 3 << 1 << "100000"
        << QStringList{"36,76", "1,36",    "36,76", "13,60",    "36,76", "136,00",
                       "36,76", "1360,00", "36,76", "13600,00", "36,76", "1,36E5"};
    QTest::newRow("mph into km/h") << 4 << 1 << "5" << QStringList{"31,08", "8,05"};
}

void TestConverters::keystrokes() {
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);

    const Converter c = Window(number);
    c.menuEntry->trigger();
    QLineEdit* input = c.input[row];
    input->selectAll();
    // Emptying the field is not one of the compared steps: it leaves the results and reports
    // nothing, so the list starts with the first typed character.
    QTest::keyClick(input, Qt::Key_Delete);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClicks(input, typed.mid(i, 1));
        // Two entries belong to each keystroke: for i = 2, entries 4 and 5 are compared. The list
        // therefore needs twice as many entries as there are typed characters.
        QCOMPARE(Results(c), after.mid(2 * i, 2));
    }
    QVERIFY(messages_->messages.empty());
}

void TestConverters::emptyInput_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("emptied");

    QTest::newRow("first emptied") << 3 << 0;
    QTest::newRow("second emptied") << 4 << 1;
}

void TestConverters::emptyInput() {
    QFETCH(int, number);
    QFETCH(int, emptied);

    const Converter c = Window(number);
    c.menuEntry->trigger();
    const QStringList shown = Results(c);
    QLineEdit* empty = c.input[emptied];
    QLineEdit* other = c.input[1 - emptied];
    empty->selectAll();
    QTest::keyClick(empty, Qt::Key_Backspace);
    QCOMPARE(empty->text(), QString());
    // Results from the last complete pair of inputs stay on display while a field is empty.
    QCOMPARE(Results(c), shown);
    // Neither input converts while one is empty, even the other one edited.
    QTest::keyClicks(other, "0");
    QCOMPARE(Results(c), shown);
    // A digit again recomputes both.
    QTest::keyClicks(empty, "1");
    // Both results must differ now: the emptied field holds 1 instead of 50, and the other input
    // was edited while nothing was being converted.
    QVERIFY(Results(c)[0] != shown[0]);
    QVERIFY(Results(c)[1] != shown[1]);
    QVERIFY(messages_->messages.empty());
}

void TestConverters::badText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("results");

    // One report per keystroke, each quoting the whole text so far. The results remain those of
    // the first showing.
    QTest::newRow("letters in first")
        << 3 << 0 << "ab" << QStringList{NotAFloat("a"), NotAFloat("ab")}
        << QStringList{"36,76", "68,00"};
    QTest::newRow("blanks in second")
        << 4 << 1 << "  " << QStringList{NotAFloat(" "), NotAFloat("  ")}
        << QStringList{"31,08", "80,45"};
    // The digit converts; the letter after it leaves its result.
    QTest::newRow("letter after a digit")
        << 3 << 0 << "5x" << QStringList{NotAFloat("5x")} << QStringList{"3,68", "68,00"};
    // The 1 converts to 1,61 before the point arrives. Both later texts are rejected under the
    // German locale, so that result stays.
    QTest::newRow("point where a comma is expected")
        << 4 << 1 << "1.5" << QStringList{NotAFloat("1."), NotAFloat("1.5")}
        << QStringList{"31,08", "1,61"};
    // The lone minus is reported, but the next key completes a valid number and the result becomes
    // -3,11 without a further message.
    QTest::newRow("lone minus before digits")
        << 4 << 0 << "-5" << QStringList{NotAFloat("-")} << QStringList{"-3,11", "80,45"};
}

void TestConverters::badText() {
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, results);

    const Converter c = Window(number);
    c.menuEntry->trigger();
    // Clearing triggers no report, since an empty input is passed over silently. The reports
    // therefore match the typed characters alone.
    c.input[row]->clear();
    QTest::keyClicks(c.input[row], typed);
    QCOMPARE(messages_->Texts(), reports);
    for (const auto& m : messages_->messages) QCOMPARE(m.icon, korvanti::ui::BoxIcon::Critical);
    QCOMPARE(Results(c), results);
}

void TestConverters::badSecondAfterGoodFirst() {
    const Converter c = Window(3);
    c.menuEntry->trigger();
    // The bad text enters unnoticed after the first showing, so the lower result still reads 68,00
    // from the original 50.
    SetQuietly(c.input[1], QStringLiteral("x"));
    c.input[0]->clear();
    QTest::keyClicks(c.input[0], "136");
    // Reported again at every change of the other input; the first result follows all the same.
    QCOMPARE(messages_->Texts(), QStringList(3, NotAFloat("x")));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    QCOMPARE(Results(c), (QStringList{"100,00", "68,00"}));
}

void TestConverters::failureDuringShow_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("results");

    // The rows are converted in order and the first failure ends the calculation. A bad upper
    // input leaves both results empty although the lower one holds a valid 50; a bad lower input
    // still lets the upper result appear.
    QTest::newRow("bad first") << 3 << "x"
                               << "50" << QStringList{"", ""};
    QTest::newRow("bad second") << 4 << "50"
                                << "y" << QStringList{"31,08", ""};
}

void TestConverters::failureDuringShow() {
    QFETCH(int, number);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, results);

    const Converter c = Window(number);
    SetQuietly(c.input[0], first);
    SetQuietly(c.input[1], second);
    c.menuEntry->trigger();
    // Picks whichever input is not the valid 50. Exactly one message is expected in both rows.
    QCOMPARE(messages_->Texts(), QStringList{NotAFloat(first == "50" ? second : first)});
    QVERIFY2(c.window->isVisible(), "shown all the same");
    QCOMPARE(Results(c), results);
}

void TestConverters::showingVisibleOnlyRaises_data() {
    EachConverter();
}

void TestConverters::showingVisibleOnlyRaises() {
    QFETCH(int, number);

    const Converter c = Window(number);
    c.menuEntry->trigger();
    // A text the window would never compute shows whether a second showing recomputed.
    c.result[0]->setText(QStringLiteral("alt"));
    // A second trap beside the altered label: had the window recalculated, this text would have
    // been reported.
    SetQuietly(c.input[1], QStringLiteral("x"));
    c.menuEntry->trigger();
    QVERIFY(c.window->isVisible());
    QCOMPARE(c.result[0]->text(), QStringLiteral("alt"));
    QVERIFY(messages_->messages.empty());
    QCOMPARE(QApplication::topLevelWidgets().count(c.window), 1);
}

void TestConverters::hiding_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("recalculations");

    // The last column counts recalculations of the main window. The button starts one, by mouse or
    // by Return, while the close box and Escape just hide the converter.
    QTest::newRow("close box") << 3 << "close box" << 0;
    QTest::newRow("Schließen clicked") << 4 << "click" << 1;
    QTest::newRow("Schließen by Return") << 3 << "return" << 1;
    QTest::newRow("Escape, as the close box") << 4 << "escape" << 0;
}

void TestConverters::hiding() {
    QFETCH(int, number);
    QFETCH(QString, how);
    QFETCH(int, recalculations);

    const Converter c = Window(number);
    c.menuEntry->trigger();
    c.input[0]->setText(QStringLiteral("136"));
    const QStringList shown = Results(c);
    // Created after the first showing and the edit, so it counts what the hiding itself sets off.
    // The later check after showing again expects the same count, because showing a converter
    // starts no calculation in the main window.
    QSignalSpy recalculation(Form1, &TForm1::recalculationStarted);
    if (how == "close box") {
        QVERIFY(c.window->close());
    } else if (how == "click") {
        QTest::mouseClick(c.window->Button_Schliessen, Qt::LeftButton);
    } else if (how == "escape") {
        // (A dialog counts as active while its owner is; the keyboard must be in it.)
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(c.window));
        QTest::keyClick(c.input[0], Qt::Key_Escape);
    } else {
        c.window->Button_Schliessen->setFocus();
        QTest::keyClick(c.window->Button_Schliessen, Qt::Key_Return);
    }
    QVERIFY(!c.window->isVisible());
    QCOMPARE(recalculation.count(), recalculations);
    // Hidden, not destroyed: the texts stay as they were.
    QCOMPARE(number == 3 ? static_cast<QWidget*>(Form3) : Form4, c.window);
    QCOMPARE(c.input[0]->text(), QStringLiteral("136"));
    QCOMPARE(Results(c), shown);

    // Showing again recomputes from the kept inputs.
    c.result[1]->setText(QStringLiteral("alt"));
    c.menuEntry->trigger();
    QVERIFY(c.window->isVisible());
    // The altered label has been overwritten, which proves a new calculation and not merely a kept
    // display.
    QCOMPARE(Results(c), shown);
    QCOMPARE(recalculation.count(), recalculations);
    QVERIFY(messages_->messages.empty());
}

void TestConverters::showsAgainNotMinimised_data() {
    EachConverter();
}

void TestConverters::showsAgainNotMinimised() {
    QFETCH(int, number);
    const Converter c = Window(number);
    c.menuEntry->trigger();
    c.window->setWindowState(Qt::WindowMinimized);
    // A hidden widget keeps its minimised state, so showing it again has to clear that state or
    // the window would come back as an icon.
    c.window->hide();
    c.menuEntry->trigger();
    QVERIFY(c.window->isVisible());
    QVERIFY(!(c.window->windowState() & Qt::WindowMinimized));
}

void TestConverters::schliessenReportsMainFailure() {
    const Converter c = Window(3);
    c.menuEntry->trigger();
    Form1->Edit1->setText(QStringLiteral("17x"));
    QTest::mouseClick(c.window->Button_Schliessen, Qt::LeftButton);
    QVERIFY(!c.window->isVisible());
    // The main window's bad text is reported through the button, once, and the failure does not
    // keep the converter open.
    QCOMPARE(messages_->Texts(), QStringList{NotAFloat("17x")});
}

void TestConverters::placement_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("PS - kW") << 3 << QPoint(100, 50) << 209 << 208;
    QTest::newRow("km/h - mph") << 4 << QPoint(300, 120) << 215 << 208;
    // Far enough off screen that the centring formula goes negative and the clamp to 0 decides.
    QTest::newRow("never above or left of 0") << 3 << QPoint(-500, -400) << 209 << 208;
}

void TestConverters::placement() {
    QFETCH(int, number);
    QFETCH(QPoint, mainAt);
    QFETCH(int, width);
    QFETCH(int, height);

    Form1->move(mainAt);
    const QRect main = Form1->frameGeometry();
    // Checks that the window system honoured the move; otherwise the expected position below would
    // rest on a wrong frame.
    QCOMPARE(main.topLeft(), mainAt);
    // Centred on the main window's frame, with integer division and each coordinate clamped at 0.
    // A main frame 400 wide at x 100 and a converter 209 wide would give 100 + 191 / 2 = 195.
    const QPoint centred(std::max(0, main.x() + (main.width() - width) / 2),
                         std::max(0, main.y() + (main.height() - height) / 2));
    const Converter c = Window(number);
    // Placed before the window system is handed the window (its show event comes after that),
    // where a position is the frame's; a move after it places the client area.
    std::optional<QPoint> atShow;
    korvanti::test::EventWatcher watcher(c.window, [&](QEvent* event) {
        // Keeps the position at the first show event and ignores later ones, since the window is
        // shown several times below.
        if (event->type() == QEvent::Show && !atShow) atShow = c.window->pos();
    });
    c.menuEntry->trigger();
    QCOMPARE(c.window->frameGeometry().topLeft(), centred);
    QCOMPARE(atShow, std::optional<QPoint>(centred));

    // Moved by the user, it comes back where it was left, wherever the main window went.
    const QPoint moved = centred + QPoint(37, 23);
    // From here on the window is no longer centred: its own position must survive both ways of
    // hiding, by closing and by the button.
    c.window->move(moved);
    QVERIFY(c.window->close());
    Form1->move(mainAt + QPoint(50, 50));
    c.menuEntry->trigger();
    QCOMPARE(c.window->frameGeometry().topLeft(), moved);
    QTest::mouseClick(c.window->Button_Schliessen, Qt::LeftButton);
    c.menuEntry->trigger();
    QCOMPARE(c.window->frameGeometry().topLeft(), moved);
}

void TestConverters::menuBeforeWindowsExist_data() {
    EachConverter();
}

void TestConverters::menuBeforeWindowsExist() {
    QFETCH(int, number);

    // As while the start-up notice counts down: the main window is there, its tools are not.
    QAction* entry = Window(number).menuEntry;
    // The menu entry was fetched beforehand, because Window reads the members of the forms. The
    // entry belongs to the main window and outlives them.
    delete Form3;
    delete Form4;
    QVERIFY(!Form3 && !Form4);
    // Counted after the deletions, so a window created by one of the handlers would show up as a
    // difference.
    const int windows = QApplication::topLevelWidgets().size();
    entry->trigger();
    // The handlers are also called directly, both of them in either row, with a null argument.
    // They must do nothing while their windows are missing.
    Form1->PSkWRechner1Click(nullptr);
    Form1->kmhmphRechner1Click(nullptr);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(messages_->messages.empty());
}

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is defined in a source file rather than a header.
QTEST_MAIN(TestConverters)
#include "tst_converters.moc"
