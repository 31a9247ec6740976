# SPDX-License-Identifier: BSD-2-Clause
"""The text of a terminal's screen, rebuilt from the bytes a program wrote
to it: enough of the xterm family's control sequences for what ncurses
sends (cursor addressing, erasing, repeating, inserting and deleting lines
and characters, scrolling regions, the alternate screen). Colours and
other attributes are read past; what is left is the characters in each
cell, for a test to wait for ("the help window is on the screen").

A test that runs a program under a real terminal emulator cannot ask the
emulator for its screen, so the program runs under script(1) and this model
replays the typescript.
"""

import re

_SEQUENCE = re.compile(
    rb"\x1b\[([?>=!]?)([0-9;:]*)[ -/]*([@-~])"   # CSI
    rb"|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)"       # OSC
    rb"|\x1b[P^_][^\x1b]*\x1b\\"                  # DCS, PM, APC
    rb"|\x1b[()*+][0-9A-Za-z]"                    # character set designations
    rb"|\x1b[#%][0-9A-Za-z@]"
    rb"|\x1b[^\[\]P^_()*+#%]"                     # other two-byte escapes
)


class Screen:
    def __init__(self, columns=80, rows=25):
        self.columns, self.rows = columns, rows
        self._main = self._blank_screen()
        self._alternate = self._blank_screen()
        self.cells = self._main
        self.x = self.y = 0
        self.top, self.bottom = 0, rows - 1
        self._last = " "
        self._saved = (0, 0)

    def _blank_screen(self):
        return [[" "] * self.columns for _ in range(self.rows)]

    def lines(self):
        return ["".join(row).rstrip() for row in self.cells]

    def text(self):
        return "\n".join(self.lines())

    def feed(self, data: bytes):
        """Applies bytes written to the terminal. A sequence cut off at the
        end of data must be fed again whole: use Typescript for a growing file."""
        i = 0
        text = bytearray()
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                self._put_text(text)
                text.clear()
                m = _SEQUENCE.match(data, i)
                if m is None:
                    i += 1
                    continue
                if m.group(3) is not None:
                    self._csi(m.group(1), m.group(2), m.group(3))
                else:
                    self._escape(m.group(0))
                i = m.end()
            elif b < 0x20 or b == 0x7F:
                self._put_text(text)
                text.clear()
                self._control(b)
                i += 1
            else:
                text.append(b)
                i += 1
        self._put_text(text)

    # ---- what moves and what writes -----------------------------------------

    def _put_text(self, raw):
        for ch in bytes(raw).decode("utf-8", errors="replace"):
            self._put(ch)

    def _put(self, ch):
        if self.x >= self.columns:
            self.x = 0
            self._line_feed()
        self.cells[self.y][self.x] = ch
        self._last = ch
        self.x += 1

    def _control(self, b):
        if b == 0x0D:
            self.x = 0
        elif b == 0x0A or b == 0x0B or b == 0x0C:
            self._line_feed()
        elif b == 0x08:
            self.x = max(0, min(self.x, self.columns - 1) - 1)
        elif b == 0x09:
            self.x = min(self.columns - 1, (self.x // 8 + 1) * 8)

    def _line_feed(self):
        if self.y == self.bottom:
            self._scroll_up(1)
        elif self.y < self.rows - 1:
            self.y += 1

    def _scroll_up(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(self.bottom, [" "] * self.columns)

    def _scroll_down(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[self.bottom]
            self.cells.insert(top, [" "] * self.columns)

    def _escape(self, seq):
        if seq == b"\x1bM":  # reverse index
            if self.y == self.top:
                self._scroll_down(1)
            elif self.y > 0:
                self.y -= 1
        elif seq == b"\x1bD":
            self._line_feed()
        elif seq == b"\x1bE":
            self.x = 0
            self._line_feed()
        elif seq == b"\x1b7":
            self._saved = (self.x, self.y)
        elif seq == b"\x1b8":
            self.x, self.y = self._saved
        elif seq == b"\x1bc":
            self.__init__(self.columns, self.rows)

    def _csi(self, private, params, final):
        values = [int(p) if p.isdigit() else 0 for p in re.split(rb"[;:]", params)] if params else []
        first = values[0] if values else 0
        n = max(1, first)
        final = final.decode()
        private = private.decode()
        if private == "?":
            if final in "hl" and any(v in (47, 1047, 1049) for v in values):
                self._switch_screen(final == "h", 1049 in values)
            return
        if private:
            return
        row = self.cells[self.y]
        if final in "Hf":
            self.y = self._clamp_row((values[0] if values else 1) - 1)
            self.x = self._clamp_column((values[1] if len(values) > 1 and values[1] else 1) - 1)
        elif final == "A":
            self.y = max(0, self.y - n)
        elif final in "Be":
            self.y = min(self.rows - 1, self.y + n)
        elif final in "Ca":
            self.x = min(self.columns - 1, self.x + n)
        elif final == "D":
            self.x = max(0, min(self.x, self.columns - 1) - n)
        elif final in "G`":
            self.x = self._clamp_column(n - 1)
        elif final == "d":
            self.y = self._clamp_row(n - 1)
        elif final == "J":
            self._erase_display(first)
        elif final == "K":
            x = min(self.x, self.columns)
            start, end = {0: (x, self.columns), 1: (0, x + 1), 2: (0, self.columns)}.get(first, (0, 0))
            row[start:end] = [" "] * (end - start)
        elif final == "X":
            x = min(self.x, self.columns - 1)
            end = min(self.columns, x + n)
            row[x:end] = [" "] * (end - x)
        elif final == "b":
            for _ in range(n):
                self._put(self._last)
        elif final == "@":
            x = min(self.x, self.columns - 1)
            row[x:x] = [" "] * n
            del row[self.columns:]
        elif final == "P":
            x = min(self.x, self.columns - 1)
            del row[x:x + n]
            row.extend([" "] * (self.columns - len(row)))
        elif final == "L" and self.top <= self.y <= self.bottom:
            self._scroll_down(n, self.y)
        elif final == "M" and self.top <= self.y <= self.bottom:
            self._scroll_up(n, self.y)
        elif final == "S":
            self._scroll_up(n)
        elif final == "T":
            self._scroll_down(n)
        elif final == "r":
            top = (values[0] if values and values[0] else 1) - 1
            bottom = (values[1] if len(values) > 1 and values[1] else self.rows) - 1
            if 0 <= top < bottom < self.rows:
                self.top, self.bottom = top, bottom
            self.x = self.y = 0

    def _erase_display(self, mode):
        blank = [" "] * self.columns
        if mode in (2, 3):
            for y in range(self.rows):
                self.cells[y] = list(blank)
        elif mode == 0:
            x = min(self.x, self.columns)
            self.cells[self.y][x:] = [" "] * (self.columns - x)
            for y in range(self.y + 1, self.rows):
                self.cells[y] = list(blank)
        elif mode == 1:
            x = min(self.x, self.columns - 1)
            self.cells[self.y][:x + 1] = [" "] * (x + 1)
            for y in range(self.y):
                self.cells[y] = list(blank)

    def _switch_screen(self, alternate, clear):
        if alternate and self.cells is self._main:
            self._saved_main_cursor = (self.x, self.y)
            if clear:
                self._alternate = self._blank_screen()
            self.cells = self._alternate
        elif not alternate and self.cells is self._alternate:
            self.cells = self._main
            self.x, self.y = getattr(self, "_saved_main_cursor", (self.x, self.y))

    def _clamp_row(self, y):
        return max(0, min(self.rows - 1, y))

    def _clamp_column(self, x):
        return max(0, min(self.columns - 1, x))


class Typescript:
    """A file that script(1) writes as the program runs, read as it grows:
    screen() is the screen after everything written so far. Bytes of a
    sequence or character not yet written whole wait for the next read."""

    def __init__(self, path, columns=80, rows=25):
        self.path = path
        self.model = Screen(columns, rows)
        self._offset = 0
        self._pending = b""
        self._header_done = False

    def screen(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                new = f.read()
        except FileNotFoundError:
            return self.model
        self._offset += len(new)
        data = self._pending + new
        if not self._header_done:
            # script(1) begins with a line of its own, "Script started on ...".
            end = data.find(b"\n")
            if end < 0:
                self._pending = data
                return self.model
            data = data[end + 1:] if data.startswith(b"Script started") else data
            self._header_done = True
        cut = _incomplete_tail(data)
        self._pending = data[cut:]
        self.model.feed(data[:cut])
        return self.model


def _incomplete_tail(data):
    """Where a trailing escape sequence or UTF-8 character that is not yet
    whole begins (len(data) when the data ends cleanly)."""
    esc = data.rfind(b"\x1b", max(0, len(data) - 256))
    if esc >= 0 and _SEQUENCE.match(data, esc) is None and len(data) - esc < 256:
        return esc
    i = len(data)
    for back in range(1, 4):
        if i - back < 0:
            break
        b = data[i - back]
        if b & 0xC0 == 0x80:
            continue
        if b >= 0xC0:
            need = 2 if b < 0xE0 else 3 if b < 0xF0 else 4
            return i - back if back < need else i
        break
    return i
