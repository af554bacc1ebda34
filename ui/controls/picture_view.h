// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

#include <cstdint>

namespace netcost::ui {

// The picture of the main window and the surface that segments are drawn on.
//
// The picture is shown unscaled with its top-left corner at the view's
// top-left corner; where it does not reach, the parent shows through. It is
// never resized with the view. A view coordinate is a picture pixel. At a
// display scale that gives a picture pixel a fractional number of device
// pixels, each device pixel shows the picture pixel of device_pixels.h,
// the one the mouse is read at there.
//
// The surface is the picture itself: fillSurface and drawLine paint into it,
// so drawn lines belong to the picture (and print with it). When the view
// holds no picture, the first use of the surface creates a white picture of
// the view's current size. Only the touched pixels are repainted, a long
// line as a chain of small rectangles along it.
//
// A whitened picture holds no pixels until they are asked for (drawn on,
// or read through picture()): whitening lets the old bitmap go at once, so
// that a plan opened over another never has both in memory.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // The current picture; a null image while the view holds none. A
    // whitened picture gets its white pixels here; throws
    // netcost::HandlerError when there is no memory for them.
    QImage& picture() {
        makeWhitePixels();
        return picture_;
    }
    const QImage& picture() const {
        makeWhitePixels();
        return picture_;
    }
    // The size of the current picture, without making its pixels.
    QSize pictureSize() const { return white_.isEmpty() ? picture_.size() : white_; }

    // Replaces the picture. A picture that cannot take coloured lines
    // (monochrome, indexed, grey or low-depth colour) is converted to 32-bit
    // colour first; throws netcost::HandlerError when there is no memory for
    // that, and the previous picture stays.
    void setPicture(QImage picture);

    // Fills the whole surface white: the picture keeps its size, its pixels
    // go until they are needed.
    void fillSurface();

    // The pen: 1 pixel, solid.
    void setPenColour(const QColor& colour) { pen_ = colour; }
    QColor penColour() const { return pen_; }

    // Draws a line from (x1, y1) to (x2, y2) with the pen, painting every
    // pixel of it but the end point: a line from a point to itself paints
    // nothing. What falls outside the picture is not painted.
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintDevicePixels(QPainter& painter, const QRegion& area, qreal ratio) const;
    void ensureSurface();
    void makeWhitePixels() const;

    mutable QImage picture_;
    mutable QSize white_;  // the size of a whitened picture that has no pixels yet
    QColor pen_ = Qt::black;
};

}  // namespace netcost::ui
