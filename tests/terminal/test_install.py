# SPDX-License-Identifier: BSD-2-Clause
"""Installing: `cmake --install` into a scratch prefix, then the installed
program run from another directory finds its data, and the command-line
answers and man pages are in place.

Run from this folder with TAMSO_BUILD set to a configured and built tree:
    TAMSO_BUILD=../../build/dev python3 -m unittest -v test_install
"""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import TmuxSession, find_tmux

BUILD = os.path.abspath(os.environ["TAMSO_BUILD"]) if os.environ.get("TAMSO_BUILD") else ""
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def setUpModule():
    if not BUILD:
        raise unittest.SkipTest("TAMSO_BUILD is not set")
    find_tmux()


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tamso-prefix-")
        result = subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout)
        cls.tamso = os.path.join(cls.prefix, "bin", "tamso")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_files_are_where_they_belong(self):
        for rel in ["bin/tamso", "bin/tamso-content", "share/tamso/glossary.stm",
                    "share/man/man1/tamso.1", "share/man/man1/tamso-content.1",
                    "share/bash-completion/completions/tamso",
                    "share/bash-completion/completions/tamso-content",
                    "share/doc/tamso/LICENSE"]:
            self.assertTrue(os.path.exists(os.path.join(self.prefix, rel)), rel)
        # The licence that the About box names, as the source tree has it.
        with open(os.path.join(self.prefix, "share/doc/tamso/LICENSE")) as installed, \
                open(os.path.join(SOURCE, "LICENSE")) as source:
            self.assertEqual(installed.read(), source.read())

    def test_help_and_version_answer_before_anything_else(self):
        for args, expected in [(["--help"], "Usage: tamso [/M | /B | /C]"), (["--version"], "tamso ")]:
            # No terminal here: the answer must come before the terminal is needed.
            result = subprocess.run([self.tamso] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True, timeout=20,
                                    env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn(expected, result.stdout)
        content = subprocess.run([os.path.join(self.prefix, "bin", "tamso-content"), "--help"],
                                 stdout=subprocess.PIPE, text=True, timeout=20,
                                 env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        self.assertEqual(content.returncode, 0)
        self.assertIn("tamso-content build [--no-cue-errors] SRC OUT", content.stdout)

    def test_installed_program_starts_from_any_directory(self):
        elsewhere = tempfile.mkdtemp(prefix="tamso-elsewhere-")
        self.addCleanup(shutil.rmtree, elsewhere, True)
        s = TmuxSession(f"cd {shlex.quote(elsewhere)} && {shlex.quote(self.tamso)}; echo exit=$?; sleep 30", 80, 25)
        self.addCleanup(s.close)
        s.wait_for("(Press any key to continue)")
        s.send_keys("Enter")
        s.wait_for("F10 Menu")  # the glossary loaded from share/tamso
        s.send_keys("Escape")   # the help that opens at start
        s.wait_settled()
        s.send_keys("M-x")
        lines = s.wait_for("exit=0")
        self.assertFalse(any("Error loading GLOSSARY.STM" in line for line in lines))


if __name__ == "__main__":
    unittest.main()
