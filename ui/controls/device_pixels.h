// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QPointF>
#include <QtGlobal>

class QWidget;

namespace netcost::ui {

// Which pixel of a window's own coordinates the screen shows at each of its
// device pixels, when a window pixel spans a fractional number of device
// pixels (a display scale of 1.25, 1.75 ...). The picture view paints by
// this and the mouse is read by it, so that a press lands on the picture
// pixel the screen shows under the pointer.
//
// A device pixel shows the window pixel that holds its centre. A centre on
// the border of two goes to the first of them: the clip Qt gives a widget
// whose edge falls there starts at the next device pixel.

// The window pixel shown at device pixel `device` (along one axis), at
// `ratio` device pixels to a window pixel.
qint64 windowPixelOfDevicePixel(qint64 device, qreal ratio);

// The window pixel under a point of the window given in its own (logical)
// coordinates, as Qt gives a mouse event's position: the device pixel under
// the point first, then the window pixel it shows. X11 positions are whole
// device pixels, which come back from Qt's division by the ratio a rounding
// error either side.
QPoint windowPixelAt(QPointF inWindow, qreal ratio);

// The ratio of device pixels to window pixels of the window that shows the
// widget: the window's exact one (a widget's own is rounded to 1/65536).
qreal windowPixelRatio(const QWidget& widget);

}  // namespace netcost::ui
