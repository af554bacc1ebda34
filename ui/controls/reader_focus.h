// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QObject;
class QWidget;

namespace netcost::ui {

// Has a screen reader told of the edit's focus before its caret and
// selection. The toolkit tells of them the other way round as an edit takes
// the focus; a reader then takes the edit for focused without announcing
// it, and an empty field is never named.
void tellFocusFirst(QWidget& edit);

// Makes change to the edit (its text, caret and selection) without telling a
// screen reader of it: for an edit filled as its window opens, before the
// reader has been told that the window is active or that the edit has the
// focus. Told of the caret of a focused edit in a window it already takes
// for active (a reader may take a window for active on its own), a reader
// takes the edit for focused without announcing it, and then hears of its
// focus as nothing new. Told of the focus, the reader reads the edit whole.
void changeUntold(QObject& edit, const std::function<void()>& change);

}  // namespace netcost::ui
