// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

#include "picture/load_progress.h"

namespace netcost::picture {

// The most pixels a picture may have: its drawing surface takes four bytes
// a pixel, so this is a surface of 1 GiB, room for plans scanned at well
// over 100 megapixels.
inline constexpr qint64 kMaxPicturePixels = qint64{1} << 28;

// Reads the picture file that Open was given and returns it as the plain
// bitmap that lines are drawn into (QImage::Format_RGB32; transparent parts
// lie on white, as on paper), as PictureReader reads it. Throws
// HandlerError with the message for the error box when the file cannot be
// opened or is not a regular file ("Unable to open file" and the name as
// given, in double quotes), the extension is not ours ("Unknown picture
// extension"), the content cannot be decoded (the reader's message), the
// file ends before its picture does, or the picture is too large.
// With a progress, the read reports to it and stops with LoadCancelled
// when it is cancelled.
QImage loadPicture(const QString& fileName, LoadProgress* progress = nullptr);

}  // namespace netcost::picture
