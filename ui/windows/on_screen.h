// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace netcost::ui {

// Where a window whose frame is frame goes in a screen's available area:
// where it is, if it fits there; otherwise moved just enough to be wholly
// inside. A window wider (higher) than the area starts at its left (top)
// edge, so that its top-left corner, title bar included, stays reachable.
QPoint fittedTopLeft(const QRect& frame, const QRect& available);

// Keeps the window on its screen: each time it is shown, and once more when
// the window system has framed it (the frame's size is known only then on
// some desktops), it is moved by fittedTopLeft, never resized.
void keepOnScreen(QWidget& window);

}  // namespace netcost::ui
