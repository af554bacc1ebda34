// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <memory>

#include "core/error_report.h"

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
    ErrorBox() = default;
    ~ErrorBox() override;
    ErrorBox(const ErrorBox&) = delete;
    ErrorBox& operator=(const ErrorBox&) = delete;

    // Makes the box of the window beforehand, once the window is up: its
    // widgets and icon, and what drawing it takes (fonts' glyphs, the
    // style's pixmaps), drawn once out of sight with the "Out of memory"
    // text. A report while the window, or no window of the program, is
    // active then shows this box again rather than a new one, so that
    // after a failed allocation the box needs as little new memory as
    // possible. Other reports, and one that comes while the box is up,
    // get a box of their own as before.
    void prepare(QWidget* window);

    // The box that prepare() made, while it lasts: for tests.
    QMessageBox* prepared() const { return prepared_; }

    void report(const std::string& message) override;

private:
    QPointer<QMessageBox> prepared_;
    bool showing_ = false;
};

}  // namespace netcost::ui
