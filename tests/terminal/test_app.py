# SPDX-License-Identifier: BSD-2-Clause
"""The whole program in a real terminal: tamso starts inside tmux on the
compiled content; these tests go through the start, the menus by key and
mouse, the calculator and the clock, and quit.

Run from this folder with TAMSO set to the built program and TAMSO_DATA to
the folder of the compiled data files:
    TAMSO=../../build/dev/app/tamso TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_app
"""

import os
import re
import shlex
import shutil
import tempfile
import time
import unittest

from tmux_harness import TmuxSession, find, click, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
PROMPT = "(Press any key to continue)"
HELP_TITLE = "\u2550 Help \u2550"  # in the frame of the active help window
CLOCK = re.compile(r"(\d\d):(\d\d):(\d\d)\s*$")


def setUpModule():
    if not TAMSO or not DATA:
        raise unittest.SkipTest("TAMSO and TAMSO_DATA are not set")
    if not os.path.exists(os.path.join(DATA, "glossary.stm")):
        raise unittest.SkipTest(f"no compiled glossary in {DATA}: the program cannot start without it")
    find_tmux()


class AppTest(unittest.TestCase):
    def setUp(self):
        # A copy of the data, so that nothing a test does reaches the build tree.
        self.dir = tempfile.mkdtemp(prefix="tamso-app-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), self.dir)
        command = f"cd {shlex.quote(self.dir)} && {shlex.quote(TAMSO)}; echo exit=$?; sleep 30"
        self.s = TmuxSession(command, 80, 25)
        self.addCleanup(self.s.close)

    def start(self):
        """Past the title and the help that opens by itself at start."""
        self.s.wait_for(PROMPT)
        self.s.send_keys("F1")  # any key; this one must not reach the program
        # Help opens on its own: its window, or the message that it is missing.
        lines = self.s.wait_for(lambda l: find(l, HELP_TITLE) or find(l, "Could not open help file."))
        self.s.send_keys("Enter" if find(lines, "Could not open help file.") else "Escape")
        return self.s.wait_for(lambda l: not find(l, HELP_TITLE) and not find(l, "Could not open help file.")
                               and find(l, "F10 Menu"))

    def test_menus_open_by_alt_letter_and_mouse_and_show_their_hints(self):
        self.start()
        self.s.send_keys("M-s")
        lines = self.s.wait_for("Examination Strategies")
        self.assertIsNotNone(find(lines, "Information about this course."))
        self.s.send_keys("Down")
        self.s.wait_for("Strategies to aid in passing the real estate exam")
        self.s.send_keys("Escape")
        lines = self.s.wait_for(lambda l: find(l, "Examination Strategies") is None)
        x, y = find(lines, "Practice Examinations")
        click(self.s, x + 2, y)
        self.s.wait_for("Take Final Exam")
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: find(l, "Take Final Exam") is None)

    def test_calculator_adds_and_hides_with_f2(self):
        self.start()
        self.s.send_keys("F2")
        self.s.wait_for("F2 Exit Calculator")
        self.s.send_keys("1", "2", "+", "3", "0", "=")
        lines = self.s.wait_for(lambda l: any(line[55:73] == " " * 15 + "42 " for line in l))
        self.s.send_keys("F2")
        lines = self.s.wait_for(lambda l: find(l, "F2 Exit Calculator") is None)
        self.assertIsNone(find(lines, " Calculator ═"))  # its title bar is gone

    def test_clock_moves_while_idle(self):
        lines = self.start()
        first = CLOCK.search(lines[0])
        self.assertIsNotNone(first, lines[0])
        lines = self.s.wait_for(lambda l: CLOCK.search(l[0]) and CLOCK.search(l[0]).group(0) != first.group(0),
                                timeout=3.0)

    def test_alt_x_quits_with_status_zero_and_restores_the_terminal(self):
        self.start()
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")
        flags = self.s.flags()
        self.assertEqual((flags["alternate_on"], flags["cursor_flag"], flags["mouse_any_flag"]), (0, 1, 0))


class MissingGlossaryTest(unittest.TestCase):
    def test_start_stops_with_the_message_on_the_normal_screen(self):
        empty = tempfile.mkdtemp(prefix="tamso-empty-")
        self.addCleanup(shutil.rmtree, empty, True)
        s = TmuxSession(f"cd {shlex.quote(empty)} && {shlex.quote(TAMSO)}; echo exit=$?; sleep 30", 80, 25)
        self.addCleanup(s.close)
        lines = s.wait_for(lambda l: find(l, PROMPT) or find(l, "exit="))
        if find(lines, PROMPT):
            s.send_keys("Enter")
        lines = s.wait_for("exit=1")
        self.assertIsNotNone(find(lines, "Error loading GLOSSARY.STM"))
        self.assertIsNotNone(find(lines, "Program aborting"))
        self.assertEqual(s.flags()["alternate_on"], 0)


if __name__ == "__main__":
    unittest.main()
