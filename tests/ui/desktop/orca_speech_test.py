#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""What the real screen reader Orca speaks of the program: the test starts a
display, the buses, speech-dispatcher with espeak-ng on ALSA's null device
and Orca, then the program (after Orca, without forcing its accessibility
on, as a user starts it), moves through the window with the keyboard and
draws with the X server's own input, and reads what Orca said off the
SPEECH OUTPUT lines of its debug log.

- The control that has the focus as the window opens is spoken.
- Each field is named with its units, and its value is spoken whole.
- A colour picked with the arrow keys in the closed colour box is spoken.
- The figures after a segment are spoken, wherever the focus is.
- The rename dialog's field is named, and its value spoken whole.

    orca_speech_test.py NETCOST"""

import re
import subprocess
import sys

from desktop_session import START_BOUND, STEP_BOUND, Reader, Session, descendants, wait_for, window_of, xdotool

MAIN_TITLE = "Вычисление стоимости сети(ПКЯ)"
SPEECH_CONFIG = """AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""
# Orca, its debug log written line by line so that the test can wait for
# what it says as it says it (Orca itself writes it in blocks). Orca refuses
# to start while any other process of the user is named orca, a reader on
# the desktop or another test's among them: this one, on buses of its own,
# does not look for them.
ORCA = ["/usr/bin/python3", "-c",
        "import builtins, sys\n"
        "real_open = builtins.open\n"
        "def line_by_line(file, mode='r', *rest, **options):\n"
        "    if file == sys.argv[2] and not rest and not options:\n"
        "        return real_open(file, mode, 1)\n"
        "    return real_open(file, mode, *rest, **options)\n"
        "builtins.open = line_by_line\n"
        "sys.argv[0] = '/usr/bin/orca'\n"
        "orca = {'__name__': 'orca_of_the_test'}\n"
        "exec(compile(real_open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), orca)\n"
        "if 'otherOrcas' in orca:\n"
        "    orca['otherOrcas'] = lambda: []\n"
        "sys.exit(orca['main']())\n",
        "--debug-file"]


class Speech:
    """What Orca has said, from its debug log."""

    def __init__(self, log):
        self.log = log
        self.heard = 0  # lines of speech before the step being checked

    def lines(self):
        said = self.log.read_text(errors="replace") if self.log.exists() else ""
        return re.findall(r"SPEECH OUTPUT: '(.*)' ?\{'established", said)

    def mark(self):
        self.heard = len(self.lines())

    def since_mark(self):
        return self.lines()[self.heard:]

    def wait_for(self, wanted, what, failures):
        """Waits until a line said since the mark holds wanted (a pattern)."""
        try:
            wait_for(lambda: any(re.search(wanted, line) for line in self.since_mark()), STEP_BOUND, what)
            return True
        except AssertionError as error:
            failures.append(f"{error}; Orca said {self.since_mark()}")
            return False


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        config = session.root / "config" / "speech-dispatcher"
        config.mkdir(parents=True)
        (config / "speechd.conf").write_text(SPEECH_CONFIG)
        speech = Speech(session.root / "orca.log")
        session.start(ORCA + [str(speech.log)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: speech.lines(), START_BOUND, "Orca to speak")

        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        netcost = session.start([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        reader = Reader(pyatspi, netcost.pid)
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window on the bus", START_BOUND)
        main_window_id = window_of(env, netcost.pid, MAIN_TITLE)
        reader.activate(env, main_window_id, main_window)
        colours = next(node for node in descendants(main_window) if node.getRoleName() == "combo box")
        # The first material has the focus as the window opens. A key pressed
        # before Orca has told of it is taken as the way to the control that
        # has the focus then, which Orca 48 moves to without a word.
        if not speech.wait_for(r"\bМедь\b", "the first material, focused as the window opens", failures):
            return report(failures)
        speech.mark()

        # From the first material, Tab goes to the scale, the price, the
        # expenses, the colour box and the resolution.
        steps = [("Tab", r"Масштаб изображения \(В метрах\)", "the scale named with its units"),
                 ("Tab", r"Цена 1 метра", "the price named"),
                 ("Tab", r"Затраты", "the expenses named"),
                 ("Tab", r"Цвет линии", "the colour box named")]
        for key, wanted, what in steps:
            speech.mark()
            xdotool(env, "key", key)
            if not speech.wait_for(wanted, what, failures):
                return report(failures)
        first_colour = colours.name
        speech.mark()
        xdotool(env, "key", "Down")
        picked = reader.wait(lambda: colours.name != first_colour and colours.name, "the next colour to be picked")
        speech.wait_for(re.escape(picked), f"the colour {picked} picked with the arrow key", failures)

        speech.mark()
        xdotool(env, "key", "Tab")
        if speech.wait_for(r"Введите разрешение экрана \(PPI\) Пикселей/дюйм", "the resolution named with its units",
                           failures):
            speech.wait_for(r"^150\b", "the resolution's value 150 whole", failures)

        # 150 pixels at 150 pixels per inch and an empty scale: 1 m.
        speech.mark()
        picture = next(node for node in descendants(main_window) if node.name == "План сети")
        extents = picture.queryComponent().getExtents(0)
        xdotool(env, "mousemove", extents.x + 10, extents.y + 10, "mousedown", 1,
                "mousemove", extents.x + 160, extents.y + 10, "mouseup", 1)
        speech.wait_for(r"Длина сегмента= 1\b.*Общая длина= 1\b", "the figures after the segment", failures)

        # The rename dialog opens on its field, which holds the material's
        # name, selected.
        speech.mark()
        reader.click(env, reader.wait(lambda: reader.menu_item("Settings"), "the Settings menu"))
        reader.wait(lambda: reader.menu_shown("Settings"), "the Settings menu to open")
        reader.click(env, reader.wait(lambda: reader.menu_item("Change caption"), "the Change caption item"))
        if speech.wait_for(r"Новое название:", "the rename field named", failures):
            speech.wait_for(r"^Медь\b", "the rename field's value whole", failures)
    return report(failures)


def report(failures):
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
