// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_reader.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "core/errors.h"
#include "picture/file_prefix.h"
#include "picture/jpeg_reader.h"
#include "picture/picture_completeness.h"
#include "picture/picture_formats.h"
#include "picture/picture_loader.h"
#include "picture/picture_messages.h"
#include "picture/png_reader.h"
#include "picture/regular_file.h"
#include "picture/tiff_reader.h"

namespace netcost::picture {

namespace {

[[noreturn]] void fail(const QString& message) { throw HandlerError(message.toStdString()); }

// Qt's readers may allocate no more than a 32-bit picture of the largest
// size takes; one that would decode into more is refused.
void limitQtReaders() {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 >> 20));
        return true;
    }();
    (void)limited;
}

QString readerMessage(const QImageReader& reader) {
    const QString message = reader.errorString();
    if (reader.error() == QImageReader::UnknownError || message.isEmpty()) return QString::fromLatin1(kUndecodable);
    return message;
}

// Premultiplied colour laid on white, in place.
void layOnWhite(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = pixel[x];
            const unsigned under = 255 - qAlpha(p);
            pixel[x] = qRgb(qRed(p) + under, qGreen(p) + under, qBlue(p) + under);
        }
    }
}

// The picture as Format_RGB32, converted where it lies when Qt can do that.
QImage asBitmap(QImage picture) {
    if (picture.hasAlphaChannel()) {
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (picture.format() != QImage::Format_ARGB32_Premultiplied) fail(QString::fromLatin1(kOutOfMemory));
        layOnWhite(picture);
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    } else {
        picture.convertTo(QImage::Format_RGB32);
    }
    if (picture.isNull() || picture.format() != QImage::Format_RGB32) fail(QString::fromLatin1(kOutOfMemory));
    return picture;
}

bool fitsInMemory(QSize size) { return size.isValid() && qint64{size.width()} * size.height() <= kMaxPicturePixels; }

}  // namespace

PictureReader::PictureReader(const QString& fileName, GifCoverage gifCoverage) : file_(openRegularFile(fileName)) {
    if (!file_) fail(QStringLiteral("Unable to open file \"%1\"").arg(fileName));
    const PictureFormat* const format = pictureFormatFor(fileName);
    if (!format) fail(QStringLiteral("Unknown picture extension"));
    if (!format->startsLike(file_->peek(16))) fail(QString::fromLatin1(kUndecodable));
    const qint64 extent = pictureExtent(*format, *file_);
    if (extent == kHoldsTooMuch) fail(QString::fromLatin1(kUndecodable));
    if (extent == kEndsEarly || !file_->seek(0)) fail(QString::fromLatin1(kCutShort));
    checkedSize_ = file_->size();
    switch (format->decoder) {
    case Decoder::kPng:
        png_ = std::make_unique<PngReader>(*file_);
        break;
    case Decoder::kJpeg:
        jpeg_ = std::make_unique<JpegReader>(*file_);
        break;
    case Decoder::kTiff:
        tiff_ = std::make_unique<TiffReader>(*file_);
        if (tiff_->readsItself()) break;
        tiff_.reset();
        if (!file_->seek(0)) fail(QString::fromLatin1(kCutShort));
        readWithQt(*format, extent, fileName, gifCoverage);
        break;
    case Decoder::kQt:
        readWithQt(*format, extent, fileName, gifCoverage);
        break;
    }
}

void PictureReader::readWithQt(const PictureFormat& format, qint64 extent, const QString& fileName,
                               GifCoverage gifCoverage) {
    limitQtReaders();
    prefix_ = std::make_unique<FilePrefix>(*file_, extent);
    qt_ = std::make_unique<QImageReader>(prefix_.get(), QByteArray(format.name));
    qt_->setAutoDetectImageFormat(false);
    qt_->setAutoTransform(true);
    coversItsPixels_ = format.coversItsPixels;
    if (coversItsPixels_) checkGifCoverage(fileName, gifCoverage);
}

void PictureReader::checkGifCoverage(const QString& fileName, GifCoverage gifCoverage) {
    if (gifCoverage == GifCoverage::kCheckedWhileDecoding && fitsInMemory(qt_->size())) {
        coverageFile_ = openRegularFile(fileName);
        if (coverageFile_ && sameFile(*file_, *coverageFile_)) return;
        // Another file bears the name now, or none: the one that is decoded
        // is walked here and now.
        coverageFile_.reset();
    }
    const bool covered = coversItsPixels_(*file_, nullptr);
    if (!file_->seek(0) || !covered) fail(QString::fromLatin1(kCutShort));
}

PictureReader::~PictureReader() = default;

QSize PictureReader::size() {
    if (png_) return png_->size();
    if (jpeg_) return jpeg_->size();
    if (tiff_) return tiff_->size();
    return qt_->size();
}

void PictureReader::scaleDown(int denominator) {
    if (jpeg_) jpeg_->scaleDown(denominator);
}

QImage PictureReader::read(LoadProgress* progress) {
    if (progress) progress->throwIfCancelled();
    QImage picture = coverageFile_ ? decodeWhileCheckingCoverage(progress) : decode(progress);
    if (progress) progress->throwIfCancelled();
    // A reader that got fewer bytes than the file had when it was checked
    // may have taken what it got for the whole picture.
    if (file_->size() < checkedSize_) fail(QString::fromLatin1(kCutShort));
    if (progress) progress->report(1, 1);
    return picture;
}

// The walk reads its own open of the file: a QFile is not to be shared
// between threads. Whatever the decode gave, a GIF whose data does not
// cover its pixels is cut short, as when it was checked first; a cancel
// ends the walk too, and the join waits for nothing more. Should no thread
// be had, the walk runs after the decode.
QImage PictureReader::decodeWhileCheckingCoverage(LoadProgress* progress) {
    QFile* const file = coverageFile_.get();
    const auto coversItsPixels = coversItsPixels_;
    bool whole = false;
    std::exception_ptr walkFailure;
    const auto walkTheCodes = [&] {
        try {
            whole = coversItsPixels(*file, progress);
        } catch (...) {
            walkFailure = std::current_exception();
        }
    };
    std::optional<std::jthread> walk;
    try {
        walk.emplace(walkTheCodes);
    } catch (const std::system_error&) {
    }
    QImage picture;
    std::exception_ptr failure;
    try {
        picture = decode(progress);
    } catch (...) {
        failure = std::current_exception();
    }
    if (walk) walk->join();
    else walkTheCodes();
    if (walkFailure) std::rethrow_exception(walkFailure);
    if (progress) progress->throwIfCancelled();
    if (!whole) fail(QString::fromLatin1(kCutShort));
    if (failure) std::rethrow_exception(failure);
    return picture;
}

QImage PictureReader::decode(LoadProgress* progress) {
    if (png_) return png_->read(progress);
    if (jpeg_) return jpeg_->read(progress);
    if (tiff_) return tiff_->read(progress);
    prefix_->watch(progress);
    QImage picture;
    try {
        picture = qt_->read();
    } catch (const std::bad_alloc&) {
        fail(QString::fromLatin1(kOutOfMemory));
    }
    if (prefix_->stopped()) throw LoadCancelled();
    if (picture.isNull()) {
        // Qt's readers say nothing of their own allocations: a reader that
        // gave up where a bitmap of the picture's size cannot be had ran
        // out of memory.
        const QSize size = qt_->size();
        if (size.isValid() && !size.isEmpty() && QImage(size, QImage::Format_ARGB32).isNull())
            fail(QString::fromLatin1(kOutOfMemory));
        fail(readerMessage(*qt_));
    }
    return asBitmap(std::move(picture));
}

}  // namespace netcost::picture
