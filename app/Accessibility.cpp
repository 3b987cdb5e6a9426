/*
 * Builds what screen readers are told about the windows from labels that already exist. Most
 * fields get their name through a label's buddy relation, and controls that need more get one
 * composed from label texts and fixed words. Result panels are plain QLabels carrying a marker
 * property; a factory registered with Qt recognises the mark and gives them an interface of their
 * own. Names are copies taken when the describing functions run, so labels must have their object
 * names and texts by then, while a panel's value is read from the widget at each query.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/DiagramBox.h"
#include "app/UpDown.h"
#include "app/Varnok.h"

namespace korvanti::ui {

namespace {

// Key of the dynamic property that NameResultPanel sets and ResultPanelFactory checks; labels
// without it keep Qt's standard interface.
constexpr char kResultPanel[] = "korvantiResultPanel";

// A result panel as assistive tools see it: its label's name, and the shown text as its value
// and as read-only text. A plain label would offer its text as its name, which the label's name
// then hides.
class ResultPanelInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ResultPanelInterface(QLabel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a void pointer: the text interface is the second
        // base class, so its address differs from that of the object itself.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
    }

    // The end offset is exclusive: text(2, 5) takes three characters, starting at index 2.
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return int(Shown().size()); }
    // A panel has neither caret nor selection, but the text interface demands answers, so these
    // functions return fixed values and ignore requests to change anything.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

  private:
    // The cast holds because the constructor accepts nothing but a QLabel.
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// Qt offers the factory objects of every kind. A null result passes the object on to the other
// factories and Qt's own handling; a returned interface belongs to Qt.
QAccessibleInterface* ResultPanelFactory(const QString&, QObject* object) {
    auto* panel = qobject_cast<QLabel*>(object);
    if (panel && panel->property(kResultPanel).toBool()) return new ResultPanelInterface(panel);
    return nullptr;
}

QLabel* Label(const TForm1& form, const char* name) {
    return form.findChild<QLabel*>(QLatin1String(name));
}

// A missing label yields an empty string, so a composed name merely lacks that part.
QString Text(const TForm1& form, const char* name) {
    const QLabel* label = Label(form, name);
    return label ? label->text() : QString();
}

// The label names the field for assistive tools through the buddy relation.
void Tie(QLabel* label, QWidget* field) {
    if (label) label->setBuddy(field);
}

void NameUpDown(UpDown* arrows, const QString& name) {
    arrows->setAccessibleName(name);
    arrows->UpButton()->setAccessibleName(name + QStringLiteral(" erhöhen"));
    arrows->DownButton()->setAccessibleName(name + QStringLiteral(" verringern"));
}

}  // namespace

void NameResultPanel(QLabel* panel, const QString& name) {
    // The static initialiser registers the factory at the first call only, however many panels
    // follow. The comma expression supplies a value because installFactory returns none.
    static const bool installed = (QAccessible::installFactory(ResultPanelFactory), true);
    Q_UNUSED(installed);
    // The mark has to precede the name: setting the name can make Qt create and cache the panel's
    // interface, and without the mark that would be the standard one.
    panel->setProperty(kResultPanel, true);
    panel->setAccessibleName(name);
}

void DescribeConverterRow(QLineEdit* input, QLabel* label, QLabel* result, QLabel* unit) {
    Tie(label, input);
    NameResultPanel(result, unit->text());
}

void DescribeMainWindow(TForm1& form) {
    const struct {
        QLineEdit* edit;
        const char* label;
    } tied[] = {
        {form.Edit1, "Label1"},      {form.Edit2, "Label2"},          {form.Edit3, "Label3"},
        {form.Edit4, "Label7"},      {form.Edit5, "Label8"},          {form.Edit6, "Label11"},
        {form.Edit7, "Label9"},      {form.Edit8, "Label10"},         {form.Edit9, "Label13"},
        {form.Edit10, "Label14"},    {form.Edit11, "Label15"},        {form.Edit12, "Label16"},
        {form.Edit13, "Label20"},    {form.Edit14, "Label21"},        {form.Edit15, "Label49"},
        {form.EditMarke, "Label47"}, {form.EditRotBereich, "Label48"}};
    // Labels are looked up by object name, and their numbers don't follow the fields': Edit4
    // belongs to Label7, for example.
    for (const auto& t : tied) Tie(Label(form, t.label), t.edit);

    // The gear rows are labelled by their number alone, the shift mark's and red zone's
    // fields by a preposition: their names say the whole.
    QLineEdit* const gearEdits[] = {form.Edit7,  form.Edit8,  form.Edit9,
                                    form.Edit10, form.Edit11, form.Edit12};
    QLabel* const gearPanels[] = {form.Panel3, form.Panel4, form.Panel5,
                                  form.Panel6, form.Panel7, form.Panel8};
    QCheckBox* const gearBoxes[] = {form.CheckBox1, form.CheckBox2, form.CheckBox3,
                                    form.CheckBox4, form.CheckBox5, form.CheckBox6};
    const QString overall = Text(form, "Label18");
    for (int g = 1; g <= 6; ++g) {
        // Gears count from 1, the arrays from 0. Gear 3 uses index 2, so Edit9, Panel5 and
        // CheckBox3 are named after "Gang 3"; the three arrays must stay in gear order.
        const auto i = std::size_t(g - 1);
        const QString gear = QStringLiteral("Gang %1").arg(g);
        gearEdits[i]->setAccessibleName(gear);
        NameResultPanel(gearPanels[i], overall + QLatin1Char(' ') + gear);
        gearBoxes[i]->setAccessibleName(gear + QStringLiteral(" anzeigen"));
    }
    // Field and arrows share this name, so UpDown3's buttons become the same words followed by
    // "erhöhen" or "verringern".
    const QString mark = QStringLiteral("Schaltmarke ") + form.Label47->text();
    const QString redZone = QStringLiteral("Roter Bereich ") + form.Label48->text();
    form.EditMarke->setAccessibleName(mark);
    form.EditRotBereich->setAccessibleName(redZone);

    NameUpDown(form.UpDown1, Text(form, "Label20"));
    NameUpDown(form.UpDown2, Text(form, "Label21"));
    NameUpDown(form.UpDown3, mark);
    NameUpDown(form.UpDown4, redZone);

    Tie(Label(form, "Label4"), form.Panel1);
    NameResultPanel(form.Panel1, Text(form, "Label4"));
    Tie(Label(form, "Label12"), form.Panel2);
    NameResultPanel(form.Panel2, Text(form, "Label12"));
    QString speed = Text(form, "Label19");
    // Drops one trailing colon so that the unit can follow in brackets: "A:" with "B" in Label32
    // gives "A (B)".
    if (speed.endsWith(QLatin1Char(':'))) speed.chop(1);
    Tie(Label(form, "Label19"), form.Panel9);
    NameResultPanel(form.Panel9,
                    speed + QStringLiteral(" (") + Text(form, "Label32") + QLatin1Char(')'));
    // These two names are fixed words, not taken from a label.
    NameResultPanel(form.Panel11, QStringLiteral("Uhrzeit"));
    NameResultPanel(form.Panel12, QStringLiteral("Datum"));

    form.PaintBox1->setAccessibleName(Text(form, "Label31"));
    form.PaintBox1->setAccessibleDescription(Text(form, "Label30") + QStringLiteral(" über ") +
                                             Text(form, "Label45"));
}

}  // namespace korvanti::ui
