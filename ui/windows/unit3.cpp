// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/unit3.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "controls/accessible_controls.h"
#include "controls/colour_values.h"
#include "controls/material_group.h"
#include "controls/readable_black.h"
#include "controls/reader_focus.h"
#include "controls/window_font.h"
#include "windows/on_screen.h"
#include "windows/unit1.h"

TForm3* Form3 = nullptr;

namespace {

// A heavy display face that is seldom installed; an Arial-like bold italic
// takes its place, and at 19 pixels the caption still fits its 160.
QFont captionFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Heavy Heap"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    font.setFixedPitch(false);
    return font;
}

// Reads the pointers through Form1 at each call, so the main window and its three buttons must
// exist before this dialog is first shown.
std::array<netcost::ui::MaterialButton*, 3> materialButtons() { return {Form1->Cuprum, Form1->Aluminium, Form1->Optic}; }

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    netcost::ui::announceAsDialog(*this);
    setFont(netcost::ui::windowFont());
    setLayoutDirection(Qt::LeftToRight);  // fixed design, in every language
    setWindowTitle(QStringLiteral("Сменить название материала"));
    setWindowModality(Qt::ApplicationModal);
    move(508, 166);
    resize(283, 115);
    netcost::ui::keepOnScreen(*this);
    QPalette background = palette();
    background.setColor(QPalette::Window,
                        netcost::ui::toQColor(netcost::ui::themeColour(netcost::ui::AppWorkspace), palette()));
    setPalette(background);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Новое название:"), this);
    Label1->setGeometry(16, 24, 160, 25);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(captionFont());
    // Black by design; on a dark background the theme's text colour instead.
    netcost::ui::keepBlackReadable(*Label1, [this] { return palette().color(QPalette::Window); });

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(16, 56, 176, 23);
    // A screen reader names the field by its label.
    Label1->setBuddy(Edit1);
    netcost::ui::tellFocusFirst(*Edit1);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(192, 56, 80, 24);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

// With no button checked, the edit keeps whatever text it already had.
void TForm3::FormShow() {
    for (const netcost::ui::MaterialButton* button : materialButtons())
        if (button->isChecked()) Edit1->setText(button->text());
}

void TForm3::Button1Click() {
    for (netcost::ui::MaterialButton* button : materialButtons())
        if (button->isChecked()) button->setCaption(Edit1->text());
}

void TForm3::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Ready to be typed over, as an edit that gets the focus is. A
        // screen reader reads it whole once told of its focus.
        netcost::ui::changeUntold(*Edit1, [this] {
            FormShow();
            Edit1->selectAll();
        });
    }
    QDialog::showEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Accepted here because QDialog's own handler would reject the dialog and so close it.
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == Button1) Button1->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
