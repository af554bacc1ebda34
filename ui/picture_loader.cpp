/*
 * Turns a picture file into an opaque RGB32 bitmap in one call. loadPicture opens the file, takes
 * the format from its name, looks for an early end in the mapped bytes, and only then lets Qt
 * decode and lays the result on white. Each step that fails throws HandlerError, so a returned
 * bitmap has passed them all.
 */
#include "picture_loader.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "errors.h"
#include "picture_completeness.h"
#include "picture_formats.h"

namespace netcost {

namespace {

[[noreturn]] void fail(const QString& message) { throw HandlerError(message.toStdString()); }

QString readerMessage(const QImageReader& reader) {
    const QString message = reader.errorString();
    if (reader.error() == QImageReader::UnknownError || message.isEmpty())
        return QStringLiteral("Unable to read image data");
    return message;
}

// An invalid size passes, since some formats do not tell theirs before decoding. The product needs
// 64 bits: 70000 x 70000 is 4,900,000,000, more than an int holds.
void checkSize(QSize size) {
    if (!size.isValid() || qint64{size.width()} * size.height() <= kMaxPicturePixels) return;
    fail(QStringLiteral("The picture is too large to open: %1 x %2 pixels, more than %3 million")
             .arg(size.width())
             .arg(size.height())
             .arg(kMaxPicturePixels / 1000000));
}

QImage decode(QFile& file, const QByteArray& format) {
    QImageReader::setAllocationLimit(kDecodeLimitMegabytes);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    checkSize(reader.size());
    QImage picture = reader.read();
    if (picture.isNull()) fail(readerMessage(reader));
    // Catches a picture whose size the reader could not tell beforehand.
    checkSize(picture.size());
    return picture;
}

void checkComplete(QFile& file, const QByteArray& format) {
    const qint64 size = file.size();
    if (size <= 0) return;
    uchar* bytes = file.map(0, size);
    if (!bytes) return;
    // The view points into the mapping, so the answer is taken before unmap. Mapping leaves the
    // file position alone, and decode still starts at the first byte.
    const bool cut = endsEarly(format, QByteArrayView(bytes, size));
    file.unmap(bytes);
    if (cut) fail(QStringLiteral("Unable to read image data: the file is truncated"));
}

QImage asBitmap(const QImage& picture) {
    if (!picture.hasAlphaChannel()) {
        QImage bitmap = picture.convertToFormat(QImage::Format_RGB32);
        if (bitmap.isNull()) fail(QStringLiteral("Out of memory"));
        return bitmap;
    }
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    if (bitmap.isNull()) fail(QStringLiteral("Out of memory"));
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, picture);
    return bitmap;
}

}  // namespace

QImage loadPicture(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Unable to open file \"%1\"").arg(fileName));
    const QByteArray format = pictureFormatFor(fileName);
    if (format.isEmpty()) fail(QStringLiteral("Unknown picture extension"));
    checkComplete(file, format);
    const QImage picture = decode(file, format);
    return asBitmap(picture);
}

}  // namespace netcost
