// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/busy_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace netcost::ui {

namespace {

// Repainted whole, at once: a window's own repaint leaves out what its
// opaque controls (the panels) cover, so they are marked for it first.
void repaintProgramWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->isVisible()) control->update();
        window->repaint();
    }
}

}  // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repaintProgramWindows();
}

BusyCursor::~BusyCursor() {
    // The work has marked what it changed; only that is painted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QApplication::restoreOverrideCursor();
}

}  // namespace netcost::ui
