# SPDX-License-Identifier: BSD-2-Clause
"""The bash completion scripts, run by bash on command lines typed so far.

Run from this folder: python3 -m unittest -v test_completion
"""

import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def complete(program, words):
    """What bash offers for the last of words (the word being typed) after program."""
    function = "_" + program.replace("-", "_")
    line = " ".join(["COMP_WORDS=(" + " ".join(f"'{w}'" for w in [program] + words) + ")",
                     f"; COMP_CWORD={len(words)}",
                     f"; source '{os.path.join(HERE, program)}'",
                     f"; {function}",
                     "; printf '%s\\n' \"${COMPREPLY[@]}\""])
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", line], cwd=Completion.scratch,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=20)
    if result.returncode != 0:
        raise AssertionError(result.stderr)
    return sorted(w for w in result.stdout.split("\n") if w)


class Completion(unittest.TestCase):
    scratch = ""

    @classmethod
    def setUpClass(cls):
        # A course folder, an output folder and a data file to complete.
        cls.scratch = tempfile.mkdtemp(prefix="tamso-completion-")
        os.mkdir(os.path.join(cls.scratch, "content"))
        os.mkdir(os.path.join(cls.scratch, "data"))
        with open(os.path.join(cls.scratch, "course.stm"), "w"):
            pass

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_tamso(self):
        cases = [
            ([""], ["--data", "--help", "--no-record", "--progress", "--version", "/B", "/C", "/M"]),
            (["/"], ["/B", "/C", "/M"]),
            (["--"], ["--data", "--help", "--no-record", "--progress", "--version"]),
            # The switches count only first; later, only the options that stand anywhere.
            (["/M", ""], ["--data", "--no-record", "--progress"]),
            (["/M", "/"], []),
            (["--data", ""], ["content", "data"]),   # directories, not the file
            (["--data", "c"], ["content"]),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(complete("tamso", words), expected)

    def test_tamso_content(self):
        cases = [
            ([""], ["--help", "build", "check", "dump", "preview"]),
            (["b"], ["build"]),
            (["build", ""], ["content", "data"]),
            (["build", "-"], ["--no-cue-errors"]),
            (["build", "--no-cue-errors"], ["--no-cue-errors"]),
            (["build", "content", ""], ["content", "data"]),
            (["build", "--no-cue-errors", "content", "d"], ["data"]),
            (["build", "content", "data", ""], []),   # nothing more to give
            (["check", "c"], ["content"]),
            (["check", "--no-cue-errors", ""], ["content", "data"]),
            (["check", "content", ""], []),
            (["dump", "c"], ["content", "course.stm"]),
            (["dump", "course.stm", ""], []),
            (["preview", "-"], ["--explanation", "--svg"]),
            (["preview", "--e"], ["--explanation"]),
            (["preview", "--svg", "--explanation", "co"], ["content", "course.stm"]),
            (["preview", "--svg", "co"], ["content", "course.stm"]),
            (["preview", "course.stm", ""], []),     # the number is the user's
            (["unknown", ""], []),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(complete("tamso-content", words), expected)


if __name__ == "__main__":
    unittest.main()
