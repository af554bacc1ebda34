// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QIODevice;

namespace netcost::picture {

class LoadProgress;

// Decodes a JPEG file straight into the 32-bit bitmap that lines are drawn
// into: colour pictures arrive as blue-green-red rows in the bitmap's own
// rows, grey ones as grey spread where they lie; CMYK rows are decoded into the same rows and turned
// into colour where they lie. A picture stored in several scans
// (progressive) needs the decoder to hold all of its coefficients besides
// the bitmap, memory in proportion to the picture; when there is none,
// "Out of memory". The orientation of the first EXIF block is applied;
// metadata is otherwise skipped where it lies, never kept. A file that ends
// before the picture's end marker, or holds none within 1 MiB after the
// last row, is cut short; the decoder's warning that a scan's data ended
// early is a failure too (it would paint the rest grey). What no picture
// of the announced size can use is refused as undecodable: a scan that
// adds nothing to the earlier ones, more than 65536 metadata markers, or
// more bytes read than 64 MiB and four for each sample.
// Reads from the device's current position; failures throw HandlerError
// with the message for the error box.
class JpegReader {
public:
    explicit JpegReader(QIODevice& file);
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // The size the header gives.
    QSize size();
    // Decodes at 1/denominator of the size (1, 2, 4 or 8), a scaling that
    // costs the decoder less, not more; the size read then gives.
    void scaleDown(int denominator);
    // The picture, as Format_RGB32; only once. With a progress, reports
    // the decoder's passes to it and throws LoadCancelled, within a row,
    // once it is cancelled.
    QImage read(LoadProgress* progress = nullptr);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace netcost::picture
