// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "picture/load_progress.h"

namespace netcost::picture {

// The most pixels decoded for a preview, about 60 ms of decoding: a picture
// that would need more is previewed by its size alone, so that choosing it
// in a list answers at once; so is one whose format does not tell its size
// before decoding. A JPEG picture is decoded at 1/2, 1/4 or 1/8 of its size
// where that is enough, which still reads all of its data: up to
// kMostScaledPreviewPixels of its own (about 80 ms).
inline constexpr qint64 kMostPreviewPixels = 2'000'000;
inline constexpr qint64 kMostScaledPreviewPixels = 16'000'000;

struct Preview {
    QImage picture;  // at most side x side, null when there is none
    QSize size;      // the picture's own size, invalid when unknown
};

// A preview of the picture file, read as Open reads it (PictureReader):
// only regular files, checked for an early end, within the memory of its
// bitmap; never a failure, an unreadable file has no preview. With a
// progress, the read stops with LoadCancelled when it is cancelled.
Preview previewPicture(const QString& fileName, int side, LoadProgress* progress = nullptr);

}  // namespace netcost::picture
