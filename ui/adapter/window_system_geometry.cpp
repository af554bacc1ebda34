// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/window_system_geometry.h"

#include <QGuiApplication>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#if defined(NETCOST_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace netcost::ui {

namespace {

#if defined(NETCOST_WITH_XCB)

xcb_connection_t* xConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands over replies allocated with malloc, which the caller must free. A null reply is fine
// here, as unique_ptr then skips the deleter.
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

// Window coordinates of Qt are the X server's divided by the window's
// device pixel ratio.
xcb_translate_coordinates_reply_t* translate(xcb_connection_t* x, const QWindow& from, QPointF at, xcb_window_t to) {
    // At a ratio of 1.5, the point (10, 20) is sent as (15, 30).
    const qreal ratio = from.devicePixelRatio();
    const auto cookie = xcb_translate_coordinates(x, static_cast<xcb_window_t>(from.winId()), to,
                                                  static_cast<int16_t>(std::lround(at.x() * ratio)),
                                                  static_cast<int16_t>(std::lround(at.y() * ratio)));
    return xcb_translate_coordinates_reply(x, cookie, nullptr);
}

// The child of the root window that holds the window: the window itself,
// or the frame a window manager put around it.
std::optional<xcb_window_t> topLevelOf(xcb_connection_t* x, xcb_window_t window) {
    // Each step climbs one parent and costs a round trip; the bound of 64 ends the climb whatever
    // the server answers.
    for (int depth = 0; depth < 64; ++depth) {
        const auto tree = owned(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
        window = tree->parent;
    }
    return std::nullopt;
}

#endif

}  // namespace

QPointF mapBetweenWindows(const QWindow& from, QPointF at, const QWindow& to) {
    if (&from == &to) return at;
#if defined(NETCOST_WITH_XCB)
    if (xcb_connection_t* x = xConnection()) {
        // The reply is in pixels of the target window, so it is divided by that window's ratio,
        // not the source's.
        if (const auto reply = owned(translate(x, from, at, static_cast<xcb_window_t>(to.winId()))))
            return QPointF(reply->dst_x, reply->dst_y) / to.devicePixelRatio();
    }
#endif
    return to.mapFromGlobal(from.mapToGlobal(at));
}

QWindow* topWindowAt(const QWindow& from, QPointF at, const QList<QWindow*>& windows) {
#if defined(NETCOST_WITH_XCB)
    if (xcb_connection_t* x = xConnection()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        // The root's child at the point is the window on top there.
        if (const auto reply = owned(translate(x, from, at, screen->root))) {
            // The server names the root's child, which may be a window manager's frame, so each
            // window is climbed to its own top level before comparing.
            for (QWindow* window : windows)
                if (reply->child != XCB_WINDOW_NONE &&
                    topLevelOf(x, static_cast<xcb_window_t>(window->winId())) == reply->child)
                    return window;
            // The server did answer: another program's window or the bare root is on top, so Qt's
            // record is not consulted.
            return nullptr;
        }
    }
#endif
    QWindow* top = QGuiApplication::topLevelAt(from.mapToGlobal(at).toPoint());
    return windows.contains(top) ? top : nullptr;
}

}  // namespace netcost::ui
