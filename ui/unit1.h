#pragma once

#include <QMainWindow>

class QRadioButton;

// The main window: the plan picture, the materials and the totals.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QRadioButton* Cuprum = nullptr;
    QRadioButton* Aluminium = nullptr;
    QRadioButton* Optic = nullptr;

public slots:
    void MenuItem3Click();  // File -> Open
    void MenuItem4Click();  // File -> Print
    void MenuItem5Click();  // File -> Exit
    void MenuItem7Click();  // About
    void ChangeClick();     // Settings -> Change caption
};

extern TForm1* Form1;
