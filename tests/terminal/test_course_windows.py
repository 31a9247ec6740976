# SPDX-License-Identifier: BSD-2-Clause
"""The course text windows and the context help window of tamso in a real
terminal: a section opened from the menu and paged to its end page and
back, help on a highlighted menu item, references followed with Tab and
Enter and with the mouse, and a damaged section and help file reported.

The course section is the compiled law.hlp from the build's data folder
when it is there, else a small one compiled here. Help and the glossary
(which start-up needs) are always small sources compiled here with
tamso-content, so that the help texts the tests look for are known.

Run from this folder with the built programs and the data folder:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \\
    TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_course_windows
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import TmuxSession, find, find_tmux

TAMSO = os.environ.get("TAMSO", "")
CONTENT = os.environ.get("TAMSO_CONTENT", "")
DATA = os.environ.get("TAMSO_DATA", "")

END_PAGE = "You have reached the end of this section"
HELP_TITLE = "\u2550 Help \u2550"  # in the frame of the active help window

HELP_SOURCE = """\
.topic 0
|Welcome to the study program
|
Pick a {reference:using} with Tab, or see the {index:index}.

.topic 1 using
|Using help
|
Tab and Shift-Tab pick a reference, Enter follows it, Esc closes help.

.topic 2 index
|Index of help topics

.topic 16
|Valuation
|
The Valuation section reviews how real estate is valued.
"""

GLOSSARY_SOURCE = """\
Acre
    A measure of land area equal to 43,560 square feet.

Zoning
    Public rules on the use of land.
"""

COURSE_SOURCE = """\
.topic 3
|The first page of the section
.topic 4
|The second page of the section
.topic 5
|The third page of the section
"""


def setUpModule():
    missing = [name for name, value in (("TAMSO", TAMSO), ("TAMSO_CONTENT", CONTENT)) if not value]
    if missing:
        raise unittest.SkipTest(f"{' and '.join(missing)} not set: point them at the built tamso and tamso-content")
    find_tmux()


def first_text_of_topic(dump, number):
    """The start of topic `number`'s first non-empty line in a dump, as the
    window shows it (up to a reference or an escape), or None."""
    lines = dump.splitlines()
    for i, line in enumerate(lines):
        if re.match(rf"\.topic {number}(\s|$)", line):
            for body in lines[i + 1:]:
                if body.startswith(".topic"):
                    return None
                text = body[1:] if body.startswith("|") else body
                text = re.split(r"[{\\]", text)[0].strip()
                if text and not body.startswith(";"):
                    return text[:30]
    return None


class CourseWindowsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="tamso-course-windows-")
        source = os.path.join(cls.dir, "content")
        os.makedirs(os.path.join(source, "course"))
        with open(os.path.join(source, "help.txt"), "w", encoding="utf-8") as f:
            f.write(HELP_SOURCE)
        with open(os.path.join(source, "glossary.txt"), "w", encoding="utf-8") as f:
            f.write(GLOSSARY_SOURCE)
        compiled_law = os.path.join(DATA, "law.hlp") if DATA else ""
        cls.real_course = bool(compiled_law) and os.path.exists(compiled_law)
        if not cls.real_course:
            with open(os.path.join(source, "course", "law.txt"), "w", encoding="utf-8") as f:
                f.write(COURSE_SOURCE)
        cls.data = os.path.join(cls.dir, "data")
        subprocess.run([CONTENT, "build", source, cls.data], check=True, capture_output=True)
        if cls.real_course:
            shutil.copy(compiled_law, cls.data)
        dump = subprocess.run([CONTENT, "dump", os.path.join(cls.data, "law.hlp")], check=True,
                              capture_output=True, text=True).stdout
        cls.first_page = first_text_of_topic(dump, 3)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def setUp(self):
        # A shell reports the exit status: tmux does not always learn it itself.
        command = f"cd {shlex.quote(self.data)} && {shlex.quote(os.path.abspath(TAMSO))}; echo exit=$?; sleep 30"
        self.s = TmuxSession(command, 80, 25, env={"ASAN_OPTIONS": "detect_leaks=0"})
        self.addCleanup(self.s.close)
        # The title screen waits for a key, then help opens by itself on topic 0.
        self.s.wait_settled(quiet=0.3, timeout=10)
        if find(self.s.capture(), "Welcome to the study program") is None:
            self.s.send_keys("Space")
        self.s.wait_for("Welcome to the study program", timeout=10)

    def close_help(self):
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: find(l, HELP_TITLE) is None, message="help to close")

    def test_a_section_pages_to_its_end_page_and_back_and_esc_closes_it(self):
        self.close_help()
        self.s.send_keys("M-s")
        self.s.wait_for("Examination Strategies")
        self.s.send_keys("p")  # ~P~rinciples & Practice
        lines = self.s.wait_for("PgDn Next")  # the status line of the course windows
        self.assertIsNotNone(find(lines, " Principles & Practice \u2550"))
        if self.first_page:
            self.assertIsNotNone(find(lines, self.first_page), "\n".join(lines))
        pages = 1
        while find(self.s.capture(), END_PAGE) is None:
            self.assertLess(pages, 300, "no end page after 300 pages")
            # The page, without the clock in the top row, which moves by itself.
            before = self.s.capture()[1:]
            self.s.send_keys("NPage")
            self.s.wait_for(lambda l: l[1:] != before, message="the next page")
            pages += 1
        lines = self.s.capture()
        self.assertIsNotNone(find(lines, "Press <esc> to exit this section"))
        self.assertIsNotNone(find(lines, "or <PgUp> to review"))
        self.s.send_keys("PPage")  # the last page of the section again
        lines = self.s.wait_for(lambda l: find(l, END_PAGE) is None, message="the last page")
        if pages == 2 and self.first_page:
            self.assertIsNotNone(find(lines, self.first_page))
        # Exit is held back while the window is open.
        self.s.send_keys("M-x")
        self.s.wait_settled()
        self.assertIsNone(find(self.s.capture(), "exit="))
        self.s.send_keys("Escape")
        lines = self.s.wait_for("Alt-X Exit")
        self.assertIsNone(find(lines, "Principles & Practice "))
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")

    def test_a_damaged_section_and_help_file_are_reported_and_the_program_goes_on(self):
        self.close_help()
        def write(name, data):
            with open(os.path.join(self.data, name), "wb") as f:
                f.write(data)

        whole = {}
        for name in ("law.hlp", "help.hlp"):
            with open(os.path.join(self.data, name), "rb") as f:
                whole[name] = f.read()
            self.addCleanup(write, name, whole[name])
            write(name, whole[name][:-2])  # the end of the index lost
        self.s.send_keys("M-s")
        self.s.wait_for("Examination Strategies")
        self.s.send_keys("p")
        lines = self.s.wait_for("The file law.hlp is damaged.")
        self.assertIsNotNone(find(lines, "Could not open law.hlp file."), "\n".join(lines))
        self.assertIsNotNone(find(lines, " Error "), "\n".join(lines))
        self.s.send_keys("Enter")
        self.s.wait_for(lambda l: find(l, "is damaged") is None, message="the box to close")
        self.s.send_keys("F1")
        lines = self.s.wait_for("The file help.hlp is damaged.")
        self.assertIsNotNone(find(lines, "Could not open help file."), "\n".join(lines))
        self.s.send_keys("Enter")
        self.s.wait_for(lambda l: find(l, "is damaged") is None, message="the box to close")
        # Whole again, the section opens.
        write("law.hlp", whole["law.hlp"])
        self.s.send_keys("M-s")
        self.s.wait_for("Examination Strategies")
        self.s.send_keys("p")
        lines = self.s.wait_for("PgDn Next")
        self.assertIsNotNone(find(lines, " Principles & Practice \u2550"))
        self.s.send_keys("Escape")
        self.s.wait_for("Alt-X Exit")
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")

    def test_f1_on_a_highlighted_menu_item_shows_its_topic(self):
        self.close_help()
        self.s.send_keys("M-s", "Down", "Down", "Down")
        self.s.wait_for("Reviews the basics of real estate valuation")
        self.s.send_keys("F1")
        lines = self.s.wait_for("The Valuation section reviews")
        self.assertIsNotNone(find(lines, HELP_TITLE))
        self.s.send_keys("Escape")
        # Help closes back into the open menu. Wait for both halves of that frame: a capture
        # taken between its writes can show the help gone and the menu not yet drawn again.
        self.s.wait_for(
            lambda l: find(l, "The Valuation section") is None
            and find(l, "Reviews the basics of real estate valuation") is not None,
            message="help to close, leaving the menu open")
        self.s.send_keys("Escape")  # the box, then the bar
        self.s.wait_for(lambda l: find(l, "Reviews the basics") is None, message="the menu box to close")
        self.s.send_keys("Escape")
        self.s.wait_for("Alt-X Exit")

    def test_tab_and_enter_follow_a_reference(self):
        lines = self.s.capture()
        self.assertIsNotNone(find(lines, "Pick a reference with Tab"))
        self.s.send_keys("Tab")  # from "reference" to "index"
        self.s.wait_settled()
        self.s.send_keys("Enter")
        lines = self.s.wait_for("Index of help topics")
        self.assertIsNone(find(lines, "Welcome to the study program"))
        self.close_help()

    def test_the_selected_reference_has_its_own_colour(self):
        lines = self.s.wait_settled()
        x, y = find(lines, "reference with Tab")
        row = self.s.styled()[y]
        selected, normal = row[x], row[x + len("reference ")]
        self.assertNotEqual((selected.fg, selected.bg), (normal.fg, normal.bg))
        # Tab moves the selected colour to "index".
        ix = lines[y].find("index", x)
        if ix < 0:  # wrapped onto the next line
            y += 1
            ix = lines[y].find("index")
        self.s.send_keys("Tab")
        self.s.wait_settled()
        rows = self.s.styled()
        moved = rows[y][ix]
        self.assertEqual((moved.fg, moved.bg), (selected.fg, selected.bg))
        self.assertNotEqual((rows[find(lines, "reference with Tab")[1]][x].fg,
                             rows[find(lines, "reference with Tab")[1]][x].bg), (selected.fg, selected.bg))

    def test_a_double_click_follows_a_reference(self):
        lines = self.s.capture()
        x, y = find(lines, "reference with Tab")
        for _ in range(2):
            self.s.send_raw(f"\x1b[<0;{x + 2};{y + 1}M")
            self.s.send_raw(f"\x1b[<0;{x + 2};{y + 1}m")
        self.s.wait_for("Using help")
        self.close_help()


if __name__ == "__main__":
    unittest.main()
