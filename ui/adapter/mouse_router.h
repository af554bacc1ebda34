// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>

#include "core/form1_core.h"

class QMouseEvent;
class QWidget;
class QWindow;

namespace netcost::ui {

// Delivers the mouse buttons of the program's windows to one view.
//
// - A left press over the view holds the pointer for it until the left
//   button is released: that release and every press or release meanwhile
//   reach the view wherever the pointer is.
// - Other buttons hold nothing: their press and their release reach the
//   view only over it, also the release of a button pressed elsewhere, in
//   another window of the program included (the window system gives such a
//   release to the window where the button went down). Over the view means
//   over the part of it that no other window of the program covers.
// - While a modal dialog is open, events of other windows reach nothing.
// - The second, third and fourth press of a quick multiple click come as
//   presses again, flagged in the shift state.
// Coordinates are relative to the view's top-left corner, possibly negative
// or beyond it. They come from the event's own position in its window, and
// from the window system where that window is not the view's: never from
// Qt's record of where the windows are, which a window manager can leave
// stale. They name the pixel the screen shows under the pointer, at every
// display scale.
//
// It watches the native events of the windows, before Qt routes them to
// widgets.
class MouseRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(MouseButton, ShiftState, std::int32_t, std::int32_t)>;

    explicit MouseRouter(QWidget* view, QObject* parent = nullptr);

    // Starts watching the windows; call once the view's window has its
    // native window (after it is created).
    void watchWindow();

    Handler onDown;
    Handler onUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QWindow& window, const QMouseEvent& event, MouseButton button);
    void release(const QWindow& window, const QMouseEvent& event, MouseButton button);
    QPointF inViewsWindow(const QWindow& window, const QMouseEvent& event) const;
    bool overView(const QWindow& window, const QMouseEvent& event, QPointF inWindow) const;
    bool coveredByAnotherWindow(const QWindow& window, const QMouseEvent& event) const;
    QPoint viewPosition(QPointF inViewsWindow) const;
    ShiftState shiftState(const QMouseEvent& event, int clicks) const;
    int countClick(const QMouseEvent& event);

    QWidget* view_;
    bool watching_ = false;
    bool leftHeld_ = false;

    // The last press, for counting quick multiple clicks.
    Qt::MouseButton lastButton_ = Qt::NoButton;
    quint64 lastTime_ = 0;
    QPoint lastGlobal_;
    int clicks_ = 0;
};

}  // namespace netcost::ui
