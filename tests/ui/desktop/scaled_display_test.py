#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""At a display scale that gives a picture pixel a fractional number of
device pixels, a press and a release land on the picture pixel that the
screen shows under the pointer, and the line is drawn from that pixel to
that pixel.

The real program runs on Xvfb (Qt's X11 platform) with QT_SCALE_FACTOR set,
and opens a plan whose every pixel has its own colour, so that the screen
tells which picture pixel each device pixel shows. Ten segments are drawn
with the X server's own pointer at device pixels of every phase against
the picture pixels' borders, each released on a device pixel that shows the
pixel 150 to the right of the one pressed (on another device row of it
where it has one): each must measure 150 pixels, 1 m at 150 pixels per inch
and a scale of 1, and cover on the screen exactly the picture pixels from
the pressed one to the one before the released, each of them whole.

    scaled_display_test.py NETCOST SCALE"""

import subprocess
import sys

from desktop_session import (START_BOUND, STEP_BOUND, Reader, Session, exit_by_menu, figure, name_field, report,
                             text_of, wait_for, window_of, xdotool)

MAIN_TITLE = "Вычисление стоимости сети(ПКЯ)"
TOTAL, SEGMENT = "Общая длина=", "Длина сегмента="
SIDE = 256
BLUE = 0x80
SEGMENTS = 10
LENGTH = 150


def make_plan(path):
    """A plan of SIDE x SIDE whose pixel (x, y) has the colour (x, y, BLUE)."""
    rows = bytes(value for y in range(SIDE) for x in range(SIDE) for value in (x, y, BLUE))
    ppm = path.with_suffix(".ppm")
    ppm.write_bytes(b"P6 %d %d 255\n" % (SIDE, SIDE) + rows)
    subprocess.run(["convert", str(ppm), str(path)], check=True, timeout=STEP_BOUND)


class Shot:
    """The screen's area (left, top, width, height), pixel by pixel."""

    def __init__(self, env, left, top, width, height):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth",
                                   "8", "rgb:-"], env=env, capture_output=True, check=True, timeout=STEP_BOUND).stdout

    def at(self, x, y):
        i = 3 * ((y - self.top) * self.width + (x - self.left))
        return tuple(self.raw[i:i + 3])

    def find(self, colour):
        return [(self.left + i % self.width, self.top + i // self.width) for i in range(self.width * self.height)
                if tuple(self.raw[3 * i:3 * i + 3]) == colour]


def plan_on_screen(shot):
    """The device pixels that show the plan, each with the picture pixel it
    shows, or a failure."""
    first, last = shot.find((0, 0, BLUE)), shot.find((SIDE - 1, SIDE - 1, BLUE))
    if not first or not last:
        return None, f"the plan's corners are not on the screen: {first[:1]}, {last[:1]}"
    (left, top), (right, bottom) = min(first), max(last)
    shown = {}
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            r, g, b = shot.at(x, y)
            if b != BLUE:
                return None, f"the device pixel ({x}, {y}) inside the plan shows {(r, g, b)}, no pixel of it"
            shown[x, y] = (r, g)
    return shown, None


def drawn_pixels(before, after, shown):
    """The picture pixels the lines cover on the screen, the device pixels
    that show such a pixel only in part, and those that show another pixel
    of the picture than before."""
    changed = {xy for xy in shown if after.at(*xy) != before.at(*xy)}
    colours = [after.at(*xy) for xy in changed]
    line = max(set(colours), key=colours.count) if colours else None
    covered = {shown[xy] for xy in changed if after.at(*xy) == line}
    partial = [xy for xy in shown if shown[xy] in covered and after.at(*xy) != line]
    moved = [xy for xy in changed if after.at(*xy) != line]
    return covered, partial, moved


def main():
    program, scale = sys.argv[1], sys.argv[2]
    failures = []
    with Session() as session:
        session.start_display("1920x1200")
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_SCALE_FACTOR=scale)
        plan = session.home / "plan.png"
        make_plan(plan)
        # The Open dialog starts in the working folder, the plan's.
        netcost = session.start([program], cwd=session.home, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        reader = Reader(pyatspi, netcost.pid)
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window", START_BOUND)
        total, segment = reader.wait(lambda: (figure(main_window, TOTAL), figure(main_window, SEGMENT)),
                                     "the figures")
        window = window_of(env, netcost.pid, MAIN_TITLE)
        reader.activate(env, window, main_window)
        xdotool(env, "key", "ctrl+o")

        def dialog_shown():
            return any(node.getRoleName() in ("dialog", "file chooser") and
                       node.getState().contains(pyatspi.STATE_SHOWING) for node in reader.application())
        reader.wait(dialog_shown, "the Open dialog")
        field = reader.wait(lambda: name_field(reader), "the Open dialog's field")
        xdotool(env, "type", "--delay", 20, plan.name)
        reader.wait(lambda: text_of(field) == plan.name, "the name in the Open dialog's field")
        xdotool(env, "key", "Return")
        reader.wait(lambda: not dialog_shown(), "the Open dialog to close")

        info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True, check=True,
                              timeout=STEP_BOUND).stdout
        value = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        area = tuple(int(value[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        found = wait_for(lambda: plan_on_screen(Shot(env, *area))[0], STEP_BOUND, "the plan on the screen")
        before = Shot(env, *area)
        shown, failure = plan_on_screen(before)
        if failure:
            failures.append(failure)
            return report(failures)
        left, top = min(found)

        expected, segments, last_total = set(), [], text_of(total)
        for i in range(SEGMENTS):
            # 11 and 23 device pixels apart: every phase of a device pixel
            # against the picture pixels' borders at 1.25, 1.5 and 1.75.
            press = (left + 25 + 11 * i, top + 25 + 23 * i)
            px, py = shown[press]
            columns = [x for (x, y), p in shown.items() if y == press[1] and p == (px + LENGTH, py)]
            release_x = sorted(columns)[i % len(columns)]
            rows = [y for (x, y), p in shown.items() if x == release_x and p == (px + LENGTH, py)]
            release = (release_x, sorted(rows)[(i // 2) % len(rows)])
            xdotool(env, "mousemove", *press, "mousedown", 1, "mousemove", *release, "mouseup", 1)
            reader.wait(lambda: text_of(total) != last_total, f"the figures of segment {i + 1}")
            last_total = text_of(total)
            figures = (text_of(segment), last_total)
            if figures != ("1", str(i + 1)):
                failures.append(f"segment {i + 1}, pressed at {press} on the picture's pixel {(px, py)}, released at "
                                f"{release} on {(px + LENGTH, py)}: it measures {figures[0]}, the total {figures[1]}")
            line = {(x, py) for x in range(px, px + LENGTH)}
            expected |= line
            segments.append((i + 1, press, (px, py), line))
        xdotool(env, "mousemove", area[0] + area[2] - 5, area[1] + area[3] - 5)

        def lines_drawn():
            covered, partial, moved = drawn_pixels(before, Shot(env, *area), shown)
            return covered == expected and not partial and not moved
        try:
            wait_for(lines_drawn, STEP_BOUND, "the lines on the screen")
        except AssertionError:
            after_shot = Shot(env, *area)
            covered, partial, moved = drawn_pixels(before, after_shot, shown)
            for number, press, pixel, line in segments:
                near = sorted(p for p in covered if abs(p[1] - pixel[1]) <= 1 and abs(p[0] - pixel[0]) <= LENGTH + 2)
                if set(near) != line:
                    failures.append(f"segment {number}, pressed at {press} on the picture's pixel {pixel}: the line "
                                    f"covers {near[:1]} .. {near[-1:]} ({len(near)} pixels), not {pixel} .. "
                                    f"{(pixel[0] + LENGTH - 1, pixel[1])}")
            if partial:
                failures.append(f"{len(partial)} device pixels show a drawn pixel of the picture as before, e.g. "
                                f"{partial[:3]}")
            if moved:
                failures.append(f"{len(moved)} device pixels show another pixel of the picture than before the lines "
                                f"were drawn, e.g. {[(xy, before.at(*xy), after_shot.at(*xy)) for xy in moved[:3]]}")
        exit_by_menu(main_window, netcost, failures, silent=True)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
