# SPDX-License-Identifier: BSD-2-Clause
"""A storm of input in a real terminal: ten thousand random keys and mouse
reports (SGR), with pastes, some bracketed and some not, and twenty resizes
to sizes from 1x1 to 300x100, all from one seed (TAMSO_STORM_SEED to try
another). Afterwards, at 80x25, the screen must be what the program draws
from scratch (Ctrl-L), closing what the storm opened must bring back the
desktop, menu bar and status line as they were at start, no sanitizer may
have reported anything, and Alt-X must give the shell its terminal back.

The storm can quit the program (Esc then x, Exit in the system menu, a
click on the status line's Alt-X Exit): the shell then starts it again and
the storm goes on, and every such run must have ended with status 0.

Run from this folder with TAMSO and TAMSO_DATA set (see test_app.py); the
sanitizer build is the one this is meant for.
"""

import fcntl
import glob
import os
import random
import shlex
import shutil
import struct
import tempfile
import termios
import time
import unittest
from dataclasses import replace

from tmux_harness import TmuxError, TmuxSession, find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
SEED = int(os.environ.get("TAMSO_STORM_SEED", "4"))
PROMPT = "(Press any key to continue)"
HELP_TITLE = "\u2550 Help \u2550"
CALCULATOR_TITLE = "\u2550 Calculator \u2550"
TOO_SMALL = "Please make this window larger."
CLOSING_KEYS = ["Escape", "F2", "F9", "Enter"]

EVENTS = 10_000
RESIZES = 20
# How long the program may take to read and act on the whole storm. The
# sanitizer build does it in a few seconds; a slow, busy machine gets ten
# times that and more.
DIGEST_SECONDS = 90
# The clock at the right end of the menu bar is left out of comparisons.
CLOCK_COLUMN = 68

# What keys send in xterm-256color (the pane's TERM): cursor and editing
# keys, F1-F12, with Shift, Alt and Ctrl. Alt-X is left out so that the
# storm mostly runs in one session; the other ways to quit are in it.
KEYS = ([b"\r", b"\t", b"\x1b[Z", b"\x7f", b"\x1b", b" "]
        + [b"\x1b[" + bytes([c]) for c in b"ABCDHF"]
        + [b"\x1b[%d~" % n for n in (2, 3, 5, 6, 15, 17, 18, 19, 20, 21, 23, 24)]
        + [b"\x1bO" + bytes([c]) for c in b"PQRS"]
        + [b"\x1b[1;%d%c" % (m, c) for m in (2, 3, 5) for c in b"ABCDHF"])
ALT_KEYS = [b"\x1b" + bytes([c]) for c in b"abcdefghijklmnopqrstuvwyz0123456789"]
CTRL_KEYS = [bytes([c]) for c in range(0, 32) if c not in (9, 13, 27)]
# Typed characters beyond ASCII, and bytes that are not UTF-8 at all.
WIDE = [c.encode() for c in "\u00e9\u00fc\u00df\u20ac\u2500\u4e2d"] + [b"\xff", b"\xc3", b"\x80"]
# Button codes: left, middle, right, drags with each, motion, wheel, and
# the same with Shift, Meta and Ctrl.
BUTTONS = [0, 1, 2, 32, 33, 34, 35, 64, 65, 4, 8, 16, 36, 80]
PASTE_TEXT = "abcdefghij KLMNOP 0123456789 ,.;:-+*/=?!()\"' \t\n\n\u00e9\u20ac\u2550\u4e2d"


def setUpModule():
    if not TAMSO or not DATA:
        raise unittest.SkipTest("TAMSO and TAMSO_DATA are not set")
    if not os.path.exists(os.path.join(DATA, "glossary.stm")):
        raise unittest.SkipTest(f"no compiled glossary in {DATA}: the program cannot start without it")
    find_tmux()


def without_clock(rows):
    return [rows[0][:CLOCK_COLUMN]] + list(rows[1:]) if rows else rows


def as_seen(cell):
    """A cell as it looks: a blank shows no foreground colour or weight."""
    if cell.char == " " and not (cell.underline or cell.reverse):
        return replace(cell, fg=None, bold=False, dim=False, italic=False, blink=False)
    return cell


class Storm:
    """The storm's input, drawn from a seeded generator."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        sizes = [(1, 1), (300, 100)] + [(self.rng.randrange(1, 301), self.rng.randrange(1, 101))
                                        for _ in range(RESIZES - 3)]
        self.rng.shuffle(sizes)
        self.sizes = sizes + [(80, 25)]

    def event(self, width, height):
        """One key or mouse report, as the bytes a terminal of that size sends."""
        r = self.rng.random()
        if r < 0.30:
            return bytes([self.rng.randrange(32, 127)])
        if r < 0.55:
            return self.rng.choice(KEYS)
        if r < 0.63:
            return self.rng.choice(ALT_KEYS)
        if r < 0.67:
            return self.rng.choice(CTRL_KEYS)
        if r < 0.70:
            return self.rng.choice(WIDE)
        # A report may lie a little outside the terminal, as some do.
        button = self.rng.choice(BUTTONS)
        x, y = self.rng.randrange(1, width + 3), self.rng.randrange(1, height + 3)
        return b"\x1b[<%d;%d;%d%c" % (button, x, y, self.rng.choice(b"Mm"))

    def paste(self):
        """Text of up to 2,000 characters, and whether it is bracketed."""
        text = "".join(self.rng.choice(PASTE_TEXT) for _ in range(self.rng.randrange(1, 2000)))
        return text, self.rng.random() < 0.5


class StormTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-storm-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), self.dir)
        self.logs = os.path.join(self.dir, "logs")
        os.mkdir(self.logs)
        # The shell runs the program until told to stop. Between two runs the
        # terminal is the shell's: stty -isig, so that the storm's Ctrl-C and
        # Ctrl-\ are bytes there too and do not end the shell.
        loop = (f"cd {shlex.quote(self.dir)} && ulimit -c 0; stty -isig; "
                f"while :; do {shlex.quote(TAMSO)}; s=$?; echo $s >> logs/statuses; "
                "[ -e logs/stop ] && break; done; echo exit=$s; exec cat -v")
        env = {"ASAN_OPTIONS": f"detect_leaks=0:log_path={self.logs}/asan",
               "UBSAN_OPTIONS": f"print_stacktrace=1:log_path={self.logs}/ubsan"}
        self.s = TmuxSession(loop, 80, 25, env=env)
        self.addCleanup(self.s.close)
        self.out = os.path.join(self.logs, "pane.out")
        self.s.tmux("pipe-pane", "-t", self.s.target, "-o", f"cat >> {shlex.quote(self.out)}")
        self.tty = os.open(self.s.display("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        self.addCleanup(os.close, self.tty)

    def where(self):
        return f" (seed {SEED}; TAMSO_STORM_SEED=n runs another storm)"

    def unread_input(self):
        """Bytes typed into the terminal that the program has not read yet."""
        return struct.unpack("i", fcntl.ioctl(self.tty, termios.FIONREAD, b"\0" * 4))[0]

    def cpu_ticks(self):
        """(pid, CPU time in clock ticks) of the running program; None
        between two runs."""
        for attempt in range(2):
            pid = getattr(self, "program_pid", None)
            try:
                with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
                    stat = f.read()
                fields = stat[stat.rindex(")") + 2:].split()
                if fields[0] not in ("Z", "X"):
                    return (pid, int(fields[11]) + int(fields[12]))
            except (OSError, ValueError):
                pass
            if attempt == 0:
                self.program_pid = self.s.pid(TAMSO)  # a new run: find it again
        return None

    def settle(self, quiet, timeout):
        """Waits until the program has read and acted on all its input: no
        byte waits in the terminal, the program has used no CPU time and
        the screen (text and colours, the clock aside) has not changed for
        `quiet` seconds. Returns the screen's rows of cells. (The screen
        alone is not enough: behind the note of a small window, a backlog
        can take seconds without a change.)"""
        deadline = time.monotonic() + timeout
        last, since, cpu = None, time.monotonic(), None
        while True:
            rows = without_clock([[as_seen(c) for c in row] for row in self.s.styled()])
            now, ticks = time.monotonic(), self.cpu_ticks()
            # Idle, the program uses no CPU time; one tick covers the clock.
            busy = (ticks is None or cpu is None or ticks[0] != cpu[0] or ticks[1] - cpu[1] > 1
                    or self.unread_input() > 0)
            if rows != last or busy:
                last, since, cpu = rows, now, ticks
            elif now - since >= quiet:
                return rows
            if now >= deadline:
                raise TmuxError(f"the program was still busy after {timeout} s{self.where()}; the screen:\n"
                                + "\n".join(self.s.capture()))
            time.sleep(0.02)

    def first_difference(self, before, after):
        for y, (a, b) in enumerate(zip(before, after)):
            if a != b:
                x = next((x for x, (p, q) in enumerate(zip(a, b)) if p != q), min(len(a), len(b)))
                return (f"row {y}, column {x}: {a[x] if x < len(a) else None} became "
                        f"{b[x] if x < len(b) else None}\n{self.text([a])[0]}\n{self.text([b])[0]}")
        return f"{len(before)} rows became {len(after)}"

    def text(self, rows):
        return ["".join(c.char for c in row).rstrip() for row in rows]

    def send_bytes(self, data):
        for i in range(0, len(data), 1000):
            self.s.tmux("send-keys", "-t", self.s.target, "-H", *("%02x" % b for b in data[i:i + 1000]))

    def wait_for_output(self, condition, what):
        """Waits until what the pane received after the program last left
        the alternate screen satisfies `condition`; returns those bytes."""
        deadline = time.monotonic() + 20
        while True:
            with open(self.out, "rb") as f:
                out = f.read()
            after = out[out.rfind(b"\x1b[?1049l") + len(b"\x1b[?1049l"):]
            if b"\x1b[?1049l" in out and condition(after):
                return after
            if time.monotonic() >= deadline:
                self.fail(f"waiting for {what}, the pane received after the alternate screen: {after[-300:]!r}")
            time.sleep(0.02)

    def close_what_is_open(self, start):
        """Closes windows, menus and boxes the way a person would, until the
        desktop is as it was at start; returns the keys it took."""
        pressed, last = [], None
        for _ in range(40):
            rows = self.settle(quiet=0.3, timeout=DIGEST_SECONDS)
            if rows == start:
                return pressed
            lines = self.text(rows)
            if find(lines, PROMPT):
                key = "Enter"
            elif find(lines, HELP_TITLE):  # help stands above every window
                key = "Escape"
            elif "F2 Exit Calculator" in lines[-1]:
                key = "F2"
            elif "F9 Score" in lines[-1]:  # the final exam closes by scoring it
                key = "F9"
            elif find(lines, CALCULATOR_TITLE) and "Exit Glossary" not in lines[-1]:
                key = "F2"  # brings the calculator forward, and then hides it
            else:
                key = "Escape"
            if rows == last and key == pressed[-1]:  # that key did nothing here: the next one
                key = CLOSING_KEYS[(CLOSING_KEYS.index(key) + 1) % len(CLOSING_KEYS)]
            pressed.append(key)
            last = rows
            self.s.send_keys(key)
        self.fail(f"the desktop did not come back after {pressed}{self.where()}; the screen:\n"
                  + "\n".join(self.s.capture()))

    def test_a_storm_of_keys_mouse_pastes_and_resizes(self):
        s = self.s
        s.wait_for(PROMPT, timeout=20)
        s.send_keys("Enter")
        s.wait_for(HELP_TITLE, timeout=20)
        s.send_keys("Escape")
        s.wait_for(lambda l: not find(l, HELP_TITLE) and find(l, "Alt-X Exit"), timeout=20)
        start = self.settle(quiet=0.3, timeout=20)

        storm = Storm(SEED)
        width, height = 80, 25
        segments = RESIZES + 1
        for segment in range(segments):
            count = EVENTS // segments + (EVENTS % segments if segment == segments - 1 else 0)
            self.send_bytes(b"".join(storm.event(width, height) for _ in range(count)))
            if segment < RESIZES:
                text, bracketed = storm.paste()
                s.paste(text, bracketed)
                width, height = storm.sizes[segment]
                s.resize(width, height)
        # A press whose release never came holds the program in a drag, where
        # keys are not taken: the storm ends with every button let go.
        s.send_raw("\x1b[<0;79;22m\x1b[<1;79;22m\x1b[<2;79;22m")
        self.assertEqual((s.display("#{pane_width}x#{pane_height}")), "80x25")

        # The whole storm read and acted on, the window as large as it was.
        rows = self.settle(quiet=1.0, timeout=DIGEST_SECONDS)
        lines = self.text(rows)
        self.assertEqual(len(lines), 25)
        self.assertIsNone(find(lines, TOO_SMALL), "\n".join(lines) + self.where())
        # What the terminal shows is what the program would draw from scratch.
        s.send_keys("C-l")
        redrawn = self.settle(quiet=0.5, timeout=DIGEST_SECONDS)
        if redrawn != rows:
            self.fail("Ctrl-L changed the screen" + self.where() + ": " + self.first_difference(rows, redrawn))

        self.close_what_is_open(start)
        with open(os.path.join(self.logs, "stop"), "w", encoding="utf-8"):
            pass
        s.send_keys("M-x")
        # What the pane receives, not what tmux shows: after resizes in the
        # alternate screen, tmux may show some of it on the normal screen.
        after_leaving = self.wait_for_output(lambda out: out.endswith(b"exit=0\r\n"), "exit=0")
        self.assertRegex(after_leaving, rb"^(\x1b\[[0-9;]*t)?exit=0\r\n$",
                         "the program wrote after leaving the alternate screen")
        flags = s.flags()
        self.assertEqual([flags[f] for f in ("alternate_on", "cursor_flag", "mouse_any_flag", "mouse_sgr_flag",
                                             "mouse_button_flag", "keypad_flag")], [0, 1, 0, 0, 0, 0])
        # Echo and line editing are back (the terminal echoes the line, then
        # cat prints it) and a paste is no longer bracketed (cat -v would
        # show the markers).
        s.send_raw("typed")
        s.paste("pasted")
        s.send_keys("Enter")
        self.wait_for_output(lambda out: out.endswith(b"exit=0\r\ntypedpasted\r\ntypedpasted\r\n"),
                             "the typed and pasted line echoed, then printed by cat")

        with open(os.path.join(self.logs, "statuses"), encoding="utf-8") as f:
            self.assertEqual(set(f.read().split()), {"0"}, "a run in the storm ended badly" + self.where())
        reports = glob.glob(os.path.join(self.logs, "asan*")) + glob.glob(os.path.join(self.logs, "ubsan*"))
        for report in reports:
            with open(report, encoding="utf-8", errors="replace") as f:
                self.fail(f"{os.path.basename(report)}{self.where()}:\n{f.read()}")


if __name__ == "__main__":
    unittest.main()
