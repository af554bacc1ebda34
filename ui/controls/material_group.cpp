// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/material_group.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "controls/accessible_controls.h"

namespace netcost::ui {

// Three radio buttons whose switching is done by hand, so that a handler can act on the button
// being left before the picked one is checked. A click or Space reaches pick() through
// nextCheckState(), an arrow key through pickNeighbour(). Each setChecked() in pick() emits
// toggled, which brings the Tab stops up to date. A button has to go through add() first, since
// its place in the array is the index that onChange gets.
MaterialButton::MaterialButton(MaterialGroup& group, QWidget* parent) : QRadioButton(parent), group_(group) {
    // The group switches; Qt's exclusive handling would uncheck the button
    // being left before its handler has seen it checked.
    setAutoExclusive(false);
    installAccessibleControls();
}

void MaterialButton::setCaption(const QString& caption) {
    if (caption == text()) return;
    // Recorded once only, so widths are measured from the first caption and do not drift: if that
    // one needs 60 in a button 100 wide, a caption needing 75 gives 115, and the first gives 100
    // again.
    if (firstWidth_ < 0) {
        firstWidth_ = width();
        firstCaption_ = text();
    }
    setText(caption);
    const int width = firstWidth_ + widthNeededFor(caption) - widthNeededFor(firstCaption_);
    resize(std::max(width, widthNeededFor(QString())), height());
}

// The width the style gives the button with this caption, as sizeHint
// computes it for the caption it has.
int MaterialButton::widthNeededFor(const QString& caption) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = caption;
    const QSize text =
        style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, caption).size();
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, this).width();
}

void MaterialButton::nextCheckState() { group_.pick(this); }

void MaterialButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            group_.pickNeighbour(this, -1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            group_.pickNeighbour(this, +1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
    }
}

MaterialGroup::MaterialGroup(QObject* parent) : QObject(parent) {}

void MaterialGroup::add(MaterialButton* button) {
    buttons_.at(count_++) = button;
    connect(button, &QAbstractButton::toggled, this, &MaterialGroup::updateTabStops);
    // No toggled has come from the new button yet, so its focus policy is set here.
    updateTabStops();
}

int MaterialGroup::indexOf(const MaterialButton* button) const {
    for (int i = 0; i < count_; ++i)
        if (buttons_[i] == button) return i;
    return -1;
}

void MaterialGroup::pick(MaterialButton* button) {
    if (button->isChecked()) return;
    const int picked = indexOf(button);
    int leaving = -1;
    for (int i = 0; i < count_; ++i)
        if (buttons_[i]->isChecked()) leaving = i;
    // With no button checked yet, leaving is still -1 and only the call for the picked button
    // runs.
    if (leaving >= 0 && onChange) onChange(leaving);
    if (leaving >= 0) buttons_[leaving]->setChecked(false);
    if (onChange) onChange(picked);
    button->setChecked(true);
}

void MaterialGroup::pickNeighbour(MaterialButton* from, int step) {
    const int index = indexOf(from);
    if (index < 0 || count_ == 0) return;
    // Adding count_ keeps the left side of % from going negative: from button 0 of 3, step -1
    // gives (0 - 1 + 3) % 3 = 2.
    MaterialButton* next = buttons_[(index + step + count_) % count_];
    next->setFocus(Qt::OtherFocusReason);
    pick(next);
}

void MaterialGroup::updateTabStops() {
    for (int i = 0; i < count_; ++i)
        buttons_[i]->setFocusPolicy(buttons_[i]->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace netcost::ui
