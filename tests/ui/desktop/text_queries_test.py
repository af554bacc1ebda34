#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Every question a screen reader may ask of a text, asked of the real
program over the desktop's accessibility bus: each boundary (character,
word, sentence, line, at their starts and ends) before, at and after every
offset of each field and figure, the end offset included. Each is answered
with a piece of the text, and afterwards the program still answers a plain
question.

    text_queries_test.py NETCOST"""

import subprocess
import sys

from desktop_session import START_BOUND, STEP_BOUND, Reader, Session, descendants, figure, text_of, wait_for, \
    window_of

MAIN_TITLE, RENAME_TITLE = "Вычисление стоимости сети(ПКЯ)", "Сменить название материала"
FIELDS = ("Введите разрешение экрана (PPI) Пикселей/дюйм", "Масштаб изображения (В метрах)", "Цена 1 метра",
          "Затраты")
FIGURES = ("Общая длина=", "Длина сегмента=")
# Words and sentences for the rename field, whose text the bus may set.
RENAME_TEXT = "Опто-волокно. Второй  кабель, 2,5 м"


def field(window, name):
    return next((node for node in descendants(window) if node.getRoleName() == "text" and node.name == name), None)


def ask_everything(pyatspi, reader, node, caption, failures):
    """Asks every piece at every offset of the node's text; stops at the
    first question left unanswered, which a program that no longer answers
    leaves them all. An empty piece at -1 says there is none."""
    text = node.queryText()
    whole = text.getText(0, -1)
    length = text.characterCount
    boundaries = [getattr(pyatspi, "TEXT_BOUNDARY_" + name) for name in
                  ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START", "LINE_END")]
    asks = {"before": text.getTextBeforeOffset, "at": text.getTextAtOffset, "after": text.getTextAfterOffset}
    for boundary in boundaries:
        for side, ask in asks.items():
            for offset in range(length + 1):
                question = f"{caption!r} ({whole!r}): the {boundary} piece {side} offset {offset}"
                try:
                    piece, start, end = reader.wait(lambda: ask(offset, boundary), question)
                except Exception as error:  # no answer within the bound: the program is stuck
                    failures.append(f"{question} got no answer: {error}")
                    return False
                if (piece, start, end) == ("", -1, -1):  # nothing there
                    continue
                if not (0 <= start <= end <= length and piece == whole[start:end]):
                    failures.append(f"{question} is {piece!r} at {start}-{end}")
                elif side == "at" and offset < length and not start <= offset < end:
                    failures.append(f"{question} is {piece!r} at {start}-{end}, which leaves the offset out")
    return True


def open_rename_dialog(reader, env, main, main_window_id):
    reader.activate(env, main_window_id, main)
    reader.click(env, reader.wait(lambda: reader.menu_item("Settings"), "the Settings menu"))
    reader.wait(lambda: reader.menu_shown("Settings"), "the Settings menu to open")
    reader.click(env, reader.wait(lambda: reader.menu_item("Change caption"), "the Change caption item"))
    return reader.wait(lambda: reader.window(RENAME_TITLE), "the rename dialog on the bus")


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        session.start_buses()
        import pyatspi  # after the buses: it reaches them when imported
        env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        netcost = session.start([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        reader = Reader(pyatspi, netcost.pid)
        main_window = reader.wait(lambda: reader.window(MAIN_TITLE), "the main window on the bus", START_BOUND)
        reader.wait(lambda: all(field(main_window, name) for name in FIELDS), "the fields on the bus")
        main_window_id = window_of(env, netcost.pid, MAIN_TITLE)

        controls = [(name, field(main_window, name)) for name in FIELDS]
        controls += [(caption, figure(main_window, caption)) for caption in FIGURES]
        answering = all(ask_everything(pyatspi, reader, node, name, failures) for name, node in controls)
        if answering:
            dialog = open_rename_dialog(reader, env, main_window, main_window_id)
            rename = next(node for node in descendants(dialog) if node.getRoleName() == "text")
            rename.queryEditableText().setTextContents(RENAME_TEXT)
            reader.wait(lambda: text_of(rename) == RENAME_TEXT, "the rename field to take its new text")
            ask_everything(pyatspi, reader, rename, "Новое название:", failures)

        resolution = controls[0][1]
        try:
            wait_for(lambda: text_of(resolution) == "150", STEP_BOUND, "a plain question to be answered")
        except Exception as error:
            failures.append(f"after the questions the program does not answer: {error}")
        netcost.kill()
        netcost.communicate(timeout=STEP_BOUND)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
