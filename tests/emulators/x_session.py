# SPDX-License-Identifier: BSD-2-Clause
"""Real terminal emulators on a virtual X server, typed at through XTEST.

    with XServer() as x:
        with Emulator(x, "xterm", [program, "--log", path]) as term:
            term.keys("alt+s")              # real key events, to the focus
            term.click_cell(10, 5)          # the pointer moves, button 1

Every XServer is its own Xvfb on a display that it picks itself
(-displayfd), so that tests running side by side never meet. Keys and
clicks go through xdotool without --window: XTEST events, which a terminal
cannot tell from a person's, unlike sent events (xterm ignores those, and
with them allowed it drops mouse reports). Every wait is for a condition
and ends with an error after a bounded time; only the start of the X server
is tried again, since a display number can be taken between the pick and
the bind.
"""

import os
import select
import shutil
import subprocess
import tempfile
import time

START_ATTEMPTS = 3
TIMEOUT = 20.0  # seconds for anything to happen on a busy machine
POLL = 0.02

# How each emulator is asked for an 80x25 window with a given instance name
# (by which the window is found) running a command; its border in pixels
# around the cells.
EMULATORS = {
    "xterm": {"program": "xterm", "border": 2,
              "argv": lambda name, extra, cmd: ["xterm", "-name", name, "-geometry", "80x25", "+sb", *extra,
                                                "-e", *cmd]},
    "urxvt": {"program": "urxvt", "border": 2,
              "argv": lambda name, extra, cmd: ["urxvt", "-name", name, "-geometry", "80x25", "+sb", *extra,
                                                "-e", *cmd]},
    "st": {"program": "st", "border": 2,
           "argv": lambda name, extra, cmd: ["st", "-n", name, "-g", "80x25", *extra, "-e", *cmd]},
}


class XError(RuntimeError):
    """The X server or an emulator did not do what was asked in time."""


def missing_tools():
    """The programs the emulator tests cannot do without and do not find."""
    return [tool for tool in ("Xvfb", "xdotool", "script") if shutil.which(tool) is None]


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls condition() until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise XError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


class XServer:
    """An Xvfb of its own; `display` is ":N"."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-x-")
        self.process = None
        errors = []
        for attempt in range(START_ATTEMPTS):
            try:
                self._start(attempt)
                return
            except XError as e:
                errors.append(str(e))
                self._stop()
        shutil.rmtree(self.dir, ignore_errors=True)
        raise XError("Xvfb did not start: " + "; ".join(errors))

    def _start(self, attempt):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.dir, f"xvfb-{attempt}.log"), "wb")
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        finally:
            os.close(write_end)
            log.close()
        number = b""
        deadline = time.monotonic() + TIMEOUT
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(0.0, left))
                if not ready:
                    raise XError(f"no display number after {TIMEOUT:.0f} s")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise XError(f"Xvfb ended with status {self.process.wait()}: {self._log(attempt)}")
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()

    def _log(self, attempt):
        with open(os.path.join(self.dir, f"xvfb-{attempt}.log"), encoding="utf-8", errors="replace") as f:
            return f.read().strip()[-300:]

    def _stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def close(self):
        self._stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def xdotool(self, *args, timeout=TIMEOUT):
        """Runs xdotool on this display; its output."""
        result = subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.display},
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, check=False)
        if result.returncode != 0:
            raise XError(f"xdotool {' '.join(args)} failed ({result.returncode}): "
                         f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode()


class Emulator:
    """One terminal emulator window of 80x25 running `command`, found, shown
    and given the keyboard focus. env entries are added to (or, with None,
    removed from) a plain environment: a home of its own (so no user
    resources or settings reach the emulator), a UTF-8 locale, no study
    record and no data but what the command names."""

    _count = 0

    def __init__(self, x, kind, command, extra=(), env=None):
        emulator = EMULATORS[kind]
        Emulator._count += 1
        self.x, self.kind, self.border = x, kind, emulator["border"]
        self.name = f"tamso-{kind}-{os.getpid()}-{Emulator._count}"
        self.home = tempfile.mkdtemp(prefix="tamso-home-", dir=x.dir)
        settings = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": x.display,
            "HOME": self.home,
            "LANG": "C.UTF-8",
            "TAMSO_RECORD": "off",
            "XDG_DATA_HOME": "/nonexistent/tamso-tests/data-home",
            "XDG_DATA_DIRS": "/nonexistent/tamso-tests/data-dirs",
            "XDG_STATE_HOME": "/nonexistent/tamso-tests/state-home",
        }
        for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if key in os.environ:
                settings[key] = os.environ[key]
        for key, value in (env or {}).items():
            if value is None:
                settings.pop(key, None)
            else:
                settings[key] = value
        self._stderr = open(os.path.join(x.dir, self.name + ".log"), "wb")
        self.process = subprocess.Popen(emulator["argv"](self.name, list(extra), list(command)), env=settings,
                                        stdin=subprocess.DEVNULL, stdout=self._stderr, stderr=self._stderr)
        try:
            self.window = self._find_window()
            x.xdotool("windowfocus", "--sync", self.window)
            self.width, self.height = self._size()
            self.cell_width = (self.width - 2 * self.border) // 80
            self.cell_height = (self.height - 2 * self.border) // 25
        except BaseException:
            self.close()
            raise

    def _find_window(self):
        deadline = time.monotonic() + TIMEOUT
        while True:
            if self.process.poll() is not None:
                raise XError(f"{self.kind} ended with status {self.process.returncode}: {self.errors()}")
            left = deadline - time.monotonic()
            if left <= 0:
                raise XError(f"no {self.kind} window after {TIMEOUT:.0f} s")
            try:
                # --sync waits for the window to be mapped; the short bound
                # lets a dead emulator be noticed.
                found = self.x.xdotool("search", "--sync", "--onlyvisible", "--classname", self.name,
                                       timeout=min(left, 2.0))
            except subprocess.TimeoutExpired:
                continue
            return found.split()[0]

    def _size(self):
        out = self.x.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def errors(self):
        self._stderr.flush()
        with open(self._stderr.name, encoding="utf-8", errors="replace") as f:
            return f.read().strip()[-500:]

    def keys(self, *args):
        """xdotool key ARGS (which may chain "sleep 0.15 key 1")."""
        self.x.xdotool("key", *args)

    def cell_centre(self, column, row):
        """The pixel, relative to the window, in the middle of a cell."""
        return (self.border + column * self.cell_width + self.cell_width // 2,
                self.border + row * self.cell_height + self.cell_height // 2)

    def pointer_to(self, column, row):
        px, py = self.cell_centre(column, row)
        return ["mousemove", "--sync", "--window", self.window, str(px), str(py)]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class LineLog:
    """A file that another program appends whole lines to."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return text.split("\n")[:-1]  # the last piece is not a whole line yet

    def wait_for(self, predicate, what, timeout=TIMEOUT):
        """Waits until predicate(lines) is true; the lines."""
        def check():
            lines = self.lines()
            return (lines,) if predicate(lines) else None
        try:
            return wait_until(check, what, timeout)[0]
        except XError as e:
            raise XError(f"{e}; the log holds {self.lines()}") from None
