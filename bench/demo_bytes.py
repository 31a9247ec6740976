#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-2-Clause
"""Counts the bytes sent to the terminal when the focus bar of a list moves.

Starts tamso-tv-demo in a pseudo-terminal of 80x25, opens its list dialog
(F4), then presses Down and Up a number of times, counting what arrives
after each press until the output is quiet. Only the cells that changed
(two list lines and the scroll bar's indicator) should be sent.
"""

import argparse
import os
import statistics
import sys

from terminal_bytes import Probe

DOWN, UP, F4, ESC, ALT_X = b"\x1b[B", b"\x1b[A", b"\x1bOS", b"\x1b\x1b", b"\x1bx"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("demo", help="path of tamso-tv-demo")
    parser.add_argument("--presses", type=int, default=10)
    parser.add_argument("--quiet-ms", type=int, default=200)
    args = parser.parse_args()

    demo = Probe(args.demo, args.quiet_ms / 1000.0, argv=[args.demo])
    try:
        first = demo.read_until_quiet(5.0)
        opened = demo.press(F4)
        sizes = []
        for i in range(args.presses):
            sizes.append(len(demo.press(DOWN if i % 2 == 0 else UP)))
        demo.press(ESC)
        demo.press(ALT_X)
        status = demo.wait_exit(5.0)
    finally:
        demo.kill()
    print(f"list focus move in the demo, median of {len(sizes)}: {statistics.median(sizes):.0f} B "
          f"(min {min(sizes)}, max {max(sizes)}); first draw {len(first)} B, opening the dialog {len(opened)} B")
    if status != 0:
        print(f"tamso-tv-demo ended with status {status}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
