# SPDX-License-Identifier: BSD-2-Clause
"""Runs a full-screen program inside a private, detached tmux server and
lets a test type at it and read its screen back.

    with TmuxSession([program], width=80, height=25) as s:
        s.wait_for("events 0")
        s.send_keys("F1")
        s.wait_for("key F1")
        lines = s.capture()

Every session has its own server (its own socket in a temporary folder and
an empty configuration), so sessions never see each other, the user's tmux
or the user's ~/.tmux.conf. tmux gives panes a TERM of its own choosing, so
the environment is set by running the command under env(1): TERM, LANG and
the rest are exactly what the test asked for.
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass, replace
from typing import Callable, Optional, Sequence, Union


class TmuxError(RuntimeError):
    """A tmux command failed, or the screen never got the way a test wanted."""


class TmuxMissing(TmuxError):
    """tmux is not installed."""


def find_tmux() -> str:
    """The path of tmux, or TmuxMissing with a message saying what to do."""
    path = shutil.which("tmux")
    if path is None:
        raise TmuxMissing(
            "tmux is needed to run programs in a real terminal, but it is not on PATH "
            "(install it, e.g. `apt-get install tmux`)")
    return path


# What a pane's program sees unless the test says otherwise. None removes a
# variable, so that the caller's own locale or NO_COLOR cannot leak in. The
# tests' TAMSO_DATA (the compiled data they copy from) and the user's and
# the system's share folders must not be where the program finds its data
# files either: a test gives it the files it means it to have. Nor may a
# test write a study record into the tester's home: the record is off, and
# its state folder is nowhere, unless a test gives it one of its own.
DEFAULT_ENV = {
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "LC_ALL": None,
    "LC_CTYPE": None,
    "NO_COLOR": None,
    # Set by VTE terminals (GNOME Terminal ...), it changes what the status line says.
    "VTE_VERSION": None,
    "TAMSO_DATA": None,
    "XDG_DATA_HOME": "/nonexistent/tamso-tests/data-home",
    "XDG_DATA_DIRS": "/nonexistent/tamso-tests/data-dirs",
    "TAMSO_RECORD": "off",
    "XDG_STATE_HOME": "/nonexistent/tamso-tests/state-home",
}

# The terminal state that display-message can report, as flags() names it.
FLAG_NAMES = (
    "alternate_on",
    "cursor_flag",
    "mouse_any_flag",
    "mouse_sgr_flag",
    "keypad_flag",
    "keypad_cursor_flag",
    "mouse_standard_flag",
    "mouse_button_flag",
    "mouse_all_flag",
)

_CONFIG = """\
set -g default-shell /bin/sh
set -g status off
set -g remain-on-exit on
set -g history-limit 200
set -s escape-time 0
"""

_POLL_SECONDS = 0.01
_LIFE_CHECK_SECONDS = 0.2


@dataclass(frozen=True)
class Cell:
    """One character of a styled capture with the style tmux reported for it.
    Colours are 0-255 (0-7 normal, 8-15 bright), an (r, g, b) tuple, or None
    for the terminal's default. acs marks the line-drawing character set."""
    char: str = " "
    fg: object = None
    bg: object = None
    bold: bool = False
    dim: bool = False
    italic: bool = False
    underline: bool = False
    blink: bool = False
    reverse: bool = False
    hidden: bool = False
    acs: bool = False


def _extended_colour(values, i):
    """Reads 5;n or 2;r;g;b after a 38 or 48; returns (colour, next index)."""
    if i < len(values) and values[i] == 5 and i + 1 < len(values):
        return values[i + 1], i + 2
    if i < len(values) and values[i] == 2 and i + 3 < len(values):
        return tuple(values[i + 1:i + 4]), i + 4
    return None, len(values)


def _apply_sgr(style: Cell, params: str) -> Cell:
    values = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    changes = {}
    i = 0
    while i < len(values):
        v = values[i]
        i += 1
        if v == 0:
            changes = {f: getattr(Cell(), f) for f in ("fg", "bg", "bold", "dim", "italic", "underline",
                                                      "blink", "reverse", "hidden")}
        elif v == 1:
            changes["bold"] = True
        elif v == 2:
            changes["dim"] = True
        elif v == 3:
            changes["italic"] = True
        elif v == 4:
            changes["underline"] = True
        elif v in (5, 6):
            changes["blink"] = True
        elif v == 7:
            changes["reverse"] = True
        elif v == 8:
            changes["hidden"] = True
        elif v == 22:
            changes["bold"] = changes["dim"] = False
        elif v == 23:
            changes["italic"] = False
        elif v == 24:
            changes["underline"] = False
        elif v == 25:
            changes["blink"] = False
        elif v == 27:
            changes["reverse"] = False
        elif v == 28:
            changes["hidden"] = False
        elif 30 <= v <= 37:
            changes["fg"] = v - 30
        elif v == 38:
            changes["fg"], i = _extended_colour(values, i)
        elif v == 39:
            changes["fg"] = None
        elif 40 <= v <= 47:
            changes["bg"] = v - 40
        elif v == 48:
            changes["bg"], i = _extended_colour(values, i)
        elif v == 49:
            changes["bg"] = None
        elif 90 <= v <= 97:
            changes["fg"] = v - 90 + 8
        elif 100 <= v <= 107:
            changes["bg"] = v - 100 + 8
    return replace(style, **changes)


_ESCAPE = re.compile(r"\x1b(?:\[([0-9;:]*)m|\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(?:\x07|\x1b\\)|.)")


def parse_styled(text: str) -> list:
    """Turns `capture-pane -p -e` output into rows of Cells. tmux carries the
    style from one line to the next, so the text is read as one stream."""
    rows = [[]]
    style = Cell()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\x1b":
            m = _ESCAPE.match(text, i)
            if m is None:
                i += 1
                continue
            if m.group(0).endswith("m") and m.group(0).startswith("\x1b["):
                style = _apply_sgr(style, m.group(1) or "")
            i = m.end()
            continue
        if c == "\n":
            rows.append([])
        elif c == "\x0e":
            style = replace(style, acs=True)
        elif c == "\x0f":
            style = replace(style, acs=False)
        else:
            rows[-1].append(replace(style, char=c))
        i += 1
    if rows and not rows[-1]:
        rows.pop()
    return rows


def _descendants(pid: int) -> list:
    """The processes below `pid`, nearest first, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may itself hold spaces.
        fields = stat[stat.rindex(")") + 2:].split()
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, queue = [], [pid]
    while queue:
        for child in sorted(children.get(queue.pop(0), [])):
            found.append(child)
            queue.append(child)
    return found


def process_name(pid: int) -> Optional[str]:
    try:
        with open(f"/proc/{pid}/comm", encoding="utf-8", errors="replace") as f:
            return f.read().strip()
    except OSError:
        return None


def process_ended(pid: int) -> bool:
    """True once `pid` is gone or a zombie waiting to be reaped."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
            stat = f.read()
    except OSError:
        return True
    return stat[stat.rindex(")") + 2:].split()[0] in ("Z", "X")


def find(lines, text):
    """(x, y) of the first place text shows on captured lines, or None."""
    for y, line in enumerate(lines):
        x = line.find(text)
        if x >= 0:
            return x, y
    return None


def click(session, x, y):
    """A left click on the 0-based cell (x, y), as an SGR mouse report."""
    session.send_raw(f"\x1b[<0;{x + 1};{y + 1}M")
    session.send_raw(f"\x1b[<0;{x + 1};{y + 1}m")


def drag(session, start, end):
    """A left-button drag from one 0-based cell to another."""
    (x0, y0), (x1, y1) = start, end
    session.send_raw(f"\x1b[<0;{x0 + 1};{y0 + 1}M")
    session.send_raw(f"\x1b[<32;{x1 + 1};{y1 + 1}M")
    session.send_raw(f"\x1b[<0;{x1 + 1};{y1 + 1}m")


class TmuxSession:
    """A program running in a detached tmux session of a given size.

    command is either an argument list, exec'd directly (then pid() is the
    program itself), or a string run by /bin/sh -c. env entries are added to
    (or, with None, removed from) DEFAULT_ENV. The pane stays on screen after
    its program ends, so a test can still read it and its exit status.
    """

    def __init__(self, command: Union[str, Sequence[str]], width: int = 80, height: int = 25,
                 env: Optional[dict] = None, name: str = "main"):
        self._tmux = find_tmux()
        self._dir = tempfile.mkdtemp(prefix="tamso-tmux-")
        self._socket = os.path.join(self._dir, "socket")
        self._config = os.path.join(self._dir, "tmux.conf")
        with open(self._config, "w", encoding="utf-8") as f:
            f.write(_CONFIG)
        self.target = name
        self.width, self.height = width, height
        self._client_env = {k: v for k, v in os.environ.items()
                            if k not in ("TMUX", "TMUX_PANE", "LC_ALL", "LC_CTYPE")}
        self._client_env["LANG"] = "C.UTF-8"

        settings = dict(DEFAULT_ENV)
        settings.update(env or {})
        # env takes its -u options before any assignment.
        wrapper = ["exec", "env"]
        wrapper += [arg for key, value in sorted(settings.items()) if value is None for arg in ("-u", key)]
        wrapper += [f"{key}={value}" for key, value in sorted(settings.items()) if value is not None]
        if isinstance(command, str):
            wrapper += ["/bin/sh", "-c", command]
        else:
            wrapper += list(command)
        try:
            self.tmux("new-session", "-d", "-s", name, "-x", str(width), "-y", str(height),
                      " ".join(shlex.quote(w) for w in wrapper))
        except BaseException:
            self.close()
            raise

    # ---- tmux itself ------------------------------------------------------

    def tmux(self, *args: str) -> str:
        """Runs one tmux command against this session's server; its output."""
        result = subprocess.run([self._tmux, "-u", "-S", self._socket, "-f", self._config, *args],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self._client_env,
                                timeout=20, check=False)
        if result.returncode != 0:
            raise TmuxError(f"tmux {' '.join(args)} failed ({result.returncode}): "
                            f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode("utf-8", errors="replace")

    def close(self) -> None:
        """Ends the server and everything in it; safe to call twice."""
        if os.path.exists(self._socket):
            subprocess.run([self._tmux, "-S", self._socket, "kill-server"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=self._client_env, check=False, timeout=20)
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # ---- input ------------------------------------------------------------

    def send_keys(self, *names: str) -> None:
        """Presses keys by tmux name: "F1", "Escape", "M-x", "C-NPage", "Enter"."""
        self.tmux("send-keys", "-t", self.target, *names)

    def send_raw(self, text: str) -> None:
        """Types `text` exactly as given, escape sequences included."""
        self.tmux("send-keys", "-t", self.target, "-l", "--", text)

    def paste(self, text: str, bracketed: bool = True) -> None:
        """Pastes `text` the way a terminal does: inside bracketed-paste
        markers when the program asked for them (and bracketed is True)."""
        self.tmux("set-buffer", "-b", "harness", "--", text)
        self.tmux("paste-buffer", "-d", "-r", "-b", "harness", "-t", self.target,
                  *(["-p"] if bracketed else []))

    def resize(self, width: int, height: int) -> None:
        self.tmux("resize-window", "-t", self.target, "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    # ---- output -----------------------------------------------------------

    def capture(self, colors: bool = False) -> list:
        """The screen as lines of text (trailing blanks dropped by tmux); with
        colors, the lines keep tmux's SGR escapes (see styled())."""
        text = self.tmux("capture-pane", "-p", *(["-e"] if colors else []), "-t", self.target)
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        return lines

    def styled(self) -> list:
        """The screen as rows of Cells with their colours and attributes."""
        return parse_styled(self.tmux("capture-pane", "-p", "-e", "-t", self.target))

    def flags(self) -> dict:
        """The pane's terminal modes as tmux sees them, e.g.
        {"alternate_on": 1, "cursor_flag": 0, "mouse_any_flag": 1, ...}."""
        out = self.display(" ".join("#{%s}" % n for n in FLAG_NAMES)).split()
        return {name: int(value) if value.isdigit() else 0
                for name, value in zip(FLAG_NAMES, out + ["0"] * len(FLAG_NAMES))}

    def display(self, fmt: str) -> str:
        """A tmux format expanded for this pane, e.g. "#{pane_width}"."""
        return self.tmux("display-message", "-p", "-t", self.target, fmt).rstrip("\n")

    def wait_for(self, condition: Union[str, Callable[[list], bool]], timeout: float = 5.0,
                 message: str = "") -> list:
        """Polls the screen until `condition` holds: a substring of the screen
        text, or a predicate on capture()'s lines. Returns the lines; raises
        TmuxError showing the last screen after `timeout` seconds."""
        check = (lambda lines: condition in "\n".join(lines)) if isinstance(condition, str) else condition
        what = repr(condition) if isinstance(condition, str) else (message or "the condition")
        deadline = time.monotonic() + timeout
        next_life_check = time.monotonic() + _LIFE_CHECK_SECONDS
        while True:
            lines = self.capture()
            if check(lines):
                return lines
            now = time.monotonic()
            # A program that has died will not draw anything more: say so at once.
            if now >= next_life_check:
                next_life_check = now + _LIFE_CHECK_SECONDS
                if self.dead():
                    raise TmuxError(f"the program ended while waiting for {what}; the screen was:\n"
                                    + "\n".join(self.capture()))
            if now >= deadline:
                raise TmuxError(f"timed out after {timeout:.1f} s waiting for {what}; the screen was:\n"
                                + "\n".join(lines))
            time.sleep(_POLL_SECONDS)

    def wait_settled(self, quiet: float = 0.1, timeout: float = 5.0) -> list:
        """Waits until the screen (text and colours) has not changed for
        `quiet` seconds; returns its lines."""
        deadline = time.monotonic() + timeout
        last = self.capture(colors=True)
        since = time.monotonic()
        while True:
            time.sleep(_POLL_SECONDS)
            now_lines = self.capture(colors=True)
            now = time.monotonic()
            if now_lines != last:
                last, since = now_lines, now
            elif now - since >= quiet:
                return self.capture()
            if now >= deadline:
                raise TmuxError(f"the screen kept changing for {timeout:.1f} s")

    # ---- the program --------------------------------------------------------

    def pid(self, program: Optional[str] = None) -> Optional[int]:
        """The process the pane started, or with `program` the nearest process
        below it whose name is that program's (as the kernel shortens it)."""
        pane = int(self.display("#{pane_pid}"))
        if program is None:
            return pane
        wanted = os.path.basename(program)[:15]
        for candidate in [pane] + _descendants(pane):
            if process_name(candidate) == wanted:
                return candidate
        return None

    def dead(self) -> bool:
        return self.display("#{pane_dead}") == "1"

    def wait_exit(self, timeout: float = 5.0) -> tuple:
        """Waits until the pane's program has ended; (exit status, signal),
        with the one that does not apply as None."""
        deadline = time.monotonic() + timeout
        while True:
            # tmux may see the terminal close a moment before it reaps the program.
            dead, status, signal = (self.display("#{pane_dead};#{pane_dead_status};#{pane_dead_signal}")
                                    .split(";"))
            if dead == "1" and (status or signal):
                return (int(status) if status else None, int(signal) if signal else None)
            if time.monotonic() >= deadline:
                raise TmuxError(f"the program was still running after {timeout:.1f} s")
            time.sleep(_POLL_SECONDS)
