// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <memory>

#include "core/error_report.h"

class QMessageBox;
class QWidget;

namespace netcost::ui {

// The text of the error box: the message, with "." appended when it is not
// empty and does not end with one, an empty line and the two choices.
QString errorBoxText(const QString& message);

// The box's title: the program file's name without folder and extension.
QString errorBoxTitle();

// The modal box for one message: error icon, OK (default, access key O) and
// Cancel (also Escape and the close button).
std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* parent);

// The error box of the running program. OK returns to the caller, which goes
// on; Cancel, Escape or closing the box ends the program at once with exit
// code 0.
class ErrorBox : public ErrorReporter {
public:
    void report(const std::string& message) override;
};

}  // namespace netcost::ui
