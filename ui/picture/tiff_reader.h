// SPDX-FileCopyrightText: 2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QIODevice;

namespace netcost::picture {

class LoadProgress;

// Decodes the first page of a TIFF file with libtiff straight into the
// 32-bit bitmap that lines are drawn into, a strip's rows or a row of tiles
// at a time: nothing of the size of the picture is held besides the bitmap.
// The pixels are those Qt's TIFF reader gives, as the bitmap shows them:
// grey, bilevel and 8-bit palette pictures are converted row by row from
// their samples, 8-bit RGB and RGBA too; every other kind (YCbCr,
// JPEG-compressed colour, CMYK, fewer bits, planes) through libtiff's RGBA
// interface. Transparent parts are laid on white, as on paper. A strip
// that is larger than 32 MiB as bitmap rows is read a row at a time, its
// rows converted as the RGBA interface converts them; only planes,
// subsampled YCbCr not in JPEG and old-style JPEG are decoded whole into
// the bitmap (a cancel is then seen only as the file is read), or in
// bands when turned a quarter. The orientation tag is applied as the rows
// are laid into the bitmap. 16-bit colour and floating point samples are
// left to Qt's reader (readsItself).
// Reads the device from its start; failures throw HandlerError with the
// message for the error box.
class TiffReader {
public:
    // Reads the first directory; throws HandlerError when it cannot.
    explicit TiffReader(QIODevice& file);
    ~TiffReader();
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    // Whether read decodes this picture; when not, Qt's reader is to.
    bool readsItself() const;
    // The size of the picture as shown, its orientation applied.
    QSize size() const;
    // The picture, as Format_RGB32; only once. With a progress, reports
    // rows to it and throws LoadCancelled, between rows (or strips, or rows
    // of tiles) and within the file's reads, once it is cancelled.
    QImage read(LoadProgress* progress = nullptr);

    struct State;

private:
    [[noreturn]] void throwFailure() const;

    std::unique_ptr<State> state_;
};

}  // namespace netcost::picture
