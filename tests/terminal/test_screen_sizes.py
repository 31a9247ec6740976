# SPDX-License-Identifier: BSD-2-Clause
"""tamso in terminals of other sizes than 80x25 and through live resizes
(tmux resize-window): the clock keeps to the last nine cells of the menu
bar, the course window and the calculator keep their size and stay on the
screen, and at 80x24 the course page scrolls by a line and the exam window
shows its question, its four answers and their buttons; below 80x24 the
program asks for a larger window.

The data are small sources compiled here with tamso-content, so that the
page and the questions the tests look for are known.

Run from this folder with the built programs:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \\
    python3 -m unittest -v test_screen_sizes
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import TmuxSession, drag, find, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
CONTENT = os.path.abspath(os.environ["TAMSO_CONTENT"]) if os.environ.get("TAMSO_CONTENT") else ""
PROMPT = "(Press any key to continue)"
HELP_TITLE = "\u2550 Help \u2550"
CLOCK = re.compile(r"\d\d:\d\d:\d\d")
MORE_ABOVE, MORE_BELOW, BORDER = "\u25b2", "\u25bc", "\u2551"
TOO_SMALL = "Please make this window larger."

HELP_SOURCE = """\
.topic 0
|Welcome to the study program
"""

GLOSSARY_SOURCE = """\
Acre
    A measure of land area equal to 43,560 square feet.

Zoning
    Public rules on the use of land.
"""


def page_line(n):
    return f"Line {n:02} of the long page"


# Page 3 has all 21 lines a page may have; page 4 is one paragraph that the
# window wraps at its width of 74 columns.
COURSE_SOURCE = (".topic 3\n" + "".join(f"|{page_line(n)}\n" for n in range(1, 22))
                 + ".topic 4\n" + " ".join(f"word{n}" + ("ish" if n % 7 == 0 else "") for n in range(1, 60)) + "\n")


def question_source(number):
    letters = "ABCD"
    return (f".question\nQ: Fixture question {number}: which choice is the right one?\nMore:\n"
            + "".join(f"{l}: Choice {l} of question {number}\n" for l in letters)
            + f"Answer: {letters[number % 4]}\n\n")


def setUpModule():
    if not TAMSO or not CONTENT:
        raise unittest.SkipTest("TAMSO and TAMSO_CONTENT are not set")
    find_tmux()


class ScreenSizeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="tamso-screen-sizes-")
        source = os.path.join(cls.dir, "content")
        os.makedirs(os.path.join(source, "course"))
        os.makedirs(os.path.join(source, "exams"))
        for name, text in (("help.txt", HELP_SOURCE), ("glossary.txt", GLOSSARY_SOURCE),
                           ("course/law.txt", COURSE_SOURCE),
                           ("exams/law.txt", "".join(question_source(n) for n in range(1, 21)))):
            with open(os.path.join(source, name), "w", encoding="utf-8") as f:
                f.write(text)
        cls.data = os.path.join(cls.dir, "data")
        result = subprocess.run([CONTENT, "build", source, cls.data], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, check=False)
        if result.returncode != 0:
            raise RuntimeError("tamso-content could not build the fixtures:\n" + result.stdout.decode())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def start(self, width, height):
        """tamso in a terminal of this size, past the title and the help
        that opens by itself."""
        command = f"cd {shlex.quote(self.data)} && {shlex.quote(TAMSO)}; echo exit=$?; sleep 30"
        self.s = TmuxSession(command, width, height, env={"ASAN_OPTIONS": "detect_leaks=0"})
        self.addCleanup(self.s.close)
        lines = self.s.wait_for(lambda l: find(l, PROMPT) or find(l, HELP_TITLE), timeout=10)
        if find(lines, PROMPT):
            self.s.send_keys("Space")
        self.s.wait_for(HELP_TITLE, timeout=10)
        self.s.send_keys("Escape")
        return self.s.wait_for(lambda l: not find(l, HELP_TITLE) and find(l, "F10 Menu"), message="the desktop")

    def resize(self, width, height):
        self.s.resize(width, height)
        # The status line on the new last row, and nothing more coming.
        self.s.wait_for(lambda l: len(l) == height and l[-1].strip() and find(l, TOO_SMALL) is None,
                        message=f"the screen at {width}x{height}")
        return self.s.wait_settled(quiet=0.2)

    def open_course(self):
        self.s.send_keys("M-s")
        self.s.wait_for("Examination Strategies")
        self.s.send_keys("p")  # ~P~rinciples & Practice
        return self.s.wait_for(lambda l: find(l, "PgDn Next") and find(l, page_line(1)), message="the course page")

    def course_frame(self, lines):
        """(left, top, right, bottom) of the course window's frame on screen."""
        x, y = find(lines, "\u2554\u2550[\u25a0]")  # the top-left corner and the close icon
        right = lines[y].index("\u2557", x)
        bottom = next(r for r in range(y + 1, len(lines)) if lines[r][x:x + 1] == "\u255a")
        return x, y, right, bottom

    def page_lines(self, lines):
        """The numbers of the page's lines on show, top to bottom."""
        return [int(m.group(1)) for m in (re.search(r"Line (\d\d) of the long page", l) for l in lines) if m]

    # ---- the clock -----------------------------------------------------------

    def test_the_clock_follows_the_right_edge_through_resizes(self):
        self.start(132, 40)
        for width, height in ((80, 25), (132, 40), (80, 24), (100, 30)):
            with self.subTest(size=f"{width}x{height}"):
                lines = self.resize(width, height)
                top = lines[0]
                self.assertRegex(top[width - 9:width - 1], CLOCK, top)
                self.assertEqual(len(CLOCK.findall(top)), 1, top)

    def test_after_a_resize_the_shell_screen_keeps_nothing_of_the_program(self):
        # tmux, when the alternate screen has grown, shows its extra rows on the
        # shell's screen once the program leaves it, unless they were cleared.
        self.start(80, 25)
        self.resize(100, 30)
        self.s.send_keys("M-x")
        lines = self.s.wait_for("exit=0")
        self.assertFalse(any("\u2591" in line or "F10 Menu" in line for line in lines), "\n".join(lines))

    # ---- windows of a fixed size ---------------------------------------------

    def test_the_course_window_keeps_its_size_and_its_page_through_resizes(self):
        self.start(120, 40)
        lines = self.open_course()
        left, top, right, bottom = self.course_frame(lines)
        self.assertEqual((right - left + 1, bottom - top + 1), (78, 23))
        self.s.send_keys("NPage")  # the wrapped page
        lines = self.s.wait_for(lambda l: find(l, "word1 ") is not None, message="the wrapped page")
        left, top, right, bottom = self.course_frame(lines)
        wrapped = [l[left:right + 1] for l in lines[top:bottom + 1]]
        for width, height in ((80, 25), (132, 50), (94, 31), (80, 25)):
            with self.subTest(size=f"{width}x{height}"):
                lines = self.resize(width, height)
                left, top, right, bottom = self.course_frame(lines)
                self.assertEqual((right - left + 1, bottom - top + 1), (78, 23))
                self.assertEqual((left, top), ((width - 78) // 2, 1 + (height - 2 - 23) // 2))
                self.assertEqual([l[left:right + 1] for l in lines[top:bottom + 1]], wrapped)
        self.s.send_keys("PPage")
        lines = self.s.wait_for(lambda l: find(l, page_line(1)) is not None, message="the first page")
        self.assertEqual(self.page_lines(lines), list(range(1, 22)))

    def test_a_calculator_moved_into_the_corner_stays_whole_on_a_smaller_screen(self):
        self.start(120, 40)
        self.s.send_keys("F2")
        lines = self.s.wait_for(" Calculator ")
        x, y = find(lines, " Calculator ")
        drag(self.s, (x + 2, y), (x + 2 + 40, y + 20))  # to the bottom right, hanging over the edge
        lines = self.s.wait_for(lambda l: find(l, " Calculator ") and find(l, " Calculator ")[1] > y + 10,
                                message="the calculator in the corner")
        lines = self.resize(80, 25)
        self.assertIsNotNone(find(lines, " Calculator "), "\n".join(lines))
        x, y = find(lines, " Calculator ")
        left = lines[y].rindex("\u2554", 0, x)
        self.assertLessEqual(left + 24, 80)
        self.assertLessEqual(y + 15, 24)  # above the status line
        self.assertEqual(lines[y + 14][left], "\u255a", "\n".join(lines))  # its bottom edge shows
        self.assertEqual(lines[y + 14][left + 23], "\u255d", "\n".join(lines))

    # ---- 80 by 24 ------------------------------------------------------------

    def test_at_80x24_the_course_page_scrolls_by_a_line_with_marks(self):
        lines = self.start(80, 24)
        self.assertIsNone(find(lines, TOO_SMALL))
        self.assertIn("F10 Menu", lines[23])
        lines = self.open_course()
        left, top, right, bottom = self.course_frame(lines)
        self.assertEqual((left, top, right, bottom), (1, 1, 78, 22))  # the whole desktop's height
        self.assertEqual(self.page_lines(lines), list(range(1, 21)))
        self.assertEqual((lines[2][78], lines[21][78]), (BORDER, MORE_BELOW))

        self.s.send_keys("Down")
        lines = self.s.wait_for(lambda l: self.page_lines(l)[:1] == [2], message="the page a line down")
        self.assertEqual(self.page_lines(lines), list(range(2, 22)))
        self.assertEqual((lines[2][78], lines[21][78]), (MORE_ABOVE, BORDER))
        self.s.send_raw("\x1b[<64;40;10M")  # the wheel, away from the user
        lines = self.s.wait_for(lambda l: self.page_lines(l)[:1] == [1], message="the page back at its top")
        self.s.send_raw("\x1b[<65;40;10M")  # and towards
        lines = self.s.wait_for(lambda l: self.page_lines(l)[:1] == [2], message="the page down by the wheel")
        self.assertEqual(self.page_lines(lines), list(range(2, 22)))

        # At 80x25 the page shows whole, without marks.
        lines = self.resize(80, 25)
        lines = self.s.wait_for(lambda l: self.page_lines(l) == list(range(1, 22)), message="the whole page")
        self.assertEqual((lines[2][78], lines[22][78]), (BORDER, BORDER))
        self.assertEqual(self.course_frame(lines), (1, 1, 78, 23))

    def test_at_80x24_the_practice_exam_shows_its_question_answers_and_buttons(self):
        self.start(80, 24)
        self.s.send_keys("M-p")
        self.s.wait_for("Take Final Exam")
        self.s.send_keys("p")
        # The whole frame: the status line is the last row the program sends.
        lines = self.s.wait_for(lambda l: find(l, "Question:  1") and find(l, "Enter Select Answer"),
                                message="the exam window and its status line")
        number = re.search(r"Fixture question (\d+)", "\n".join(lines))
        self.assertIsNotNone(number, "\n".join(lines))
        n = number.group(1)
        self.assertEqual(find(lines, "Question:  1"), (1, 2))
        self.assertEqual(find(lines, f"Fixture question {n}:")[1], 3)
        for i, letter in enumerate("ABCD"):
            row = 11 + 3 * i
            self.assertIn(f" {letter} ", lines[row][2:10], "\n".join(lines))
            self.assertEqual(find(lines, f"Choice {letter} of question {n}"), (12, row))
        self.assertEqual(lines[22][0], "\u255a")  # the bottom of the window, above the status line
        self.assertIn("Enter Select Answer", lines[23])

        # Growing to 80x25 gives back the layout of that size.
        lines = self.resize(80, 25)
        lines = self.s.wait_for(lambda l: find(l, f"Fixture question {n}:") == (3, 4), message="the 80x25 layout")
        self.assertEqual(find(lines, "Choice A of question " + n), (12, 12))
        self.assertEqual(lines[23][0], "\u255a")

    # ---- the title -----------------------------------------------------------

    def test_the_title_keeps_its_notice_of_rights_at_80x24(self):
        """At 80x24 the picture's blank top row is the one left out: the
        picture moves up a row, and its bottom row stays on the screen; at
        80x25 it stands where it always has."""
        command = f"cd {shlex.quote(self.data)} && {shlex.quote(TAMSO)}; echo exit=$?; sleep 30"
        for height in (24, 25):
            with self.subTest(rows=height):
                s = TmuxSession(command, 80, height, env={"ASAN_OPTIONS": "detect_leaks=0"})
                self.addCleanup(s.close)
                lines = s.wait_for(lambda l: find(l, PROMPT) and len(l) == height and "All rights reserved." in l[-1],
                                   message="the title with its notice on the last row")
                self.assertEqual(find(lines, PROMPT)[1], height - 13)
                self.assertEqual(int(s.display("#{cursor_y}")), height - 17)
                s.close()

    def test_below_80x24_the_program_asks_for_a_larger_window(self):
        self.start(80, 24)
        self.s.resize(80, 23)
        lines = self.s.wait_for(TOO_SMALL)
        self.assertIsNotNone(find(lines, "It needs at least 80 columns and 24 rows;"))
        self.s.resize(79, 24)
        self.s.wait_for("it has 79 columns and 24 rows.")
        lines = self.resize(80, 24)
        self.assertIn("F10 Menu", lines[23])


if __name__ == "__main__":
    unittest.main()
