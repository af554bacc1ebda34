// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace netcost::ui {

// Has a screen reader told of the edit's focus before its caret and
// selection. The toolkit tells of them the other way round as an edit takes
// the focus; a reader then takes the edit for focused without announcing
// it, and an empty field is never named.
void tellFocusFirst(QWidget& edit);

}  // namespace netcost::ui
