// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/reader_focus.h"

#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace netcost::ui {

namespace {

// While an edit takes the focus: the edit whose focus the reader was told
// of first, and the handler of the toolkit's updates before this one's.
QPointer<QObject> toldFirst;
QAccessible::UpdateHandler previousHandler = nullptr;
int focusChanges = 0;

void passOnUpdates(QAccessibleEvent* event);

void forward(QAccessibleEvent* event) {
    QAccessible::installUpdateHandler(previousHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOnUpdates);
}

void endFocusChange() {
    QAccessible::installUpdateHandler(previousHandler);
    previousHandler = nullptr;
    toldFirst = nullptr;
}

// Passes every update on but the toolkit's own focus of the edit, which the
// reader was told of already: told twice, a reader keeps the later one only.
void passOnUpdates(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && event->object() == toldFirst) {
        endFocusChange();
        return;
    }
    forward(event);
}

class FocusFirst : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive() || toldFirst) return false;
        QAccessibleEvent focus(watched, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        toldFirst = watched;
        previousHandler = QAccessible::installUpdateHandler(passOnUpdates);
        // The toolkit tells of the focus before it next waits for events;
        // should it not, nothing more is held back after that.
        const int change = ++focusChanges;
        QTimer::singleShot(0, [change] {
            if (change == focusChanges && toldFirst) endFocusChange();
        });
        return false;
    }
};

// While an edit is changed untold: the edit, and the handler of updates
// before the one that holds its text, caret and selection back.
QObject* untold = nullptr;
QAccessible::UpdateHandler handlerBeforeUntold = nullptr;

void holdBackUntold(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged:
        if (event->object() == untold) return;
        break;
    default:
        break;
    }
    QAccessible::installUpdateHandler(handlerBeforeUntold);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(holdBackUntold);
}

}  // namespace

void changeUntold(QObject& edit, const std::function<void()>& change) {
    if (!QAccessible::isActive() || untold) {
        change();
        return;
    }
    untold = &edit;
    handlerBeforeUntold = QAccessible::installUpdateHandler(holdBackUntold);
    change();
    QAccessible::installUpdateHandler(handlerBeforeUntold);
    handlerBeforeUntold = nullptr;
    untold = nullptr;
}

void tellFocusFirst(QWidget& edit) {
    static FocusFirst filter;
    edit.installEventFilter(&filter);
}

}  // namespace netcost::ui
