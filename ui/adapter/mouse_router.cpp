#include "mouse_router.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <optional>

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
                press(mouse, *button);
            else
                release(mouse, *button);
        }
    }
    // A double click follows its press as an event of its own; the press
    // has already been delivered.
    return QObject::eventFilter(watched, event);
}

void MouseRouter::press(const QMouseEvent& event, MouseButton button) {
    const int clicks = countClick(event);
    // Qt reports the buttons held; a left button no longer held ends the hold
    // even if its release never reached the window.
    if (!(event.buttons() & Qt::LeftButton) || button == MouseButton::Left) leftHeld_ = false;
    const bool over = overView(event);
    if (!over && !leftHeld_) return;
    if (button == MouseButton::Left) leftHeld_ = true;
    const QPoint p = viewPosition(event);
    if (onDown) onDown(button, shiftState(event, clicks), p.x(), p.y());
}

void MouseRouter::release(const QMouseEvent& event, MouseButton button) {
    const bool held = leftHeld_;
    if (button == MouseButton::Left) leftHeld_ = false;
    if (!held && !overView(event)) return;
    if (button == MouseButton::Left && !held) return;
    const QPoint p = viewPosition(event);
    if (onUp) onUp(button, shiftState(event, 0), p.x(), p.y());
}

// The window system sends the window the events over it (and, while a
// button is held, those of the pointer it holds); which of its controls lies
// under the pointer decides.
bool MouseRouter::overView(const QMouseEvent& event) const {
    if (!view_->isVisible()) return false;
    QWidget* window = view_->window();
    const QPoint global = event.globalPosition().toPoint();
    const QPoint at = window->mapFromGlobal(global);
    return window->rect().contains(at) && window->childAt(at) == view_ && !coveredByAnotherWindow(global);
}

// Only where another window of the program may lie above the point is the
// window system asked which window is on top there.
bool MouseRouter::coveredByAnotherWindow(const QPoint& global) const {
    QWidget* window = view_->window();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry().contains(global))
            return QGuiApplication::topLevelAt(global) != window->windowHandle();
    }
    return false;
}

QPoint MouseRouter::viewPosition(const QMouseEvent& event) const {
    const QPointF local = view_->mapFromGlobal(event.globalPosition());
    return {static_cast<int>(std::floor(local.x())), static_cast<int>(std::floor(local.y()))};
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
