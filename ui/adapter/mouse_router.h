#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>

#include "form1_core.h"

class QMouseEvent;
class QWidget;

namespace netcost::ui {

// Delivers the mouse buttons of a window to one view in it.
//
// - A left press over the view holds the pointer for it until the left
//   button is released: that release and every press or release meanwhile
//   reach the view wherever the pointer is.
// - Other buttons hold nothing: their press and their release reach the
//   view only over it, also the release of a button pressed elsewhere.
// - The second, third and fourth press of a quick multiple click come as
//   presses again, flagged in the shift state.
// Coordinates are relative to the view's top-left corner, possibly negative
// or beyond it.
//
// It watches the window's native events, before Qt routes them to widgets.
class MouseRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(MouseButton, ShiftState, std::int32_t, std::int32_t)>;

    explicit MouseRouter(QWidget* view, QObject* parent = nullptr);

    // Watches the window that holds the view; call once it has its native
    // window (after it is created).
    void watchWindow();

    Handler onDown;
    Handler onUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QMouseEvent& event, MouseButton button);
    void release(const QMouseEvent& event, MouseButton button);
    bool overView(const QMouseEvent& event) const;
    QPoint viewPosition(const QMouseEvent& event) const;
    ShiftState shiftState(const QMouseEvent& event, int clicks) const;
    int countClick(const QMouseEvent& event);

    QWidget* view_;
    QObject* watched_ = nullptr;
    bool leftHeld_ = false;

    // The last press, for counting quick multiple clicks.
    Qt::MouseButton lastButton_ = Qt::NoButton;
    quint64 lastTime_ = 0;
    QPoint lastGlobal_;
    int clicks_ = 0;
};

}  // namespace netcost::ui
