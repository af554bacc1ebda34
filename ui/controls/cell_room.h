// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QString>

class QAbstractItemView;

namespace netcost::ui {

// The width that a view's delegate needs to draw a cell of the given column
// whole (no elision), in the view's font, style and icon size: room for rows
// that the view does not hold yet.
int cellRoom(const QAbstractItemView& view, int column, const QString& text, const QIcon& icon = QIcon());

}  // namespace netcost::ui
