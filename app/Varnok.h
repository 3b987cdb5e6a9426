// The main window: every input and result of the program, its menu and its clock.
#pragma once

#include <QMainWindow>
#include <memory>

#include "gearing/fields.h"
#include "gearing/numbers.h"
#include "gearing/values.h"
#include "valuefile/commands.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace korvanti::ui {
class FileChooser;
class SheetPrinter;
class DiagramBox;
class UpDown;
}  // namespace korvanti::ui

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    korvanti::MainFields& Fields();
    korvanti::NumberFormat Format() const;

    void FormCreate(QObject* sender = nullptr);
    void Timer1Timer(QObject* sender = nullptr);
    void Button_BerechnenClick(QObject* sender = nullptr);
    void ClearDiagram();
    void DrawDiagram();
    void OeffnenClick(QObject* sender = nullptr);
    void Wertespeichern1Click(QObject* sender = nullptr);
    void Drucken2Click(QObject* sender = nullptr);
    void PrintDialog1Close(QObject* sender = nullptr);
    void Beenden1Click(QObject* sender = nullptr);
    void PSkWRechner1Click(QObject* sender = nullptr);
    void kmhmphRechner1Click(QObject* sender = nullptr);
    void Info1Click(QObject* sender = nullptr);
    void Label55Click(QObject* sender = nullptr);
    void Label47Click(QObject* sender = nullptr);

    korvanti::GearingValues Values;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10,
        *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *EditMarke, *EditRotBereich;
    QLabel *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6, *Panel7, *Panel8, *Panel9,
        *Panel11, *Panel12;
    QFrame* Panel10;
    korvanti::ui::DiagramBox* PaintBox1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CBMarke,
        *CBRotBereich;
    korvanti::ui::UpDown *UpDown1, *UpDown2, *UpDown3, *UpDown4;
    QPushButton* Button_Berechnen;
    QLabel *Label47, *Label48;
    QAction *Oeffnen, *Wertespeichern1, *Drucken2, *Beenden1, *PSkWRechner1, *kmhmphRechner1,
        *Info2, *eMail2, *Homepage1;
    QTimer* Timer1;

    // The two file choosers (a fresh dialog at each showing, opening on the name last confirmed
    // in it), made on first use and kept for the rest of the run.
    korvanti::ui::FileChooser& OpenDialog1();
    korvanti::ui::FileChooser& SaveDialog1();
    korvanti::ui::FileChooser* openDialog1_ = nullptr;
    korvanti::ui::FileChooser* saveDialog1_ = nullptr;
    // ValueRecord and ValueFileName, which both commands share.
    korvanti::ValueFileState ValueFile;

    // The printer side (a print dialog made afresh for each print, the printer it last confirmed),
    // loaded on the first print and kept for the rest of the run.
    korvanti::ui::SheetPrinter& Printing();
    std::unique_ptr<korvanti::ui::SheetPrinter> printing_;

    // Shows the gearing comparison window (made at start, or on its first showing without one).
    void Uebersetzungsvergleich1Click(QObject* sender = nullptr);
    QAction* Uebersetzungsvergleich1 = nullptr;

  signals:
    // Raised as each recalculation begins; lets tests and tools count them.
    void recalculationStarted();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    class WindowFields;
    void BuildControls(QWidget* client);
    void BuildMenu();

    std::unique_ptr<WindowFields> fields_;
};

extern TForm1* Form1;
