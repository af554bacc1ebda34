#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QIODevice;

namespace netcost::picture {

// Decodes a JPEG file straight into the 32-bit bitmap that lines are drawn
// into: colour pictures arrive as blue-green-red rows in the bitmap's own
// rows, grey ones as grey spread where they lie; CMYK rows are decoded into the same rows and turned
// into colour where they lie. A picture stored in several scans
// (progressive) needs the decoder to hold all of it besides the bitmap;
// beyond a tenth of the bitmap (or 64 MiB, for small pictures) it is
// refused. The EXIF orientation is applied. A file that ends before the
// picture's end marker, or holds none within 1 MiB after the last row, is
// cut short; the decoder's warning that a scan's data ended early is a
// failure too (it would paint the rest grey).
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
    // The picture, as Format_RGB32; only once.
    QImage read();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace netcost::picture
