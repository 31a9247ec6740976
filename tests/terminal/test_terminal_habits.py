# SPDX-License-Identifier: BSD-2-Clause
"""What people bring from other full-screen terminal programs, in tamso
itself: Esc then a digit typed at a person's pace, the numeric keypad in
the calculator, Ctrl-L after another program has written over the screen,
and the bell in place of tones over SSH.

Run from this folder with TAMSO and TAMSO_DATA set (see test_app.py).
"""

import os
import re
import shlex
import shutil
import signal
import tempfile
import time
import unittest

from tmux_harness import TmuxSession, find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
PROMPT = "(Press any key to continue)"
HELP_TITLE = "\u2550 Help \u2550"


def setUpModule():
    if not TAMSO or not DATA:
        raise unittest.SkipTest("TAMSO and TAMSO_DATA are not set")
    if not os.path.exists(os.path.join(DATA, "glossary.stm")):
        raise unittest.SkipTest(f"no compiled glossary in {DATA}")
    find_tmux()


class HabitsTest(unittest.TestCase):
    def open(self, env=None, before=""):
        self.dir = tempfile.mkdtemp(prefix="tamso-habits-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), self.dir)
        command = f"cd {shlex.quote(self.dir)} && {before}{shlex.quote(TAMSO)}; echo exit=$?; sleep 30"
        self.s = TmuxSession(command, 80, 25, env=env)
        self.addCleanup(self.s.close)
        self.s.wait_for(PROMPT)
        self.s.send_keys("Enter")
        lines = self.s.wait_for(lambda l: find(l, HELP_TITLE) or find(l, "Could not open help file."))
        self.s.send_keys("Enter" if find(lines, "Could not open help file.") else "Escape")
        return self.s.wait_for(lambda l: not find(l, HELP_TITLE) and find(l, "F10 Menu"))

    def escape_then(self, key, pause=0.15):
        """Esc, then `key` as a person types them: some way apart."""
        self.s.send_keys("Escape")
        time.sleep(pause)
        self.s.send_keys(key)

    def test_escape_then_a_digit_at_human_speed_is_a_function_key(self):
        self.open()
        self.escape_then("1")  # F1: help
        self.s.wait_for(HELP_TITLE)
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: not find(l, HELP_TITLE) and find(l, "F10 Menu"))
        self.escape_then("0")  # F10: the menu bar, its first menu open on About
        self.s.wait_for("Show version and copyright information")
        # Esc twice is one Esc that acts at once: the menu closes, the bar stays.
        self.s.send_keys("Escape", "Escape")
        self.s.wait_for("System commands", timeout=1.0)
        self.s.send_keys("Escape", "Escape")
        self.s.wait_for("Alt-X Exit", timeout=1.0)
        self.escape_then("x")  # Alt-X quits
        self.s.wait_for("exit=0")

    def test_calculator_takes_the_numeric_keypad(self):
        for term in ("xterm-256color", "tmux-256color"):
            with self.subTest(term=term):
                self.open(env={"TERM": term})
                self.s.send_keys("F2")
                self.s.wait_for("F2 Exit Calculator")
                # (12 + 30) * 2 / 4 - 0.5 = 20.5, all from the keypad
                for key in ("KP1", "KP2", "KP+", "KP3", "KP0", "KP*", "KP2", "KP/", "KP4", "KP-",
                            "KP0", "KP.", "KP5", "KPEnter"):
                    self.s.send_keys(key)
                self.s.wait_for(lambda l: any(line[55:73].strip() == "20.5" for line in l),
                                message="20.5 in the calculator's display")
                self.s.close()

    def test_ctrl_l_draws_the_whole_screen_again(self):
        lines = self.open()
        tty = self.s.display("#{pane_tty}")
        with open(tty, "w", encoding="utf-8") as scribble:  # another program writes over the screen
            scribble.write("\x1b[5;10HA MESSAGE FROM SOMEONE ELSE\x1b[2;1H\x1b[2K")
        self.s.wait_for("A MESSAGE FROM SOMEONE ELSE")
        self.s.send_keys("C-l")
        restored = self.s.wait_for(lambda l: not find(l, "A MESSAGE FROM SOMEONE ELSE") and l[1] == lines[1])
        # The clock may have ticked meanwhile: compare the menu bar without it.
        without_clock = lambda screen: [screen[0][:-9]] + screen[1:]
        self.assertEqual(without_clock(restored), without_clock(lines))


class SuspendTest(unittest.TestCase):
    """Ctrl-Z gives the terminal back to the shell, and fg takes it again:
    nothing the program draws may reach the shell's screen, not even the
    clock's tick that falls due while the program is stopped."""

    def test_nothing_is_drawn_on_the_shell_screen_after_a_stop_and_a_resize(self):
        if shutil.which("bash") is None:
            self.skipTest("bash is needed for a shell with job control")
        for how in ("Ctrl-Z", "SIGTSTP from another process"):
            with self.subTest(stopped_by=how):
                self.stop_resize_and_continue(lambda s: s.send_keys("C-z") if how == "Ctrl-Z"
                                              else os.kill(s.pid(TAMSO), signal.SIGTSTP))

    def stop_resize_and_continue(self, stop):
        folder = tempfile.mkdtemp(prefix="tamso-suspend-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), folder)
        s = TmuxSession(["bash", "--norc", "--noprofile", "-i"], 80, 25,
                        env={"PS1": "$ ", "ASAN_OPTIONS": "detect_leaks=0"})
        self.addCleanup(s.close)
        s.wait_for("$")
        s.send_raw(f"cd {shlex.quote(folder)} && {shlex.quote(TAMSO)}")
        s.send_keys("Enter")
        s.wait_for(PROMPT)
        s.send_keys("Space")
        lines = s.wait_for(lambda l: find(l, HELP_TITLE) or find(l, "Could not open help file."))
        s.send_keys("Enter" if find(lines, "Could not open help file.") else "Escape")
        s.wait_for(lambda l: not find(l, HELP_TITLE) and find(l, "F10 Menu"))

        out = os.path.join(folder, "pane.out")
        s.tmux("pipe-pane", "-t", s.target, "-o", f"cat >> {shlex.quote(out)}")
        stop(s)
        s.wait_for(lambda l: "Stopped" in "\n".join(l) and [x for x in l if x.strip()][-1].strip() == "$",
                   message="the shell's prompt after Stopped")
        s.resize(100, 30)
        time.sleep(1.5)  # past the next tick of the clock
        shell = [x for x in s.capture() if x.strip()]
        s.send_raw("fg")
        s.send_keys("Enter")
        s.wait_for(lambda l: len(l) == 30 and find(l, "F10 Menu") and len(l[0]) > 80, message="tamso at 100x30")
        s.send_keys("M-x")
        s.wait_for(lambda l: not find(l, "F10 Menu"), message="the shell's screen after tamso ends")
        lines = s.wait_settled(quiet=0.3)
        # The shell's lines as they were, then its own: fg, the job, a clean prompt.
        after = [x for x in lines if x.strip()]
        self.assertEqual(after[:len(shell) - 1], shell[:-1])
        self.assertEqual(after[-1], "$", "\n".join(lines))
        # Between giving the terminal back and taking it again, only the
        # shell wrote: no colour of the program's.
        with open(out, "rb") as f:
            raw = f.read()
        left = raw.find(b"\x1b[?1049l")
        back = raw.find(b"\x1b[?1049h", left)
        self.assertGreaterEqual(left, 0)
        self.assertGreater(back, left)
        self.assertIsNone(re.search(rb"\x1b\[[0-9;]*m", raw[left + 8:back]), raw[left:back])
        s.close()


class BellOverSshTest(unittest.TestCase):
    """Over SSH the tones would play on the far machine: the terminal's bell
    rings for a wrong answer instead, and a click or a right answer is silent."""

    def test_a_wrong_answer_rings_the_bell_and_a_choice_does_not(self):
        test = HabitsTest()
        test.addCleanup = self.addCleanup
        test.open(env={"SSH_CONNECTION": "10.0.0.1 40000 10.0.0.2 22", "TAMSO_SOUND": None})
        s = test.s
        out = os.path.join(test.dir, "pane.out")
        s.tmux("pipe-pane", "-t", s.target, "-o", f"cat >> {shlex.quote(out)}")
        s.send_keys("M-p")
        s.wait_for("Take Final Exam")
        s.send_keys("p")  # the Principles & Practice exam
        s.wait_for("Question:")
        s.send_keys("a")  # a choice: a click only
        time.sleep(0.3)
        with open(out, "rb") as f:
            self.assertNotIn(b"\x07", f.read())
        # Answer until one is wrong; A, B, C and D in turn are all tried.
        for _ in range(20):
            s.send_keys("Enter")
            lines = s.wait_for(lambda l: find(l, "That Is Correct") or find(l, "That Is Incorrect"))
            if find(lines, "That Is Incorrect"):
                break
            s.send_keys("Enter")
            s.wait_for(lambda l: not find(l, "That Is Correct"))
            s.send_keys("b")
        with open(out, "rb") as f:
            self.assertIn(b"\x07", f.read())


if __name__ == "__main__":
    unittest.main()
