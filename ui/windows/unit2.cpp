// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/unit2.h"

#include <QLabel>

#include "controls/accessible_controls.h"
#include "controls/window_font.h"
#include "windows/on_screen.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    netcost::ui::announceAsDialog(*this);
    setFont(netcost::ui::windowFont());
    setLayoutDirection(Qt::LeftToRight);  // fixed design, in every language
    setWindowTitle(QStringLiteral("About"));
    move(716, 130);
    resize(332, 150);
    netcost::ui::keepOnScreen(*this);

    // Four pixels wider than the window: its right edge is cut off.
    Label1 = new QLabel(this);
    Label1->setGeometry(0, 30, 336, 114);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral(
        "Программа создана в рамках проекта «Стоимость сети» при информационной "
        "поддержке Городского центра информационных технологий и учителя "
        "информатики средней общеобразовательной школы № 1."));
}
