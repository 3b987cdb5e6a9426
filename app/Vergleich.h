// The gearing comparison window: the stock sprockets against new ones, side by side.
#pragma once

#include <QWidget>
#include <array>

#include "gearing/comparison.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm5 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Every result from the inputs' current texts; a bad input is named in the status line.
    void Rechnen(QObject* sender = nullptr);
    // Takes over the stock pair, the wheel, the ratios and both engine speeds from the main
    // window, then recomputes.
    void Button_UebernehmenClick(QObject* sender = nullptr);
    // Hides the window; the new pair, the measured circumference, the chain and the centre
    // distance stay for the next showing, which takes the rest over from the main window again.
    void Button_SchliessenClick(QObject* sender = nullptr);

    // Inputs.
    QLineEdit *EditRitzelSerie, *EditKettenradSerie, *EditRitzelNeu, *EditKettenradNeu;
    QLineEdit *EditFelge, *EditBreite, *EditQuerschnitt, *EditAbrollumfang, *EditPrimaer;
    std::array<QLineEdit*, 6> EditGang{};
    QComboBox* ComboKette;
    QLineEdit* EditAchsabstand;
    // Taken over from the main window, shown only.
    QLabel *PanelDrehzahl, *PanelMarke;
    // Results.
    QLabel *PanelUmfang, *PanelSekundaerSerie, *PanelSekundaerNeu;
    QLabel *PanelGeschwindigkeit, *PanelDrehzahlAenderung, *PanelTacho;
    std::array<QLabel*, 6> PanelKmhSerie{}, PanelKmhNeu{};
    std::array<QLabel*, 5> PanelDrehzahlNach{}, PanelSchaltSerie{}, PanelSchaltNeu{};
    QLabel *PanelGliederSerie, *PanelGliederNeu, *PanelRechnerischSerie, *PanelRechnerischNeu;
    QLabel* PanelHinterachse;
    QLabel* PanelStatus;
    QLabel *LabelGeschwindigkeit, *LabelHochschalten;  // titles naming the engine speeds
    QPushButton *Button_Uebernehmen, *Button_Schliessen;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildPairs();
    QWidget* BuildWheel();
    QWidget* BuildGearbox();
    QWidget* BuildChain();
    QWidget* BuildChanges();
    QWidget* BuildSpeeds();
    QWidget* BuildShifts();

    korvanti::ComparisonInputs Inputs() const;
    void Show(const korvanti::Comparison& result);
    void NameEngineSpeeds();
    void PlaceOverMainWindow();

    // The editable inputs by field; the two engine speeds are panels and have none.
    std::array<QLineEdit*, std::size_t(korvanti::ComparisonField::Count)> edits_{};
    bool placed_ = false;
};

extern TForm5* Form5;
