# SPDX-License-Identifier: BSD-2-Clause
"""Explanations and the review in a real terminal: one whole practice exam
answered by keys, its verdict boxes standing above the answers and F1 in
one of them explaining the answer, then the review that the end of the
exam offers, paged through and closed, and opened again from the menu.

The program runs on a copy of the compiled data. When the build has not
compiled the Principles & Practice bank with its explanations yet, a small
fixture bank with explanations is made with tamso-content, and the test
says so.

Run from this folder with TAMSO, TAMSO_CONTENT and TAMSO_DATA set:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \\
        TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_review
"""

import os
import shutil
import sys
import tempfile
import unittest

from tamso_session import compiled_fixtures, copy_data, start_tamso
from tmux_harness import find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
CONTENT = os.path.abspath(os.environ["TAMSO_CONTENT"]) if os.environ.get("TAMSO_CONTENT") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""
TITLE = "Principles & Practice Questions"
# The screen rows of the exam window's first answer (A) at 80x25.
FIRST_ANSWER_ROW = 12


def setUpModule():
    if not TAMSO or not CONTENT:
        raise unittest.SkipTest("TAMSO and TAMSO_CONTENT are not set")
    find_tmux()


def fixture_sources(root):
    """A bank of 20 explained questions, the course page its explanations
    name, and a glossary of two terms."""
    os.makedirs(os.path.join(root, "exams"))
    os.makedirs(os.path.join(root, "course"))
    letters = "ABCD"
    with open(os.path.join(root, "exams", "law.txt"), "w", encoding="utf-8") as f:
        for n in range(1, 21):
            key = letters[n % 4]
            f.write(f".question\nQ: Fixture question {n}: which choice is the right one?\nMore:\n"
                    + "".join(f"{l}: Choice {l} of question {n}\n" for l in letters)
                    + f"Answer: {key}\nExplanation:\nChoice {key} is the right one for question {n}.\n\n"
                    + 'Course: Principles & Practice, "Fixture Page".\n\n')
    with open(os.path.join(root, "course", "law.txt"), "w", encoding="utf-8") as f:
        f.write(".topic 3\n|Fixture Page\n|------------\n\nThe page the explanations name.\n")
    with open(os.path.join(root, "glossary.txt"), "w", encoding="utf-8") as f:
        f.write("Acre\n    A measure of land area.\n\nZoning\n    Public rules on land use.\n")


def prepare_data(target):
    """Copies the compiled data into target; without the bank or its
    explanations, the fixture's files stand in. True when they did."""
    copy_data(DATA, target)
    present = {name.lower() for name in os.listdir(target)}
    if {"law.stm", "law.exp", "glossary.stm"} <= present:
        return False
    with compiled_fixtures(CONTENT, fixture_sources, "tamso-review-src-") as out:
        for name in os.listdir(target):
            if name.lower() in ("law.stm", "law.exp", "law.hlp") or (
                    name.lower() == "glossary.stm" and "glossary.stm" not in present):
                os.remove(os.path.join(target, name))
        for name in ("law.stm", "law.exp", "law.hlp", "glossary.stm"):
            if name != "glossary.stm" or "glossary.stm" not in present:
                shutil.copy(os.path.join(out, name), target)
    return True


class ReviewTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-review-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        if prepare_data(self.dir):
            print(f"\n  note: law.stm and law.exp are not compiled in {DATA or '(no data folder)'}; "
                  f"using a fixture bank built with tamso-content", file=sys.stderr)
        self.s = start_tamso(self, TAMSO, self.dir)

    def question_number(self, lines):
        at = find(lines, "Question:")
        return int(lines[at[1]][at[0] + 9:at[0] + 13]) if at else None

    def open_exam_menu(self):
        self.s.send_keys("M-p")
        return self.s.wait_for("Review Last Exam")

    def assert_answers_uncovered(self, lines, right):
        """No box stands on the answer rows, and the right answer's row
        shows its button and text whole."""
        screen = "\n".join(lines)
        for y in range(FIRST_ANSWER_ROW, 23):
            self.assertNotIn("╔", lines[y], screen)
            self.assertNotIn("╚", lines[y], screen)
            self.assertEqual(lines[y].count("║"), 2, screen)  # only the exam window's own border
        row = FIRST_ANSWER_ROW + 3 * "ABCD".index(right)
        self.assertTrue(lines[row][1:].lstrip().startswith(right), screen)

    def test_a_practice_exam_ends_in_its_review(self):
        self.open_exam_menu()
        self.s.send_keys("p")
        self.s.wait_for(lambda l: find(l, TITLE) and find(l, "Enter Select Answer"), message="the exam")
        wrong = []  # the right letters of the questions answered wrongly
        for number in range(1, 21):
            self.s.wait_for(lambda l, n=number: self.question_number(l) == n and not find(l, "Next Question"),
                            message=f"question {number} on screen")
            self.s.send_keys("b", "Enter")
            lines = self.s.wait_for(lambda l: (find(l, "That Is Correct") or find(l, "The correct answer is "))
                                    and find(l, "F1 Explain Answer  Esc Next Question"), message="the verdict")
            at = find(lines, "The correct answer is ")
            right = lines[at[1]][at[0] + 22] if at else "B"
            if at:
                wrong.append(right)
            self.assert_answers_uncovered(lines, right)
            if number == 1:
                # F1 explains; Help on this box leads to the box's own help.
                self.s.send_keys("F1")
                lines = self.s.wait_for("Help on this box")
                self.assertIsNotNone(find(lines, "Course: "), "\n".join(lines))
                self.s.send_keys("Tab", "Enter")
                # (Without a help file, the no-help page.)
                heading = "Incorrect, and the Score" if at else "Correct"
                self.s.wait_for(lambda l: (find(l, heading) or find(l, "No help available in this context."))
                                and not find(l, "Help on this box"), message="the box's help")
                self.s.send_keys("Escape")
                self.s.wait_for(lambda l: not find(l, " Help ") and find(l, "F1 Explain Answer"),
                                message="help closed")
            self.s.send_keys("Enter")
        lines = self.s.wait_for(lambda l: find(l, "That is all") and find(l, "Review"), timeout=10,
                                message="the end of the exam with its Review button")
        self.assertIsNotNone(find(lines, f"Number Wrong:   {len(wrong):3}"), "\n".join(lines))
        self.s.send_keys("r")

        # The review: the exam window is gone, the first missed question shows.
        lines = self.s.wait_for(lambda l: find(l, " Review ") and find(l, "PgDn Next  PgUp Previous  Esc Close"),
                                message="the review")
        self.assertIsNone(find(lines, TITLE), "\n".join(lines))
        if not wrong:
            self.assertIsNotNone(find(lines, "No missed questions"))
        for page, right in enumerate(wrong, 1):
            lines = self.s.wait_for(f"Missed question {page} of {len(wrong)}")
            self.assertIsNotNone(find(lines, "Your answer:  B  "), "\n".join(lines))
            self.assertIsNotNone(find(lines, f"Right answer: {right}  "), "\n".join(lines))
            self.assertIsNotNone(find(lines, "Course: "), "\n".join(lines))
            self.s.send_keys("NPage")
        if len(wrong) > 1:
            self.s.send_keys("PPage")
            self.s.wait_for(f"Missed question {len(wrong) - 1} of {len(wrong)}")
        self.s.send_keys("Escape")
        lines = self.s.wait_for(lambda l: find(l, "F10 Menu") and not find(l, " Review "), message="review closed")

        # The menu item opens it again.
        self.open_exam_menu()
        self.s.send_keys("r")
        self.s.wait_for(lambda l: find(l, " Review ") and find(l, "Esc Close"), message="the review again")
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: find(l, "F10 Menu") and not find(l, " Review "), message="review closed")
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")


if __name__ == "__main__":
    unittest.main()
