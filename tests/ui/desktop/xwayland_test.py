#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""The real program on weston's Xwayland (Qt's X platform), where weston's
desktop shell places the window itself and frames it: a segment drawn with
the compositor's own pointer lies exactly from the press to the release,
the figures read its length, and File > Exit ends the program with 0.

weston runs nested in Xvfb, so that the X server's input (xdotool on Xvfb)
reaches it as a seat's pointer, and from weston Xwayland's clients; the
line is looked for on Xvfb's screen, where weston shows its output, the
figures are read off the accessibility bus.

    xwayland_test.py NETCOST"""

import re
import subprocess
import sys

from desktop_session import (START_BOUND, STEP_BOUND, Reader, Session, check_drawn_segment, exit_by_menu, figure, report,
                             wait_for, xdotool)

MAIN_TITLE = "Вычисление стоимости сети(ПКЯ)"
TOTAL, SEGMENT = "Общая длина=", "Длина сегмента="


def white_area(env, output):
    """The box, in screen coordinates, of the picture area that the output
    shows: the white run at least 400 pixels long that most rows share (the
    edits are narrow; the light frame is a few rows); None when there is
    none."""
    left, top, width, height = output
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
                          "gray:-"], env=env, capture_output=True, check=True, timeout=STEP_BOUND).stdout
    rows = {}
    for row in range(min(height, len(raw) // width)):
        for match in re.finditer(rb"\xff{400,}", raw[row * width:(row + 1) * width]):
            rows.setdefault((match.start(), match.end() - 1), []).append(row)
    if not rows:
        return None
    (start, end), picture_rows = max(rows.items(), key=lambda run: len(run[1]))
    return left + start, top + picture_rows[0], left + end, top + picture_rows[-1]


def pointer_of(env):
    """Where the X server of env has its pointer."""
    said = subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True, text=True,
                          check=True, timeout=STEP_BOUND).stdout
    place = dict(item.split(":", 1) for item in said.split() if ":" in item)
    return int(place["x"]), int(place["y"])


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        client, output = session.start_xwayland()
        screen = session.env
        netcost = session.start([program], env=dict(client, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        reader = Reader(pyatspi, netcost.pid)
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window", START_BOUND)
        total, segment = reader.wait(lambda: (figure(main_window, TOTAL), figure(main_window, SEGMENT)),
                                     "the figures")
        # Where the screen shows the picture: weston's shell places the window
        # where it likes, and tells it only in part; no one's idea of the
        # window's place is taken for where it shows.
        # (Until the program paints, its whole window is white.)
        picture = wait_for(lambda: (area := white_area(screen, output)) and area[2] - area[0] < 600 and area,
                           START_BOUND, "the picture area on the screen")
        x1, y1 = picture[0] + 100, picture[1] + 180
        x2 = x1 + 150
        # weston's pointer follows the X server's once it has come in from
        # outside weston's window. Each button waits until Xwayland has the
        # pointer where it was sent: weston loses a button that comes before
        # it has passed the motion on.
        xdotool(screen, "mousemove", output[0] + output[2] + 10, output[1] + output[3] + 10)
        for button, x in (("mousedown", x1), ("mouseup", x2)):
            xdotool(screen, "mousemove", x, y1)
            wait_for(lambda: pointer_of(client) == (x, y1), STEP_BOUND, "Xwayland's pointer to follow weston's")
            xdotool(screen, button, 1)
        # Then the pointer goes out of the way: weston draws it on its output.
        xdotool(screen, "mousemove", output[0] + output[2] - 10, output[1] + output[3] - 10)
        # 150 pixels at 150 pixels per inch and a scale of 1: 1 m.
        check_drawn_segment(reader, total, segment, screen, (x1, y1), x2, failures)
        exit_by_menu(main_window, netcost, failures, silent=False)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
