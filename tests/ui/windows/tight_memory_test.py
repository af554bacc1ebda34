#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Runs the real program under address-space limits (RLIMIT_AS, as
`prlimit --as` sets it), in a display of its own, opening a 100-megapixel
PNG that this test writes (memory_probe, preloaded, opens it and answers
the program). At every limit the program must end by itself, within a bound
that only a hang exceeds, with status 0: the picture shown, or the box "Out
of memory." answered with OK, after which the window still works and keeps
its figures, and a failed load has given back its address space; a box
must be drawn whole on the display. With no limit the picture opens; some
limit is tight enough to refuse it. Under a limit too small to start, the
program ends with one line and a non-zero status. At the limits around
the least the program starts with, tried a few times each, it does one or
the other: never a crash, a hang, or a start that ends otherwise.

    tight_memory_test.py NETCOST MEMORY_PROBE"""

import os
import resource
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

# The tests' shared Python, read without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from xvfb_display import start_display  # noqa: E402

MIB = 1024 * 1024
# Where a hang is the only reason to wait longer: a run takes a few seconds
# on an idle machine, up to a minute on two busy cores.
HANG_BOUND = 600
# What a failed load may leave behind: the error box and what its showing
# keeps (fonts, the box's window), not the picture's hundreds of MiB.
LEFT_BEHIND_MIB = 32
# Limits in MiB around those at which a load of the picture, or the
# program's own threads, stop finding room (545 to 530: where the picture
# only just fits, and what is left must still do for the Open dialog
# again); None: no limit.
PICTURE_LIMITS = [None, 900, 860, 800, 750, 700, 600, 545, 540, 530, 400, 200]
# Where the program itself runs, but too tight for it to start: Debian 13's
# libraries no longer load at 80 MiB, and then nothing of ours has run.
START_UP_LIMIT = 100
# Where the start, or the first dialog after it, used to run out of room
# inside Qt and the libraries under it: crashes (in the keyboard set-up, the
# making of a window, the drawing of a field), a bad_alloc where Qt lets
# none through, the window drawn without its image, the display blamed.
# Where the program starts or not depends on the release (Qt 6.8 takes
# more) and on the processors (the thread pools grow with them): up to
# 160 MiB, either is right.
EDGE_LIMITS = [105, 110, 115, 120, 125, 130, 135, 136, 137, 138, 140, 145, 150, 160]
EDGE_TRIES = 2
NOT_ENOUGH_TO_START = "netcost: not enough memory to start"


def write_png(path, width, height):
    """An RGB picture whose rows repeat a ramp: quick to compress, but
    decoded it takes width x height x 4 bytes like any other."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\0" + (bytes(range(256)) * (width * 3 // 256 + 1))[:width * 3]
    packer = zlib.compressobj(1)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def run(program, env, limit_mib):
    def limit():
        if limit_mib is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_mib * MIB, limit_mib * MIB))
    try:
        result = subprocess.run([program], env=env, preexec_fn=limit, timeout=HANG_BOUND, capture_output=True,
                                text=True)
    except subprocess.TimeoutExpired:
        return None
    return result


def check_picture_run(limit, result):
    """The failures of one run, and how it ended."""
    where = f"limit {limit} MiB" if limit else "no limit"
    if result is None:
        return [f"{where}: no end after {HANG_BOUND} s"], None
    lines = result.stdout.splitlines()
    failures = []
    if result.returncode != 0:
        failures.append(f"{where}: status {result.returncode}; said {lines}; "
                        f"standard error ends {result.stderr.strip().splitlines()[-3:]}")
        return failures, None
    outcome = lines[0] if lines else ""
    if outcome not in ("picture", "box Out of memory."):
        failures.append(f"{where}: {outcome!r} where the picture or the box \"Out of memory.\" was due")
    if "working" not in lines:
        failures.append(f"{where}: the window did not work afterwards, or lost its figures: {lines}")
    for line in lines:
        if line.startswith("grown ") and outcome != "picture" and int(line.split()[1]) > LEFT_BEHIND_MIB:
            failures.append(f"{where}: the failed load kept {line.split()[1]} MiB of address space")
    return failures, outcome


def main():
    program, probe = sys.argv[1], sys.argv[2]
    display_server, display = start_display()
    failures = []
    try:
        with tempfile.TemporaryDirectory(prefix="netcost-memory-") as root:
            picture = Path(root, "plan.png")
            write_png(picture, 10000, 10000)
            folders = {name: Path(root, name) for name in ("home", "config", "data", "cache", "runtime")}
            for folder in folders.values():
                folder.mkdir(mode=0o700)
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(folders["home"]),
                   "XDG_CONFIG_HOME": str(folders["config"]), "XDG_DATA_HOME": str(folders["data"]),
                   "XDG_CACHE_HOME": str(folders["cache"]), "XDG_RUNTIME_DIR": str(folders["runtime"]),
                   # A Unicode locale every system has: under the plain C locale
                   # Qt 6.8 writes a warning of its own before the program's line.
                   "LC_ALL": "C.UTF-8",
                   "DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "LD_PRELOAD": probe,
                   "NETCOST_PROBE_PICTURE": str(picture)}
            outcomes = {}
            for limit in PICTURE_LIMITS:
                began = time.monotonic()
                found, outcomes[limit] = check_picture_run(limit, run(program, env, limit))
                print(f"limit {limit}: {outcomes[limit]} ({time.monotonic() - began:.1f} s)")
                failures += found
            for limit in EDGE_LIMITS:
                for attempt in range(EDGE_TRIES):
                    result = run(program, env, limit)
                    if result is not None and result.returncode == 1 and \
                            result.stderr.splitlines() == [NOT_ENOUGH_TO_START]:
                        outcome = "not started"
                    else:
                        found, outcome = check_picture_run(limit, result)
                        failures += found
                    print(f"limit {limit}, try {attempt + 1}: {outcome}")
            if outcomes[None] != "picture":
                failures.append("without a limit the picture was not shown")
            if "box Out of memory." not in outcomes.values():
                failures.append("no limit was tight enough to refuse the picture: the test tries nothing")

            started = run(program, env, START_UP_LIMIT)
            if started is None:
                failures.append(f"limit {START_UP_LIMIT} MiB at start: no end after {HANG_BOUND} s")
            else:
                said = started.stderr.splitlines()
                if started.returncode <= 0 or len(said) != 1 or not said[0].startswith("netcost: "):
                    failures.append(f"limit {START_UP_LIMIT} MiB at start: status {started.returncode}, "
                                    f"standard error {said[:5]} where one line of netcost's was due")
    finally:
        display_server.terminate()
        display_server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
