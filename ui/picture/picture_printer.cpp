// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_printer.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>

#include "core/errors.h"

namespace netcost::picture {

PrintScale printScale(int printerDpiX, int printerDpiY, int windowDpi) {
    if (windowDpi <= 0) throw HandlerError(kDivisionByZeroMessage);
    return {printerDpiX / windowDpi, printerDpiY / windowDpi};
}

namespace {

// The pixels of one line of the picture that land on the page, at least in
// part.
int onPage(int pictureLength, int scale, int pageLength) {
    if (scale <= 0) return 0;
    return static_cast<int>(std::min<qint64>(pictureLength, (qint64{pageLength} + scale - 1) / scale));
}

}  // namespace

void printPicture(QPaintDevice& printer, const QImage& picture, int windowDpi) {
    const PrintScale scale = printScale(printer.logicalDpiX(), printer.logicalDpiY(), windowDpi);
    const QRect source(0, 0, onPage(picture.width(), scale.x, printer.width()),
                       onPage(picture.height(), scale.y, printer.height()));

    QPainter painter;
    if (!painter.begin(&printer)) throw HandlerError("Unable to start the print job");
    // Lines one pixel wide must not blur: no lossy compression on the way.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setClipRect(QRect(0, 0, printer.width(), printer.height()));
    if (!source.isEmpty()) {
        const QRect target(0, 0, source.width() * scale.x, source.height() * scale.y);
        painter.drawImage(target, picture, source);
    }
    if (!painter.end()) throw HandlerError("The print job failed");
}

}  // namespace netcost::picture
