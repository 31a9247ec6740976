# SPDX-License-Identifier: BSD-2-Clause
"""The windowing framework in a real terminal: tamso-tv-demo runs inside
tmux; these tests open its menus by key and mouse, drag a window, search a
sorted list and close dialogs.

Run from this folder with TAMSO_DEMO set to the built demo:
    TAMSO_DEMO=../../build/dev/tests/terminal/tamso-tv-demo python3 -m unittest -v test_demo
"""

import os
import shlex
import unittest

from tmux_harness import TmuxSession, find, click, drag, find_tmux

DEMO = os.environ.get("TAMSO_DEMO", "")


def setUpModule():
    if not DEMO:
        raise unittest.SkipTest("TAMSO_DEMO is not set: point it at the built tamso-tv-demo to run these tests")
    find_tmux()


class DemoTest(unittest.TestCase):
    def setUp(self):
        self.s = TmuxSession([DEMO], 80, 25)
        self.addCleanup(self.s.close)
        self.s.wait_for("Alt-X Exit")

    def test_alt_letter_opens_a_menu_and_esc_closes_it(self):
        self.s.send_keys("M-w")
        lines = self.s.wait_for("Size/Move")
        self.assertIsNotNone(find(lines, "Ctrl-F5"))
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: find(l, "Size/Move") is None)

    def test_f10_opens_the_menu_and_arrows_and_enter_choose(self):
        self.s.send_keys("F10")
        self.s.wait_for("New text window")
        self.s.send_keys("Enter")  # the first item: a new text window
        lines = self.s.wait_for("Text 1")
        self.assertIsNotNone(find(lines, "Line 1: the quick"))
        self.assertIsNone(find(lines, "New text window"))

    def test_click_on_the_menu_bar_opens_it_and_a_click_chooses(self):
        lines = self.s.wait_settled()
        x, y = find(lines, "File")
        click(self.s, x, y)
        lines = self.s.wait_for("Pick a word")
        x, y = find(lines, "About")
        click(self.s, x, y)
        self.s.wait_for("The framework demo")
        self.s.send_keys("Enter")
        self.s.wait_for(lambda l: find(l, "The framework demo") is None)

    def test_window_moves_when_its_title_bar_is_dragged(self):
        self.s.send_keys("F3")
        lines = self.s.wait_for("Text 1")
        x, y = find(lines, "Text 1")
        drag(self.s, (x, y), (x + 10, y + 5))
        lines = self.s.wait_for(lambda l: find(l, "Text 1") == (x + 10, y + 5))
        self.assertIsNotNone(find(lines, "Line 1: the quick"))

    def test_list_searches_as_letters_are_typed_and_ok_reports_the_pick(self):
        self.s.send_keys("F4")
        self.s.wait_for("Pick a word")
        self.s.send_keys("M")  # Mortgage is the first term with M
        self.s.wait_for("Mortgage")
        self.s.send_keys("Enter")
        self.s.wait_for("You picked: Mortgage")
        self.s.send_keys("Escape")
        self.s.wait_for(lambda l: find(l, "You picked") is None)

    def test_esc_closes_the_dialog(self):
        self.s.send_keys("F4")
        self.s.wait_for("Pick a word")
        self.s.send_keys("Escape")
        lines = self.s.wait_for(lambda l: find(l, "Pick a word") is None)
        self.assertIsNone(find(lines, "You picked"))

    def test_alt_x_quits_and_restores_the_terminal(self):
        # A shell reports the status: tmux does not always learn it itself.
        shell = TmuxSession(f"{shlex.quote(DEMO)}; echo exit=$?; sleep 30", 80, 25)
        self.addCleanup(shell.close)
        shell.wait_for("Alt-X Exit")
        shell.send_keys("M-x")
        shell.wait_for("exit=0")
        flags = shell.flags()
        self.assertEqual((flags["alternate_on"], flags["cursor_flag"], flags["mouse_any_flag"]), (0, 1, 0))


if __name__ == "__main__":
    unittest.main()
