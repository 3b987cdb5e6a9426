/*
 * Builds the main window at fixed pixel positions and ties its controls to the calculation core.
 * The constructor makes the menu and the controls first, then wraps the finished controls in a
 * WindowFields adapter, through which the core reads inputs and writes results by enumerator. A
 * trigger from a control ends in Button_BerechnenClick, which clears the diagram, lets the core
 * fill the result fields and Values, and draws again. Closing the window hides the other windows
 * it owns and requests the end of the program.
 */
#include "Varnok.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/Accessibility.h"
#include "app/DiagramBox.h"
#include "app/Info.h"
#include "app/SheetPrinter.h"
#include "app/UpDown.h"
#include "app/WindowParts.h"
#include "app/clock.h"
#include "app/guard.h"
#include "app/lifecycle.h"
#include "app/links.h"
#include "app/settings.h"
#include "app/style.h"
#include "gearing/calculation.h"
#include "gearing/version.h"

using korvanti::Control;
using korvanti::Field;
using korvanti::Switch;
using korvanti::ui::Guarded;

// The constructor does not set this pointer; the destructor clears it when it still refers to the
// window being destroyed.
TForm1* Form1 = nullptr;

// The core's view of the window: every read goes to the live control.
class TForm1::WindowFields final : public korvanti::MainFields {
  public:
    // Each list must follow the order of its enumeration, because the enumerator's value is the
    // index. A list that is too long does not compile, but one that is too short does and leaves
    // null pointers at its end. The pointers are copied here, so the form's controls must already
    // exist.
    explicit WindowFields(TForm1& form)
        : edits_{form.Edit1,     form.Edit2,         form.Edit3,  form.Edit4,  form.Edit5,
                 form.Edit6,     form.Edit7,         form.Edit8,  form.Edit9,  form.Edit10,
                 form.Edit11,    form.Edit12,        form.Edit13, form.Edit14, form.Edit15,
                 form.EditMarke, form.EditRotBereich},
          panels_{form.Panel1, form.Panel2, form.Panel3, form.Panel4, form.Panel5,
                  form.Panel6, form.Panel7, form.Panel8, form.Panel9},
          switches_{form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4,
                    form.CheckBox5, form.CheckBox6, form.CBMarke,   form.CBRotBereich},
          controls_{form.EditMarke, form.Label47, form.EditRotBereich, form.Label48} {}

    // Enumerators below Field::Panel1 index the edits, the rest the panels after subtracting the
    // number of edits: Field::Panel1 equals edits_.size() and so reads panels_[0]. The index is
    // not checked, so Field::Count must not be passed. The text comes back as UTF-8, the encoding
    // SetText expects.
    std::string Text(Field field) const override {
        const auto i = std::size_t(field);
        return (i < edits_.size() ? edits_[i]->text() : panels_[i - edits_.size()]->text())
            .toStdString();
    }
    void SetText(Field field, std::string_view text) override {
        const auto i = std::size_t(field);
        // A string_view need not end in a zero byte, so the length is passed along.
        const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
        // Setting a different text emits textChanged. For Edit13, Edit14, EditMarke and
        // EditRotBereich that starts a recalculation before this call returns; the other edits and
        // the panels have no such connection.
        if (i < edits_.size())
            edits_[i]->setText(value);
        else
            panels_[i - edits_.size()]->setText(value);
    }
    bool Checked(Switch box) const override { return switches_[std::size_t(box)]->isChecked(); }
    // Reaches the two rpm edits and the labels beside them. Their arrows are separate widgets and
    // keep their state, which is why UpDown checks whether its field is enabled before giving it
    // the focus.
    void SetEnabled(Control control, bool enabled) override {
        controls_[std::size_t(control)]->setEnabled(enabled);
    }

  private:
    // These pointers do not own the widgets. They belong to the form's widget tree, which the
    // QWidget base deletes after the member fields_ is already gone.
    std::array<QLineEdit*, std::size_t(Field::Panel1)> edits_;
    // Field::Panel1 marks the border between edits and panels, so both sizes follow the
    // enumeration when a field is added on either side.
    std::array<QLabel*, std::size_t(Field::Count) - std::size_t(Field::Panel1)> panels_;
    std::array<QCheckBox*, std::size_t(Switch::Count)> switches_;
    std::array<QWidget*, std::size_t(Control::Count)> controls_;
};

namespace {

// Size of the area inside the window that holds the controls; the menu bar's height is added on
// top of it.
constexpr int kClientWidth = 787;
constexpr int kClientHeight = 549;

// Returns the widget with its own type, so that creating, naming and placing fit into one
// expression. The coordinates count from the widget's parent: PaintBox1 is placed within Panel10,
// not within the client area.
template <class Widget>
Widget* Place(Widget* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                  const QFont* font = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // The font has to be in place before FitToText, so that the label is fitted to the text as it
    // will be shown. Without a font of its own the label inherits the window's.
    if (font) label->setFont(*font);
    label->move(x, y);
    korvanti::ui::FitToText(label);
    return label;
}

QLabel* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = Place(new QLabel(parent), name, x, y, w, h);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

void MakeBevel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* bevel = Place(new QFrame(parent), name, x, y, w, h);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Goes to the bottom of the stacking order among its siblings, so that the frame neither
    // covers the controls it surrounds nor takes their mouse clicks.
    bevel->lower();
}

// Labels paint their text with WindowText and buttons with ButtonText, so setting both roles
// serves either kind. The colour applies to every colour group, so a disabled widget keeps it as
// well. The other roles are carried over from the copied palette.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A group's or the diagram's title: bold and black whatever the desktop's text colour.
void MakeTitle(QWidget* parent, const char* name, const QString& text, int x, int y,
               const QFont& font) {
    SetTextColour(MakeLabel(parent, name, text, x, y, &font), Qt::black);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    // The start-up probe recognises the main window by this name; it has to match kMainWindow
    // there.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(
        QString::fromUtf8(korvanti::kMainCaption.data(), qsizetype(korvanti::kMainCaption.size())));
    // Set on the window, so that child widgets without a font of their own inherit it.
    setFont(korvanti::ui::WindowFont());
    // The menu first: it lays out no text yet, while the start's helper thread may still be
    // filling the font database the controls' texts wait for.
    BuildMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // Sized by the window, which may also be made smaller: the controls keep their places and are
    // cut off at its edges.
    client->resize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    BuildControls(client);
    // Has to follow BuildControls, whose pointers it copies, and to come before anything that
    // calculates, as Fields, FormCreate and Button_BerechnenClick dereference it without a check.
    fields_ = std::make_unique<WindowFields>(*this);
    korvanti::ui::DescribeMainWindow(*this);
    // The menu bar takes its height from the window, so it is added to leave the client area its
    // full 549 pixels. With a bar 22 pixels high the window becomes 571 high.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

    // Centred on the screen when first shown; the window manager keeps it where it is moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The lower bound of 0 keeps the top left corner on the screen when the window is larger
        // than the free area. On a width of 1920 the offset is (1920 - 787) / 2 = 566; on a width
        // of 700 it would be -43 and becomes 0.
        move(area.x() + std::max(0, (area.width() - frameGeometry().width()) / 2),
             area.y() + std::max(0, (area.height() - frameGeometry().height()) / 2));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds. The first timeout comes one interval after the start, so the clock panels
    // stay blank for about a second unless Timer1Timer is called sooner.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(Timer1); }); });
    Timer1->start();

    // The window is not shown yet; the button receives the keyboard once the window becomes
    // active.
    Button_Berechnen->setFocus();
    FormCreate(this);
}

TForm1::~TForm1() {
    // The comparison keeps the destruction of a second instance from clearing a pointer to another
    // one.
    if (Form1 == this) Form1 = nullptr;
}

// Assigns the control members, which hold no usable value before this has run. An edit has to be
// made before its arrows, which install an event filter on it in their constructor. The
// recalculation triggers are connected last, so that filling in the defaults cannot start a
// calculation while fields_ is still empty.
void TForm1::BuildControls(QWidget* c) {
    // The default texts use the format that is later handed to the calculation, so both go by the
    // same decimal separator.
    const auto fmt = Format();
    const auto defaultText = [&](Field f) {
        return QString::fromStdString(korvanti::DefaultText(f, fmt));
    };
    // Qt's edits take 32767 characters, the most a field holds; setting it again would lay the
    // text out a second time.
    const auto edit = [&](const char* name, Field f, int x, int y, int w) {
        return Place(new QLineEdit(defaultText(f), c), name, x, y, w, 21);
    };
    const QFont titleFont = korvanti::ui::WindowFont(13, true);

    MakeBevel(c, "Bevel1", 1, 8, 177, 129);
    MakeBevel(c, "Bevel2", 1, 144, 177, 297);
    MakeBevel(c, "Bevel3", 1, 448, 177, 81);
    MakeBevel(c, "Bevel4", 200, 408, 105, 57);
    MakeBevel(c, "Bevel6", 312, 408, 467, 57);
    MakeBevel(c, "Bevel5", 200, 472, 580, 57);

    // Rear wheel.
    MakeTitle(c, "Label5", QStringLiteral("Hinterrad"), 56, 12, titleFont);
    MakeLabel(c, "Label1", QStringLiteral("Felgendurchmesser (\")"), 16, 37);
    MakeLabel(c, "Label2", QStringLiteral("Reifenbreite (mm)"), 40, 61);
    MakeLabel(c, "Label3", QStringLiteral("Querschnitt (%)"), 50, 85);
    MakeLabel(c, "Label4", QStringLiteral("Reifenumfang (mm)"), 30, 109);
    Edit1 = edit("Edit1", Field::Edit1, 128, 32, 41);
    Edit2 = edit("Edit2", Field::Edit2, 128, 56, 41);
    Edit3 = edit("Edit3", Field::Edit3, 128, 80, 41);
    Panel1 = MakePanel(c, "Panel1", 128, 104, 41, 25);

    // Ratios.
    MakeTitle(c, "Label6", QStringLiteral("Übersetzungen"), 48, 148, titleFont);
    MakeLabel(c, "Label7", QStringLiteral("Ritzel (Z)"), 33, 173);
    MakeLabel(c, "Label8", QStringLiteral("Kettenrad (Z)"), 13, 196);
    MakeLabel(c, "Label11", QStringLiteral("Primär"), 45, 220);
    MakeLabel(c, "Label12", QStringLiteral("Sekundär"), 29, 245);
    Edit4 = edit("Edit4", Field::Edit4, 80, 168, 41);
    Edit5 = edit("Edit5", Field::Edit5, 80, 192, 41);
    Edit6 = edit("Edit6", Field::Edit6, 80, 216, 41);
    Panel2 = MakePanel(c, "Panel2", 80, 240, 41, 23);
    MakeLabel(c, "Label17", QStringLiteral("Gänge"), 24, 270);
    MakeLabel(c, "Label18", QStringLiteral("Gesamtübersetzung"), 72, 270);
    static constexpr const char* kRowLabels[6] = {"Label9",  "Label10", "Label13",
                                                  "Label14", "Label15", "Label16"};
    static constexpr const char* kGearEdits[6] = {"Edit7",  "Edit8",  "Edit9",
                                                  "Edit10", "Edit11", "Edit12"};
    static constexpr const char* kGearPanels[6] = {"Panel3", "Panel4", "Panel5",
                                                   "Panel6", "Panel7", "Panel8"};
    static constexpr const char* kGearBoxes[6] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                                  "CheckBox4", "CheckBox5", "CheckBox6"};
    // Addresses of the members, so that the loop can store each new control in its named member.
    // These tables and the name tables above run in parallel, with gear g at index g - 1.
    QLineEdit** gearEdits[6] = {&Edit7, &Edit8, &Edit9, &Edit10, &Edit11, &Edit12};
    QLabel** gearPanels[6] = {&Panel3, &Panel4, &Panel5, &Panel6, &Panel7, &Panel8};
    QCheckBox** gearBoxes[6] = {&CheckBox1, &CheckBox2, &CheckBox3,
                                &CheckBox4, &CheckBox5, &CheckBox6};
    // Rows are 24 pixels apart. Gear 3 gives row 48 and index 2: Edit9 at y 336, with Panel5 and
    // CheckBox3 beside it.
    for (int g = 1; g <= 6; ++g) {
        const int row = 24 * (g - 1);
        const auto i = std::size_t(g - 1);
        MakeLabel(c, kRowLabels[i], QString::number(g), 16, 290 + row);
        *gearEdits[i] = edit(kGearEdits[i], korvanti::GearRatioField(g), 24, 288 + row, 41);
        *gearPanels[i] = MakePanel(c, kGearPanels[i], 72, 288 + row, 73, 15);
        SetTextColour(*gearPanels[i], korvanti::ui::ToQColor(korvanti::GearColour(g)));
        *gearBoxes[i] = Place(new QCheckBox(c), kGearBoxes[i], 152, 288 + row, 20, 17);
        (*gearBoxes[i])->setChecked(true);
    }

    // Gear, engine speed, road speed.
    MakeLabel(c, "Label20", QStringLiteral("Gang"), 64, 460);
    Edit13 = edit("Edit13", Field::Edit13, 104, 456, 33);
    // The arrows only write the field's text; the recalculation comes from the textChanged
    // connection made further down. The same holds for the other three pairs.
    UpDown1 = Place(new korvanti::ui::UpDown(Edit13, {1, 6, 1}, 4, c), "UpDown1", 137, 456, 15, 21);
    MakeLabel(c, "Label21", QStringLiteral("Drehzahl"), 48, 485);
    Edit14 = edit("Edit14", Field::Edit14, 96, 480, 41);
    UpDown2 = Place(new korvanti::ui::UpDown(Edit14, {500, 16000, 500}, 4500, c), "UpDown2", 137,
                    480, 16, 21);
    MakeLabel(c, "Label19", QStringLiteral("Geschwindigkeit:"), 10, 509);
    Panel9 = MakePanel(c, "Panel9", 96, 506, 41, 17);
    MakeLabel(c, "Label32", QStringLiteral("km/h"), 144, 509);

    // The command button.
    Button_Berechnen = Place(new korvanti::ui::CommandButton(QStringLiteral("&Berechnen"), c),
                             "Button_Berechnen", 216, 424, 73, 25);
    Button_Berechnen->setFont(korvanti::ui::WindowFont(11, true));
    SetTextColour(Button_Berechnen, Qt::red);

    // Diagram area.
    Panel10 = Place(new QFrame(c), "Panel10", 200, 21, 577, 359);
    Panel10->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel10->setLineWidth(1);
    // Smaller than Panel10 and set in from its corner, leaving 2 and 4 pixels at the sides and 3
    // and 5 above and below, so that the raised frame stays visible.
    PaintBox1 = Place(new korvanti::ui::DiagramBox(Panel10), "PaintBox1", 2, 3, 571, 351);
    MakeTitle(c, "Label31", QStringLiteral("Übersetzungsdiagramm"), 320, 0, titleFont);
    QFont axisTitle = korvanti::ui::WindowFont(11, true);
    axisTitle.setUnderline(true);
    MakeLabel(c, "Label30", QStringLiteral("km/h"), 180, 0, &axisTitle);
    MakeLabel(c, "Label45", QStringLiteral("Drehzahl x 1000"), 688, 392, &axisTitle);
    struct AxisLabel {
        const char* name;
        const char* text;
        int x, y;
    };
    // The marks run from 350 at y 21 down to 0 at y 368, about one pixel per km/h. The texts are
    // fixed, so a change to the diagram's speed scale has to be repeated here. Shorter numbers
    // start further right.
    static constexpr AxisLabel kSpeedScale[] = {
        {"Label23", "350", 178, 21},  {"Label24", "300", 178, 72},  {"Label25", "250", 178, 120},
        {"Label26", "200", 178, 170}, {"Label27", "150", 178, 222}, {"Label29", "100", 178, 270},
        {"Label28", "50", 181, 320},  {"Label22", "0", 186, 368}};
    const QFont smallFont = korvanti::ui::WindowFont(7, false);
    for (const AxisLabel& a : kSpeedScale)
        MakeLabel(c, a.name, QLatin1String(a.text), a.x, a.y, &smallFont);
    static constexpr const char* kRpmNames[17] = {
        "Label44", "Label33", "Label34", "Label35", "Label36", "Label37",
        "Label38", "Label39", "Label40", "Label41", "Label42", "Label43",
        "Label50", "Label51", "Label52", "Label53", "Label54"};
    // Left edges of the labels 0 to 16, in thousands of revolutions, about 35 pixels apart. Index
    // k picks the name, the position and the printed number alike, so both arrays need 17 entries.
    static constexpr int kRpmLefts[17] = {200, 234, 270, 306, 342, 376, 413, 449, 485,
                                          519, 553, 590, 625, 659, 695, 730, 765};
    for (int k = 0; k <= 16; ++k) MakeLabel(c, kRpmNames[k], QString::number(k), kRpmLefts[k], 381);

    // Shift mark and red zone.
    CBMarke = Place(new QCheckBox(QStringLiteral("Schaltmarke / Nenndrehzahl anzeigen"), c),
                    "CBMarke", 328, 416, 209, 17);
    CBRotBereich = Place(new QCheckBox(QStringLiteral("Roter Bereich anzeigen"), c), "CBRotBereich",
                         400, 440, 137, 17);
    for (QCheckBox* box : {CBMarke, CBRotBereich}) {
        box->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
        box->setChecked(true);
    }
    // Kept as members, unlike most labels, because the core enables and disables them together
    // with their edits.
    Label47 = MakeLabel(c, "Label47", QStringLiteral("bei"), 552, 417);
    Label48 = MakeLabel(c, "Label48", QStringLiteral("ab"), 552, 441);
    EditMarke = edit("EditMarke", Field::EditMarke, 584, 415, 41);
    UpDown3 = Place(new korvanti::ui::UpDown(EditMarke, {0, 16000, 500}, 6000, c), "UpDown3", 625,
                    415, 16, 21);
    EditRotBereich = edit("EditRotBereich", Field::EditRotBereich, 584, 438, 41);
    UpDown4 = Place(new korvanti::ui::UpDown(EditRotBereich, {0, 16000, 500}, 12000, c), "UpDown4",
                    625, 438, 16, 21);

    // Title of the sheet and the clock.
    MakeLabel(
        c, "Label49",
        QStringLiteral("Gib in dieses Feld einen Namen od. Bezeichnung ein. Der Text erscheint "
                       "auf dem Ausdruck."),
        208, 480);
    Edit15 = Place(new QLineEdit(defaultText(Field::Edit15), c), "Edit15", 208, 496, 425, 21);
    Panel11 = MakePanel(c, "Panel11", 710, 480, 65, 17);
    Panel12 = MakePanel(c, "Panel12", 710, 504, 65, 17);
    SetTextColour(Panel11, Qt::blue);
    SetTextColour(Panel12, Qt::blue);

    // The controls' recalculation triggers: these and no others (the file commands and the other
    // windows' buttons call it themselves).
    connect(Button_Berechnen, &QPushButton::clicked, this,
            [this] { Button_BerechnenClick(Button_Berechnen); });
    // Every change of text counts, whether typed, stepped by the arrows or set by code: typing
    // 4500 into an empty Edit14 recalculates four times, for 4, 45, 450 and 4500. Edits 1 to 12
    // are left out, so their changes show only after another trigger.
    for (QLineEdit* e : {Edit13, Edit14, EditMarke, EditRotBereich})
        connect(e, &QLineEdit::textChanged, this, [this, e] { Button_BerechnenClick(e); });
    // Reacts to clicked, not toggled, so a box set by setChecked does not start a recalculation.
    for (QCheckBox* box :
         {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CBMarke, CBRotBereich})
        connect(box, &QCheckBox::clicked, this, [this, box] { Button_BerechnenClick(box); });

    // Focus order; labels and result panels take no focus.
    QWidget* order[] = {
        Edit1,     Edit2,   Edit3,        Edit4,     Edit5,         Edit6,     Button_Berechnen,
        Edit7,     Edit8,   Edit9,        Edit10,    Edit11,        Edit12,    Edit13,
        Edit14,    Edit15,  CheckBox1,    CheckBox2, CheckBox3,     CheckBox4, CheckBox5,
        CheckBox6, CBMarke, CBRotBereich, EditMarke, EditRotBereich};
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // front to back: 26 widgets take 25 calls.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Runs before the controls and fields_ exist. That works because the handlers are only connected
// here and run when an entry is triggered.
void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto menu = [bar](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        // The menu and the action that represents it in the bar are two objects; both carry the
        // name, so a search for either type finds it.
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    const auto entry = [this](QMenu* m, const char* name, const QString& text, auto handler) {
        QAction* action = m->addAction(text);
        action->setObjectName(QLatin1String(name));
        // The handler and the action are captured by value, since an entry is triggered long after
        // this lambda has returned. The action is passed on as the sender.
        connect(action, &QAction::triggered, this,
                [this, handler, action] { Guarded([&] { (this->*handler)(action); }); });
        return action;
    };
    const auto separator = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };
    QMenu* file = menu("Datei1", QStringLiteral("&Datei"));
    Oeffnen = entry(file, "Oeffnen", QStringLiteral("Ö&ffnen"), &TForm1::OeffnenClick);
    Wertespeichern1 = entry(file, "Wertespeichern1", QStringLiteral("Werte &speichern"),
                            &TForm1::Wertespeichern1Click);
    separator(file, "N3");
    Drucken2 = entry(file, "Drucken2", QStringLiteral("&Drucken"), &TForm1::Drucken2Click);
    separator(file, "N1");
    Beenden1 = entry(file, "Beenden1", QStringLiteral("&Beenden"), &TForm1::Beenden1Click);
    QMenu* tools = menu("Tools1", QStringLiteral("&Tools"));
    PSkWRechner1 =
        entry(tools, "PSkWRechner1", QStringLiteral("PS - kW Rechner"), &TForm1::PSkWRechner1Click);
    kmhmphRechner1 = entry(tools, "kmhmphRechner1", QStringLiteral("km/h - mph Rechner"),
                           &TForm1::kmhmphRechner1Click);
    Uebersetzungsvergleich1 =
        entry(tools, "Uebersetzungsvergleich1", QStringLiteral("Übersetzungs&vergleich"),
              &TForm1::Uebersetzungsvergleich1Click);
    QMenu* info = menu("Info1", QStringLiteral("&Info"));
    // From here on the handlers' names differ from their entries': Info2 runs Info1Click, eMail2
    // runs Label55Click and Homepage1 runs Label47Click.
    Info2 = entry(info, "Info2", QStringLiteral("Info"), &TForm1::Info1Click);
    separator(info, "N4");
    eMail2 = entry(info, "eMail2", QStringLiteral("eMail"), &TForm1::Label55Click);
    Homepage1 = entry(info, "Homepage1", QStringLiteral("Homepage"), &TForm1::Label47Click);
}

// Valid once the constructor has made fields_; the reference lasts as long as the window.
korvanti::MainFields& TForm1::Fields() {
    return *fields_;
}

// Built afresh from the default locale at each call, so a changed default takes effect at the next
// calculation. A German locale gives a comma.
korvanti::NumberFormat TForm1::Format() const {
    return korvanti::NumberFormat{QLocale().decimalPoint().toStdString()};
}

// Calls only the circumference calculation; the full calculation and the drawing wait for the
// first trigger.
void TForm1::FormCreate(QObject*) {
    Guarded([this] { korvanti::CalculateCircumference(*fields_, Values, Format()); });
}

void TForm1::Timer1Timer(QObject*) {
    const QLocale locale;
    // Read once for both panels, so that time and date belong to the same moment even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    Panel11->setText(korvanti::ui::LongTimeText(locale, now.time()));
    Panel12->setText(korvanti::ui::ShortDateText(locale, now.date()));
}

// Shared by the button, the edits and the check boxes; the sender makes no difference. The signal
// is raised first, so it also counts recalculations that fail.
void TForm1::Button_BerechnenClick(QObject*) {
    Guarded([this] {
        emit recalculationStarted();
        // Cleared before calculating: if Calculate throws, DrawDiagram is skipped and no curves
        // from earlier values remain beside the new inputs.
        ClearDiagram();
        korvanti::Calculate(*fields_, Values, Format());
        DrawDiagram();
    });
}

void TForm1::Beenden1Click(QObject*) {
    // Goes through closeEvent, so the menu entry and the window's own close button end the program
    // the same way.
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The main window ends the program, whichever of its other windows are still open. They go
    // with it at once: a quit during the start-up notice ends the program only once the notice
    // is over, and until then they would take input for a main window no longer there. Only the
    // notice itself stays, as the start waits for its end; the Info dialog shown from the menu
    // (its button shown) goes too.
    event->accept();
    // The direct children include the client area and the menu bar as well as windows owned by
    // this one; isWindow below tells them apart. The windows are hidden, not deleted.
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Form2 is dereferenced only after it has proved equal to a child found here, so it cannot
        // be null at that point. With Button1 hidden it is the notice and stays; with the button
        // shown it is the Info dialog and is hidden.
        const bool notice = window == Form2 && Form2->Button1->isHidden();
        if (window->isWindow() && !notice) window->hide();
    }
    korvanti::ui::RequestQuit();
}

void TForm1::Label55Click(QObject*) {
    korvanti::ui::OpenLink(QStringLiteral("mailto:") +
                           QLatin1String(korvanti::settings::ContactAddress));
}

// Serves the menu entry Homepage1; the label named Label47 is the caption beside EditMarke and has
// no connection to it.
void TForm1::Label47Click(QObject*) {
    korvanti::ui::OpenLink(QLatin1String(korvanti::settings::HomepageAddress));
}
