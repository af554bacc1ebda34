// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <memory>

#include "picture/load_progress.h"

namespace netcost::picture {

class FilePrefix;
class JpegReader;
class PngReader;
class TiffReader;
struct PictureFormat;

// The one way a picture file is read, by Open and by the open dialog's
// preview alike. The file is opened first, without blocking and only when
// it is a regular file; its format, and with it the reader and the check,
// is chosen by the extension alone (see PictureFormat); the file is checked
// for an early end on the same open file before anything is decoded (the
// coverage of a GIF's pixels may be checked beside the decode, see
// GifCoverage), and when it has been decoded it must still be as long as
// it was when checked (a file cut meanwhile is refused). PNG,
// JPEG and TIFF are decoded by their own libraries straight into the bitmap
// (TIFF's 16-bit colour and floating point by Qt's reader); the
// other formats by Qt's readers, whose allocations are limited to a 32-bit
// picture of the largest size. Every failure throws HandlerError with the
// message for the error box.
class PictureReader {
public:
    // When the codes of a GIF are followed to know that they cover its
    // pixels: before the constructor returns, or on a second open of the
    // file while read decodes (a walk through all of the data, a sixth of
    // the decode's time). The walk of a picture too large to open, or of
    // one whose size Qt cannot tell, is never put off: a cut one is refused
    // as cut short before its size is looked at.
    enum class GifCoverage { kCheckedFirst, kCheckedWhileDecoding };

    // Throws "Unable to open file" with the name as given in double
    // quotes, "Unknown picture extension", or the message for a file cut
    // short.
    explicit PictureReader(const QString& fileName, GifCoverage gifCoverage = GifCoverage::kCheckedFirst);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The picture's size as its header gives it; invalid when the format
    // does not tell before decoding.
    QSize size();

    // Whether read can give a smaller picture for less work.
    bool canScaleDown() const { return static_cast<bool>(jpeg_); }
    // Decodes at about 1/denominator of the size (1, 2, 4 or 8), where
    // canScaleDown.
    void scaleDown(int denominator);

    // The picture as the plain bitmap that lines are drawn into
    // (QImage::Format_RGB32; transparent parts lie on white, as on paper).
    // Only once. With a progress, reports to it and throws LoadCancelled
    // when it is cancelled.
    QImage read(LoadProgress* progress = nullptr);

private:
    QImage decode(LoadProgress* progress);
    void readWithQt(const PictureFormat& format, qint64 extent, const QString& fileName, GifCoverage gifCoverage);
    void checkGifCoverage(const QString& fileName, GifCoverage gifCoverage);
    QImage decodeWhileCheckingCoverage(LoadProgress* progress);

    std::unique_ptr<QFile> file_;
    std::unique_ptr<QFile> coverageFile_;  // the GIF's second open, while its coverage is still to be checked
    bool (*coversItsPixels_)(QIODevice& file, const LoadProgress* progress) = nullptr;
    qint64 checkedSize_ = 0;
    std::unique_ptr<FilePrefix> prefix_;
    std::unique_ptr<PngReader> png_;
    std::unique_ptr<JpegReader> jpeg_;
    std::unique_ptr<TiffReader> tiff_;
    std::unique_ptr<QImageReader> qt_;
};

}  // namespace netcost::picture
