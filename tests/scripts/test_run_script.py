# SPDX-License-Identifier: BSD-2-Clause
"""./run as a newcomer meets it: the build's progress and every error are
on the terminal, and a failed build stops with a non-zero status instead
of a blank screen. The real cmake and ninja are replaced by stand-ins on
PATH, so the test takes a moment, not a build.

Run from this folder: python3 -m unittest -v test_run_script
"""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write_program(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="tamso-run-")
        self.addCleanup(shutil.rmtree, self.tree, True)
        os.makedirs(os.path.join(self.tree, "scripts"))
        shutil.copy(os.path.join(TOP, "run"), self.tree)
        # Every package counts as installed: only the build is looked at.
        write_program(os.path.join(self.tree, "scripts", "ensure-packages"), "#!/bin/sh\nexit 0\n")
        self.bin = os.path.join(self.tree, "fake-bin")
        os.makedirs(self.bin)
        write_program(os.path.join(self.bin, "cmake"), "#!/bin/sh\necho '-- Configuring done'\nexit 0\n")

    def run_script(self):
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ.get("PATH", ""))
        return subprocess.run([os.path.join(self.tree, "run")], cwd=self.tree, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)

    def test_a_content_error_is_shown_and_the_run_fails(self):
        # ninja writes its progress and the failing command's output on stdout.
        write_program(os.path.join(self.bin, "ninja"),
                      "#!/bin/sh\necho '[1/2] Building data files'\n"
                      "echo 'content/exams/law.txt:2001: error: a practice bank holds at most 100 questions'\n"
                      "echo 'ninja: build stopped: subcommand failed.'\nexit 1\n")
        result = self.run_script()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("[1/2] Building data files", result.stdout)
        self.assertIn("content/exams/law.txt:2001: error", result.stdout)
        self.assertIn("the build failed", result.stdout)

    def test_a_good_build_shows_its_progress_and_starts_the_program(self):
        write_program(os.path.join(self.bin, "ninja"), "#!/bin/sh\necho '[2/2] Linking CXX executable app/tamso'\n")
        program = os.path.join(self.tree, "build", "release", "app", "tamso")
        os.makedirs(os.path.dirname(program))
        write_program(program, "#!/bin/sh\necho \"started in $(pwd)\"\n")
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("[2/2] Linking CXX executable app/tamso", result.stdout)
        self.assertIn("started in " + os.path.join(self.tree, "build", "release", "data"), result.stdout)


if __name__ == "__main__":
    unittest.main()
