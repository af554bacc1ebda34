/*
 * Shows a picture and draws lines into it for good: the lines become pixels of picture_, and
 * paintEvent merely copies the exposed part to the widget. The methods that change picture_ call
 * update for the area concerned. Drawing or filling without a picture first creates a white
 * surface of the widget's current size.
 */
#include "picture_view.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "errors.h"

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

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // The picture stays fixed to the top left corner, so on a resize Qt need only repaint what is
    // newly exposed.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
}

void PictureView::setPicture(QImage picture) {
    if (!picture.isNull() && !takesColouredLines(picture.format())) {
        QImage converted = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                              : QImage::Format_RGB32);
        // Thrown before picture_ is touched, so the old picture stays.
        if (converted.isNull()) throw HandlerError("Out of memory");
        picture = std::move(converted);
    }
    // The union also repaints what only the old picture covered: 400 x 300 replaced by 300 x 400
    // updates 400 x 400.
    const QRect old = picture_.rect();
    picture_ = std::move(picture);
    update(old.united(picture_.rect()));
}

void PictureView::ensureSurface() {
    if (!picture_.isNull()) return;
    // A QImage with a zero side would be null, so a widget of 0 x 50 gets a surface of 1 x 50.
    QImage surface(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (surface.isNull()) throw HandlerError("Out of memory");
    surface.fill(Qt::white);
    picture_ = std::move(surface);
}

void PictureView::fillSurface() {
    ensureSurface();
    picture_.fill(Qt::white);
    update(picture_.rect());
}

void PictureView::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    ensureSurface();
    if (x1 == x2 && y1 == y2) return;
    // Both corners belong to the rectangle: x from 10 to 4 gives columns 4 to 10, seven wide.
    const QRect bounds = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    const QRect touched = bounds.intersected(picture_.rect());
    if (touched.isEmpty()) return;

    // The raster painter leaves out the last pixel of a 1-pixel line with a
    // flat cap; the start point is always painted.
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
    painter.end();
    update(touched);
}

void PictureView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect().intersected(picture_.rect());
    if (area.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(area, picture_, area);
}

}  // namespace netcost::ui
