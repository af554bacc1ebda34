// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/mouse_router.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "adapter/window_system_geometry.h"
#include "controls/device_pixels.h"

namespace netcost::ui {

namespace {

std::optional<MouseButton> coreButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        case Qt::BackButton: return MouseButton::Extra1;
        case Qt::ForwardButton: return MouseButton::Extra2;
        default: return std::nullopt;
    }
}

}  // namespace

MouseRouter::MouseRouter(QWidget* view, QObject* parent) : QObject(parent), view_(view) {}

void MouseRouter::watchWindow() {
    if (watching_) return;
    watching_ = true;
    qApp->installEventFilter(this);
}

bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWindow*>(watched);
    const bool viewsWindow = window == view_->window()->windowHandle();
    // Menus and other pop-ups handle their own clicks; a modal dialog holds
    // the rest of the program.
    const bool otherWindowOfOurs = !viewsWindow && (window->type() == Qt::Window || window->type() == Qt::Dialog) &&
                                   !QApplication::activeModalWidget();
    if (viewsWindow || otherWindowOfOurs) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (const auto button = coreButton(mouse.button())) {
            if (type == QEvent::MouseButtonPress)
                press(*window, mouse, *button);
            else
                release(*window, mouse, *button);
        }
    }
    // A double click follows its press as an event of its own; the press
    // has already been delivered.
    return QObject::eventFilter(watched, event);
}

void MouseRouter::press(const QWindow& window, const QMouseEvent& event, MouseButton button) {
    const int clicks = countClick(event);
    // Qt reports the buttons held; a left button no longer held ends the hold
    // even if its release never reached the window.
    if (!(event.buttons() & Qt::LeftButton) || button == MouseButton::Left) leftHeld_ = false;
    const QPointF at = inViewsWindow(window, event);
    const bool over = overView(window, event, at);
    if (!over && !leftHeld_) return;
    if (button == MouseButton::Left) leftHeld_ = true;
    const QPoint p = viewPosition(at);
    if (onDown) onDown(button, shiftState(event, clicks), p.x(), p.y());
}

void MouseRouter::release(const QWindow& window, const QMouseEvent& event, MouseButton button) {
    const bool held = leftHeld_;
    if (button == MouseButton::Left) leftHeld_ = false;
    const QPointF at = inViewsWindow(window, event);
    if (!held && !overView(window, event, at)) return;
    if (button == MouseButton::Left && !held) return;
    const QPoint p = viewPosition(at);
    if (onUp) onUp(button, shiftState(event, 0), p.x(), p.y());
}

// The event's own position is exact in its window; the window system maps it
// into the view's window when the event came to another one. Qt's record
// of where the windows are may be stale.
QPointF MouseRouter::inViewsWindow(const QWindow& window, const QMouseEvent& event) const {
    return mapBetweenWindows(window, event.position(), *view_->window()->windowHandle());
}

// The window system sends the window the events over it (and, while a
// button is held, those of the pointer it holds); which of its controls lies
// under the pointer decides.
bool MouseRouter::overView(const QWindow& window, const QMouseEvent& event, QPointF inWindow) const {
    if (!view_->isVisible()) return false;
    QWidget* viewsWindow = view_->window();
    const QPoint at = windowPixelAt(inWindow, windowPixelRatio(*view_));
    return viewsWindow->rect().contains(at) && viewsWindow->childAt(at) == view_ &&
           !coveredByAnotherWindow(window, event);
}

// Only while another window of the program is shown is the window system
// asked which window is on top at the point.
bool MouseRouter::coveredByAnotherWindow(const QWindow& window, const QMouseEvent& event) const {
    QWindow* viewsWindow = view_->window()->windowHandle();
    QList<QWindow*> shown{viewsWindow};
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other->isVisible() && other->windowHandle() && other->windowHandle() != viewsWindow)
            shown << other->windowHandle();
    if (shown.size() == 1) return false;
    QWindow* top = topWindowAt(window, event.position(), shown);
    return top && top != viewsWindow;
}

// The pixel the screen shows under the pointer: at a fractional display
// scale not the one the logical position falls in (see device_pixels.h).
QPoint MouseRouter::viewPosition(QPointF inViewsWindow) const {
    return windowPixelAt(inViewsWindow, windowPixelRatio(*view_)) - view_->mapTo(view_->window(), QPoint());
}

int MouseRouter::countClick(const QMouseEvent& event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPoint global = event.globalPosition().toPoint();
    const bool quick = event.button() == lastButton_ && event.timestamp() - lastTime_ < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                       (global - lastGlobal_).manhattanLength() <= hints->mouseDoubleClickDistance();
    clicks_ = quick && clicks_ < 4 ? clicks_ + 1 : 1;
    lastButton_ = event.button();
    lastTime_ = event.timestamp();
    lastGlobal_ = global;
    return clicks_;
}

ShiftState MouseRouter::shiftState(const QMouseEvent& event, int clicks) const {
    ShiftState s;
    const Qt::KeyboardModifiers m = event.modifiers();
    s.shift = m & Qt::ShiftModifier;
    s.ctrl = m & Qt::ControlModifier;
    s.alt = m & Qt::AltModifier;
    const Qt::MouseButtons b = event.buttons();
    s.left = b & Qt::LeftButton;
    s.right = b & Qt::RightButton;
    s.middle = b & Qt::MiddleButton;
    s.doubleClick = clicks == 2;
    s.tripleClick = clicks == 3;
    s.quadrupleClick = clicks == 4;
    return s;
}

}  // namespace netcost::ui
