// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/figure_label.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "controls/accessible_controls.h"

namespace netcost::ui {

FigureLabel::FigureLabel(QWidget* parent) : QLabel(parent) {
    installAccessibleControls();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A selectable label keeps a text document of its own, which costs each new
// figure a quarter of a millisecond; the label is made selectable only while
// the pointer is over it, or while it holds the focus (a selection to copy,
// its context menu).
void FigureLabel::setSelectable(bool selectable) {
    const Qt::TextInteractionFlags flags = selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
    if (textInteractionFlags() != flags) setTextInteractionFlags(flags);
}

// A screen reader hears of a new figure as its text replaced and its
// description changed; the bridge to the desktop's bus carries no value
// change of a static text.
void FigureLabel::setFigure(const QString& figure) {
    const QString old = text();
    setText(figure);
    resize(sizeHint().width(), height());
    if (figure == old || !QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent replaced(this, 0, old, figure);
    QAccessible::updateAccessibility(&replaced);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

bool FigureLabel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        case QEvent::Enter:
            setSelectable(true);
            break;
        case QEvent::Leave:
            if (!hasFocus()) setSelectable(false);
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

void FigureLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !underMouse()) setSelectable(false);
}

// The text control would take the digits on one side of the decimal
// separator, or the separator alone, as the word under the pointer.
void FigureLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && (textInteractionFlags() & Qt::TextSelectableByMouse))
        setSelection(0, int(text().size()));
}

}  // namespace netcost::ui
