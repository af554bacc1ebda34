// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QImage;
class QPrinter;

namespace netcost::ui {

// Prints the picture as one page on the printer chosen in the print dialog
// (see netcost::picture::printPicture) and makes sure the page went: a job
// that the printer, or the print system behind it, did not take throws
// HandlerError with their reason, and nothing else changes.
void printJob(QPrinter& printer, const QImage& picture, int windowDpi);

}  // namespace netcost::ui
