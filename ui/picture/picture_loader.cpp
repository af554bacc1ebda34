#include "picture_loader.h"

#include <new>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "errors.h"
#include "picture_completeness.h"
#include "picture_formats.h"

namespace netcost::picture {

namespace {

[[noreturn]] void fail(const QString& message) { throw HandlerError(message.toStdString()); }

QString readerMessage(const QImageReader& reader) {
    const QString message = reader.errorString();
    if (reader.error() == QImageReader::UnknownError || message.isEmpty())
        return QStringLiteral("Unable to read image data");
    return message;
}

void checkSize(QSize size) {
    if (!size.isValid() || qint64{size.width()} * size.height() <= kMaxPicturePixels) return;
    fail(QStringLiteral("The picture is too large to open: %1 x %2 pixels, more than %3 million")
             .arg(size.width())
             .arg(size.height())
             .arg(kMaxPicturePixels / 1000000));
}

// While it lives, takes what Qt's JPEG reader warns. libjpeg tells of
// entropy-coded data that ends before the picture does only by a warning
// (the first one it has), and the reader then paints the rest grey and
// reports success; that warning is the reader's own message for the
// failure. The reader's other warnings are dropped: the error box tells
// what matters. With Qt's JPEG warnings switched off by logging rules,
// nothing arrives here and the reader's verdict stands.
class JpegWarnings {
public:
    JpegWarnings() : previous_(qInstallMessageHandler(&JpegWarnings::take)) { current_ = this; }
    ~JpegWarnings() {
        current_ = nullptr;
        qInstallMessageHandler(previous_);
    }
    JpegWarnings(const JpegWarnings&) = delete;
    JpegWarnings& operator=(const JpegWarnings&) = delete;

    // The warning that data ended early, if there was one.
    const QString& endedEarly() const { return endedEarly_; }

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        JpegWarnings* self = current_;
        if (self && context.category && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0) {
            if (self->endedEarly_.isEmpty() && message.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
                self->endedEarly_ = message;
            return;
        }
        if (self && self->previous_) self->previous_(type, context, message);
    }

    static inline JpegWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    QString endedEarly_;
};

QImage decode(QFile& file, const QByteArray& format) {
    QImageReader::setAllocationLimit(kDecodeLimitMegabytes);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    checkSize(reader.size());
    const JpegWarnings warnings;
    QImage picture;
    try {
        picture = reader.read();
    } catch (const std::bad_alloc&) {
        fail(QStringLiteral("Out of memory"));
    }
    if (picture.isNull()) fail(readerMessage(reader));
    if (!warnings.endedEarly().isEmpty()) fail(warnings.endedEarly());
    checkSize(picture.size());
    return picture;
}

void checkComplete(QFile& file, const QByteArray& format) {
    const qint64 size = file.size();
    if (size <= 0) return;
    uchar* bytes = file.map(0, size);
    if (!bytes) return;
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

}  // namespace netcost::picture
