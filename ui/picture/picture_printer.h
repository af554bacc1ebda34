// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QImage;
class QPaintDevice;

namespace netcost::picture {

// How many printer pixels one picture pixel becomes across and down: each
// printer resolution divided by the window's, dropping the remainder, so a
// printer coarser than the screen gives 0.
struct PrintScale {
    int x = 0;
    int y = 0;
    bool operator==(const PrintScale&) const = default;
};

PrintScale printScale(int printerDpiX, int printerDpiY, int windowDpi);

// Prints the picture as one page: stretched by printScale of the printer's
// resolution into the rectangle from the top-left corner of the printable
// area, each pixel a solid block (no smoothing); what falls outside the page
// is cut off, and a scale of 0 leaves the page empty. windowDpi is the
// main window's horizontal resolution. The page is any paint device: a
// printer, or a PDF writer. Throws HandlerError when the printer does not
// take the job.
void printPicture(QPaintDevice& printer, const QImage& picture, int windowDpi);

}  // namespace netcost::picture
