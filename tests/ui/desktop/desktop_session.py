# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""The parts of a Linux desktop session that the desktop tests start for
themselves: an X display (Xvfb), a session bus and the accessibility bus
(at-spi2-core), a window manager, a Wayland compositor. Each test is the
subreaper of what it starts, so that even what the buses start on their own
ends with the test; nothing is read from or written to the user's folders."""

import ctypes
import os
import re
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from gi.repository import GLib

PR_SET_CHILD_SUBREAPER = 36

# Bounds for what only proves "does not hang": ten times what a busy
# two-core machine needs.
START_BOUND = 120.0
STEP_BOUND = 60.0


def wait_for(condition, bound, what, pump=None):
    """Waits until condition() holds, doing pump() (an event loop's step)
    between the looks; fails with what after bound seconds."""
    deadline = time.monotonic() + bound
    while True:
        try:
            value = condition()
        except GLib.Error:
            # A program too busy to answer the accessibility bus within its
            # reply timeout (about 25 s, seen under the sanitizers on two busy
            # cores) has not failed: look again, up to the bound.
            if time.monotonic() > deadline:
                raise
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {bound:.0f} s waiting for {what}")
        if pump:
            pump()
        time.sleep(0.02)


def children():
    """The processes whose parent is this one."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
            if int(stat[stat.rindex(")") + 2:].split()[1]) == os.getpid():
                found.append(int(entry.name))
        except (OSError, ValueError):
            pass
    return found


def sanitizer_preloads(program):
    """The sanitizer runtimes an instrumented program needs loaded before
    anything that is preloaded into it."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return [line.split("=>")[1].split()[0] for line in linked.splitlines()
            if "=>" in line and ("libasan" in line or "libubsan" in line)]


class Session:
    """Starts processes and ends them all, the ones they started included."""

    def __init__(self):
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError("cannot become the subreaper of the session's processes")
        self._folder = tempfile.TemporaryDirectory(prefix="netcost-desktop-")
        self.root = Path(self._folder.name)
        self.runtime = self.root / "runtime"
        self.home = self.root / "home"
        for folder in (self.runtime, self.home):
            folder.mkdir(mode=0o700)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(self.home),
                    "XDG_RUNTIME_DIR": str(self.runtime), "XDG_CONFIG_HOME": str(self.root / "config"),
                    "XDG_DATA_HOME": str(self.root / "data"), "XDG_CACHE_HOME": str(self.root / "cache"),
                    "LANG": "C.UTF-8"}
        # The sanitizers' options, and the tests' own fontconfig (CTest sets it).
        self.env.update({name: value for name, value in os.environ.items()
                         if name.endswith("SAN_OPTIONS") or name == "FONTCONFIG_FILE"})
        self._processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, args, **options):
        options.setdefault("env", self.env)
        options.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(args, **options)
        self._processes.append(process)
        return process

    def start_display(self, size="1280x1024"):
        """An X display of its own (Xvfb); sets DISPLAY for what starts next."""
        read, write = os.pipe()
        # No key repeat (-r): a key that xdotool holds while a busy machine
        # keeps it from sending the release would repeat, an Alt closing the
        # menu that its Alt+S opened. No reset (-noreset): by default the
        # server resets when its last client leaves, and drops a client that
        # is still connecting then, so a program (or openbox) that connects
        # as one of the test's xprop or xdotool looks ends fails to open the
        # display; on a busy machine a slow start often meets such an end.
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp", "-r",
                    "-noreset"],
                   pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        return self.env["DISPLAY"]

    def start_window_manager(self):
        """openbox, once it manages the display: a window mapped while it
        starts may be left unmapped."""
        log = self.root / "openbox.log"
        with open(log, "w") as said:
            openbox = self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=said)

        def managing():
            if openbox.poll() is not None:
                raise RuntimeError(f"openbox ended with {openbox.returncode}: {log.read_text(errors='replace')}")
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                  capture_output=True, text=True, timeout=STEP_BOUND).stdout
            return "window id #" in root
        wait_for(managing, START_BOUND, "the window manager to start")

    def start_wayland(self, socket="netcost-wayland", size=(1024, 768)):
        """weston, shown in a window of the X display, where the X server's
        input reaches it; its kiosk shell shows each window at the origin of
        its output, filling it. Returns the environment of a Wayland client
        (no X display) and where weston's output lies on the X screen."""
        # No key repeat: the client repeats a key itself while its release
        # is on its way, and on a busy machine a release can be late.
        config = self.root / "weston.ini"
        config.write_text("[keyboard]\nrepeat-rate=0\n")
        self.start(["weston", "--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
                    f"--config={config}", f"--width={size[0]}", f"--height={size[1]}", f"--socket={socket}",
                    "--idle-time=0"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: (self.runtime / socket).exists(), START_BOUND, "weston to start")

        output = window_geometry(self.env, wait_for(self._weston_output, START_BOUND, "weston's output window"))
        client = {name: value for name, value in self.env.items() if name != "DISPLAY"}
        client.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        return client, output

    def start_xwayland(self, socket="netcost-xwayland", size=(1024, 768)):
        """weston with its own desktop shell and window manager, shown in a
        window of the X display like start_wayland's, and its Xwayland: the
        shell places each window itself, with a frame of its own. Returns
        the environment of an X client of Xwayland and where weston's output
        lies on the X screen."""
        log = self.root / "weston.log"
        self.start(["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", f"--log={log}",
                    f"--width={size[0]}", f"--height={size[1]}", f"--socket={socket}", "--idle-time=0"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def x_display():
            said = log.read_text(errors="replace") if log.exists() else ""
            return next((line.rsplit(" ", 1)[1] for line in said.splitlines()
                         if "xserver listening on display :" in line), None)
        display = wait_for(x_display, START_BOUND, "weston's Xwayland to listen")
        output = window_geometry(self.env, wait_for(self._weston_output, START_BOUND, "weston's output window"))
        client = dict(self.env, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        return client, output

    def _weston_output(self):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True, text=True,
                              timeout=STEP_BOUND).stdout
        return next((line.split()[0] for line in tree.splitlines() if '("weston' in line), None)

    def start_session_bus(self):
        """A session bus daemon of its own: the process and its address."""
        read, write = os.pipe()
        daemon = self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write}"],
                            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        return daemon, address

    def start_buses(self):
        """A session bus and, through at-spi2-core's launcher, the
        accessibility bus with its registry; sets the address for what
        starts next, this process included."""
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_session_bus()[1]
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self._bus_has("org.a11y.Bus"), START_BOUND, "the accessibility bus launcher")
        # A program whose bridge finds no registry answering gives up and is
        # never on the bus: the registry is started and heard before any.
        a11y = wait_for(self._a11y_address, START_BOUND, "the accessibility bus's address")
        wait_for(lambda: self._registry_answers(a11y), START_BOUND, "the accessibility registry")
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            if name in self.env:
                os.environ[name] = self.env[name]

    def _a11y_address(self):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
        found = re.search(r'string "([^"]+)"', reply.stdout)
        return found.group(1) if found else None

    def _registry_answers(self, address):
        return subprocess.run(["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.a11y.atspi.Registry",
                               "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Peer.Ping"],
                              env=self.env, capture_output=True).returncode == 0

    def _bus_has(self, name):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                               env=self.env, capture_output=True, text=True)
        return "boolean true" in reply.stdout

    def close(self):
        """Ends every process started, last first, then whatever they left
        behind (handed over to this process as their subreaper)."""
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=STEP_BOUND)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        for pid in children():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + STEP_BOUND
        while children() and time.monotonic() < deadline:
            for pid in children():
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
            time.sleep(0.02)
        for pid in children():
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        self._folder.cleanup()


def xdotool(env, *args):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True, timeout=STEP_BOUND)


def focused_window(env):
    """The X window that has the keyboard, or None."""
    focus = subprocess.run(["xdotool", "getwindowfocus"], env=env, capture_output=True, text=True,
                           timeout=STEP_BOUND).stdout.strip()
    return int(focus) if focus.isdigit() else None


def window_of(env, pid, title):
    """The X window of the program's pid with the title, once it is shown.
    (xdotool's own waiting gives up on a window that a window manager
    reparents meanwhile, and its matching of names misses non-Latin ones.)"""
    def shown():
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                                 capture_output=True, text=True, timeout=STEP_BOUND).stdout.split()
        for window in windows:
            name = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], env=env, capture_output=True,
                                  text=True, timeout=STEP_BOUND).stdout
            if name.strip().endswith(f'= "{title}"'):
                return window
        return None
    return wait_for(shown, START_BOUND, f"the window {title!r} to be shown")


def window_geometry(env, window):
    """Where the X server has the window: its top-left corner on the screen
    and its size."""
    info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True,
                          check=True, timeout=STEP_BOUND).stdout
    value = {key.strip(): line.split(":", 1)[1].strip() for line in info.splitlines() if ":" in line
             for key in [line.split(":", 1)[0]]}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def dark_box(env, left, top, width, height):
    """The smallest box, in screen coordinates, that holds every dark pixel
    of the screen's area (left, top, width, height), or None."""
    return pixel_box(env, left, top, width, height, lambda rgb: max(rgb) < 96)


def red_box(env, left, top, width, height):
    return pixel_box(env, left, top, width, height, lambda rgb: rgb[0] > 200 and rgb[1] < 60 and rgb[2] < 60)


def pixel_box(env, left, top, width, height, wanted):
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
                          "rgb:-"], env=env, capture_output=True, check=True, timeout=STEP_BOUND).stdout
    dark = [(i % width, i // width) for i in range(min(width * height, len(raw) // 3))
            if wanted(raw[3 * i:3 * i + 3])]
    if not dark:
        return None
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return left + min(xs), top + min(ys), left + max(xs), top + max(ys)


class Reader:
    """The program's tree and the events of it, as a screen reader gets them."""

    def __init__(self, pyatspi, program_pid, also_heard=()):
        """Hears the changes of text and properties, and the events of the
        types also_heard, in the order they come."""
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        self.pid = program_pid
        pyatspi.Registry.registerEventListener(self._heard, "object:text-changed", "object:property-change",
                                               *also_heard)

    def _heard(self, event):
        # A change of state carries what it changed to in detail1.
        data = event.detail1 if event.type.startswith("object:state-changed") else event.any_data
        self.events.append((event.type, event.source.name if event.source else None, data))

    def pump(self):
        while self.context.iteration(False):
            pass

    def application(self):
        for application in self.pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == self.pid:
                return application
        return None

    def window(self, title):
        application = self.application()
        for window in application or []:
            if window.name == title and window.getState().contains(self.pyatspi.STATE_SHOWING):
                return window
        return None

    def wait(self, condition, what, bound=STEP_BOUND):
        return wait_for(condition, bound, what, self.pump)

    def is_active(self, node):
        return node.getState().contains(self.pyatspi.STATE_ACTIVE)

    def activate(self, env, window_id, window):
        """Gives the X window the keyboard and waits until the program has
        taken it as its active window too: keys sent before then go to the
        window that was active, or to none."""
        xdotool(env, "windowfocus", "--sync", window_id)
        self.wait(lambda: self.is_active(window) and focused_window(env) == int(window_id),
                  f"the window {window.name!r} to be active")

    def click(self, env, node):
        """A click of the first button amid the node, where the screen shows it."""
        extents = node.queryComponent().getExtents(0)  # desktop coordinates
        xdotool(env, "mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2, "click", 1)

    def menu_item(self, title):
        """The program's menu item titled title, once it shows."""
        application = self.application()
        for node in descendants(application) if application else []:
            if node.getRoleName() == "menu item" and node.name == title and \
                    node.getState().contains(self.pyatspi.STATE_SHOWING):
                return node
        return None

    def focus_report(self, env):
        """Which window has the keyboard, for a step whose keys went astray."""
        application = self.application()
        active = [window.name for window in application or [] if self.is_active(window)]
        return f"the X focus is on {focused_window(env)}, the active windows are {active}"

    def menu_shown(self, title):
        """The popup of the program's menu titled title, once it is open."""
        application = self.application()
        for node in descendants(application) if application else []:
            if node.getRoleName() == "menu item" and node.name == title:
                for child in node:
                    if child is not None and child.getRoleName() == "popup menu" and \
                            child.getState().contains(self.pyatspi.STATE_SHOWING):
                        return child
        return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def figure(window, caption):
    """The label named caption that carries the text interface: the figure."""
    for node in descendants(window):
        if node.getRoleName() == "label" and node.name == caption and "Text" in node.get_interfaces():
            return node
    return None


def name_field(reader):
    """The Open dialog's field for the name. The list of files is not
    walked: its view has rows that it cannot name while it fills, and says
    so on the program's standard error."""
    def fields(node):
        for child in node:
            if child is None or child.getRoleName() in ("tree table", "tree", "table", "list"):
                continue
            if child.getRoleName() == "text":
                yield child
            yield from fields(child)
    return next((field for window in reader.application()
                 if window is not None and window.getRoleName() in ("dialog", "file chooser")
                 for field in fields(window)), None)


def check_drawn_segment(reader, total, segment, screen_env, start, end_x, failures):
    """After a press at start and a release at (end_x, start's y) of 150
    pixels at 150 pixels per inch and a scale of 1: the figures read 1 m and
    the line on the screen runs from the press to the release (a 1-pixel
    line leaves out its end point)."""
    x1, y1 = start
    try:
        reader.wait(lambda: (text_of(total), text_of(segment)) == ("1", "1"), "the figures of the segment")
    except AssertionError as error:
        failures.append(f"{error}: they read {text_of(total)!r}, {text_of(segment)!r}")
    area, expected = (x1 - 80, y1 - 80, end_x - x1 + 160, 161), (x1, y1, end_x - 1, y1)
    try:
        wait_for(lambda: dark_box(screen_env, *area) == expected, STEP_BOUND, "the line under the pointer")
    except AssertionError:
        failures.append(f"the line from the pointer {expected} lies at {dark_box(screen_env, *area)}")


def exit_by_menu(main_window, program, failures, silent):
    """File > Exit, as a screen reader presses it (a key still on its way
    through the accessibility bridge when the program ends would be left
    allocated by Qt): the program ends with 0, and with nothing on its
    standard error when silent."""
    exit_item = next(node for node in descendants(main_window)
                     if node.getRoleName() == "menu item" and node.name == "Exit")
    try:
        exit_item.queryAction().doAction(0)
    except Exception:  # the program may end before it answers
        pass
    try:
        code = program.wait(timeout=STEP_BOUND)
        errors = program.stderr.read().strip()
        if code != 0 or (silent and errors):
            failures.append(f"the program ended with {code}, saying: {errors}")
    except subprocess.TimeoutExpired:
        failures.append("File > Exit did not end the program")


def report(failures):
    """Prints each failure; the exit status of the test."""
    for failure in failures:
        print(failure)
    return 1 if failures else 0
