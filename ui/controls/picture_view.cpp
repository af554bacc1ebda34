// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/device_pixels.h"
#include "core/errors.h"
#include "core/wide_integer.h"

namespace netcost::ui {

namespace {

// Formats that a painter draws into in full colour.
bool takesColouredLines(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied:
        case QImage::Format_RGBX64:
        case QImage::Format_RGBA64:
        case QImage::Format_RGBA64_Premultiplied:
            return true;
        default:
            return false;
    }
}

// Steps of a line whose pixels are repainted as one rectangle: a long
// slanted line repaints a chain of small rectangles, not the whole view.
constexpr std::int64_t kStepsPerRectangle = 32;

// Walks the line from its start towards its end, one pixel per step along
// the longer side, leaving out the end point. Each pixel's place on the
// shorter side is the ideal line's, rounded; it is computed for each step on
// its own, so the steps outside the picture are skipped, not walked. Gives
// the painted pixels as a chain of rectangles.
QRegion paintLine(QImage& image, const QColor& colour, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = alongX ? std::abs(dx) : std::abs(dy);  // steps, the end left out
    const std::int64_t minor = alongX ? std::abs(dy) : std::abs(dx);
    const int majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (alongX ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = alongX ? x1 : y1;
    const std::int64_t minorStart = alongX ? y1 : x1;
    const std::int64_t majorSize = alongX ? image.width() : image.height();
    const std::int64_t minorSize = alongX ? image.height() : image.width();

    // The steps whose place on the longer side lies inside the picture.
    std::int64_t first = 0, last = major;  // [first, last)
    if (majorStep > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - majorStart);
    } else {
        first = std::max(first, majorStart - majorSize + 1);
        last = std::min(last, majorStart + 1);
    }

    QList<QRect> touched;
    QRect piece;
    for (std::int64_t i = first; i < last; ++i) {
        if ((i - first) % kStepsPerRectangle == 0 && !piece.isEmpty()) {
            touched << piece;
            piece = QRect();
        }
        // round(i * minor / major), ties away from the start
        const auto offset = static_cast<std::int64_t>((Wide(2) * Wide(i) * Wide(minor) + Wide(major)) / (Wide(2) * Wide(major)));
        const std::int64_t m = minorStart + minorStep * offset;
        if (m < 0 || m >= minorSize) continue;
        const std::int64_t M = majorStart + majorStep * i;
        const QPoint p = alongX ? QPoint(int(M), int(m)) : QPoint(int(m), int(M));
        image.setPixelColor(p, colour);
        piece |= QRect(p, QSize(1, 1));
    }
    if (!piece.isEmpty()) touched << piece;
    QRegion region;
    for (const QRect& rect : touched) region += rect;
    return region;
}

// The device pixels along one axis that show the picture pixels first..last
// of a view placed at `origin` in its window: where they start, and the
// picture pixel each shows.
struct DeviceSpan {
    qint64 start = 0;
    std::vector<int> shows;
};

DeviceSpan deviceSpan(int first, int last, int origin, qreal ratio) {
    const auto shown = [&](qint64 device) { return windowPixelOfDevicePixel(device, ratio) - origin; };
    auto start = static_cast<qint64>(std::floor((origin + first) * ratio)) - 1;
    auto end = static_cast<qint64>(std::ceil((origin + last + 1) * ratio)) + 1;
    while (start < end && shown(start) < first) ++start;
    while (end > start && shown(end - 1) > last) --end;
    DeviceSpan span{start, {}};
    span.shows.reserve(static_cast<std::size_t>(end - start));
    for (qint64 device = start; device < end; ++device) span.shows.push_back(static_cast<int>(shown(device)));
    return span;
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
}

void PictureView::setPicture(QImage picture) {
    if (!picture.isNull() && !takesColouredLines(picture.format())) {
        QImage converted = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                              : QImage::Format_RGB32);
        if (converted.isNull()) throw HandlerError("Out of memory");
        picture = std::move(converted);
    }
    const QRect old(QPoint(), pictureSize());
    picture_ = std::move(picture);
    white_ = QSize();
    update(old.united(picture_.rect()));
}

void PictureView::makeWhitePixels() const {
    if (white_.isEmpty()) return;
    QImage surface(white_, QImage::Format_RGB32);
    if (surface.isNull()) throw HandlerError("Out of memory");
    surface.fill(Qt::white);
    picture_ = std::move(surface);
    white_ = QSize();
}

void PictureView::ensureSurface() {
    makeWhitePixels();
    if (!picture_.isNull()) return;
    white_ = size().expandedTo(QSize(1, 1));
    makeWhitePixels();
}

void PictureView::fillSurface() {
    const QSize whole = picture_.isNull() && white_.isEmpty() ? size().expandedTo(QSize(1, 1)) : pictureSize();
    picture_ = QImage();
    white_ = whole;
    update(QRect(QPoint(), whole));
}

void PictureView::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    ensureSurface();
    const QRegion touched = paintLine(picture_, pen_, x1, y1, x2, y2);
    if (!touched.isEmpty()) update(touched);
}

void PictureView::paintEvent(QPaintEvent* event) {
    const QRegion area = event->region().intersected(QRect(QPoint(), pictureSize()));
    if (area.isEmpty()) return;
    QPainter painter(this);
    const qreal ratio = windowPixelRatio(*this);
    if (ratio != std::floor(ratio) && painter.deviceTransform().type() <= QTransform::TxScale) {
        paintDevicePixels(painter, area, ratio);
        return;
    }
    for (const QRect& part : area) {
        if (white_.isEmpty())
            painter.drawImage(part, picture_, part);
        else
            painter.fillRect(part, Qt::white);
    }
}

// Qt's own scaling of the picture to a fractional number of device pixels
// puts the border between two picture pixels where its rounding falls, not
// where the mouse is read: the device pixels are painted one by one instead,
// each with the picture pixel that device_pixels.h says it shows.
void PictureView::paintDevicePixels(QPainter& painter, const QRegion& area, qreal ratio) const {
    const QTransform toDevice = painter.deviceTransform();
    // The view's place in the device painted on, in window pixels: Qt puts
    // it there times its own ratio, which may be rounded.
    const QPoint origin(qRound(toDevice.dx() / toDevice.m11()), qRound(toDevice.dy() / toDevice.m22()));
    painter.setWorldTransform(toDevice.inverted(), true);  // from here on in device pixels
    const int bytes = white_.isEmpty() ? picture_.depth() / 8 : 0;
    for (const QRect& part : area) {
        const DeviceSpan columns = deviceSpan(part.left(), part.right(), origin.x(), ratio);
        const DeviceSpan rows = deviceSpan(part.top(), part.bottom(), origin.y(), ratio);
        const QSize size(static_cast<int>(columns.shows.size()), static_cast<int>(rows.shows.size()));
        if (size.isEmpty()) continue;
        const QPoint at(static_cast<int>(columns.start), static_cast<int>(rows.start));
        if (!white_.isEmpty()) {
            painter.fillRect(QRect(at, size), Qt::white);
            continue;
        }
        QImage piece(size, picture_.format());
        if (piece.isNull()) continue;  // no memory for it: the part stays as it was
        for (int y = 0; y < size.height(); ++y) {
            const uchar* from = picture_.constScanLine(rows.shows[static_cast<std::size_t>(y)]);
            uchar* to = piece.scanLine(y);
            for (int x = 0; x < size.width(); ++x)
                std::memcpy(to + x * bytes, from + columns.shows[static_cast<std::size_t>(x)] * bytes, bytes);
        }
        painter.drawImage(at, piece);
    }
}

}  // namespace netcost::ui
