// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>


class QWindow;

namespace netcost::ui {

// Where the program's top-level windows are, as the window system itself
// knows it. Qt keeps its own record of each window's place, which can be
// stale: a window manager that places a window without a notice Qt
// believes, a move whose notice has not arrived yet. On X11 the X server
// answers; elsewhere Qt's record is all there is, and it is used.

// The point `at` of window `from` in the coordinates of window `to`.
QPointF mapBetweenWindows(const QWindow& from, QPointF at, const QWindow& to);

// Which of `windows` lies on top at the point `at` of window `from`, or
// nullptr when none of them does.
QWindow* topWindowAt(const QWindow& from, QPointF at, const QList<QWindow*>& windows);

}  // namespace netcost::ui
