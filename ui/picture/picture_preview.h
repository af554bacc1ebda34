#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace netcost::picture {

// The most pixels decoded for a preview: a picture that would need more is
// previewed by its size alone, so that choosing it in a list answers at
// once; so is one whose format does not tell its size before decoding. JPEG
// pictures are decoded at 1/2, 1/4 or 1/8 of their size where
// that is enough, and count by that size.
inline constexpr qint64 kMostPreviewPixels = 4'000'000;

struct Preview {
    QImage picture;  // at most side x side, null when there is none
    QSize size;      // the picture's own size, invalid when unknown
};

// A preview of the picture file, read as Open reads it (PictureReader):
// only regular files, checked for an early end, within the memory of its
// bitmap; never a failure, an unreadable file has no preview.
Preview previewPicture(const QString& fileName, int side);

}  // namespace netcost::picture
