#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""The real program on a Wayland desktop, natively (Qt's Wayland platform):
under weston, with no X display to fall back on, it starts, opens a plan
through File > Open, draws a segment under the pointer with the figures
right, and File > Exit ends it with 0 and nothing on its standard error.

weston runs nested in Xvfb, so that the X server's input (xdotool) reaches
it as a seat's pointer and keyboard; the figures are read off the
accessibility bus, the line off the screen.

    wayland_test.py NETCOST"""

import subprocess
import sys
from pathlib import Path

from desktop_session import (START_BOUND, STEP_BOUND, Reader, Session, check_drawn_segment, exit_by_menu, figure,
                             name_field, red_box, report, sanitizer_preloads, text_of, wait_for, xdotool)

MAIN_TITLE = "Вычисление стоимости сети(ПКЯ)"
TOTAL, SEGMENT = "Общая длина=", "Длина сегмента="


def make_plan(path):
    """A white plan of 400 x 300 with a red square at (20, 20)..(39, 39):
    where the square shows is where the picture is."""
    subprocess.run(["convert", "-size", "400x300", "xc:white", "-fill", "red", "-draw", "rectangle 20,20 39,39",
                    str(path)], check=True, timeout=STEP_BOUND)


def instrumented_environment(program, env):
    """For a program built with the sanitizers: what Qt's Wayland platform
    leaves allocated at the end is not reported as the program's leak (the
    suppressions given in LSAN_OPTIONS, if any, are kept beside those, in one
    file in the session's runtime folder). The EGL set-up that Qt makes to
    learn whether to draw window decorations leaves memory in a driver that
    is gone by then, so nothing can name it: decorations are left out (the
    kiosk shell shows the window full screen, without them, in any case)."""
    if not sanitizer_preloads(program):
        return env
    options = [option for option in env.get("LSAN_OPTIONS", "").split(":") if option]
    given = [option.split("=", 1)[1] for option in options if option.startswith("suppressions=")]
    suppressions = Path(env["XDG_RUNTIME_DIR"], "leaks.supp")
    suppressions.write_text("".join(Path(path).read_text() for path in
                                    given + [str(Path(__file__).with_name("wayland_leaks.supp"))]))
    options = [option for option in options if not option.startswith("suppressions=")]
    options += [f"suppressions={suppressions}", "print_suppressions=0"]
    return dict(env, LSAN_OPTIONS=":".join(options), QT_WAYLAND_DISABLE_WINDOWDECORATION="1")


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        client, output = session.start_wayland()
        x_env = session.env
        plan = session.home / "plan.png"
        make_plan(plan)
        # The Open dialog starts in the program's working folder, the plan's:
        # the name is typed there, not through the machine's shared /tmp,
        # whose hundreds of entries the completion would list on the way.
        netcost = session.start([program], cwd=session.home,
                                env=instrumented_environment(program, dict(client, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        reader = Reader(pyatspi, netcost.pid)
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window", START_BOUND)
        total, segment = reader.wait(lambda: (figure(main_window, TOTAL), figure(main_window, SEGMENT)),
                                     "the figures")
        left, top, width, height = output
        # Keys go to weston's window while the pointer is over it, and from
        # there to the window it shows.
        xdotool(x_env, "mousemove", left + width - 10, top + height - 10)
        xdotool(x_env, "key", "ctrl+o")
        def dialog_shown():
            return any(window.getRoleName() in ("dialog", "file chooser") and
                       window.getState().contains(pyatspi.STATE_SHOWING) for window in reader.application())
        reader.wait(dialog_shown, "the Open dialog")
        xdotool(x_env, "type", "--delay", 20, plan.name)
        # Return once the field holds the whole name: keys still on their
        # way would land in the main window, or in an error about a name
        # the user never typed.
        field = reader.wait(lambda: name_field(reader), "the Open dialog's field")
        try:
            reader.wait(lambda: text_of(field) == plan.name, "the name in the Open dialog's field")
        except AssertionError as error:
            failures.append(f"{error}: it holds {text_of(field)!r}")
            return report(failures)
        xdotool(x_env, "key", "Return")
        reader.wait(lambda: not dialog_shown(), "the Open dialog to close")

        # The dialog's preview showed the plan too, smaller: the square is
        # the plan's once it is 20 pixels wide.
        def square_of_plan():
            square = red_box(x_env, left, top, width, height)
            return square if square and (square[2] - square[0], square[3] - square[1]) == (19, 19) else None
        try:
            square = wait_for(square_of_plan, STEP_BOUND, "the plan on the screen")
        except AssertionError:
            failures.append(f"the plan was not opened: its red square shows as {red_box(x_env, left, top, width, height)}"
                            f", with the windows {[(w.getRoleName(), w.name) for w in reader.application()]}")
            return report(failures)
        picture_x, picture_y = square[0] - 20, square[1] - 20
        # 150 pixels at 150 pixels per inch and a scale of 1: 1 m.
        x1, y1, x2 = picture_x + 100, picture_y + 200, picture_x + 250
        # Then the pointer goes out of the way: weston draws it on its output.
        xdotool(x_env, "mousemove", x1, y1, "mousedown", 1, "mousemove", x2, y1, "mouseup", 1,
                "mousemove", left + width - 10, top + height - 10)
        check_drawn_segment(reader, total, segment, x_env, (x1, y1), x2, failures)
        exit_by_menu(main_window, netcost, failures, silent=True)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
