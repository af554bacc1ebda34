// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/device_pixels.h"

#include <QWidget>
#include <QWindow>

#include <cmath>

namespace netcost::ui {

qint64 windowPixelOfDevicePixel(qint64 device, qreal ratio) {
    return static_cast<qint64>(std::ceil((static_cast<qreal>(device) + 0.5) / ratio)) - 1;
}

namespace {

// Far below the 1/256 of a pixel that the finest positions (Wayland's)
// are given in, far above the rounding error of a division.
constexpr qreal kRoundingError = 1e-6;

qint64 windowPixelAlong(qreal logical, qreal ratio) {
    const auto device = static_cast<qint64>(std::floor(logical * ratio + kRoundingError));
    return windowPixelOfDevicePixel(device, ratio);
}

}  // namespace

QPoint windowPixelAt(QPointF inWindow, qreal ratio) {
    return {static_cast<int>(windowPixelAlong(inWindow.x(), ratio)),
            static_cast<int>(windowPixelAlong(inWindow.y(), ratio))};
}

qreal windowPixelRatio(const QWidget& widget) {
    const QWindow* window = widget.window()->windowHandle();
    return window ? window->devicePixelRatio() : widget.devicePixelRatioF();
}

}  // namespace netcost::ui
