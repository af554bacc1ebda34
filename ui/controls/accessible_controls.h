// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace netcost::ui {

// What a screen reader is told of the program's own controls, where Qt's
// default would mislead:
// - a FigureLabel is a static text named by its accessible name (the caption
//   beside it) whose text, value and description are the figure it shows;
// - every QLineEdit is an accessibleField (accessible_field.h);
// - a MaterialButton is a radio button (Qt takes a checkable button that is
//   not auto-exclusive for a check box; the material group switches instead).
// Installed once, by the first such control made; later calls do nothing.
void installAccessibleControls();

// Has a screen reader announce the top-level window as a dialog, modal while
// its window modality says so. Call before the window is first shown.
void announceAsDialog(QWidget& window);

}  // namespace netcost::ui
