// Absurd texts typed into the real windows: each ends in the one message box its rule gives or in
// the correct result, and the windows stay usable.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/FileChooser.h"
#include "app/Varnok.h"
#include "app/failure.h"
#include "converters/kmmph.h"
#include "converters/pskw.h"
#include "gearing/calculation.h"
#include "gui_support.h"
#include "support/hostile_inputs.h"

using korvanti::Field;
using korvanti::testing::kEditMaximum;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The central handler ends a message with a full stop where its last character sorts after it.
// The core's names of the fields are the controls' object names.
const char* NameOf(Field field) {
    static const char* const names[] = {
        "Edit1",  "Edit2",     "Edit3",          "Edit4",  "Edit5",  "Edit6",  "Edit7",
        "Edit8",  "Edit9",     "Edit10",         "Edit11", "Edit12", "Edit13", "Edit14",
        "Edit15", "EditMarke", "EditRotBereich", "Panel1", "Panel2", "Panel3", "Panel4",
        "Panel5", "Panel6",    "Panel7",         "Panel8", "Panel9"};
    static_assert(std::size(names) == std::size_t(Field::Count));
    return names[std::size_t(field)];
}

}  // namespace

class TestHostileGui : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void mainWindowField_data();
    void mainWindowField();
    void textBeyondTheMaximumIsCut();
    void converterInput_data();
    void converterInput();
    void titleSaved_data();
    void titleSaved();

  private:
    QString MessagesAfterRecalculation();

    std::unique_ptr<korvanti::test::ModalWatchdog> watchdog_;
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
};

void TestHostileGui::init() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    watchdog_ = std::make_unique<korvanti::test::ModalWatchdog>();
    messages_ = std::make_unique<korvanti::test::MessageRecorder>();
    Form1 = new TForm1;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
}

void TestHostileGui::cleanup() {
    korvanti::ui::FileChooser::ForgetNextAnswer();
    delete Form4;
    delete Form3;
    delete Form1;
    messages_.reset();
    KORVANTI_VERIFY_NO_MODAL(*watchdog_);
    watchdog_.reset();
}

// Clicks "&Berechnen" and gives the one message box it showed, or an empty text.
QString TestHostileGui::MessagesAfterRecalculation() {
    messages_->messages.clear();
    QTest::mouseClick(Form1->Button_Berechnen, Qt::LeftButton);
    const QStringList texts = messages_->Texts();
    if (texts.size() > 1) return "more than one box: " + texts.join(" | ");
    if (!texts.isEmpty() && messages_->messages.front().icon != korvanti::ui::BoxIcon::Critical)
        return "not an error box: " + texts.front();
    return texts.isEmpty() ? QString() : texts.front();
}

void TestHostileGui::mainWindowField_data() {
    korvanti::testing::MainWindowHostileRows();
}

void TestHostileGui::mainWindowField() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(QString, shownText);
    // The window worked out the circumference when it was made, so a run that stops before the
    // circumference leaves that one in its panel.
    if (Field(shown) == Field::Panel1 && shownText.isEmpty()) shownText = "1953";
    auto* edit = Form1->findChild<QLineEdit*>(NameOf(Field(field)));
    QVERIFY(edit);
    edit->setText(text);
    QCOMPARE(edit->text(), text);
    QCOMPARE(MessagesAfterRecalculation(), korvanti::ui::FailureText(message));
    QCOMPARE(Form1->findChild<QLabel*>(NameOf(Field(shown)))->text(), shownText);
    // The window stays usable: with the default back, a run finishes again.
    edit->setText(Q(korvanti::DefaultText(Field(field), korvanti::NumberFormat{","})));
    QCOMPARE(MessagesAfterRecalculation(), QString());
    QCOMPARE(Form1->Panel9->text(), QString("104"));
}

void TestHostileGui::textBeyondTheMaximumIsCut() {
    const QString nines(kEditMaximum, '9');
    Form1->Edit1->setText(nines + "99999");
    QCOMPARE(Form1->Edit1->text(), nines);
    QCOMPARE(MessagesAfterRecalculation(),
             korvanti::ui::FailureText(Q(korvanti::testing::NotAFloat(nines.toStdString()))));
    Form1->Edit15->setText(nines + "99999");
    QCOMPARE(Form1->Edit15->text(), nines);
}

void TestHostileGui::converterInput_data() {
    korvanti::testing::ConverterHostileRows();
}

// Typed into a window that was never shown, so its results are still empty; each change
// converts both inputs.
void TestHostileGui::converterInput() {
    QFETCH(int, window);
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(QString, shownText);
    QLineEdit* inputs[] = {window == 3 ? Form3->Edit_PS : Form4->Edit_kmh,
                           window == 3 ? Form3->Edit_kW : Form4->Edit_mph};
    QLabel* results[] = {window == 3 ? Form3->Panel_kW : Form4->Panel_mph,
                         window == 3 ? Form3->Panel_PS : Form4->Panel_kmh};
    using C = korvanti::ConverterField;
    QLineEdit* edit = inputs[input == int(C::FirstInput) ? 0 : 1];
    QLabel* result = results[shown == int(C::FirstResult) ? 0 : 1];
    messages_->messages.clear();
    edit->setText(text);
    QCOMPARE(messages_->Texts(),
             message.isEmpty() ? QStringList() : QStringList{korvanti::ui::FailureText(message)});
    QCOMPARE(result->text(), shownText);
}

// What the save command writes as the title for texts the code page cannot hold.
void TestHostileGui::titleSaved_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("outside the code page") << "漢字 😀 ∑" << QByteArray("?? ? ?");
    QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
    QTest::newRow("maximum length")
        << QString(kEditMaximum, QChar(0xE4)) << QByteArray(100, '\xe4');
}

void TestHostileGui::titleSaved() {
    QFETCH(QString, title);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("titel.kvt");
    Form1->Edit15->setText(title);
    korvanti::ui::FileChooser::SetNextAnswer(path);
    Form1->Wertespeichern1->trigger();
    QVERIFY(messages_->Texts().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(saved.size(), 184);
    QCOMPARE(int(std::uint8_t(saved[0])), int(bytes.size()));
    QCOMPARE(saved.mid(1, bytes.size()), bytes);
    // The field keeps every character typed.
    QCOMPARE(Form1->Edit15->text(), title);
}

QTEST_MAIN(TestHostileGui)
#include "tst_hostile_gui.moc"
