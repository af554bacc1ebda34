#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""What a screen reader hears of the real program, read off the desktop's
accessibility bus as a screen reader reads it: the test starts a display,
a session bus and the accessibility bus of its own, runs the program on
them, walks its tree with pyatspi and draws with the X server's own input.

- The figures are labels named by their captions whose text is the figure;
  a drawn segment changes their text, and the bus carries the change.
- The About window is a dialog whose text can be read; the rename dialog
  is a modal dialog whose field is named, and labelled, by its label; the
  bus tells of the field's focus before any move of its caret or
  selection (a reader told of a caret first takes the field for focused
  without a word, and hears of the focus as nothing new).
- No control of the three windows is without a name: the menu bar, its
  menus and the colour box's list included.

    screen_reader_test.py NETCOST"""

import subprocess
import sys

from desktop_session import START_BOUND, STEP_BOUND, Reader, Session, descendants, figure, text_of, window_of, xdotool

TOTAL, SEGMENT = "Общая длина=", "Длина сегмента="
MAIN_TITLE, ABOUT_TITLE, RENAME_TITLE = "Вычисление стоимости сети(ПКЯ)", "About", "Сменить название материала"
# The moves of a field that a reader takes, from a focused field, as its focus.
FIELD_MOVES = ("object:text-caret-moved", "object:text-selection-changed")
# Containers that a screen reader passes through without announcing them.
CONTAINER_ROLES = {"filler", "panel", "separator"}
# The containers that a reader announces as it enters them, by their names.
ANNOUNCED_CONTAINERS = {("menu bar", "Main menu"), ("popup menu", "File"), ("popup menu", "Edit"),
                        ("popup menu", "Settings"), ("list", "Цвет линии")}


def unnamed_controls(window):
    return [f"{node.getRoleName()} at {index}" for index, node in enumerate(descendants(window))
            if node.getRoleName() not in CONTAINER_ROLES and not node.name.strip()]


def draw(env, picture, start, end):
    extents = picture.queryComponent().getExtents(0)  # desktop coordinates
    x, y = extents.x, extents.y
    xdotool(env, "mousemove", x + start[0], y + start[1], "mousedown", 1,
            "mousemove", x + end[0], y + end[1], "mouseup", 1)


def check_figures(reader, env, main, failures):
    total, segment = figure(main, TOTAL), figure(main, SEGMENT)
    if not total or not segment:
        failures.append("a figure has no text on the bus: total %s, segment %s" % (bool(total), bool(segment)))
        return
    if (text_of(total), text_of(segment)) != ("0", "0"):
        failures.append(f"before drawing the figures read {text_of(total)!r}, {text_of(segment)!r}")
    picture = next(node for node in descendants(main) if node.name == "План сети")
    # 150 pixels per inch and a scale of 1: 150 pixels are 1 m, 300 are 2.
    for (start, end), expected in (((10, 10), (160, 10)), ("1", "1")), (((10, 40), (10, 340)), ("3", "2")):
        heard_before = len(reader.events)
        draw(env, picture, start, end)
        try:
            reader.wait(lambda: (text_of(total), text_of(segment)) == expected, f"the figures to read {expected}")
            for caption, value in zip((TOTAL, SEGMENT), expected):
                reader.wait(lambda: ("object:text-changed:insert", caption, value) in reader.events[heard_before:],
                            f"the bus to carry the new text {value!r} of {caption!r}")
        except AssertionError as error:
            failures.append(f"{error}; the figures read {text_of(total)!r}, {text_of(segment)!r}")
            return
    for node, value in ((total, "3"), (segment, "2")):
        if node.description != value:
            failures.append(f"{node.name!r} is described as {node.description!r}, not as its figure {value!r}")


def check_about(reader, env, main, main_window_id, failures):
    reader.activate(env, main_window_id, main)
    # With the pointer, as the menu is clicked next. Opened with Alt+A, as
    # xdotool types it, the About window made the next click on the menu bar
    # open a menu that closed at once, on a quiet machine nearly every time.
    reader.click(env, reader.wait(lambda: reader.menu_item("About"), "the About item"))
    about = reader.wait(lambda: reader.window(ABOUT_TITLE), "the About window on the bus")
    # The window takes the keyboard once it is mapped, which may be after it
    # shows on the bus: until then it could take it back from the next window.
    reader.wait(lambda: reader.is_active(about), "the About window to be active")
    if about.getRoleName() != "dialog":
        failures.append(f"the About window is a {about.getRoleName()}, not a dialog")
    if not any("Стоимость сети" in node.name for node in descendants(about)):
        failures.append("the About window's text is not on the bus")
    failures += [f"About: unnamed {control}" for control in unnamed_controls(about)]


def check_rename(reader, env, main, main_window_id, failures):
    reader.activate(env, main_window_id, main)
    # Through the menu with the pointer, as a screen reader's user with a
    # mouse does; each click once what it clicks shows.
    reader.click(env, reader.wait(lambda: reader.menu_item("Settings"), "the Settings menu"))
    try:
        reader.wait(lambda: reader.menu_shown("Settings"), "the Settings menu to open")
    except AssertionError as error:
        failures.append(f"{error}: {reader.focus_report(env)}")
        return
    heard_before = len(reader.events)
    reader.click(env, reader.wait(lambda: reader.menu_item("Change caption"), "the Change caption item"))
    dialog = reader.wait(lambda: reader.window(RENAME_TITLE), "the rename dialog on the bus")
    focused = ("object:state-changed:focused", "Новое название:", 1)
    try:
        reader.wait(lambda: focused in reader.events[heard_before:], "the rename field's focus on the bus")
        opening = reader.events[heard_before:]
        told_first = [kind for kind, name, _ in opening[:opening.index(focused)]
                      if name == "Новое название:" and kind in FIELD_MOVES]
        if told_first:
            failures.append(f"the bus told of the rename field's {told_first} before its focus")
    except AssertionError as error:
        failures.append(str(error))
    if dialog.getRoleName() != "dialog" or not dialog.getState().contains(reader.pyatspi.STATE_MODAL):
        failures.append(f"the rename dialog is a {dialog.getRoleName()} with states "
                        f"{[str(state) for state in dialog.getState().getStates()]}: not a modal dialog")
    field = next((node for node in descendants(dialog) if node.getRoleName() == "text"), None)
    if field is None:
        failures.append("the rename dialog has no text field on the bus")
        return
    if field.name != "Новое название:":
        failures.append(f"the rename field is named {field.name!r}")
    labels = [relation.getTarget(0).name for relation in field.getRelationSet()
              if relation.getRelationType() == reader.pyatspi.RELATION_LABELLED_BY]
    if labels != ["Новое название:"]:
        failures.append(f"the rename field is labelled by {labels}")
    failures += [f"rename dialog: unnamed {control}" for control in unnamed_controls(dialog)]


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        netcost = session.start([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # Listening from the start: the program sends only the events that a
        # client listens to, and learns of them when it connects.
        reader = Reader(pyatspi, netcost.pid, FIELD_MOVES + ("object:state-changed:focused",))
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window on the bus", START_BOUND)
        reader.wait(lambda: any(node.name == "План сети" for node in descendants(main_window)),
                    "the main window's controls on the bus")
        main_window_id = window_of(env, netcost.pid, MAIN_TITLE)
        failures += [f"main window: unnamed {control}" for control in unnamed_controls(main_window)]
        announced = {(node.getRoleName(), node.name) for node in descendants(main_window)}
        failures += [f"main window: no {role} named {name!r}" for role, name in sorted(ANNOUNCED_CONTAINERS - announced)]
        check_figures(reader, env, main_window, failures)
        check_about(reader, env, main_window, main_window_id, failures)
        check_rename(reader, env, main_window, main_window_id, failures)
        netcost.terminate()
        errors = netcost.communicate(timeout=STEP_BOUND)[1]
        if "qt.accessibility" in errors:
            failures.append("the program's bridge to the bus complained: " + errors.strip())
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
