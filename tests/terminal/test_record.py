# SPDX-License-Identifier: BSD-2-Clause
"""The study record in a real terminal: a practice exam killed with SIGKILL
mid-exam keeps every answer given before the kill, and Progress shows them
when the program starts again; a section read, left and opened again offers
to continue where it stopped; with --no-record or TAMSO_RECORD=off nothing
is written.

Each test gives the program a state folder of its own (XDG_STATE_HOME) and
a copy of the compiled data; when the build has not compiled the Principles
& Practice bank and course section yet, a small fixture made with
tamso-content stands in, and the test says so.

Run from this folder with TAMSO, TAMSO_CONTENT and TAMSO_DATA set:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \\
        TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_record
"""

import os
import re
import shutil
import signal
import sys
import tempfile
import unittest

from tamso_session import compiled_fixtures, copy_data, start_tamso
from tmux_harness import find, find_tmux, process_ended

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
CONTENT = os.path.abspath(os.environ["TAMSO_CONTENT"]) if os.environ.get("TAMSO_CONTENT") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
NEEDED = ("law.stm", "law.hlp", "glossary.stm")


def setUpModule():
    if not TAMSO or not CONTENT:
        raise unittest.SkipTest("TAMSO and TAMSO_CONTENT are not set")
    find_tmux()


def fixture_sources(root):
    """A bank of 20 questions, a course section of 30 pages and a glossary."""
    os.makedirs(os.path.join(root, "exams"))
    os.makedirs(os.path.join(root, "course"))
    letters = "ABCD"
    with open(os.path.join(root, "exams", "law.txt"), "w", encoding="utf-8") as f:
        for n in range(1, 21):
            f.write(f".question\nQ: Fixture question {n}: which choice is the right one?\nMore:\n"
                    + "".join(f"{l}: Choice {l} of question {n}\n" for l in letters)
                    + f"Answer: {letters[n % 4]}\n\n")
    with open(os.path.join(root, "course", "law.txt"), "w", encoding="utf-8") as f:
        for n in range(3, 33):
            title = f"Fixture page {n - 2}"
            f.write(f".topic {n}\n|{title}\n|{'-' * len(title)}\n\nText of the page.\n\n")
    with open(os.path.join(root, "glossary.txt"), "w", encoding="utf-8") as f:
        f.write("Acre\n    A measure of land area.\n\nZoning\n    Public rules on land use.\n")


def prepare_data(target):
    """The compiled data in target, or the fixture's where they are missing.
    True when the fixture stood in."""
    copy_data(DATA, target)
    present = {name.lower() for name in os.listdir(target)}
    if set(NEEDED) <= present:
        return False
    with compiled_fixtures(CONTENT, fixture_sources, "tamso-record-src-") as out:
        for name in os.listdir(target):
            if name.lower() in NEEDED or name.lower() == "law.exp":
                os.remove(os.path.join(target, name))
        for name in NEEDED:
            shutil.copy(os.path.join(out, name), target)
    return True


def files_below(folder):
    return [os.path.join(d, f) for d, _, names in os.walk(folder) for f in names]


class RecordTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-record-data-")
        self.state = tempfile.mkdtemp(prefix="tamso-record-state-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.addCleanup(shutil.rmtree, self.state, True)
        if prepare_data(self.dir):
            print(f"\n  note: law.stm and law.hlp are not compiled in {DATA or '(no data folder)'}; "
                  f"using a fixture made with tamso-content", file=sys.stderr)

    def start(self, options="", env=None):
        """The program in the data copy with this test's state folder, past
        the title and the help that opens at start."""
        settings = {"TAMSO_RECORD": None, "XDG_STATE_HOME": self.state}
        settings.update(env or {})
        return start_tamso(self, TAMSO, self.dir, options, settings)

    def answer(self, s, count):
        """Answers the practice exam's next `count` questions with A."""
        for _ in range(count):
            lines = s.wait_for("Enter Select Answer")
            at = find(lines, "Question:")
            number = int(lines[at[1]][at[0] + 9:at[0] + 12])
            s.send_keys("a", "Enter")
            s.wait_for(lambda l: find(l, "That Is Correct") or find(l, "That Is Incorrect"))
            s.send_keys("Enter")
            s.wait_for(f"Question: {number + 1:2d}")

    def open_progress(self, s):
        s.send_keys("F10")  # the system menu
        s.wait_for("Progress")
        s.send_keys("p")
        return s.wait_for("Practice exams")

    def test_answers_given_before_a_sigkill_are_in_progress_after_a_new_start(self):
        s = self.start()
        s.send_keys("M-p")
        s.wait_for("Take Final Exam")
        s.send_keys("p")  # the Principles & Practice exam
        s.wait_for("Question:  1")
        self.answer(s, 7)
        pid = s.pid(TAMSO)
        self.assertIsNotNone(pid)
        os.kill(pid, signal.SIGKILL)
        s.wait_for(lambda l: process_ended(pid), message="the program to die")
        s.close()

        again = self.start()
        lines = self.open_progress(again)
        screen = "\n".join(lines)
        self.assertRegex(screen, r"Principles & Practice +0 +- +-", screen)
        self.assertIn("7 answers given", screen)
        self.assertIn("1 exam not finished", screen)
        right = int(re.search(r"7 answers given, (\d+) right", screen).group(1))
        self.assertLessEqual(right, 7)
        again.send_keys("Escape")
        again.wait_for("F10 Menu")

    def test_a_section_opened_again_offers_the_page_last_read(self):
        s = self.start()
        s.send_keys("M-s")
        s.wait_for("Examination Strategies")
        s.send_keys("p")  # ~P~rinciples & Practice
        lines = s.wait_for("Page 1 of")
        pages = int(re.search(r"Page 1 of (\d+)", "\n".join(lines)).group(1))
        for n in range(2, 6):
            s.send_keys("PageDown")
            s.wait_for(f"Page {n} of {pages}")
        s.send_keys("Escape")
        s.wait_for("F10 Menu")
        s.send_keys("M-x")
        s.wait_for("exit=0")
        s.close()

        again = self.start()
        again.send_keys("M-s")
        again.wait_for("Examination Strategies")
        again.send_keys("p")
        again.wait_for(f"Continue at page 5 of {pages}?")
        again.send_keys("Enter")  # Yes, the default
        lines = again.wait_for(f"Page 5 of {pages}")
        self.assertIsNotNone(find(lines, " Principles & Practice "))

    def test_with_the_record_off_nothing_is_written(self):
        for options, env in (("--no-record", None), ("", {"TAMSO_RECORD": "off"})):
            with self.subTest(options=options, env=env):
                s = self.start(options, env)
                s.send_keys("M-p")
                s.wait_for("Take Final Exam")
                s.send_keys("p")
                s.wait_for("Question:  1")
                self.answer(s, 2)
                s.send_keys("Escape")
                s.wait_for("F10 Menu")
                s.send_keys("M-s")
                s.wait_for("Examination Strategies")
                s.send_keys("p")
                lines = s.wait_for("PgDn Next")
                self.assertIsNone(find(lines, "Page 1 of"))
                s.send_keys("Escape")
                s.wait_for("F10 Menu")
                s.send_keys("M-x")
                s.wait_for("exit=0")
                s.close()
                self.assertEqual(files_below(self.state), [])


if __name__ == "__main__":
    unittest.main()
