// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_preview.h"

#include <new>

#include "core/errors.h"
#include "picture/picture_loader.h"
#include "picture/picture_reader.h"

namespace netcost::picture {

namespace {

// The largest of 1/8, 1/4, 1/2 (or 1) that still gives at least `side`
// pixels on the longer side.
int denominatorFor(QSize size, int side) {
    int denominator = 8;
    while (denominator > 1 && qMax(size.width(), size.height()) / denominator < side) denominator /= 2;
    return denominator;
}

qint64 pixels(QSize size) { return qint64{size.width()} * size.height(); }

}  // namespace

Preview previewPicture(const QString& fileName, int side, LoadProgress* progress) {
    Preview preview;
    try {
        PictureReader reader(fileName);
        preview.size = reader.size();
        if (preview.size.isEmpty()) preview.size = QSize();  // a size the header does not really give
        if (!preview.size.isValid() || pixels(preview.size) > kMaxPicturePixels) return preview;
        if (reader.canScaleDown()) {
            if (pixels(preview.size) > kMostScaledPreviewPixels) return preview;
            reader.scaleDown(denominatorFor(preview.size, side));
            if (pixels(reader.size()) > kMostPreviewPixels) return preview;
        } else if (pixels(preview.size) > kMostPreviewPixels) {
            return preview;
        }
        const QImage picture = reader.read(progress);
        // At least a pixel across: a picture a hundred times taller than
        // wide would scale to nothing.
        const QSize fitted = picture.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        preview.picture = picture.width() > side || picture.height() > side
                              ? picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              : picture;
    } catch (const HandlerError&) {
        preview.picture = QImage();
    } catch (const std::bad_alloc&) {  // no memory for a preview: none is shown
        preview.picture = QImage();
    }
    return preview;
}

}  // namespace netcost::picture
