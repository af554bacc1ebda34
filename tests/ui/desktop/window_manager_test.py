#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Lines land under the pointer wherever a window manager puts the window,
and even when the program's idea of where its window is is wrong.

The real program runs under openbox on Xvfb. The window manager moves the
window, and a segment is drawn with the X server's own input; then the
program is told a wrong place for its window (a synthetic configure notice
of the kind a window manager sends, as weston's does when its frame and the
window's place disagree), and another segment is drawn, then one whose
release comes to the About window where its button went down. Each line
must lie exactly from the press to the release, as the screen shows it.
Ctrl+Q then ends the program with 0.

    window_manager_test.py NETCOST"""

import ctypes
import struct
import subprocess
import sys

from desktop_session import START_BOUND, STEP_BOUND, Session, dark_box, wait_for, window_geometry, window_of, xdotool

TITLE, ABOUT_TITLE = "Вычисление стоимости сети(ПКЯ)", "About"
CONFIGURE_NOTIFY = 22


def tell_wrong_place(display, window, x, y, width, height):
    """Sends the program, and no one else, a synthetic configure notice that
    puts its window at (x, y); returns once the X server has queued it,
    ahead of any input that comes later."""
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_char_p]
    xcb.xcb_flush.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_input_focus.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_input_focus.restype = ctypes.c_uint
    xcb.xcb_get_input_focus_reply.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
    xcb.xcb_get_input_focus_reply.restype = ctypes.c_void_p
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]
    connection = xcb.xcb_connect(display.encode(), None)
    if not connection:
        raise RuntimeError("cannot reach the X server")
    try:
        event = struct.pack("<BBHIIIhhHHHBB4x", CONFIGURE_NOTIFY, 0, 0, window, window, 0, x, y, width, height, 0, 0, 0)
        # No event mask: the event goes to the client that made the window.
        xcb.xcb_send_event(connection, 0, window, 0, event)
        libc.free(xcb.xcb_get_input_focus_reply(connection, xcb.xcb_get_input_focus(connection), None))
    finally:
        xcb.xcb_disconnect(connection)


def draw_and_look(env, origin, start, end, press_elsewhere=None):
    """Draws from start to end (points of the window) and returns where the
    screen shows the line, with what it should be. With press_elsewhere (a
    point of the screen) the line is drawn with the right button, whose
    release counts wherever it was pressed: a click at the start, then a
    press there and the release at the end."""
    x1, y1 = origin[0] + start[0], origin[1] + start[1]
    x2, y2 = origin[0] + end[0], origin[1] + end[1]
    if press_elsewhere:
        xdotool(env, "mousemove", x1, y1, "click", 3, "mousemove", *press_elsewhere, "mousedown", 3,
                "mousemove", x2, y2, "mouseup", 3)
    else:
        xdotool(env, "mousemove", x1, y1, "mousedown", 1, "mousemove", x2, y2, "mouseup", 1)
    # A 1-pixel line leaves out its end point.
    expected = (x1, y1, x2 - 1, y2)
    area = (x1 - 80, y1 - 80, x2 - x1 + 160, 161)
    try:
        wait_for(lambda: dark_box(env, *area) == expected, STEP_BOUND, "the line under the pointer")
        return expected, expected
    except AssertionError:
        return dark_box(env, *area), expected


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        display = session.start_display()
        session.start_window_manager()
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        netcost = session.start([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        window = window_of(env, netcost.pid, TITLE)
        xdotool(env, "windowmove", "--sync", window, 300, 150)
        origin = wait_for(lambda: (g := window_geometry(env, window))[:2] != (217, 314) and g, START_BOUND,
                          "the window manager to move the window")
        # The picture area lies right of the 145-pixel panel, under the menu.
        seen, expected = draw_and_look(env, origin, (260, 200), (410, 200))
        if seen != expected:
            failures.append(f"moved by the window manager: the line from the pointer {expected} lies at {seen}")
        x, y, width, height = window_geometry(env, window)
        tell_wrong_place(display, int(window), x + 40, y + 60, width, height)
        seen, expected = draw_and_look(env, (x, y), (260, 330), (410, 330))
        if seen != expected:
            failures.append(f"a wrong place told: the line from the pointer {expected} lies at {seen}")
        # A release that the window system gives to the About window, where
        # its button went down, mapped into the main window by the server.
        xdotool(env, "windowactivate", "--sync", window)
        xdotool(env, "key", "alt+a")
        about = window_of(env, netcost.pid, ABOUT_TITLE)
        xdotool(env, "windowmove", "--sync", about, 350, 760)
        about_x, about_y = wait_for(lambda: (g := window_geometry(env, about))[1] > 700 and g, START_BOUND,
                                    "the About window below the main window")[:2]
        seen, expected = draw_and_look(env, (x, y), (260, 420), (410, 420), (about_x + 100, about_y + 20))
        if seen != expected:
            failures.append(f"released over the picture, pressed in About: the line {expected} lies at {seen}")
        xdotool(env, "windowactivate", "--sync", window)
        xdotool(env, "key", "ctrl+q")
        try:
            code = netcost.wait(timeout=STEP_BOUND)
            if code != 0:
                failures.append(f"the program ended with {code}: {netcost.stderr.read().strip()}")
        except subprocess.TimeoutExpired:
            failures.append("Ctrl+Q did not end the program")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
