// The Info dialog: name, version, the freeware notice, the author's links and a picture. At
// start-up it doubles as a three-second notice; from the menu it shows with a close button.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

class QFrame;
class QPushButton;

namespace korvanti::ui {

// The countdown's one-second waits block the GUI thread without handling events. Tests pass a
// shorter or recording wait; the program always uses the blocking one.
using CountdownWait = std::function<void(int milliseconds)>;
void BlockingWait(int milliseconds);

// Handles pending events other than input until every visible one of `windows` stands on the
// screen (is exposed), for at most `limit` milliseconds. The window system shows a window a moment
// after being asked to, later where a window manager frames it first; until then it cannot paint.
void AwaitExposure(const QList<QWidget*>& windows, int limit);

// A copy in which every pixel of the lower-left pixel's colour is left out (fully transparent).
QImage TransparentByLowerLeft(const QImage& image);

// A label that reports a click of the left button released over it.
class ClickLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace korvanti::ui

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    // Creating the dialog runs the start-up countdown; `wait` does its one-second waits.
    explicit TForm2(QWidget* parent = nullptr,
                    korvanti::ui::CountdownWait wait = korvanti::ui::BlockingWait);
    ~TForm2() override;

    void FormCreate(QObject* sender = nullptr);
    void Button1Click(QObject* sender = nullptr);
    void Label8Click(QObject* sender = nullptr);
    void Label47Click(QObject* sender = nullptr);

    // Centres the dialog on the primary screen the first time it is shown; later shows keep its
    // place.
    void setVisible(bool visible) override;

    QLabel* Label48;
    QFrame* Panel1;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label1;
    korvanti::ui::ClickLabel *Label8, *Label47;
    QLabel *Label9, *Label_Wait, *Label11;
    QLabel* Image1;
    QPushButton* Button1;

  private:
    void BuildControls();

    korvanti::ui::CountdownWait wait_;
    bool placed_ = false;
};

// Refers to the dialog from the start of its creation on, so that the main window's menu can
// reach it while its countdown runs.
extern TForm2* Form2;
