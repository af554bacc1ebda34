// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace netcost::ui {

namespace {

// Keeps a window inside its screen's available area through an event filter on the window and,
// once shown, on its native handle. Show fits it at once and clears framed_; the next exposed
// Expose fits it again and sets framed_, so later exposures move nothing. Each axis is fitted
// apart: start 1800, length 400 in an area from 0 to 1920 gives 1520.
int fittedStart(int start, int length, int areaStart, int areaLength) {
    // Must come before the clamp, whose upper bound would otherwise fall below its lower one,
    // which is undefined.
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// A top-left corner that lies on no screen falls back to the screen Qt assigns the window.
QScreen* screenOf(const QWidget& window) {
    if (QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().topLeft())) return screen;
    return window.screen();
}

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            fit();
            // The first exposure after each showing comes once the window
            // system has put its frame around the window.
            if (QWindow* handle = window_.windowHandle(); handle && handle != handle_) {
                // Remembered so that a recreated native window gets the filter too.
                handle_ = handle;
                handle->installEventFilter(this);
            }
            framed_ = false;
        } else if (watched == handle_ && event->type() == QEvent::Expose && !framed_ && handle_->isExposed()) {
            framed_ = true;
            fit();
        }
        // Events are only watched, so the window still handles each one.
        return false;
    }

private:
    void fit() {
        const QScreen* screen = screenOf(window_);
        if (!screen) return;
        const QRect frame = window_.frameGeometry();
        const QPoint topLeft = fittedTopLeft(frame, screen->availableGeometry());
        if (topLeft != frame.topLeft()) window_.move(topLeft);
    }

    QWidget& window_;
    QWindow* handle_ = nullptr;
    bool framed_ = false;
};

}  // namespace

QPoint fittedTopLeft(const QRect& frame, const QRect& available) {
    return {fittedStart(frame.x(), frame.width(), available.x(), available.width()),
            fittedStart(frame.y(), frame.height(), available.y(), available.height())};
}

// Not leaked: the window is the parent and deletes it.
void keepOnScreen(QWidget& window) { new ScreenKeeper(window); }

}  // namespace netcost::ui
