// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog that renames the selected material: the caption of its button
// in the main window, which it reaches through Form1. "Ok" applies the text
// and leaves the dialog open; closing the window is the only way out.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape does nothing, nor does Enter but on "Ok".
    void keyPressEvent(QKeyEvent* event) override;
};

extern TForm3* Form3;
