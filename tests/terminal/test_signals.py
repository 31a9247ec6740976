# SPDX-License-Identifier: BSD-2-Clause
"""Whatever signal ends tamso, the shell gets its terminal back as it had
it: the normal screen, the cursor, no mouse reports, no bracketed paste,
echo and line editing. The program still dies of the signal, so the shell
reports the status that signal gives (128 + its number). Signals whose
default is to be ignored or to stop or continue the process do not end it.

Run from this folder with TAMSO and TAMSO_DATA set (see test_app.py).
"""

import os
import shlex
import shutil
import signal
import tempfile
import unittest

from tamso_session import past_start
from tmux_harness import TmuxSession, find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
PROMPT = "(Press any key to continue)"

# signal(7): the signals whose default action does not end the process.
# Every other signal the system has must be caught by the program (SIGKILL
# cannot be), so a new one the program forgets fails below.
NOT_ENDING = {signal.SIGCHLD, signal.SIGCONT, signal.SIGURG, signal.SIGWINCH,  # ignore / continue
              signal.SIGSTOP, signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU}  # stop
ENDING = sorted(set(signal.valid_signals()) - NOT_ENDING - {signal.SIGKILL})

# Sessions started at once, so that one program's start overlaps another's check.
BATCH = 6


def setUpModule():
    if not TAMSO or not DATA:
        raise unittest.SkipTest("TAMSO and TAMSO_DATA are not set")
    if not os.path.exists(os.path.join(DATA, "glossary.stm")):
        raise unittest.SkipTest(f"no compiled glossary in {DATA}: the program cannot start without it")
    find_tmux()


def name_of(sig):
    try:
        return signal.Signals(sig).name
    except ValueError:
        return f"SIGRTMIN+{sig - signal.SIGRTMIN}"


class SignalTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="tamso-signals-")
        for name in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, name), cls.dir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def start(self, before=""):
        """tamso at its title in a pane whose shell then reports its status
        and hands the terminal to cat -v, which shows what it is sent."""
        # No core files: several of these signals dump core by default.
        command = (f"cd {shlex.quote(self.dir)} && ulimit -c 0; {before}{shlex.quote(TAMSO)}; "
                   "echo exit=$?; exec cat -v")
        session = TmuxSession(command, 80, 25)
        self.addCleanup(session.close)
        return session

    def taken_over(self, s):
        """Waits for the title and returns the program's pid once the
        terminal is in the program's modes."""
        s.wait_for(PROMPT, timeout=10)
        flags = s.flags()
        self.assertEqual([flags[f] for f in ("alternate_on", "mouse_any_flag", "mouse_sgr_flag")], [1, 1, 1])
        pid = s.pid(TAMSO)
        self.assertIsNotNone(pid)
        return pid

    def check_restored(self, s, status):
        lines = s.wait_for(f"exit={status}", timeout=10)
        self.assertIsNone(find(lines, PROMPT), "the program's screen is still shown")
        flags = s.flags()
        self.assertEqual({f: flags[f] for f in ("alternate_on", "cursor_flag", "mouse_any_flag", "mouse_sgr_flag",
                                                 "mouse_button_flag", "keypad_flag")},
                         {"alternate_on": 0, "cursor_flag": 1, "mouse_any_flag": 0, "mouse_sgr_flag": 0,
                          "mouse_button_flag": 0, "keypad_flag": 0})
        # Echo and line editing are back (the tty echoes the line, then cat
        # prints it) and a paste is no longer bracketed (cat -v would show
        # the markers). In raw mode nothing is echoed and Enter stays ^M.
        s.send_raw("typed")
        s.paste("pasted")
        s.send_keys("Enter")

        def after_status(l):
            rest = l[next(i for i, line in enumerate(l) if f"exit={status}" in line) + 1:]
            return [line for line in rest if line.strip()] == ["typedpasted", "typedpasted"]
        s.wait_for(after_status, timeout=10, message="the typed and pasted line echoed, then printed by cat")

    def test_every_signal_that_ends_the_program_restores_the_terminal_first(self):
        self.assertIn(signal.SIGUSR1, ENDING)
        self.assertIn(signal.SIGRTMAX, ENDING)
        for first in range(0, len(ENDING), BATCH):
            batch = [(sig, self.start()) for sig in ENDING[first:first + BATCH]]
            for sig, s in batch:
                with self.subTest(name_of(sig)):
                    os.kill(self.taken_over(s), sig)
                    self.check_restored(s, 128 + sig)
                s.close()

    def test_signals_that_do_not_end_a_program_leave_it_running(self):
        # Ignored, or continue: the program goes on. A signal ignored by
        # whoever started the program stays ignored.
        s = self.start(before="trap '' USR1 ALRM RTMIN; ")
        pid = self.taken_over(s)
        for sig in (signal.SIGCHLD, signal.SIGURG, signal.SIGCONT, signal.SIGWINCH,
                    signal.SIGUSR1, signal.SIGALRM, signal.SIGRTMIN):
            os.kill(pid, sig)
        # A pending signal is taken before the program runs on, so if it
        # reads the keys that lead past the start and quit, none ended it.
        past_start(s)
        s.send_keys("M-x")
        self.check_restored(s, 0)


if __name__ == "__main__":
    unittest.main()
