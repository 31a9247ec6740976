# SPDX-License-Identifier: BSD-2-Clause
"""The glossary window in a real terminal: tamso runs inside tmux on a
glossary compiled from a small source written here (so that the test does
not depend on what content/glossary.txt holds); F4 opens the window, typing
and the mouse move the focus and the definition follows, Esc and F4 close.

Run from this folder with TAMSO set to the built program and TAMSO_CONTENT
to the built content compiler:
    TAMSO=../../build/dev/app/tamso TAMSO_CONTENT=../../build/dev/authoring/tamso-content \\
        python3 -m unittest -v test_glossary
"""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import TmuxSession, find, click, find_tmux

TAMSO = os.path.abspath(os.environ["TAMSO"]) if os.environ.get("TAMSO") else ""
CONTENT = os.path.abspath(os.environ["TAMSO_CONTENT"]) if os.environ.get("TAMSO_CONTENT") else ""
PROMPT = "(Press any key to continue)"

# Written in any order: the compiler sorts the terms.
GLOSSARY_SOURCE = """\
; The glossary window's tmux test.
Easement
    A right to use the land of another for a stated purpose.
Abstract of title
    A condensed history of the title to a parcel of land.
Escrow
    Money or papers held by a third party until the closing.
Acre
    A measure of land area equal to 43,560 square feet.
Equity
    The value of a property less the debts against it.
Zoning
    Public rules on how land in an area may be used.
Deed
    The written instrument that conveys title to real property.
Lien
    A claim on property as security for a debt.
"""

FIRST_DEFINITION = "A condensed history of the"


def setUpModule():
    if not TAMSO or not CONTENT:
        raise unittest.SkipTest("TAMSO and TAMSO_CONTENT are not set")
    find_tmux()


def definition(lines):
    """The first line of the definition pane: screen row 5 from column 50."""
    return lines[5][50:78].rstrip()


class GlossaryWindowTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tamso-glossary-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        source, data = os.path.join(self.dir, "content"), os.path.join(self.dir, "data")
        os.makedirs(source)
        with open(os.path.join(source, "glossary.txt"), "w", encoding="utf-8") as f:
            f.write(GLOSSARY_SOURCE)
        built = subprocess.run([CONTENT, "build", source, data], capture_output=True, text=True)
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertTrue(os.path.exists(os.path.join(data, "glossary.stm")), os.listdir(data))
        command = f"cd {shlex.quote(data)} && {shlex.quote(TAMSO)}; echo exit=$?; sleep 30"
        self.s = TmuxSession(command, 80, 25)
        self.addCleanup(self.s.close)
        self.start()

    def start(self):
        """Past the title and the missing-help message (there is no help file here)."""
        lines = self.s.wait_for(lambda l: find(l, PROMPT) or find(l, "Could not open help file."))
        if find(lines, PROMPT):
            self.s.send_keys("Enter")
        self.s.wait_for("Could not open help file.")
        self.s.send_keys("Enter")
        self.s.wait_for(lambda l: find(l, "F10 Menu") is not None)

    def open_glossary(self):
        self.s.send_keys("F4")
        lines = self.s.wait_for("F4 Exit Glossary")
        self.assertIsNotNone(find(lines[1:2], " Glossary "), lines[1])
        self.assertEqual(lines[2][2:19], "Abstract of title")
        self.assertEqual(definition(lines), FIRST_DEFINITION)
        return lines

    def test_typing_a_prefix_moves_the_definition_and_esc_closes(self):
        self.open_glossary()
        self.s.send_keys("E")
        lines = self.s.wait_for(lambda l: definition(l).startswith("A right to use the land"))
        self.assertEqual(lines[2][50:58], "Easement")
        self.s.send_keys("s")
        self.s.wait_for(lambda l: definition(l).startswith("Money or papers held by a"))
        self.s.send_keys("BSpace")
        self.s.wait_for(lambda l: definition(l).startswith("A right to use the land"))
        self.s.send_keys("Escape")
        lines = self.s.wait_for(lambda l: find(l, "F10 Menu") is not None)
        self.assertIsNone(find(lines, "Glossary ═"))

    def test_a_click_moves_the_definition_and_f4_closes_and_reopens_at_the_first_term(self):
        lines = self.open_glossary()
        x, y = find(lines, "Zoning")
        click(self.s, x + 1, y)
        lines = self.s.wait_for(lambda l: definition(l).startswith("Public rules on how land"))
        self.assertEqual(lines[2][50:56], "Zoning")
        self.s.send_keys("F4")
        self.s.wait_for(lambda l: find(l, "F10 Menu") is not None)
        self.open_glossary()
        self.s.send_keys("F4")
        self.s.wait_for(lambda l: find(l, "F10 Menu") is not None)
        self.s.send_keys("M-x")
        self.s.wait_for("exit=0")


if __name__ == "__main__":
    unittest.main()
