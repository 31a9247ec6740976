# SPDX-License-Identifier: BSD-2-Clause
"""Records the bytes that the terminal sends for keys typed at it.

    python3 key_reader.py OUT

Puts the terminal in raw mode, creates OUT.ready, reads until a carriage
return (Enter) arrives, puts the terminal back as it was and writes what it
read, in hex, to OUT (whole, by a rename). A test types the same keys here
before and after a program ran in the same terminal: any difference is a
mode the program left changed (Alt as Esc or the eighth bit, application
cursor keys or keypad, mouse reporting).
"""

import os
import sys
import termios
import tty


def main(out):
    fd = sys.stdin.fileno()
    saved = termios.tcgetattr(fd)
    data = b""
    try:
        tty.setraw(fd)
        with open(out + ".ready", "w", encoding="utf-8"):
            pass
        while not data.endswith(b"\r"):
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
    finally:
        termios.tcsetattr(fd, termios.TCSADRAIN, saved)
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(data.hex(" ") + "\n")
    os.rename(out + ".part", out)


if __name__ == "__main__":
    main(sys.argv[1])
