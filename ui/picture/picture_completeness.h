// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QIODevice;

namespace netcost::picture {

class LoadProgress;
struct PictureFormat;

// Whether a picture file ends before the data its own headers announce, for
// the formats whose reader does not say so itself: the BMP and GIF readers
// return whatever part of a cut file they got through (the BMP reader also
// for run-length-coded pixels), and a PNG reader would first allocate whatever
// length a chunk claims, or a bitmap for pixels that the file's compressed
// data cannot hold. A plan with a missing part must not pass for a whole
// one. Looked at before decoding, on the open file itself, through a small
// window: headers and structure are read, not the pixels. Only a file that
// starts with the signature of its format is judged; a layout not
// understood here counts as complete, so the reader's verdict stands. A
// file that is shortened while it is looked at ends early.
//
// The checks are bounded by the picture the header announces, never by the
// file's length: what no picture of that size can use (a string, a run of
// codes, a chain of blocks longer than it needs, more than 16 MiB of GIF
// extensions, a 64 KiB Netpbm header, an icon longer than 16 MiB, TIFF tags
// beyond twice the picture's samples and 64 MiB) is refused, without reading
// on: the icon and TIFF readers read an icon or a tag whole, at the length
// the file claims.
//
// Gives the number of bytes at the start of the file that hold the picture
// that is shown (the whole file, unless the format tells where the first
// picture ends), kEndsEarly, or kHoldsTooMuch.
inline constexpr qint64 kEndsEarly = -1;
inline constexpr qint64 kHoldsTooMuch = -2;
qint64 pictureExtent(const PictureFormat& format, QIODevice& file);

// Whether the LZW codes of a GIF's first image, one that pictureExtent has
// passed, give all of its pixels: Qt's reader leaves blank what its data
// does not reach. Every code is followed, so this reads all of the image's
// data, through the same small window; false also when the file is
// shortened meanwhile or the progress is cancelled. A file that is no GIF
// is covered.
bool gifDataCoversItsPixels(QIODevice& file, const LoadProgress* progress = nullptr);

}  // namespace netcost::picture
