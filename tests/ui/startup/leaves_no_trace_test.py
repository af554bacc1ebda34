#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Runs the real program as one user session would, in a display of its own
with empty home, configuration, data, cache, temporary and runtime folders
and no session bus, and once more with no runtime folder named at all
(XDG_RUNTIME_DIR unset, as where no login manager sets it): File > Open
and Cancel, File > Print to a PDF file in the home folder, then the window
is closed (session_probe, preloaded, does that).
Checks that the program ended with 0, that the only file created or changed
anywhere in those folders is the PDF, and that no process it started is
left: this process is made the subreaper of everything the program starts,
so what would outlive it shows up here as a child.

    leaves_no_trace_test.py NETCOST SESSION_PROBE"""

import ctypes
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The tests' shared Python, read without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from xvfb_display import start_display  # noqa: E402

PR_SET_CHILD_SUBREAPER = 36


def tree(root):
    """Every path under root with its kind, and for files their size and
    modification time (a folder's own time changes with what is put in it)."""
    entries = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs:
            entries[str(Path(folder, name).relative_to(root))] = ("folder",)
        for name in files:
            path = Path(folder, name)
            status = path.lstat()
            entries[str(path.relative_to(root))] = (status.st_mode, status.st_size, status.st_mtime_ns)
    return entries


def children():
    """The processes whose parent is this one, with their command lines."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
            if parent == os.getpid():
                found.append((int(entry.name), (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode()))
        except (OSError, ValueError):
            pass
    return found


def outliving(server, bound=60):
    """The children left once every process that ends with the program has
    ended and been reaped; one that stays is named when the bound has passed."""
    deadline = time.monotonic() + bound
    while True:
        for pid, _ in children():
            if pid != server:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
        left = [(pid, command) for pid, command in children() if pid != server]
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.05)


def preloads(program, probe):
    """The probe, after the sanitizer runtime that an instrumented program
    needs loaded first."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    runtimes = [line.split("=>")[1].split()[0] for line in linked.splitlines()
                if "=>" in line and ("libasan" in line or "libubsan" in line)]
    return ":".join(runtimes + [probe])


def session(program, probe, display_server, display, runtime_folder):
    """One session of the program, with a runtime folder (XDG_RUNTIME_DIR) or
    without one, as where no login manager sets it. Returns its failures."""
    failures = []
    with tempfile.TemporaryDirectory(prefix="netcost-session-") as root:
        folders = {name: Path(root, name) for name in ("home", "config", "data", "cache", "runtime", "tmp")}
        for folder in folders.values():
            folder.mkdir(mode=0o700)
        pdf = folders["home"] / "plan.pdf"
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(folders["home"]),
               "XDG_CONFIG_HOME": str(folders["config"]), "XDG_DATA_HOME": str(folders["data"]),
               "XDG_CACHE_HOME": str(folders["cache"]), "TMPDIR": str(folders["tmp"]),
               "DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "LD_PRELOAD": preloads(program, probe),
               "NETCOST_PROBE_PDF": str(pdf)}
        if runtime_folder:
            env["XDG_RUNTIME_DIR"] = str(folders["runtime"])
        # The sanitizers' options, and the tests' own fontconfig (CTest sets it).
        env.update({name: value for name, value in os.environ.items()
                    if name.endswith("SAN_OPTIONS") or name == "FONTCONFIG_FILE"})
        before = tree(root)
        result = subprocess.run([program], env=env, timeout=120, capture_output=True, text=True)
        if result.returncode != 0:
            failures.append(f"the program ended with {result.returncode}: {result.stderr.strip()}")
        for pid, command in outliving(display_server.pid):
            failures.append(f"process {pid} outlived the program: {command}")
            os.kill(pid, 9)
        after = tree(root)
        changed = sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))
        if changed != ["home/plan.pdf"]:
            failures.append("created or changed: " + ", ".join(changed))
        if not pdf.exists() or not pdf.read_bytes().startswith(b"%PDF"):
            failures.append("no PDF was printed")
    return failures


def main():
    program, probe = sys.argv[1], sys.argv[2]
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("cannot become the subreaper of the program's processes")
        return 1
    display_server, display = start_display()
    failures = []
    try:
        for runtime_folder, case in ((True, "with a runtime folder"), (False, "without XDG_RUNTIME_DIR")):
            failures += [f"{case}: {failure}" for failure in session(program, probe, display_server, display, runtime_folder)]
    finally:
        display_server.terminate()
        display_server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
