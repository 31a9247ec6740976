# SPDX-License-Identifier: BSD-2-Clause
"""The floor of a change (bench/vt_screen.py's change_floor), which the
benchmark sets beside the bytes a program sends: exact on changes whose
cheapest encoding is known, and never above an encoding that the screen
model shows to make the change.

Run from this folder: python3 -m unittest -v test_change_floor
"""

import os
import random
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import vt_screen  # noqa: E402

BLUE = (vt_screen.DEFAULT, ("i", 4), 0)


def screen_of(rows, style=vt_screen.PLAIN, columns=80, height=25):
    rows = rows + [""] * (height - len(rows))
    return [[vt_screen.look((ch, style)) for ch in row.ljust(columns)] for row in rows]


class ChangeFloorTest(unittest.TestCase):
    def test_changes_whose_cheapest_encoding_is_known(self):
        cases = [
            # (rows before, rows after, cursor, bytes, the encoding)
            (["hello world"], ["hello there"], (0, 0), 9, "ESC [ 7 G, then 'there'"),
            (["x" * 40], ["ab"], (0, 0), 7, "'ab', ESC [ 3 8 X"),
            (["abc"], ["abd"], (0, 2), 1, "'d' where the cursor is"),
            (["", "", "x"], ["", "", "y"], (0, 0), 3, "two line feeds, 'y'"),
            (["-" * 30], ["=" * 30], (0, 0), 6, "'=', ESC [ 2 9 b"),
            # The rest of the first row as blanks, then the wrap into the next.
            (["x" * 40, "y" * 40], ["a", "b"], (0, 0), 13, "'a', ' ESC [ 7 8 b', 'b', ESC [ 3 9 X"),
        ]
        for before, after, cursor, expected, how in cases:
            with self.subTest(how):
                self.assertEqual(vt_screen.change_floor(screen_of(before), screen_of(after), cursor), expected)

    def test_no_change_costs_nothing(self):
        s = screen_of(["some text", "more"])
        self.assertEqual(vt_screen.change_floor(s, s, (3, 3)), 0)

    def test_the_floor_is_never_above_an_encoding_that_makes_the_change(self):
        rng = random.Random(20261224)
        words = ["land", "deed", "lease", "title", "escrow", "lien", "  ", "-----"]
        for round_ in range(40):
            def page():
                return ["".join(rng.choice(words) + " " for _ in range(rng.randrange(0, 14)))[:74]
                        for _ in range(20)]
            before_rows, after_rows = page(), page()
            style = BLUE if round_ % 2 else vt_screen.PLAIN
            # A plain encoding: each changed row from its start, whole, after a cursor position.
            terminal = vt_screen.Screen()
            terminal.feed(b"\x1b[44m" if style == BLUE else b"")
            terminal.feed(b"\x1b[H\x1b[2J" + b"".join(
                b"\x1b[%d;3H" % (y + 1) + row.ljust(74).encode() for y, row in enumerate(before_rows)))
            before, _ = terminal.snapshot()
            cursor = (terminal.y, terminal.x)
            encoding = b"".join(b"\x1b[%d;3H" % (y + 1) + row.ljust(74).encode()
                                for y, row in enumerate(after_rows) if row.ljust(74) != before_rows[y].ljust(74))
            terminal.feed(encoding)
            after, _ = terminal.snapshot()
            with self.subTest(round=round_):
                floor = vt_screen.change_floor(before, after, cursor)
                self.assertLessEqual(floor, len(encoding))
                changed = vt_screen.changed_cells(before, after)
                self.assertGreater(floor, 0 if changed else -1)


if __name__ == "__main__":
    unittest.main()
