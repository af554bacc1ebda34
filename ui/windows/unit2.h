// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QLabel;

// The About window: the program's credits. Shown without modality; it has
// no behaviour of its own.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
};

extern TForm2* Form2;
