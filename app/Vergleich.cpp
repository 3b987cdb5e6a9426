/*
 * Runs the window that compares a stock sprocket pair with a new one. The constructor builds the
 * sections, lists the edits by field in edits_ and only then connects their signals. A change in
 * an input runs Rechnen, which collects the widget texts through Inputs(), hands them to
 * korvanti::Compare and lets Show write the result into the panels. A showing by the program, or
 * the take-over button, first fetches values from the main window through Form1 and then
 * recomputes once. The Build methods have to run before edits_ is filled, because they create the
 * widgets it points to.
 */
#include "Vergleich.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Accessibility.h"
#include "app/Varnok.h"
#include "app/WindowParts.h"
#include "app/failure.h"
#include "app/guard.h"
#include "app/style.h"

using korvanti::ComparisonField;
using korvanti::ComparisonGear;

// The constructor does not set this; the code that makes the window does. The destructor clears
// it.
TForm5* Form5 = nullptr;

namespace {

using F = ComparisonField;

// The two setups keep one colour each wherever their columns stand.
const QColor kSerieColour(0, 0, 128);
const QColor kNeuColour(128, 0, 0);

QString FromCore(const std::string& text) {
    return QString::fromStdString(text);
}

// Asks for the default locale on each call, so a calculation uses the decimal point in force at
// that moment.
korvanti::NumberFormat LocaleFormat() {
    return korvanti::NumberFormat{QLocale().decimalPoint().toStdString()};
}

QLabel* Title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(korvanti::ui::WindowFont(13, true));
    return label;
}

QLabel* Text(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// A column head of one setup, in its colour.
QLabel* SetupHead(const QString& text, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(korvanti::ui::WindowFont(11, true));
    label->setAlignment(Qt::AlignCenter);
    // Works on a copy of the palette, so only the text colour differs from what the label
    // inherited.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The size is fixed, so the layouts neither stretch nor squeeze an edit. A caller that needs
// another width passes it, as the gears do with 36.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const std::string& accessible,
                    int width = 41) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(FromCore(accessible));
    edit->setFixedSize(width, 21);
    return edit;
}

// A read-only result field, wide enough for `widest` in this font.
QLabel* MakePanel(QWidget* parent, const QString& name, const std::string& accessible,
                  const QString& widest = QStringLiteral("1,2346E5")) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    // It may quote what the user typed, which is never read as markup.
    panel->setTextFormat(Qt::PlainText);
    // Named as a result panel, so a screen reader still announces the value it shows.
    korvanti::ui::NameResultPanel(panel, FromCore(accessible));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    // Text width, the frame on both sides and 6 pixels of room, but at least the 41 of a normal
    // edit. With a frame of 1, a text of 50 pixels gives 50 + 2 + 6 = 58, while one of 20 gives 28
    // and is raised to 41. Frame style and line width have to be set before this, since
    // frameWidth() depends on them.
    const int width = panel->fontMetrics().horizontalAdvance(widest) + 2 * panel->frameWidth() + 6;
    panel->setFixedSize(std::max(41, width), 20);
    return panel;
}

// Object names count from 1, the arrays from 0: Indexed("EditGang", 1) gives "EditGang1", the name
// of EditGang[0].
QString Indexed(const char* stem, int number) {
    return QLatin1String(stem) + QString::number(number);
}

// Names the shift out of gear g, so ShiftName(2) is "2 → 3". With six gears, g runs from 1 to 5.
std::string ShiftName(int g) {
    return std::to_string(g) + " → " + std::to_string(g + 1);
}

QGridLayout* Grid(QWidget* section) {
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

}  // namespace

// Of the dialog type, so that a window manager keeps it in front of its owner, the main window.
TForm5::TForm5(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form5"));
    korvanti::ui::CloseOnEscape(this);
    setWindowTitle(QStringLiteral("Übersetzungsvergleich"));
    // Has to come before the sections are built: the panels inherit this font and MakePanel
    // measures their fixed width with it.
    setFont(korvanti::ui::WindowFont());

    // Built in the order of the keys: inputs on the left, top to bottom, then the buttons.
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(BuildPairs());
    left->addWidget(BuildWheel());
    left->addWidget(BuildGearbox());
    left->addWidget(BuildChain());
    // The stretch takes up spare height, so the sections stay together at the top when the other
    // column is taller.
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(BuildChanges());
    right->addWidget(BuildSpeeds());
    right->addWidget(BuildShifts());
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addLayout(left);
    columns->addLayout(right);

    PanelStatus = MakePanel(this, QStringLiteral("PanelStatus"), "Status");
    PanelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This and the next two lines undo the fixed width from MakePanel; the height stays at 20.
    // With the Ignored policy the text's own width does not count, so a long problem message is
    // cut off instead of widening the window. The full text is in the tooltip.
    PanelStatus->setMinimumWidth(0);
    PanelStatus->setMaximumWidth(QWIDGETSIZE_MAX);
    PanelStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Button_Uebernehmen = new korvanti::ui::CommandButton(QStringLiteral("Ü&bernehmen"), this);
    Button_Uebernehmen->setObjectName(QStringLiteral("Button_Uebernehmen"));
    Button_Uebernehmen->setToolTip(
        QStringLiteral("Serienpaar, Rad, Übersetzungen und Drehzahlen aus dem Hauptfenster"));
    Button_Schliessen = new korvanti::ui::CommandButton(QStringLiteral("&Schließen"), this);
    Button_Schliessen->setObjectName(QStringLiteral("Button_Schliessen"));
    for (QPushButton* button : {Button_Uebernehmen, Button_Schliessen}) {
        button->setFixedHeight(25);
        button->setMinimumWidth(75);
    }
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(PanelStatus, 1);
    bottom->addWidget(Button_Uebernehmen);
    bottom->addWidget(Button_Schliessen);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(12);
    outer->addLayout(columns);
    outer->addLayout(bottom);
    // Keeps the window from being made smaller than its layout's minimum, as the fixed-size fields
    // could not shrink with it.
    outer->setSizeConstraint(QLayout::SetMinimumSize);

    // The position is the field's number in ComparisonField: Inputs(), the start texts and the
    // take-over all use the same index for edits_ and texts. EditGang[0] stands at 9, for example,
    // and EditAchsabstand at 17. The empty places 15 and 16 belong to the engine speeds, so loops
    // over edits_ must test for null. A change to the enum's order has to be repeated here.
    edits_ = {EditRitzelSerie, EditKettenradSerie, EditRitzelNeu,   EditKettenradNeu,
              EditFelge,       EditBreite,         EditQuerschnitt, EditAbrollumfang,
              EditPrimaer,     EditGang[0],        EditGang[1],     EditGang[2],
              EditGang[3],     EditGang[4],        EditGang[5],     nullptr,
              nullptr,         EditAchsabstand};
    // Gives the two titles, which were built empty, a first text before adjustSize() measures the
    // window.
    NameEngineSpeeds();
    // A default-made ComparisonInputs supplies the start texts. Those of the two engine speeds are
    // passed over here, as these have no edit.
    const korvanti::ComparisonInputs start;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edits_[i]) edits_[i]->setText(FromCore(start.texts[i]));

    // Connected after the start texts are set: creating the window computes nothing.
    for (QLineEdit* edit : edits_)
        if (edit) connect(edit, &QLineEdit::textChanged, this, [this, edit] { Rechnen(edit); });
    // The default chain was already selected in BuildChain, before this connection, so that
    // selection starts no calculation either.
    connect(ComboKette, &QComboBox::currentIndexChanged, this, [this] { Rechnen(ComboKette); });
    // The take-over guards itself, while Button_SchliessenClick does not; hence Guarded only
    // around the second handler.
    connect(Button_Uebernehmen, &QPushButton::clicked, this,
            [this] { Button_UebernehmenClick(Button_Uebernehmen); });
    connect(Button_Schliessen, &QPushButton::clicked, this, [this] {
        korvanti::ui::Guarded([this] { Button_SchliessenClick(Button_Schliessen); });
    });
    adjustSize();
}

// The comparison matters when more than one window exists: destroying another TForm5 leaves the
// global pointing at the one still in use.
TForm5::~TForm5() {
    if (Form5 == this) Form5 = nullptr;
}

QWidget* TForm5::BuildPairs() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    grid->addWidget(Title(QStringLiteral("Kettenräder"), section), 0, 0, 1, 3);
    grid->addWidget(SetupHead(QStringLiteral("Serie"), kSerieColour, section), 1, 1);
    grid->addWidget(SetupHead(QStringLiteral("Neu"), kNeuColour, section), 1, 2);
    auto* pinion = Text(QStringLiteral("&Ritzel (Z)"), section);
    auto* sprocket = Text(QStringLiteral("&Kettenrad (Z)"), section);
    grid->addWidget(pinion, 2, 0);
    grid->addWidget(sprocket, 3, 0);
    grid->addWidget(Text(QStringLiteral("Sekundär"), section), 4, 0);
    // Down the stock column first, then the new one, as the keys go.
    EditRitzelSerie = MakeEdit(section, "EditRitzelSerie", Caption(F::SeriePinion));
    EditKettenradSerie = MakeEdit(section, "EditKettenradSerie", Caption(F::SerieSprocket));
    EditRitzelNeu = MakeEdit(section, "EditRitzelNeu", Caption(F::NeuPinion));
    EditKettenradNeu = MakeEdit(section, "EditKettenradNeu", Caption(F::NeuSprocket));
    // The underlined letters lead to the stock column only, as a label has one buddy; the new
    // column is reached with the Tab key.
    pinion->setBuddy(EditRitzelSerie);
    sprocket->setBuddy(EditKettenradSerie);
    PanelSekundaerSerie =
        MakePanel(section, QStringLiteral("PanelSekundaerSerie"), "Sekundär Serie");
    PanelSekundaerNeu = MakePanel(section, QStringLiteral("PanelSekundaerNeu"), "Sekundär Neu");
    // Placing a widget in the grid does not alter the Tab order, which comes from the order of
    // creation above, so these lines are free to go row by row.
    grid->addWidget(EditRitzelSerie, 2, 1, Qt::AlignCenter);
    grid->addWidget(EditKettenradSerie, 3, 1, Qt::AlignCenter);
    grid->addWidget(EditRitzelNeu, 2, 2, Qt::AlignCenter);
    grid->addWidget(EditKettenradNeu, 3, 2, Qt::AlignCenter);
    grid->addWidget(PanelSekundaerSerie, 4, 1, Qt::AlignCenter);
    grid->addWidget(PanelSekundaerNeu, 4, 2, Qt::AlignCenter);
    // Column 3 is empty and takes the spare width, which keeps the fields close to their labels.
    // The other sections do the same with the column after their last one.
    grid->setColumnStretch(3, 1);
    return section;
}

QWidget* TForm5::BuildWheel() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    grid->addWidget(Title(QStringLiteral("Hinterrad"), section), 0, 0, 1, 2);
    // Sets label and field side by side in row r and ties them together. The field must exist
    // already, since its pointer is passed in. Only a label with an & gets a key from its buddy.
    const auto row = [&](int r, const QString& label, QWidget* field) {
        auto* text = Text(label, section);
        text->setBuddy(field);
        grid->addWidget(text, r, 0);
        grid->addWidget(field, r, 1, Qt::AlignLeft);
    };
    EditFelge = MakeEdit(section, "EditFelge", Caption(F::RimDiameter));
    EditBreite = MakeEdit(section, "EditBreite", Caption(F::TyreWidth));
    EditQuerschnitt = MakeEdit(section, "EditQuerschnitt", Caption(F::Aspect));
    PanelUmfang = MakePanel(section, QStringLiteral("PanelUmfang"), "Reifenumfang (mm)");
    EditAbrollumfang = MakeEdit(section, "EditAbrollumfang", Caption(F::MeasuredCircumference), 48);
    EditAbrollumfang->setToolTip(
        QStringLiteral("Leer lassen, um mit dem berechneten Reifenumfang zu rechnen"));
    row(1, QStringLiteral("&Felgendurchmesser (\")"), EditFelge);
    row(2, QStringLiteral("Reifenbreite (mm)"), EditBreite);
    row(3, QStringLiteral("Querschnitt (%)"), EditQuerschnitt);
    row(4, QStringLiteral("Reifenumfang (mm)"), PanelUmfang);
    row(5, QStringLiteral("Abrollumfang &gemessen (mm)"), EditAbrollumfang);
    grid->setColumnStretch(2, 1);
    return section;
}

QWidget* TForm5::BuildGearbox() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    grid->addWidget(Title(QStringLiteral("Getriebe"), section), 0, 0, 1, 7);
    auto* primary = Text(QStringLiteral("&Primär"), section);
    EditPrimaer = MakeEdit(section, "EditPrimaer", Caption(F::Primary));
    primary->setBuddy(EditPrimaer);
    grid->addWidget(primary, 1, 0);
    grid->addWidget(EditPrimaer, 1, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(Text(QStringLiteral("Gänge"), section), 3, 0);
    // The grid column equals the gear number, as column 0 holds the row labels; the array index is
    // one less. Gear 6 is in column 6 and in EditGang[5].
    for (int g = 1; g <= 6; ++g) {
        auto* number = Text(QString::number(g), section);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 2, g);
        // The name is left empty here and set on the next line, because MakeEdit takes a plain
        // character string while Indexed returns a QString.
        QLineEdit* edit = MakeEdit(section, "", Caption(ComparisonGear(g)), 36);
        edit->setObjectName(Indexed("EditGang", g));
        EditGang[std::size_t(g - 1)] = edit;
        grid->addWidget(edit, 3, g);
    }
    grid->addWidget(Text(QStringLiteral("Drehzahl (U/min)"), section), 4, 0);
    // This panel and PanelMarke also store their values: Inputs() reads the engine speeds back
    // from the panel texts. Anything added to the text for display, such as a unit, would reach
    // the calculation.
    PanelDrehzahl = MakePanel(section, QStringLiteral("PanelDrehzahl"), Caption(F::EngineSpeed));
    grid->addWidget(PanelDrehzahl, 4, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(Text(QStringLiteral("Schaltmarke (U/min)"), section), 5, 0);
    PanelMarke = MakePanel(section, QStringLiteral("PanelMarke"), Caption(F::ShiftMark));
    grid->addWidget(PanelMarke, 5, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(7, 1);
    return section;
}

QWidget* TForm5::BuildChain() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    grid->addWidget(Title(QStringLiteral("Kette"), section), 0, 0, 1, 3);
    auto* pitch = Text(QStringLiteral("&Teilung"), section);
    ComboKette = new QComboBox(section);
    ComboKette->setObjectName(QStringLiteral("ComboKette"));
    ComboKette->setAccessibleName(QStringLiteral("Kettenteilung"));
    // The captions are written once, so they keep the decimal point of the time when the window
    // was made, whereas Rechnen asks for it anew each time.
    const korvanti::NumberFormat format = LocaleFormat();
    // Entries stand in the order of kChainSizes, because Inputs() passes the selected index on as
    // the chain. Sorting the list or putting an entry in front would select a different chain.
    for (const korvanti::ChainSize& chain : korvanti::kChainSizes)
        ComboKette->addItem(FromCore(korvanti::ChainCaption(chain, format)));
    ComboKette->setCurrentIndex(int(korvanti::kDefaultChain));
    pitch->setBuddy(ComboKette);
    grid->addWidget(pitch, 1, 0);
    grid->addWidget(ComboKette, 1, 1, 1, 2, Qt::AlignLeft);
    auto* centre = Text(QStringLiteral("&Achsabstand (mm)"), section);
    EditAchsabstand = MakeEdit(section, "EditAchsabstand", Caption(F::CentreDistance), 48);
    EditAchsabstand->setToolTip(QStringLiteral("Mitte Ritzel bis Mitte Hinterachse"));
    centre->setBuddy(EditAchsabstand);
    grid->addWidget(centre, 2, 0);
    grid->addWidget(EditAchsabstand, 2, 1, 1, 2, Qt::AlignLeft);

    grid->addWidget(SetupHead(QStringLiteral("Serie"), kSerieColour, section), 3, 1);
    grid->addWidget(SetupHead(QStringLiteral("Neu"), kNeuColour, section), 3, 2);
    grid->addWidget(Text(QStringLiteral("Glieder"), section), 4, 0);
    grid->addWidget(Text(QStringLiteral("rechnerisch"), section), 5, 0);
    PanelGliederSerie = MakePanel(section, QStringLiteral("PanelGliederSerie"), "Glieder Serie");
    PanelGliederNeu = MakePanel(section, QStringLiteral("PanelGliederNeu"), "Glieder Neu");
    PanelRechnerischSerie =
        MakePanel(section, QStringLiteral("PanelRechnerischSerie"), "Glieder rechnerisch Serie");
    PanelRechnerischNeu =
        MakePanel(section, QStringLiteral("PanelRechnerischNeu"), "Glieder rechnerisch Neu");
    grid->addWidget(PanelGliederSerie, 4, 1);
    grid->addWidget(PanelGliederNeu, 4, 2);
    grid->addWidget(PanelRechnerischSerie, 5, 1);
    grid->addWidget(PanelRechnerischNeu, 5, 2);
    grid->addWidget(Text(QStringLiteral("Hinterachse mit Serienkette"), section), 6, 0);
    // This result is a phrase rather than a bare number, so the width is measured on a sample
    // phrase and the panel spans both setup columns.
    PanelHinterachse =
        MakePanel(section, QStringLiteral("PanelHinterachse"), "Hinterachse mit Serienkette",
                  QStringLiteral("888,8 mm nach hinten"));
    grid->addWidget(PanelHinterachse, 6, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    return section;
}

QWidget* TForm5::BuildChanges() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    grid->addWidget(Title(QStringLiteral("Von Serie zu Neu"), section), 0, 0, 1, 3);
    // Each row is label, result and unit. The unit stands in a label of its own, so Show writes
    // only the core's text into the panel.
    const auto row = [&](int r, const QString& label, QLabel* panel, const QString& unit) {
        grid->addWidget(Text(label, section), r, 0);
        grid->addWidget(panel, r, 1);
        grid->addWidget(Text(unit, section), r, 2);
    };
    PanelGeschwindigkeit = MakePanel(section, QStringLiteral("PanelGeschwindigkeit"),
                                     "Geschwindigkeit bei gleicher Drehzahl");
    PanelDrehzahlAenderung = MakePanel(section, QStringLiteral("PanelDrehzahlAenderung"),
                                       "Drehzahl bei gleicher Geschwindigkeit");
    PanelTacho = MakePanel(section, QStringLiteral("PanelTacho"), "Tacho bei echten 100 km/h");
    row(1, QStringLiteral("Geschwindigkeit bei gleicher Drehzahl"), PanelGeschwindigkeit,
        QStringLiteral("%"));
    row(2, QStringLiteral("Drehzahl bei gleicher Geschwindigkeit"), PanelDrehzahlAenderung,
        QStringLiteral("%"));
    row(3, QStringLiteral("Tacho bei echten 100 km/h"), PanelTacho, QStringLiteral("km/h"));
    auto* note =
        Text(QStringLiteral("(Tachosensor am Getriebeausgang, für Serie abgestimmt)"), section);
    grid->addWidget(note, 4, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    return section;
}

QWidget* TForm5::BuildSpeeds() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    // Stays empty until NameEngineSpeeds writes the engine speed into it, so this section has to
    // be built before that method is called. The same goes for LabelHochschalten.
    LabelGeschwindigkeit = Title(QString(), section);
    LabelGeschwindigkeit->setObjectName(QStringLiteral("LabelGeschwindigkeit"));
    grid->addWidget(LabelGeschwindigkeit, 0, 0, 1, 4);
    grid->addWidget(Text(QStringLiteral("Gang"), section), 1, 0);
    grid->addWidget(SetupHead(QStringLiteral("Serie"), kSerieColour, section), 1, 1);
    grid->addWidget(SetupHead(QStringLiteral("Neu"), kNeuColour, section), 1, 2);
    for (int g = 1; g <= 6; ++g) {
        auto* number = Text(QString::number(g), section);
        // Title and column heads take rows 0 and 1, so gear g goes into row g + 1: gear 1 into row
        // 2, gear 6 into row 7.
        grid->addWidget(number, g + 1, 0);
        const auto i = std::size_t(g - 1);
        PanelKmhSerie[i] = MakePanel(section, Indexed("PanelKmhSerie", g),
                                     "km/h Serie, Gang " + std::to_string(g));
        PanelKmhNeu[i] =
            MakePanel(section, Indexed("PanelKmhNeu", g), "km/h Neu, Gang " + std::to_string(g));
        grid->addWidget(PanelKmhSerie[i], g + 1, 1);
        grid->addWidget(PanelKmhNeu[i], g + 1, 2);
    }
    grid->setColumnStretch(3, 1);
    return section;
}

QWidget* TForm5::BuildShifts() {
    auto* section = new QWidget(this);
    QGridLayout* grid = Grid(section);
    LabelHochschalten = Title(QString(), section);
    LabelHochschalten->setObjectName(QStringLiteral("LabelHochschalten"));
    grid->addWidget(LabelHochschalten, 0, 0, 1, 5);
    // The heads of this table take two rows, since "bei km/h" spans the columns of both setups.
    // Shift g therefore goes into row g + 2, the first one into row 3. The engine speed after a
    // shift has a single column, as the result holds one such value for both setups.
    grid->addWidget(Text(QStringLiteral("Schaltung"), section), 1, 0, 2, 1, Qt::AlignBottom);
    auto* after = Text(QStringLiteral("Drehzahl danach\n(U/min)"), section);
    after->setAlignment(Qt::AlignCenter);
    grid->addWidget(after, 1, 1, 2, 1, Qt::AlignBottom);
    auto* speed = Text(QStringLiteral("bei km/h"), section);
    speed->setAlignment(Qt::AlignCenter);
    grid->addWidget(speed, 1, 2, 1, 2);
    grid->addWidget(SetupHead(QStringLiteral("Serie"), kSerieColour, section), 2, 2);
    grid->addWidget(SetupHead(QStringLiteral("Neu"), kNeuColour, section), 2, 3);
    for (int g = 1; g <= 5; ++g) {
        const auto i = std::size_t(g - 1);
        grid->addWidget(Text(QString::fromStdString(ShiftName(g)), section), g + 2, 0);
        PanelDrehzahlNach[i] = MakePanel(section, Indexed("PanelDrehzahlNach", g),
                                         "Drehzahl nach dem Schalten, " + ShiftName(g));
        PanelSchaltSerie[i] = MakePanel(section, Indexed("PanelSchaltSerie", g),
                                        "Schaltgeschwindigkeit Serie, " + ShiftName(g));
        PanelSchaltNeu[i] = MakePanel(section, Indexed("PanelSchaltNeu", g),
                                      "Schaltgeschwindigkeit Neu, " + ShiftName(g));
        grid->addWidget(PanelDrehzahlNach[i], g + 2, 1, Qt::AlignCenter);
        grid->addWidget(PanelSchaltSerie[i], g + 2, 2);
        grid->addWidget(PanelSchaltNeu[i], g + 2, 3);
    }
    grid->setColumnStretch(4, 1);
    return section;
}

// Collects the texts as they stand and checks nothing, so a half-typed number reaches Compare as
// text and can come back as a problem to show.
korvanti::ComparisonInputs TForm5::Inputs() const {
    korvanti::ComparisonInputs inputs;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edits_[i]) inputs.texts[i] = edits_[i]->text().toStdString();
    inputs[F::EngineSpeed] = PanelDrehzahl->text().toStdString();
    inputs[F::ShiftMark] = PanelMarke->text().toStdString();
    // A combo box without a selection reports -1, which as std::size_t would be a huge index; it
    // is raised to 0, the first chain.
    inputs.chain = std::size_t(std::max(0, ComboKette->currentIndex()));
    return inputs;
}

// The sender plays no part: every result is computed from all inputs, so it makes no difference
// which field changed or whether a button called.
void TForm5::Rechnen(QObject*) {
    korvanti::ui::Guarded([this] { Show(korvanti::Compare(Inputs(), LocaleFormat())); });
}

// Writes to labels only, never to an edit, so showing a result cannot set off textChanged and with
// it another calculation.
void TForm5::Show(const korvanti::Comparison& result) {
    const auto put = [](QLabel* panel, const std::string& text) { panel->setText(FromCore(text)); };
    put(PanelUmfang, result.circumference);
    // Greyed while the measured circumference drives the speeds instead.
    PanelUmfang->setEnabled(!result.measuredInUse);
    put(PanelSekundaerSerie, result.serie.secondary);
    put(PanelSekundaerNeu, result.neu.secondary);
    put(PanelGeschwindigkeit, result.roadSpeedChange);
    put(PanelDrehzahlAenderung, result.engineSpeedChange);
    put(PanelTacho, result.speedometer);
    for (std::size_t i = 0; i < 6; ++i) {
        put(PanelKmhSerie[i], result.serie.speed[i]);
        put(PanelKmhNeu[i], result.neu.speed[i]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        put(PanelDrehzahlNach[i], result.rpmAfterShift[i]);
        put(PanelSchaltSerie[i], result.serie.shiftSpeed[i]);
        put(PanelSchaltNeu[i], result.neu.shiftSpeed[i]);
    }
    put(PanelGliederSerie, result.serie.links);
    put(PanelGliederNeu, result.neu.links);
    put(PanelRechnerischSerie, result.serie.exactLinks);
    put(PanelRechnerischNeu, result.neu.exactLinks);
    put(PanelHinterachse, result.axleMovement);

    // The first problem in the line, all of them where the pointer or a screen reader asks.
    QStringList problems;
    // Each entry reads "where: message", in the order in which Compare lists the problems; the
    // first one is what the status line shows.
    for (const korvanti::Problem& p : result.problems)
        problems << FromCore(p.where) + QStringLiteral(": ") +
                        korvanti::ui::FailureText(FromCore(p.message));
    // The list must be tested first, as front() is not allowed on an empty one. Without problems
    // the line, its tooltip and its description are all cleared.
    const QString first = problems.isEmpty() ? QString() : problems.front();
    // With three problems the line shows the first and " (und 2 weitere)". arg() works on the
    // literal alone, before the message is put in front, so a "%1" typed by the user is not taken
    // for a place marker.
    PanelStatus->setText(problems.size() > 1
                             ? first + QStringLiteral(" (und %1 weitere)").arg(problems.size() - 1)
                             : first);
    // Tooltips take text that looks like markup for markup: the problems go in escaped.
    PanelStatus->setToolTip(problems.isEmpty()
                                ? QString()
                                : QStringLiteral("<p style='white-space:pre'>%1</p>")
                                      .arg(problems.join(QLatin1Char('\n')).toHtmlEscaped()));
    // Not escaped, unlike the tooltip, since a description is plain text and the escapes would be
    // read out.
    PanelStatus->setAccessibleDescription(problems.join(QLatin1Char('\n')));
}

void TForm5::Button_UebernehmenClick(QObject*) {
    korvanti::ui::Guarded([this] {
        if (Form1) {
            // Starts from the current inputs because every edit is written back below: a field
            // that TakeOver leaves alone gets its own text again. The chain is not written back,
            // so the combo box keeps its selection.
            korvanti::ComparisonInputs inputs = Inputs();
            korvanti::TakeOver(Form1->Fields(), inputs);
            // One recomputation for the whole take-over, not one per field.
            for (std::size_t i = 0; i < edits_.size(); ++i) {
                if (!edits_[i]) continue;
                // Lasts for one pass of the loop, so the edit's signals are on again as soon as
                // its text is set.
                const QSignalBlocker blocker(edits_[i]);
                edits_[i]->setText(FromCore(inputs.texts[i]));
            }
            PanelDrehzahl->setText(FromCore(inputs[F::EngineSpeed]));
            PanelMarke->setText(FromCore(inputs[F::ShiftMark]));
        }
        // Has to follow the two panels, as the titles are made from their texts. Without a main
        // window nothing is taken over, yet titles and results are still brought up to date.
        NameEngineSpeeds();
        Rechnen(this);
    });
}

void TForm5::NameEngineSpeeds() {
    // A speed in the titles only when it reads as one; the status names a bad one.
    const auto rpm = [](const QLabel* panel, const QString& otherwise) {
        // ReadWhole serves only as a test; its value is dropped and the panel's own text is used.
        // A panel showing "9000" gives "bei 9000 U/min", while a Failure gives the general word
        // instead. Other exceptions pass through to the caller.
        try {
            korvanti::ReadWhole(panel->text().toStdString());
            return panel->text() + QStringLiteral(" U/min");
        } catch (const korvanti::Failure&) {
            return otherwise;
        }
    };
    LabelGeschwindigkeit->setText(QStringLiteral("Geschwindigkeit (km/h) bei ") +
                                  rpm(PanelDrehzahl, QStringLiteral("Drehzahl")));
    LabelHochschalten->setText(QStringLiteral("Hochschalten bei ") +
                               rpm(PanelMarke, QStringLiteral("der Schaltmarke")));
}

// The widget lives on with its texts, and Form5 still points to it. placed_ stays set as well, so
// the next showing does not centre the window again.
void TForm5::Button_SchliessenClick(QObject*) {
    hide();
}

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show by the program counts; the window system re-showing it takes nothing over.
    if (event->spontaneous()) return;
    // Only until the first placing succeeds, so a window the user has moved is not pulled back.
    // The take-over below runs at each showing by the program.
    if (!placed_) PlaceOverMainWindow();
    Button_UebernehmenClick(this);
}

// Without a main window placed_ stays false, so the next showing tries again.
void TForm5::PlaceOverMainWindow() {
    if (!Form1) return;
    placed_ = true;
    // The frame is not known before the first showing: the client area is centred.
    const QRect main = Form1->frameGeometry();
    move(korvanti::ui::CentredOver(main, size()));
}
