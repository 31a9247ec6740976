# SPDX-License-Identifier: BSD-2-Clause
"""Where the program finds its data files, and its command line, in a real
terminal: --data DIR and TAMSO_DATA come before the current directory, the
share folders of XDG_DATA_HOME and XDG_DATA_DIRS after it; a glossary found
nowhere is reported with every place searched; an unknown option is wrong
use.

Run from this folder with TAMSO and TAMSO_DATA set (see test_app.py).
"""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import TmuxSession, find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
PROMPT = "(Press any key to continue)"
NO_HELP = "Could not open help file."
RUN_ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")


def setUpModule():
    if not TAMSO or not DATA:
        raise unittest.SkipTest("TAMSO and TAMSO_DATA are not set")
    if not os.path.exists(os.path.join(DATA, "glossary.stm")):
        raise unittest.SkipTest(f"no compiled glossary in {DATA}: the program cannot start without it")
    find_tmux()


def scratch(test, prefix):
    path = tempfile.mkdtemp(prefix=prefix)
    test.addCleanup(shutil.rmtree, path, True)
    return path


def copy_data(target, names=None):
    for name in os.listdir(DATA):
        if names is None or name in names:
            shutil.copy(os.path.join(DATA, name), target)


class CommandLineTest(unittest.TestCase):
    def run_tamso(self, *args):
        # No terminal: wrong use is answered before the terminal is needed.
        return subprocess.run([TAMSO, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=20, env=RUN_ENV)

    def test_an_unknown_option_is_named_with_the_usage_and_exits_2(self):
        for option in ("-x", "--colour", "-m"):
            result = self.run_tamso("/M", option)
            self.assertEqual(result.returncode, 2, option)
            self.assertEqual(result.stdout, "")
            lines = result.stderr.splitlines()
            self.assertEqual(lines[0], f"tamso: unknown option '{option}'")
            self.assertEqual(lines[1], "Usage: tamso [/M | /B | /C] [--data DIR] [--no-record] [--progress]")

    def test_a_data_directory_that_is_not_there_is_wrong_use(self):
        result = self.run_tamso("--data", "/nonexistent/course")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--data /nonexistent/course: no such directory", result.stderr)
        self.assertEqual(self.run_tamso("--data").returncode, 2)

    def test_help_lists_the_search_order(self):
        result = self.run_tamso("--help")
        self.assertEqual(result.returncode, 0)
        order = ["1. the directory of --data, else of TAMSO_DATA", "2. the current directory",
                 "3. for help.HLP, the directory of the program", "4. $XDG_DATA_HOME/tamso",
                 "5. tamso in each directory of $XDG_DATA_DIRS", "6. share/tamso beside the bin/ folder"]
        places = [result.stdout.find(line) for line in order]
        self.assertNotIn(-1, places, result.stdout)
        self.assertEqual(places, sorted(places))


class DataSearchTest(unittest.TestCase):
    def start(self, command, env=None):
        """Runs `command` (in the shell) in tmux; returns the session once the
        program is past the title and the start-up help, or has ended."""
        s = TmuxSession(command + "; echo exit=$?; sleep 30", 80, 25, env=env)
        self.addCleanup(s.close)
        lines = s.wait_for(lambda l: find(l, PROMPT) or find(l, "exit="))
        if find(lines, PROMPT):
            s.send_keys("Enter")
            lines = s.wait_for(lambda l: find(l, "\u2550 Help \u2550") or find(l, NO_HELP) or find(l, "exit="))
        return s, lines

    def quit(self, s):
        s.send_keys("Escape")
        s.wait_settled()
        s.send_keys("M-x")
        return s.wait_for("exit=")

    def test_data_named_by_the_option_or_the_variable_comes_before_the_current_directory(self):
        here = scratch(self, "tamso-here-")
        mine = scratch(self, "tamso-mine-")
        copy_data(mine)
        # A damaged glossary here: only the one in `mine` lets the program start.
        with open(os.path.join(here, "Glossary.stm"), "wb") as f:
            f.write(b"\x99")
        for command, env in [(f"{shlex.quote(TAMSO)} --data {shlex.quote(mine)}", None),
                             (shlex.quote(TAMSO), {"TAMSO_DATA": mine})]:
            with self.subTest(command=command, env=env):
                s, lines = self.start(f"cd {shlex.quote(here)} && {command}", env)
                self.assertIsNone(find(lines, "exit="), "\n".join(lines))
                self.assertIsNone(find(lines, NO_HELP))  # help.hlp came from `mine` too
                self.assertIsNotNone(find(self.quit(s), "exit=0"))
        # Without either, the damaged one here is read.
        s, lines = self.start(f"cd {shlex.quote(here)} && {shlex.quote(TAMSO)}")
        lines = s.wait_for("exit=1")
        self.assertIsNotNone(find(lines, "Error loading GLOSSARY.STM"))

    def test_the_share_folders_come_after_the_current_directory(self):
        home = scratch(self, "tamso-xdg-home-")
        system = scratch(self, "tamso-xdg-dirs-")
        os.mkdir(os.path.join(home, "tamso"))
        os.mkdir(os.path.join(system, "tamso"))
        copy_data(os.path.join(home, "tamso"), {"glossary.stm"})
        copy_data(os.path.join(system, "tamso"), {"help.hlp"})
        here = scratch(self, "tamso-here-")
        env = {"XDG_DATA_HOME": home, "XDG_DATA_DIRS": "/nonexistent/share:" + system}
        s, lines = self.start(f"cd {shlex.quote(here)} && {shlex.quote(TAMSO)}", env)
        self.assertIsNone(find(lines, "exit="), "\n".join(lines))  # the glossary of the data home
        self.assertIsNone(find(lines, NO_HELP), "\n".join(lines))  # help from a system folder
        self.assertIsNotNone(find(self.quit(s), "exit=0"))

    def test_a_glossary_found_nowhere_names_every_place_searched(self):
        here = scratch(self, "tamso-here-")
        env = {"TAMSO_DATA": "/nonexistent/mine", "XDG_DATA_HOME": "/nonexistent/home",
               "XDG_DATA_DIRS": "/nonexistent/a:/nonexistent/b"}
        s, lines = self.start(f"cd {shlex.quote(here)} && {shlex.quote(TAMSO)}", env)
        lines = s.wait_for("exit=1")
        text = [line.rstrip() for line in lines]
        start = text.index("Error loading GLOSSARY.STM")
        beside = os.path.join(os.path.dirname(os.path.dirname(TAMSO)), "share", "tamso")
        self.assertEqual(text[start:start + 8],
                         ["Error loading GLOSSARY.STM", "Program aborting", "Looked for Glossary.stm in:",
                          " /nonexistent/mine", f" {os.path.realpath(here)} (the current directory)",
                          " /nonexistent/home/tamso", " /nonexistent/a/tamso", " /nonexistent/b/tamso"])
        self.assertEqual(text[start + 8], " " + beside)


if __name__ == "__main__":
    unittest.main()
