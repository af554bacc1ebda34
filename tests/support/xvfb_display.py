# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""An X server of a test's own, for tests that start the real program."""

import os
import subprocess


def start_display():
    """Starts Xvfb on the first free display; returns the server and the
    display's name. Without -noreset the server resets as its last client
    leaves and drops a program that connects at that moment."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"],
                              pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        return server, ":" + pipe.readline().strip()
