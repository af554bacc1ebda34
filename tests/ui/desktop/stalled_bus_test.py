#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""The program on a session bus whose daemon is stopped (SIGSTOP): a client
can connect to it, but it never answers. The window shows all the same,
within the hang bound, and the program says on standard error that it
starts without accessibility.

    stalled_bus_test.py NETCOST"""

import os
import signal
import subprocess
import sys

from desktop_session import STEP_BOUND, Session, wait_for, window_of

MAIN_TITLE = "Вычисление стоимости сети(ПКЯ)"


def stopped(pid):
    """Whether the process is stopped by a signal (its state T in /proc)."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "T"


def main():
    program = sys.argv[1]
    failures = []
    with Session() as session:
        session.start_display()
        daemon, address = session.start_session_bus()
        os.kill(daemon.pid, signal.SIGSTOP)
        try:
            # The signal is delivered when the daemon next runs: the program
            # starts once the daemon is seen stopped.
            wait_for(lambda: stopped(daemon.pid), STEP_BOUND, "the session bus daemon to be stopped")
            env = dict(session.env, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            netcost = session.start([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    text=True)
            try:
                window_of(env, netcost.pid, MAIN_TITLE)
            except AssertionError as error:
                failures.append(f"with the session bus stopped: {error}")
            netcost.kill()
            errors = netcost.communicate(timeout=STEP_BOUND)[1]
            if "the session bus did not answer" not in errors or "without accessibility" not in errors:
                failures.append(f"the program did not say that it starts without accessibility: {errors!r}")
        finally:
            os.kill(daemon.pid, signal.SIGCONT)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
