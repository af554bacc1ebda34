// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/print_job.h"

#include <QImage>
#include <QPrinter>

#include <string>

#include "core/errors.h"
#include "picture/picture_printer.h"
#include "windows/print_system_answer.h"

namespace netcost::ui {

namespace {

std::string printerName(const QPrinter& printer) { return '"' + printer.printerName().toStdString() + '"'; }

// Qt's own account of a job it could not run: the file it could not write,
// or the printer's state.
std::string qtReason(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return "cannot write the file \"" + printer.outputFileName().toStdString() + '"';
    if (printer.printerState() == QPrinter::Error) return "the printer " + printerName(printer) + " is in an error state";
    if (printer.printerState() == QPrinter::Aborted) return "the job was aborted";
    return "the printer " + printerName(printer) + " did not take the job";
}

}  // namespace

void printJob(QPrinter& printer, const QImage& picture, int windowDpi) {
    try {
        picture::printPicture(printer, picture, windowDpi);
    } catch (const HandlerError& error) {
        if (error.message() == kDivisionByZeroMessage) throw;
        throw HandlerError(error.message() + ": " + qtReason(printer));
    }
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw HandlerError("The print job failed: " + qtReason(printer));
    // Qt sends the page to the print system when the job ends, and says
    // nothing whether it was taken; the print system does.
    const bool sentToPrintSystem = printer.outputFormat() == QPrinter::NativeFormat &&
                                   printer.outputFileName().isEmpty() && !printer.printerName().isEmpty();
    if (!sentToPrintSystem) return;
    const std::optional<PrintSystemRefusal> refusal = lastPrintSystemRefusal();
    if (!refusal) return;
    std::string reason = refusal->message;
    if (refusal->serverUnreachable()) reason = "the print server does not answer (" + reason + ")";
    throw HandlerError("The printer " + printerName(printer) + " did not take the job: " + reason);
}

}  // namespace netcost::ui
