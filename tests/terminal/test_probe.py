# SPDX-License-Identifier: BSD-2-Clause
"""The terminal backend in a real terminal: tamso-probe runs inside tmux and
these tests type at it, click it, resize it, signal it and read its screen.

Run from this folder with TAMSO_PROBE set to the built probe:
    TAMSO_PROBE=../../build/dev/tests/terminal/tamso-probe python3 -m unittest -v test_probe
"""

import os
import pty
import re
import select
import shlex
import shutil
import signal
import subprocess
import time
import unittest

from tmux_harness import TmuxSession, find_tmux, process_ended

PROBE = os.environ.get("TAMSO_PROBE", "")

# The probe's screen: the chart of code r*16+c at row 3+r, column 4+2c; the
# colour digits on row 1 from column 9 and the background swatches from 27;
# the last four events on rows 20-23; the status line at the bottom.
CHART_TOP, CHART_LEFT = 3, 4
COLOUR_DIGITS_LEFT, SWATCHES_LEFT, BLINK_LEFT = 9, 27, 36
LOG_ROWS = range(20, 24)
STATUS = re.compile(r"size (\d+)x(\d+)  mode (\d+)  colours (\S+)  utf8 (yes|no)  events (\d+)")

# PC colour n is ANSI colour ANSI_OF_PC[n & 7], bright when n >= 8.
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7]

NOT_A_TERMINAL = "tamso-probe: standard input and output must be a terminal"


def setUpModule():
    if not PROBE:
        raise unittest.SkipTest("TAMSO_PROBE is not set: point it at the built tamso-probe to run these tests")
    if not os.access(PROBE, os.X_OK):
        raise RuntimeError(f"TAMSO_PROBE={PROBE!r} is not an executable file")
    find_tmux()  # a clear error if tmux is missing


def status_of(lines):
    """The probe's status line as a dict, or None while it is not drawn."""
    for line in reversed(lines):
        m = STATUS.search(line)
        if m:
            w, h, mode, colours, utf8, events = m.groups()
            return {"size": (int(w), int(h)), "mode": int(mode), "colours": colours, "utf8": utf8,
                    "events": int(events), "text": m.group(0)}
    return None


def log_of(lines):
    return [lines[r].rstrip() for r in LOG_ROWS if r < len(lines) and lines[r].strip()]


def chart_glyph(lines, code):
    row = lines[CHART_TOP + code // 16]
    x = CHART_LEFT + 2 * (code % 16)
    return row[x] if x < len(row) else " "


class ProbeSession(TmuxSession):
    """A TmuxSession that knows how to read the probe's screen."""

    def wait_ready(self, timeout=10.0):
        return self.wait_for(lambda lines: status_of(lines) is not None, timeout,
                             "the probe's status line")

    def status(self):
        lines = self.capture()
        status = status_of(lines)
        if status is None:
            raise AssertionError("the probe's status line is not on the screen:\n" + "\n".join(lines))
        return status

    def expect_events(self, action, count=1):
        """Does `action`, waits until the probe has counted `count` more
        events and the screen is still, and returns the new log lines.
        Fails if any more events than that arrive."""
        before = self.status()["events"]
        action()
        self.wait_for(lambda lines: (status_of(lines) or {"events": -1})["events"] >= before + count,
                      message=f"{count} more event(s) after {before}")
        lines = self.wait_settled()
        now = status_of(lines)["events"]
        if now != before + count:
            raise AssertionError(f"expected {count} event(s), got {now - before}; log: {log_of(lines)}")
        return log_of(lines)[-count:]


def start_probe(**kwargs):
    session = ProbeSession([PROBE], **kwargs)
    try:
        session.wait_ready()
    except BaseException:
        session.close()
        raise
    return session


def mouse(code, x, y, press=True):
    """An SGR mouse report for 0-based cell (x, y)."""
    return f"\x1b[<{code};{x + 1};{y + 1}{'M' if press else 'm'}"


class SharedProbe(unittest.TestCase):
    """One probe for all tests of the class; each test looks only at the
    events it causes."""

    @classmethod
    def setUpClass(cls):
        cls.probe = start_probe()

    @classmethod
    def tearDownClass(cls):
        cls.probe.close()


class KeyTest(SharedProbe):
    # PC scan codes of F1-F10: the same keys come from Esc followed by 1-9, 0.
    FUNCTION_KEYS = [("F1", "3B00"), ("F2", "3C00"), ("F3", "3D00"), ("F4", "3E00"), ("F5", "3F00"),
                     ("F6", "4000"), ("F7", "4100"), ("F8", "4200"), ("F9", "4300"), ("F10", "4400")]
    NAMED_KEYS = [(name, f"key {name} code={code} shift=00") for name, code in FUNCTION_KEYS] + [
        ("M-q", "key Alt-Q code=1000 shift=08"),
        ("M-a", "key Alt-A code=1E00 shift=08"),
        ("M-x", "key Alt-X code=2D00 shift=08"),
        ("C-NPage", "key Ctrl-PgDn code=7600 shift=04"),
        ("C-PPage", "key Ctrl-PgUp code=8400 shift=04"),
        ("BTab", "key Shift-Tab code=0F00 shift=02"),
        ("C-F5", "key Ctrl-F5 code=6200 shift=04"),
        ("Enter", "key Enter code=1C0D shift=00"),
        ("C-c", "key Ctrl-C code=2E03 shift=04"),  # a key, not an interrupt
    ]

    def test_named_keys_give_pc_key_codes(self):
        for name, expected in self.NAMED_KEYS:
            with self.subTest(key=name):
                self.assertEqual(self.probe.expect_events(lambda: self.probe.send_keys(name)), [expected])

    def test_escape_then_digit_is_a_function_key(self):
        for digit, (name, code) in zip("1234567890", self.FUNCTION_KEYS):
            with self.subTest(digit=digit):
                log = self.probe.expect_events(lambda: self.probe.send_keys("Escape", digit))
                self.assertEqual(log, [f"key {name} code={code} shift=00"])

    def test_lone_escape_is_esc_after_a_pause(self):
        self.assertEqual(self.probe.expect_events(lambda: self.probe.send_keys("Escape")),
                         ["key Esc code=011B shift=00"])

    def test_digit_long_after_escape_is_only_a_digit(self):
        self.probe.expect_events(lambda: self.probe.send_keys("Escape"))
        self.assertEqual(self.probe.expect_events(lambda: self.probe.send_keys("1")),
                         ["key char '1' code=0231 shift=00"])

    def test_pasted_text_fires_no_keys(self):
        # Ctrl-Q would quit, Esc 1 would be F1 and Ctrl-Z would suspend, were they typed.
        before = self.probe.status()["events"]
        self.probe.paste("quit \x11 help \x1b1 stop \x1a\r")
        log = self.probe.expect_events(lambda: self.probe.send_keys("F2"))
        self.assertEqual(log, ["key F2 code=3C00 shift=00"])
        self.assertEqual(self.probe.status()["events"], before + 1)


class HumanEscapeTest(SharedProbe):
    """Esc then a key typed by a person: the second key comes well after
    the first, not in the same burst as a terminal's sequence."""

    def test_escape_then_a_digit_typed_by_hand_is_a_function_key(self):
        def typed():
            self.probe.send_keys("Escape")
            time.sleep(0.15)
            self.probe.send_keys("1")
        self.assertEqual(self.probe.expect_events(typed), ["key F1 code=3B00 shift=00"])

    def test_escape_then_a_letter_typed_by_hand_is_alt_and_the_letter(self):
        def typed():
            self.probe.send_keys("Escape")
            time.sleep(0.15)
            self.probe.send_keys("x")
        self.assertEqual(self.probe.expect_events(typed), ["key Alt-X code=2D00 shift=08"])

    def test_escape_twice_is_one_escape(self):
        self.assertEqual(self.probe.expect_events(lambda: self.probe.send_keys("Escape", "Escape")),
                         ["key Esc code=011B shift=00"])


class EscapeWindowTest(unittest.TestCase):
    """ESCDELAY sets the window after Esc, as for other ncurses programs."""

    def test_a_long_window_waits_and_escape_twice_does_not(self):
        with start_probe(env={"ESCDELAY": "3000"}) as probe:
            before = probe.status()["events"]
            probe.send_keys("Escape")
            time.sleep(1.0)  # well inside the window: nothing has happened yet
            self.assertEqual(probe.status()["events"], before)
            probe.send_keys("2")
            probe.wait_for(lambda l: (status_of(l) or {"events": -1})["events"] == before + 1)
            self.assertEqual(log_of(probe.capture())[-1], "key F2 code=3C00 shift=00")
            # Esc Esc acts at once, without waiting out the three seconds.
            probe.send_keys("Escape", "Escape")
            lines = probe.wait_for(lambda l: (status_of(l) or {"events": -1})["events"] == before + 2,
                                   timeout=1.5)
            self.assertEqual(log_of(lines)[-1], "key Esc code=011B shift=00")

    def test_a_short_window_lets_a_later_digit_be_a_digit(self):
        with start_probe(env={"ESCDELAY": "50"}) as probe:
            probe.expect_events(lambda: probe.send_keys("Escape"))
            time.sleep(0.2)
            self.assertEqual(probe.expect_events(lambda: probe.send_keys("1")),
                             ["key char '1' code=0231 shift=00"])


class KeypadTest(unittest.TestCase):
    """The numeric keypad in application mode types what the main keys type,
    whether the terminal description names its keys (xterm) or not (tmux,
    screen), and on the Linux console, which never leaves numeric mode."""

    KEYS = [("KP7", "'7' code=0837"), ("KP0", "'0' code=0B30"), ("KP5", "'5' code=0635"),
            ("KP+", "'+' code=0D2B"), ("KP-", "'-' code=0C2D"), ("KP*", "'*' code=092A"),
            ("KP/", "'/' code=352F"), ("KP.", "'.' code=342E")]

    def test_keypad_keys_in_every_terminal_type(self):
        for term in ("xterm-256color", "tmux-256color", "screen-256color", "linux"):
            with self.subTest(term=term), start_probe(env={"TERM": term}) as probe:
                for key, expected in self.KEYS:
                    log = probe.expect_events(lambda: probe.send_keys(key))
                    self.assertEqual(log, [f"key char {expected} shift=00"], f"{key} under {term}")
                if term == "linux":
                    continue  # keypad mode stays off, and tmux then sends its Enter as LF, not CR
                self.assertEqual(probe.expect_events(lambda: probe.send_keys("KPEnter")),
                                 ["key Enter code=1C0D shift=00"])


class MouseTest(SharedProbe):
    # Each test uses cells of its own, so that no press can pair with another
    # test's press into a double click.

    def test_click(self):
        log = self.probe.expect_events(lambda: (self.probe.send_raw(mouse(0, 10, 5)),
                                                self.probe.send_raw(mouse(0, 10, 5, press=False))), 2)
        self.assertEqual(log, ["mouse down x=10 y=5 buttons=1 double=0 shift=00",
                               "mouse up x=10 y=5 buttons=0 double=0 shift=00"])

    def test_second_press_on_the_same_cell_soon_after_is_a_double_click(self):
        def click(x, y):
            self.probe.send_raw(mouse(0, x, y))
            self.probe.send_raw(mouse(0, x, y, press=False))

        log = self.probe.expect_events(lambda: (click(40, 12), click(40, 12)), 4)
        self.assertEqual(log, ["mouse down x=40 y=12 buttons=1 double=0 shift=00",
                               "mouse up x=40 y=12 buttons=0 double=0 shift=00",
                               "mouse down x=40 y=12 buttons=1 double=1 shift=00",
                               "mouse up x=40 y=12 buttons=0 double=0 shift=00"])
        with self.subTest("another cell"):
            log = self.probe.expect_events(lambda: (click(50, 12), click(51, 12)), 4)
            self.assertEqual(log[2], "mouse down x=51 y=12 buttons=1 double=0 shift=00")
        with self.subTest("too late"):
            self.probe.expect_events(lambda: click(60, 12), 2)
            time.sleep(0.6)  # longer than the double-click interval
            log = self.probe.expect_events(lambda: click(60, 12), 2)
            self.assertEqual(log[0], "mouse down x=60 y=12 buttons=1 double=0 shift=00")

    def test_drag_reports_moves_with_the_button_held(self):
        log = self.probe.expect_events(lambda: (self.probe.send_raw(mouse(0, 20, 7)),
                                                self.probe.send_raw(mouse(32, 21, 7)),
                                                self.probe.send_raw(mouse(32, 22, 8)),
                                                self.probe.send_raw(mouse(0, 22, 8, press=False))), 4)
        self.assertEqual(log, ["mouse down x=20 y=7 buttons=1 double=0 shift=00",
                               "mouse move x=21 y=7 buttons=1 double=0 shift=00",
                               "mouse move x=22 y=8 buttons=1 double=0 shift=00",
                               "mouse up x=22 y=8 buttons=0 double=0 shift=00"])

    def test_wheel(self):
        log = self.probe.expect_events(lambda: (self.probe.send_raw(mouse(64, 4, 4)),
                                                self.probe.send_raw(mouse(65, 5, 6))), 2)
        self.assertEqual(log, ["mouse wheel -1 x=4 y=4", "mouse wheel +1 x=5 y=6"])

    def test_held_button_repeats_until_released(self):
        probe = self.probe
        before = probe.status()["events"]
        pressed_at = time.monotonic()
        probe.send_raw(mouse(0, 70, 15))
        probe.wait_for("mouse auto")
        first_repeat = time.monotonic() - pressed_at
        self.assertGreaterEqual(first_repeat, 0.35, "the first repeat came before the repeat delay")
        # Repeats go on at a steady rate: three more well within a second.
        probe.wait_for(lambda lines: status_of(lines)["events"] >= before + 5, timeout=1.0,
                       message="three more repeats")
        self.assertEqual(log_of(probe.capture())[-1], "mouse auto x=70 y=15 buttons=1 double=0 shift=00")
        probe.send_raw(mouse(0, 70, 15, press=False))
        probe.wait_for("mouse up x=70 y=15")
        stopped = probe.wait_settled(quiet=0.3)  # five repeat intervals
        self.assertEqual(log_of(stopped)[-1], "mouse up x=70 y=15 buttons=0 double=0 shift=00")


class ChartTest(SharedProbe):
    CONTROL_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

    def test_control_codes_show_as_pc_glyphs(self):
        lines = self.probe.capture()
        shown = "".join(chart_glyph(lines, code) for code in range(1, 32))
        self.assertEqual(shown, self.CONTROL_GLYPHS)
        self.assertEqual(chart_glyph(lines, 127), "⌂")
        # One column each: the chart's spacing is intact.
        self.assertEqual(lines[CHART_TOP + 1][CHART_LEFT:CHART_LEFT + 31], " ".join(self.CONTROL_GLYPHS[15:]))
        controls = sorted({f"{ord(c):02X}" for line in lines for c in line
                           if ord(c) < 32 or 127 <= ord(c) < 160})
        self.assertEqual(controls, [], "control characters on the screen")

    def test_colour_digits_and_swatches(self):
        row = self.probe.styled()[1]
        for pc in range(16):
            with self.subTest(colour=pc):
                cell = row[COLOUR_DIGITS_LEFT + pc]
                expected = ("0123456789ABCDEF"[pc], ANSI_OF_PC[pc & 7] + (pc & 8), 0)
                self.assertEqual((cell.char, cell.fg, cell.bg), expected)
        self.assertEqual([row[SWATCHES_LEFT + b].bg for b in range(8)], ANSI_OF_PC)
        blink = row[BLINK_LEFT:BLINK_LEFT + 5]
        self.assertEqual("".join(c.char for c in blink), "blink")
        self.assertTrue(all(c.blink for c in blink))
        self.assertFalse(row[COLOUR_DIGITS_LEFT].blink)


class ResizeTest(unittest.TestCase):
    def setUp(self):
        self.probe = start_probe()
        self.addCleanup(self.probe.close)

    def test_growing_redraws_at_the_new_size(self):
        self.probe.resize(100, 30)
        lines = self.probe.wait_for("size 100x30")
        self.assertEqual(len(lines), 30)
        self.assertEqual(status_of(lines)["size"], (100, 30))
        self.assertTrue(lines[29].startswith("size 100x30"), "the status line is not on the last row")
        self.assertEqual(log_of(lines)[-1], "resize 100x30")
        self.assertEqual(chart_glyph(lines, 1), "☺")

    def test_too_small_shows_a_note_until_large_enough(self):
        probe = self.probe
        probe.resize(60, 20)
        lines = probe.wait_for("Please make this window larger.")
        note = [line.strip() for line in lines if line.strip()]
        self.assertEqual(note, ["Please make this window larger.",
                                "It needs at least 80 columns and 24 rows;",
                                "it has 60 columns and 20 rows."])
        first = next(i for i, line in enumerate(lines) if line.strip())
        self.assertIn(first, (8, 9), "the note is not centred vertically")
        self.assertIn(lines[first].index("P"), (14, 15), "the note is not centred horizontally")

        with self.subTest("a key while too small leaves the note alone"):
            probe.send_keys("F3")
            self.assertEqual([line.strip() for line in probe.wait_settled() if line.strip()], note)

        with self.subTest("still too small"):
            probe.resize(70, 22)
            probe.wait_for("it has 70 columns and 22 rows.")

        probe.resize(80, 25)
        lines = probe.wait_for(lambda lines: status_of(lines) is not None, message="the probe's screen")
        self.assertNotIn("Please make this window larger.", "\n".join(lines))
        self.assertEqual(chart_glyph(lines, 3), "♥")
        self.assertEqual(lines[0].split(), ["tamso", "terminal", "probe", "Ctrl-Q", "quits"])
        # The key typed while the note showed was not lost.
        log = log_of(lines)
        self.assertIn("key F3 code=3D00 shift=00", log)
        self.assertEqual(log[-1], "resize 80x25")

    def test_80x24_is_large_enough_and_80x23_is_not(self):
        probe = self.probe
        probe.resize(80, 23)
        probe.wait_for("it has 80 columns and 23 rows.")
        probe.resize(80, 24)
        lines = probe.wait_for("size 80x24")
        self.assertNotIn("Please make this window larger.", "\n".join(lines))
        self.assertEqual(len(lines), 24)
        self.assertTrue(lines[23].startswith("size 80x24"), "the status line is not on the last row")


class EnvironmentTest(unittest.TestCase):
    CASES = [
        ({}, "mode 3  colours 16  utf8 yes"),
        ({"NO_COLOR": "1"}, "mode 2  colours none  utf8 yes"),
        ({"NO_COLOR": ""}, "mode 3  colours 16  utf8 yes"),  # only a non-empty NO_COLOR counts
        ({"TERM": "xterm"}, "mode 3  colours 8  utf8 yes"),
        ({"TERM": "vt100"}, "mode 7  colours none  utf8 yes"),
        ({"LANG": "C"}, "mode 3  colours 16  utf8 no"),
    ]

    def test_status_reflects_the_terminal(self):
        for env, expected in self.CASES:
            with self.subTest(env=env), start_probe(env=env) as probe:
                self.assertIn(expected, probe.status()["text"])

    def test_without_colour_nothing_is_coloured(self):
        for env in ({"NO_COLOR": "1"}, {"TERM": "vt100"}):
            with self.subTest(env=env), start_probe(env=env) as probe:
                coloured = {(c.fg, c.bg) for row in probe.styled() for c in row} - {(None, None)}
                self.assertEqual(coloured, set())
                self.assertEqual(probe.capture()[CHART_TOP + 4][CHART_LEFT:CHART_LEFT + 7], "@ A B C")

    def test_eight_colours_make_bright_ones_bold(self):
        with start_probe(env={"TERM": "xterm"}) as probe:
            row = probe.styled()[1]
            for pc in range(1, 16):
                with self.subTest(colour=pc):
                    cell = row[COLOUR_DIGITS_LEFT + pc]
                    if pc == 8:  # dark grey must not vanish into the black background
                        self.assertNotEqual(cell.fg, cell.bg)
                        continue
                    self.assertEqual((cell.fg, cell.bold), (ANSI_OF_PC[pc & 7], pc >= 8))

    def test_without_utf8_only_ascii_and_line_drawing(self):
        with start_probe(env={"LANG": "C"}) as probe:
            lines = probe.capture()
            odd = sorted({f"{ord(c):02X}" for line in lines for c in line if not 32 <= ord(c) < 127})
            self.assertEqual(odd, [], "characters outside printable ASCII")
            # The boxes come from the terminal's line-drawing set, not from look-alikes.
            box_row = probe.styled()[CHART_TOP]
            box = "".join(c.char for c in box_row[40:56])
            self.assertTrue(box.startswith("Box: "), box)
            self.assertTrue(all(c.acs for c in box_row[45:50] + box_row[51:56]))
            self.assertFalse(any(c.acs for c in box_row[40:45]))
            self.assertEqual(chart_glyph(lines, ord("A")), "A")


class ExitTest(unittest.TestCase):
    """However the probe ends, the shell gets its terminal back as it was."""

    def run_then_check(self, end, expected_exit):
        command = f"{shlex.quote(PROBE)}; echo exit=$?; exec cat -v"
        with ProbeSession(command) as probe:
            probe.wait_ready()
            end(probe)
            lines = probe.wait_for(f"exit={expected_exit}")
            self.assertNotIn("tamso terminal probe", "\n".join(lines), "the probe's screen is still shown")
            flags = probe.flags()
            self.assertEqual([flags[f] for f in ("alternate_on", "cursor_flag", "mouse_any_flag",
                                                 "mouse_sgr_flag", "keypad_flag")], [0, 1, 0, 0, 0])
            # Echo and line editing are back (the tty echoes the line, then cat
            # prints it) and a paste is no longer bracketed.
            probe.send_raw("typed")
            probe.paste("pasted")
            probe.send_keys("Enter")
            lines = probe.wait_settled()
            after = lines[next(i for i, line in enumerate(lines) if f"exit={expected_exit}" in line) + 1:]
            self.assertEqual([line for line in after if line.strip()], ["typedpasted", "typedpasted"])

    def test_ways_out(self):
        def signal_probe(sig):
            return lambda probe: os.kill(probe.pid(PROBE), sig)

        cases = [
            ("Ctrl-Q", lambda probe: probe.send_keys("C-q"), 0),
            ("SIGTERM", signal_probe(signal.SIGTERM), 128 + signal.SIGTERM),
            ("SIGINT", signal_probe(signal.SIGINT), 128 + signal.SIGINT),
            ("SIGHUP", signal_probe(signal.SIGHUP), 128 + signal.SIGHUP),
        ]
        for name, end, expected in cases:
            with self.subTest(name):
                self.run_then_check(end, expected)

    def test_closing_the_terminal_ends_the_probe(self):
        with start_probe() as probe:
            pid = probe.pid()
            probe.tmux("kill-pane", "-t", probe.target)
            deadline = time.monotonic() + 3
            while not process_ended(pid) and time.monotonic() < deadline:
                time.sleep(0.01)
            self.assertTrue(process_ended(pid), "the probe outlived its terminal")


class SuspendTest(unittest.TestCase):
    def test_ctrl_z_suspends_and_fg_resumes(self):
        if shutil.which("bash") is None:
            self.skipTest("bash is needed for a shell with job control")
        with ProbeSession(["bash", "--norc", "--noprofile", "-i"], env={"PS1": "$ "}) as probe:
            probe.wait_for("$")
            probe.send_raw(shlex.quote(PROBE))
            probe.send_keys("Enter")
            probe.wait_ready()
            probe.expect_events(lambda: probe.send_keys("F2"))

            probe.send_keys("C-z")
            # The shell is back, with its prompt after the job report.
            lines = probe.wait_for(lambda lines: "Stopped" in "\n".join(lines)
                                   and [line for line in lines if line.strip()][-1].strip() == "$",
                                   message="the shell's prompt after Stopped")
            flags = probe.flags()
            self.assertEqual([flags[f] for f in ("alternate_on", "cursor_flag", "mouse_any_flag",
                                                 "mouse_sgr_flag", "keypad_flag")], [0, 1, 0, 0, 0])

            probe.send_raw("fg")
            probe.send_keys("Enter")
            lines = probe.wait_for(lambda lines: status_of(lines) is not None and "resize" in "\n".join(lines),
                                   message="the probe back after fg")
            self.assertEqual(chart_glyph(lines, 1), "☺")
            self.assertEqual(probe.flags()["mouse_sgr_flag"], 1)
            self.assertEqual(probe.expect_events(lambda: probe.send_keys("F3")), ["key F3 code=3D00 shift=00"])
            # The mouse works again too.
            log = probe.expect_events(lambda: (probe.send_raw(mouse(0, 3, 3)),
                                               probe.send_raw(mouse(0, 3, 3, press=False))), 2)
            self.assertEqual(log, ["mouse down x=3 y=3 buttons=1 double=0 shift=00",
                                   "mouse up x=3 y=3 buttons=0 double=0 shift=00"])

    def test_ctrl_z_without_job_control_carries_on(self):
        # Straight in the pane there is no shell to stop for: the stop is
        # refused, and the probe has to take the terminal back and go on.
        with start_probe() as probe:
            probe.send_keys("C-z")
            probe.wait_for("resize 80x25")
            lines = probe.wait_settled()
            self.assertEqual(chart_glyph(lines, 1), "☺")
            flags = probe.flags()
            self.assertEqual([flags[f] for f in ("alternate_on", "cursor_flag", "mouse_any_flag",
                                                 "mouse_sgr_flag", "keypad_flag")], [1, 0, 1, 1, 1])
            self.assertEqual(probe.expect_events(lambda: probe.send_keys("F4")), ["key F4 code=3E00 shift=00"])


class NotATerminalTest(unittest.TestCase):
    """Refusing to start: one line on standard error, status 2, and nothing
    written to the terminal it does have."""

    def run_probe(self, stdin, stdout, env=None):
        with subprocess.Popen([PROBE], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              env=dict(os.environ, **(env or {}))) as p:
            _, err = p.communicate(timeout=10)
            return p.returncode, err.decode("utf-8", errors="replace")

    def check_refusal(self, result, message, master=None):
        code, err = result
        self.assertEqual(code, 2)
        self.assertEqual(err.splitlines(), [message])
        self.assertTrue(err.endswith("\n"))
        if master is not None:
            ready, _, _ = select.select([master], [], [], 0)
            self.assertEqual(os.read(master, 4096) if ready else b"", b"", "wrote to the terminal")

    def test_not_a_terminal(self):
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        cases = [
            ("stdin /dev/null", subprocess.DEVNULL, slave),
            ("stdout a pipe", slave, subprocess.PIPE),
            ("neither", subprocess.DEVNULL, subprocess.PIPE),
        ]
        for name, stdin, stdout in cases:
            with self.subTest(name):
                self.check_refusal(self.run_probe(stdin, stdout), NOT_A_TERMINAL, master)

    def test_unknown_terminal_type(self):
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        result = self.run_probe(slave, slave, {"TERM": "tamso-no-such-terminal"})
        self.check_refusal(result, 'tamso-probe: unknown terminal type "tamso-no-such-terminal" (check $TERM)',
                           master)


if __name__ == "__main__":
    unittest.main()
