# SPDX-License-Identifier: BSD-2-Clause
"""The exams in a real terminal: a whole practice exam answered by keys,
an answer chosen with the mouse, and a final exam scored with F9.

The program runs on a copy of the compiled data. A question bank or the
glossary that the build has not compiled yet is made from small fixture
sources with tamso-content, and the test says so.

Run from this folder with TAMSO, TAMSO_CONTENT and TAMSO_DATA set:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \
        TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_exams
"""

import os
import shutil
import sys
import tempfile
import unittest

from tamso_session import compiled_fixtures, copy_data, start_tamso
from tmux_harness import find, click, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
CONTENT = os.path.abspath(os.environ["TAMSO_CONTENT"]) if os.environ.get("TAMSO_CONTENT") else ""
DATA = os.path.abspath(os.environ["TAMSO_DATA"]) if os.environ.get("TAMSO_DATA") else ""

# The data files these tests need, and the fixture source of each.
PRACTICE_BANKS = ["law", "appraisa", "finance", "special", "math"]
NEEDED = dict({f"{b}.stm": f"exams/{b}.txt" for b in PRACTICE_BANKS},
              **{"exam.stm": "exams/exam.txt", "glossary.stm": "glossary.txt"})
# The menu's hot key and the window title of each practice exam.
PRACTICE_EXAMS = [("p", "Principles & Practice Questions"), ("v", "Valuation Practice Questions"),
                  ("f", "Finance Practice Questions"), ("s", "Special Fields Practice Questions"),
                  ("m", "Math Practice Questions")]
FINAL_SECTIONS = [("Law/Transfer/Agency", 55), ("Valuation", 15), ("Finance", 15), ("Special Fields", 15)]


def setUpModule():
    if not TAMSO or not CONTENT:
        raise unittest.SkipTest("TAMSO and TAMSO_CONTENT are not set")
    find_tmux()


def question_source(number, answer):
    letters = "ABCD"
    return (f".question\nQ: Fixture question {number}: which choice is the right one?\nMore:\n"
            + "".join(f"{l}: Choice {l} of question {number}\n" for l in letters)
            + f"Answer: {letters[answer]}\n\n")


def math_question_source(number, answer):
    """A sum whose value only the right choice shows, with its solution."""
    value = 100 + number
    shown = [value + 1 + k for k in range(3)]
    shown.insert(answer, value)
    letters = "ABCD"
    return (f".question\nQ: Fixture question {number}: what is 100 + {number}?\n"
            + "".join(f"{l}: {v} dollars\n" for l, v in zip(letters, shown))
            + f"Answer: {letters[answer]}\nCheck: 100 + {number}\nSolution:\n|100 + {number} = {value}\n\n")


def fixture_sources(root):
    """Small sources for every file of NEEDED: 20 questions for each
    practice exam, the final exam's four sections, two glossary terms."""
    os.makedirs(os.path.join(root, "exams"))
    for bank in PRACTICE_BANKS:
        with open(os.path.join(root, "exams", bank + ".txt"), "w", encoding="utf-8") as f:
            source = math_question_source if bank == "math" else question_source
            f.write("".join(source(n, n % 4) for n in range(1, 21)))
    with open(os.path.join(root, "exams", "exam.txt"), "w", encoding="utf-8") as f:
        n = 0
        for name, size in FINAL_SECTIONS:
            f.write(f".section {name}\n\n")
            for _ in range(size):
                n += 1
                f.write(question_source(n, n % 4))
    with open(os.path.join(root, "glossary.txt"), "w", encoding="utf-8") as f:
        f.write("Acre\n    A measure of land area.\n\nZoning\n    Public rules on land use.\n")


def prepare_data(target):
    """Copies the compiled data into target and fills in what is missing
    from fixtures; returns the names that came from fixtures."""
    copy_data(DATA, target)
    present = {name.lower() for name in os.listdir(target)}
    missing = [name for name in NEEDED if name not in present]
    if missing:
        def missing_sources(src):
            fixture_sources(src)
            for name in NEEDED:
                if name not in missing:
                    os.remove(os.path.join(src, NEEDED[name]))
        with compiled_fixtures(CONTENT, missing_sources, "tamso-exam-src-") as out:
            for name in missing:
                shutil.copy(os.path.join(out, name), target)
    return missing


class ExamTest(unittest.TestCase):
    reported = set()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-exams-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        fixtures = prepare_data(self.dir)
        for name in fixtures:
            if name not in ExamTest.reported:
                ExamTest.reported.add(name)
                print(f"\n  note: {name} is not compiled in {DATA or '(no data folder)'}; "
                      f"using a fixture built with tamso-content", file=sys.stderr)
        self.s = start_tamso(self, TAMSO, self.dir)

    def open_menu_item(self, item):
        self.s.send_keys("M-p")
        self.s.wait_for("Take Final Exam")
        self.s.send_keys(item)

    def wait_for_all(self, *texts, timeout=5.0):
        """The screen once every text shows (the status line follows a new
        window a moment later)."""
        return self.s.wait_for(lambda l: all(find(l, t) for t in texts), timeout=timeout,
                               message=" and ".join(repr(t) for t in texts))

    def question_number(self, lines):
        at = find(lines, "Question:")
        return int(lines[at[1]][at[0] + 9:at[0] + 13]) if at else None

    def test_a_whole_practice_exam_answered_by_keys(self):
        self.open_menu_item("p")  # Principles & Practice Exam
        lines = self.wait_for_all("Principles & Practice Questions", "Enter Select Answer")
        self.assertEqual(self.question_number(lines), 1)
        verdicts = []
        for number in range(1, 21):
            lines = self.s.wait_for(lambda l, n=number: self.question_number(l) == n,
                                    message=f"question {number} on screen")
            self.s.send_keys("bcda"[number % 4])
            self.s.send_keys("Enter")
            # The box, and the status line of its context.
            lines = self.s.wait_for(lambda l: (find(l, "That Is Correct") or find(l, "That Is Incorrect"))
                                    and find(l, "Esc Next Question"), message="the verdict")
            verdicts.append(bool(find(lines, "That Is Correct")))
            # Esc ends the box like its button on every other question.
            self.s.send_keys("Escape" if number % 2 else "Enter")
        lines = self.s.wait_for("That is all", timeout=10)
        right = sum(verdicts)
        self.assertIsNotNone(find(lines, f"Number Correct: {right:3}"), "\n".join(lines))
        self.assertIsNotNone(find(lines, f"Number Wrong:   {20 - right:3}"))
        self.assertIsNotNone(find(lines, f"Score:          {100 * right // 20:3} %"))
        self.s.send_keys("Enter")
        lines = self.s.wait_for("F10 Menu")  # the window closed itself
        self.assertIsNone(find(lines, "Principles & Practice Questions"))
        # The exam commands are back: another exam opens.
        self.open_menu_item("p")
        self.s.wait_for("Principles & Practice Questions")
        self.s.send_keys("Escape")
        self.s.wait_for("F10 Menu")

    def test_every_practice_exam_opens_judges_and_closes(self):
        for key, title in PRACTICE_EXAMS:
            self.open_menu_item(key)
            lines = self.wait_for_all(title, "Enter Select Answer")
            self.assertEqual(self.question_number(lines), 1, title)
            self.s.send_keys("d", "Enter")
            lines = self.s.wait_for(lambda l: (find(l, "That Is Correct") or find(l, "That Is Incorrect"))
                                    and find(l, "F1 "), message=f"the verdict in {title}")
            if key == "m":  # the worked solution is offered on F1, over the box
                self.assertIsNotNone(find(lines, "F1 Display Math Solution"), "\n".join(lines))
                self.s.send_keys("F1")
                lines = self.s.wait_for(lambda l: find(l, " Help ") or find(l, "Could not open help file."))
                self.s.send_keys("Enter" if find(lines, "Could not open help file.") else "Escape")
                self.s.wait_for("F1 Display Math Solution")
            self.s.send_keys("Escape")
            self.s.wait_for(lambda l: self.question_number(l) == 2, message=f"question 2 of {title}")
            self.s.send_keys("Escape")
            self.s.wait_for(lambda l: find(l, "F10 Menu") and not find(l, title), message=f"{title} closed")

    def test_an_answer_chosen_with_the_mouse(self):
        self.open_menu_item("p")
        lines = self.s.wait_for("Principles & Practice Questions")
        # Answer pane B: window row 14, column 12 on; the window stands one row down.
        before = self.s.styled()
        click(self.s, 30, 15)
        self.s.wait_for(lambda l: self.s.styled()[15][12].fg != before[15][12].fg, message="answer B highlighted")
        styled = self.s.styled()
        self.assertNotEqual(styled[15][12].fg, styled[12][12].fg)  # B lit, A not
        self.s.send_keys("Enter")
        lines = self.s.wait_for(lambda l: find(l, "That Is Correct") or find(l, "That Is Incorrect"))
        if find(lines, "That Is Incorrect"):
            at = find(lines, "The correct answer is ")
            self.assertIsNotNone(at, "\n".join(lines))
            self.assertIn(lines[at[1]][at[0] + 22], "ACD")
        # The box's button by mouse, then the exam goes on.
        x, y = find(lines, "Ok")
        click(self.s, x, y)
        self.s.wait_for(lambda l: self.question_number(l) == 2)
        self.s.send_keys("Escape")
        self.s.wait_for("F10 Menu")

    def test_a_final_exam_scored_with_f9(self):
        self.open_menu_item("t")
        lines = self.wait_for_all("Real Estate Exam Questions", "F9 Score")
        self.assertEqual(self.question_number(lines), 1)
        self.s.send_keys("PPage")  # the first question wraps round to the last
        self.s.wait_for(lambda l: self.question_number(l) == 100)
        self.s.send_keys("a")
        self.s.send_keys("NPage")
        self.s.wait_for(lambda l: self.question_number(l) == 1)
        self.s.send_keys("Escape", "Enter")  # both do nothing here
        self.s.send_keys("Down")
        self.s.send_keys("F9")
        lines = self.s.wait_for("These are your scores!!!", timeout=10)
        self.assertIsNotNone(find(lines, "Overall Score ="))
        for name, size in FINAL_SECTIONS:
            at = find(lines, "│" + name)
            self.assertIsNotNone(at, name + "\n" + "\n".join(lines))
            row = lines[at[1]]
            cells = [c.strip() for c in row[row.index("│"):].split("│")[1:5]]
            right, wrong, score = int(cells[1]), int(cells[2]), int(cells[3])
            self.assertEqual(right + wrong, size, row)
            self.assertEqual(score, 100 * right // size, row)
        self.assertIsNotNone(find(lines, "└────────────────────┴────────┴────────┴──────┘"))
        self.s.send_keys("Enter")
        # The report has no help context of its own, so "F10 Menu" shows
        # while it is open too: wait for the report and the exam to go.
        lines = self.s.wait_for(lambda l: not find(l, "These are your scores!!!")
                                and not find(l, "Real Estate Exam Questions"))
        self.assertIsNotNone(find(lines, "F10 Menu"))
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")


if __name__ == "__main__":
    unittest.main()
