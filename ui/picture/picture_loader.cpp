// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_loader.h"

#include <new>

#include "core/errors.h"
#include "picture/picture_messages.h"
#include "picture/picture_reader.h"

namespace netcost::picture {

namespace {

// Decodes a picture between two tests of the pixel limit: the header's size first, so that too
// large a picture is refused before decoding, then the size of the bitmap itself. An invalid size
// passes, which leaves formats that tell none beforehand to the second test.
void checkSize(QSize size) {
    // Widened before multiplying, as 65536 x 65536 overflows an int.
    if (!size.isValid() || qint64{size.width()} * size.height() <= kMaxPicturePixels) return;
    throw HandlerError(QStringLiteral("The picture is too large to open: %1 x %2 pixels, more than %3 million")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(kMaxPicturePixels / 1000000)
                           .toStdString());
}

}  // namespace

QImage loadPicture(const QString& fileName, LoadProgress* progress) {
    try {
        PictureReader reader(fileName, PictureReader::GifCoverage::kCheckedWhileDecoding);
        checkSize(reader.size());
        QImage picture = reader.read(progress);
        checkSize(picture.size());
        return picture;
    } catch (const std::bad_alloc&) {
        throw HandlerError(kOutOfMemory);
    }
}

}  // namespace netcost::picture
