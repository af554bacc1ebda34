// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QAccessibleInterface;
class QWidget;

namespace netcost::ui {

// What a screen reader is told of a single-line edit (every QLineEdit of the
// program: its fields, the rename dialog's, the open dialog's): an editable
// text whose value is its text, read in pieces at any offset (its end
// included) and in one run of attributes, so that a reader speaks the whole
// value; a password is read as stars, or not at all.
QAccessibleInterface* accessibleField(QWidget* lineEdit);

}  // namespace netcost::ui
