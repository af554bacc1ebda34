#include "material_group.h"

#include <QEvent>
#include <QKeyEvent>

namespace netcost::ui {

MaterialButton::MaterialButton(const QString& caption, MaterialGroup& group, QWidget* parent)
    : QRadioButton(caption, parent), group_(group), fittedCaption_(caption) {
    setAutoExclusive(false);
}

void MaterialButton::setCaption(const QString& caption) {
    setText(caption);
    fitToCaption();
}

void MaterialButton::fitToCaption() {
    if (text() == fittedCaption_) return;
    fittedCaption_ = text();
    resize(sizeHint().width(), height());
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
    if (QWidget* parent = button->parentWidget()) parent->installEventFilter(this);
    connect(button, &QAbstractButton::toggled, this, &MaterialGroup::updateTabStops);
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
    if (leaving >= 0 && onChange) onChange(leaving);
    if (leaving >= 0) buttons_[leaving]->setChecked(false);
    if (onChange) onChange(picked);
    button->setChecked(true);
}

void MaterialGroup::pickNeighbour(MaterialButton* from, int step) {
    const int index = indexOf(from);
    if (index < 0 || count_ == 0) return;
    MaterialButton* next = buttons_[(index + step + count_) % count_];
    next->setFocus(Qt::OtherFocusReason);
    pick(next);
}

void MaterialGroup::updateTabStops() {
    for (int i = 0; i < count_; ++i)
        buttons_[i]->setFocusPolicy(buttons_[i]->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool MaterialGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        for (int i = 0; i < count_; ++i)
            if (buttons_[i]->parentWidget() == watched) buttons_[i]->fitToCaption();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace netcost::ui
