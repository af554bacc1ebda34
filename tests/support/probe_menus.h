// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

// For the probes preloaded into the real program: they reach its windows
// through Qt alone, by what a user sees.
namespace netcost::probe {

// The main window: the one with the menu bar, once it is on the screen.
inline QWidget* mainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QMenuBar*>()) return window;
    return nullptr;
}

// The main window's menu item of this text, its access key aside.
inline QAction* menuItem(const QString& text) {
    if (QWidget* window = mainWindow()) {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* top : bar->actions())
                if (top->menu())
                    for (QAction* item : top->menu()->actions())
                        if (QString(item->text()).remove(QLatin1Char('&')) == text) return item;
    }
    return nullptr;
}

}  // namespace netcost::probe
