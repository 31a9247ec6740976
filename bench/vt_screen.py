# SPDX-License-Identifier: BSD-2-Clause
"""A screen model of the bytes a program sends to an xterm-like terminal.

Enough of xterm for what full-screen programs send with TERM=xterm-256color:
UTF-8 text with auto-wrap, cursor moves, erases, insert and delete of
characters and lines, scroll regions, repeat (REP), the DEC line-drawing
set, the alternate screen and every SGR attribute with 8, 16, 256 and
direct colours. What it does not know it skips (and counts in `unknown`).

From a screen it also computes the byte floor of drawing that screen from
nothing: the UTF-8 bytes of every cell's glyph, one shortest SGR at every
change of style between neighbouring cells in reading order (the first cell
against the default style), and the shortest move to the start of each row
("ESC [ H" for the first, CR LF for the others). The run floor lets a run
of one glyph in one style go as the glyph and a repeat (REP, "ESC [ n b"),
and the blank end of a row as an erase ("ESC [ K"), where that is shorter.
"""

import unicodedata

DEFAULT = "d"  # a default colour; others are ("i", n) or ("rgb", r, g, b)

# Attribute bits and the SGR numbers that set and clear them.
BOLD, DIM, ITALIC, UNDERLINE, BLINK, REVERSE, INVISIBLE, STRIKE = (1 << i for i in range(8))
_SET = {1: BOLD, 2: DIM, 3: ITALIC, 4: UNDERLINE, 5: BLINK, 7: REVERSE, 8: INVISIBLE, 9: STRIKE}
_CLEAR = {22: BOLD | DIM, 23: ITALIC, 24: UNDERLINE, 25: BLINK, 27: REVERSE, 28: INVISIBLE, 29: STRIKE}
_ON_CODE = {bit: str(n) for n, bit in _SET.items()}
_OFF_CODE = {BOLD: "22", DIM: "22", ITALIC: "23", UNDERLINE: "24", BLINK: "25", REVERSE: "27",
             INVISIBLE: "28", STRIKE: "29"}

PLAIN = (DEFAULT, DEFAULT, 0)  # a style: foreground, background, attribute bits

# The DEC special graphics set, as xterm draws it.
_DEC_GRAPHICS = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                         "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


def char_width(ch):
    if unicodedata.combining(ch):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


SHOWS_ON_BLANK = UNDERLINE | REVERSE | STRIKE


def look(cell):
    """A cell reduced to how it looks: a blank keeps only its background."""
    ch, (fg, bg, bits) = cell
    if ch == " " and not bits & SHOWS_ON_BLANK and (fg != DEFAULT or bits):
        return (" ", (DEFAULT, bg, 0))
    return cell


class Screen:
    """The cells, cursor and modes of an xterm of the given size, fed with
    bytes by feed()."""

    def __init__(self, columns=80, rows=25):
        self.columns, self.rows = columns, rows
        self.unknown = 0
        self._pending = b""  # an incomplete UTF-8 sequence or escape at the end of the last feed
        self._reset()

    def _reset(self):
        self.main = self._blank_page(PLAIN)
        self.alternate = None  # the saved main page while the alternate screen shows
        self.cells = self.main
        self.x = self.y = 0
        self.wrap_pending = False
        self.style = PLAIN
        self.top, self.bottom = 0, self.rows - 1
        self.autowrap = True
        self.origin = False
        self.cursor_visible = True
        self.saved = (0, 0, PLAIN, False, None)
        self.g = ["B", "B"]  # G0 and G1
        self.shift = 0
        self.last_char = None

    def _blank_page(self, style):
        return [[(" ", style) for _ in range(self.columns)] for _ in range(self.rows)]

    def _blank(self):
        # xterm erases with the current background colour (bce) and no other attribute.
        return (" ", (DEFAULT, self.style[1], 0))

    # ---- what a test or a benchmark asks of the screen -----------------------

    def snapshot(self):
        """The cells (rows of (glyph, style)) as they look, and the cursor
        (row, column, visible). A blank shows only its background (unless it
        is underlined, reversed or struck through), so its style is reduced
        to that: what colour a blank's foreground has changes nothing seen."""
        return ([[look(cell) for cell in row] for row in self.cells],
                (self.y, min(self.x, self.columns - 1), self.cursor_visible))

    def text(self):
        return ["".join(ch for ch, _ in row) for row in self.cells]

    # ---- input ---------------------------------------------------------------

    def feed(self, data):
        data = self._pending + data
        self._pending = b""
        i, n = 0, len(data)
        while i < n:
            b = data[i]
            if b == 0x1B:
                end = self._escape(data, i)
                if end is None:  # incomplete: keep it for the next feed
                    self._pending = data[i:]
                    return
                i = end
            elif b < 0x20 or b == 0x7F:
                self._control(b)
                i += 1
            else:
                # A run of text up to the next control, decoded as UTF-8.
                j = i
                while j < n and data[j] >= 0x20 and data[j] != 0x7F and data[j] != 0x1B:
                    j += 1
                chunk = data[i:j]
                # Keep an incomplete UTF-8 sequence at the very end for later.
                if j == n:
                    k = len(chunk)
                    back = 0
                    while back < 4 and k - back - 1 >= 0 and (chunk[k - back - 1] & 0xC0) == 0x80:
                        back += 1
                    if k - back - 1 >= 0:
                        lead = chunk[k - back - 1]
                        need = 1 if lead < 0x80 else 2 if lead >> 5 == 6 else 3 if lead >> 4 == 14 else 4
                        if need > back + 1:
                            self._pending = chunk[k - back - 1:]
                            chunk = chunk[:k - back - 1]
                for ch in chunk.decode("utf-8", errors="replace"):
                    self._draw(ch)
                i = j

    def _control(self, b):
        if b == 0x08:  # BS
            if self.x > 0:
                self.x -= 1
            self.wrap_pending = False
        elif b == 0x09:  # HT
            self.x = min(self.columns - 1, (self.x // 8 + 1) * 8)
            self.wrap_pending = False
        elif b in (0x0A, 0x0B, 0x0C):
            self._index()
        elif b == 0x0D:
            self.x = 0
            self.wrap_pending = False
        elif b == 0x0E:
            self.shift = 1
        elif b == 0x0F:
            self.shift = 0
        # BEL and the rest change nothing on the screen.

    def _escape(self, data, i):
        """Handles the escape sequence at data[i]; returns the index after it,
        or None when it is not complete yet."""
        n = len(data)
        if i + 1 >= n:
            return None
        c = data[i + 1]
        if c == ord("["):
            j = i + 2
            while j < n and 0x30 <= data[j] <= 0x3F:
                j += 1
            params = data[i + 2:j].decode("latin-1")
            k = j
            while k < n and 0x20 <= data[k] <= 0x2F:
                k += 1
            if k >= n:
                return None
            self._csi(params, data[j:k].decode("latin-1"), chr(data[k]))
            return k + 1
        if c in (ord("]"), ord("P"), ord("_"), ord("^")):  # OSC, DCS, APC, PM: skipped to BEL or ST
            j = i + 2
            while j < n:
                if data[j] == 0x07 and c == ord("]"):
                    return j + 1
                if data[j] == 0x1B:
                    if j + 1 >= n:
                        return None
                    if data[j + 1] == ord("\\"):
                        return j + 2
                j += 1
            return None
        if c in b"()*+":
            if i + 2 >= n:
                return None
            self.g[0 if c == ord("(") else 1] = chr(data[i + 2])
            return i + 3
        if c == ord("#"):
            return i + 3 if i + 2 < n else None
        if c == ord("7"):
            self.saved = (self.y, self.x, self.style, self.wrap_pending, list(self.g))
        elif c == ord("8"):
            self._restore_cursor()
        elif c == ord("D"):
            self._index()
        elif c == ord("E"):
            self.x = 0
            self._index()
        elif c == ord("M"):
            self._reverse_index()
        elif c == ord("c"):
            self._reset()
        elif c in (ord("="), ord(">")):
            pass  # keypad modes
        else:
            self.unknown += 1
        return i + 2

    def _restore_cursor(self):
        y, x, style, wrap, g = self.saved
        self.y, self.x, self.style, self.wrap_pending = y, x, style, wrap
        if g:
            self.g = list(g)

    # ---- drawing -------------------------------------------------------------

    def _draw(self, ch):
        if self.g[self.shift] == "0":
            ch = _DEC_GRAPHICS.get(ch, ch)
        w = char_width(ch)
        if w == 0:
            return  # combining marks change no cell for this count
        if self.wrap_pending or self.x + w > self.columns:
            if self.autowrap:
                self.x = 0
                self._index()
            else:
                self.x = self.columns - w
            self.wrap_pending = False
        row = self.cells[self.y]
        self._split_wide(row, self.x)
        if w == 2:
            self._split_wide(row, self.x + 1)
        row[self.x] = (ch, self.style)
        if w == 2:
            row[self.x + 1] = ("", self.style)
        self.last_char = ch
        if self.x + w >= self.columns:
            self.x = self.columns - 1
            self.wrap_pending = self.autowrap
            if not self.autowrap:
                self.x = self.columns - 1
        else:
            self.x += w

    def _split_wide(self, row, x):
        """Blanks the other half of a wide glyph that cell x is part of."""
        if 0 <= x < self.columns:
            if row[x][0] == "" and x > 0:
                row[x - 1] = (" ", row[x - 1][1])
            elif x + 1 < self.columns and row[x + 1][0] == "" and char_width(row[x][0]) == 2:
                row[x + 1] = (" ", row[x + 1][1])

    def _index(self):
        self.wrap_pending = False
        if self.y == self.bottom:
            self._scroll_up(1)
        elif self.y < self.rows - 1:
            self.y += 1

    def _reverse_index(self):
        self.wrap_pending = False
        if self.y == self.top:
            self._scroll_down(1)
        elif self.y > 0:
            self.y -= 1

    def _scroll_up(self, count, top=None):
        top = self.top if top is None else top
        for _ in range(min(count, self.bottom - top + 1)):
            del self.cells[top]
            self.cells.insert(self.bottom, [self._blank()] * self.columns)
        for r in range(top, self.bottom + 1):
            self.cells[r] = list(self.cells[r])

    def _scroll_down(self, count, top=None):
        top = self.top if top is None else top
        for _ in range(min(count, self.bottom - top + 1)):
            del self.cells[self.bottom]
            self.cells.insert(top, [self._blank()] * self.columns)
        for r in range(top, self.bottom + 1):
            self.cells[r] = list(self.cells[r])

    # ---- control sequences ---------------------------------------------------

    def _csi(self, params, intermediate, final):
        private = params[:1] if params[:1] in ("?", ">", "=", "<") else ""
        body = params[len(private):]
        args = []
        for part in body.split(";") if body else []:
            sub = part.split(":")[0]
            args.append(int(sub) if sub.isdigit() else None)

        def arg(k, default=1):
            v = args[k] if k < len(args) else None
            return default if v is None or (v == 0 and default == 1) else v

        if intermediate:
            return  # DECSCUSR and the like: nothing on the screen
        if private:
            if final in "hl":
                self._private_modes(args, final == "h")
            return
        x = min(self.x, self.columns - 1)
        if final not in "m":
            self.wrap_pending = False if final not in "nct" else self.wrap_pending
        if final == "m":
            self._sgr(args)
        elif final in "Hf":
            row = arg(0) - 1 + (self.top if self.origin else 0)
            self.y = max(0, min(self.rows - 1, row))
            self.x = max(0, min(self.columns - 1, arg(1) - 1))
        elif final == "A":
            self.y = max(self.top if self.y >= self.top else 0, self.y - arg(0))
            self.x = x
        elif final in "Be":
            self.y = min(self.bottom if self.y <= self.bottom else self.rows - 1, self.y + arg(0))
            self.x = x
        elif final in "Ca":
            self.x = min(self.columns - 1, x + arg(0))
        elif final == "D":
            self.x = max(0, x - arg(0))
        elif final == "E":
            self.y = min(self.bottom, self.y + arg(0))
            self.x = 0
        elif final == "F":
            self.y = max(self.top, self.y - arg(0))
            self.x = 0
        elif final in "G`":
            self.x = max(0, min(self.columns - 1, arg(0) - 1))
        elif final == "d":
            self.y = max(0, min(self.rows - 1, arg(0) - 1))
            self.x = x
        elif final == "J":
            self._erase_display(arg(0, 0))
        elif final == "K":
            self._erase_line(arg(0, 0))
        elif final == "X":
            row = self.cells[self.y]
            for c in range(x, min(self.columns, x + arg(0))):
                row[c] = self._blank()
        elif final == "@":
            row = self.cells[self.y]
            n = min(arg(0), self.columns - x)
            row[x:] = [self._blank()] * n + row[x:self.columns - n]
        elif final == "P":
            row = self.cells[self.y]
            n = min(arg(0), self.columns - x)
            row[x:] = row[x + n:] + [self._blank()] * n
        elif final == "L":
            if self.top <= self.y <= self.bottom:
                self._scroll_down(arg(0), top=self.y)
                self.x = 0
        elif final == "M":
            if self.top <= self.y <= self.bottom:
                self._scroll_up(arg(0), top=self.y)
                self.x = 0
        elif final == "S":
            self._scroll_up(arg(0))
        elif final == "T":
            self._scroll_down(arg(0))
        elif final == "b":
            if self.last_char is not None:
                for _ in range(arg(0)):
                    self._draw(self.last_char)
        elif final == "r":
            top = arg(0) - 1
            bottom = (args[1] if len(args) > 1 and args[1] else self.rows) - 1
            if top < bottom:
                self.top, self.bottom = top, bottom
                self.y, self.x = (self.top if self.origin else 0), 0
        elif final == "s":
            self.saved = (self.y, self.x, self.style, self.wrap_pending, None)
        elif final == "u":
            self._restore_cursor()
        elif final in "nctgh l":
            pass  # reports, window operations, tab clears, ANSI modes
        else:
            self.unknown += 1

    def _private_modes(self, args, on):
        for mode in args:
            if mode == 7:
                self.autowrap = on
            elif mode == 6:
                self.origin = on
                self.y, self.x = (self.top if on else 0), 0
            elif mode == 25:
                self.cursor_visible = on
            elif mode in (47, 1047, 1049):
                if mode == 1049 and on:
                    self.saved = (self.y, self.x, self.style, self.wrap_pending, list(self.g))
                if on and self.alternate is None:
                    self.alternate = self.main
                    self.cells = self._blank_page(PLAIN)
                elif not on and self.alternate is not None:
                    self.cells = self.main = self.alternate
                    self.alternate = None
                    if mode == 1049:
                        self._restore_cursor()

    def _erase_display(self, how):
        if how == 0:
            self._erase_line(0)
            for r in range(self.y + 1, self.rows):
                self.cells[r] = [self._blank()] * self.columns
        elif how == 1:
            for r in range(0, self.y):
                self.cells[r] = [self._blank()] * self.columns
            self._erase_line(1)
        elif how in (2, 3):
            for r in range(self.rows):
                self.cells[r] = [self._blank()] * self.columns

    def _erase_line(self, how):
        x = min(self.x, self.columns - 1)
        row = self.cells[self.y]
        if how == 0:
            span = range(x, self.columns)
        elif how == 1:
            span = range(0, x + 1)
        else:
            span = range(self.columns)
        for c in span:
            row[c] = self._blank()

    def _sgr(self, args):
        fg, bg, bits = self.style
        if not args:
            args = [0]
        i = 0
        while i < len(args):
            a = args[i] if args[i] is not None else 0
            if a == 0:
                fg, bg, bits = PLAIN
            elif a in _SET:
                bits |= _SET[a]
            elif a in _CLEAR:
                bits &= ~_CLEAR[a]
            elif a == 21:
                bits |= UNDERLINE
            elif 30 <= a <= 37:
                fg = ("i", a - 30)
            elif 40 <= a <= 47:
                bg = ("i", a - 40)
            elif 90 <= a <= 97:
                fg = ("i", a - 90 + 8)
            elif 100 <= a <= 107:
                bg = ("i", a - 100 + 8)
            elif a == 39:
                fg = DEFAULT
            elif a == 49:
                bg = DEFAULT
            elif a in (38, 48) and i + 1 < len(args):
                colour = None
                if args[i + 1] == 5 and i + 2 < len(args):
                    colour = ("i", args[i + 2] or 0)
                    i += 2
                elif args[i + 1] == 2 and i + 4 < len(args):
                    colour = ("rgb", args[i + 2] or 0, args[i + 3] or 0, args[i + 4] or 0)
                    i += 4
                if colour is not None:
                    if a == 38:
                        fg = colour
                    else:
                        bg = colour
            i += 1
        self.style = (fg, bg, bits)


# ---- the floor ----------------------------------------------------------------

def _colour_code(colour, background):
    if colour == DEFAULT:
        return "49" if background else "39"
    if colour[0] == "i":
        n = colour[1]
        if n < 8:
            return str((40 if background else 30) + n)
        if n < 16:
            return str((100 if background else 90) + n - 8)
        return ("48;5;" if background else "38;5;") + str(n)
    return ("48;2;" if background else "38;2;") + ";".join(str(v) for v in colour[1:])


def sgr_cost(old, new):
    """Bytes of the shortest SGR sequence that turns style old into new
    (0 when they are the same)."""
    if old == new:
        return 0
    fg, bg, bits = new

    def sequence(codes):
        return 3 + len(";".join(codes))  # ESC [ ... m

    # From a reset: every attribute and colour of new ("ESC [ m" alone is the plain style).
    from_reset = [_ON_CODE[b] for b in sorted(_ON_CODE) if bits & b]
    if fg != DEFAULT:
        from_reset.append(_colour_code(fg, False))
    if bg != DEFAULT:
        from_reset.append(_colour_code(bg, True))
    best = sequence(from_reset) if from_reset else 3
    if from_reset:
        best = min(best, sequence(["0"] + from_reset))
    # From old: what changes. 22 clears bold and dim together.
    ofg, obg, obits = old
    codes = []
    cleared = obits & ~bits
    if cleared & (BOLD | DIM):
        codes.append("22")
        for b in (BOLD, DIM):
            if bits & b:
                codes.append(_ON_CODE[b])
    for b in (ITALIC, UNDERLINE, BLINK, REVERSE, INVISIBLE, STRIKE):
        if cleared & b:
            codes.append(_OFF_CODE[b])
    for b in sorted(_ON_CODE):
        if bits & b & ~obits and not (cleared & (BOLD | DIM) and b in (BOLD, DIM)):
            codes.append(_ON_CODE[b])
    if fg != ofg:
        codes.append(_colour_code(fg, False))
    if bg != obg:
        codes.append(_colour_code(bg, True))
    return min(best, sequence(codes))


def _run_cost(ch, n, tail_blank):
    """Bytes of n cells of glyph ch in one style: the glyphs, or the glyph
    and a repeat (ESC [ n-1 b), or for the blank end of a row an erase
    (ESC [ K)."""
    glyph = len(ch.encode("utf-8"))
    cost = n * glyph
    if n > 1:
        cost = min(cost, glyph + 3 + len(str(n - 1)))
    if tail_blank:
        cost = min(cost, 3)
    return cost


def floor_bytes(cells, runs=False):
    """The byte floor of drawing these cells from nothing (see the module's
    description). With runs, a run of one glyph in one style may go as the
    glyph and a repeat, and the blank end of a row as an erase, whichever is
    shortest: the floor of a terminal that has REP and EL, as xterm has. The
    repeat is for one-byte characters only, as terminfo's rep gives it (its
    character is a single byte, and tmux repeats nothing after a UTF-8 one)."""
    total = 0
    style = PLAIN
    for r, row in enumerate(cells):
        total += 3 if r == 0 else 2  # ESC [ H, then CR LF
        c = 0
        while c < len(row):
            ch, cell_style = row[c]
            if ch == "":
                c += 1
                continue  # the second half of a wide glyph
            n = 1
            if runs and len(ch.encode("utf-8")) == 1:
                while c + n < len(row) and row[c + n] == row[c]:
                    n += 1
            if ch == " " and cell_style == look((" ", cell_style))[1]:
                # A blank needs only its background: the style in force may
                # keep its foreground and the attributes that do not show.
                kept = (style[0], cell_style[1], style[2] & ~SHOWS_ON_BLANK)
                if style == kept:
                    cost = 0
                else:
                    cost, style = min((sgr_cost(style, kept), kept), (sgr_cost(style, cell_style), cell_style),
                                      key=lambda option: option[0])
                total += cost
            else:
                total += sgr_cost(style, cell_style)
                style = cell_style
            tail = runs and ch == " " and c + n == len(row) and not cell_style[2] & SHOWS_ON_BLANK
            total += _run_cost(ch, n, tail)
            c += n
    return total


# ---- the floor of a change --------------------------------------------------------

def _digits(n):
    return len(str(n))


def _along(c, x):
    """Bytes of the shortest move along a row from column c to column x
    (from 0) that writes nothing: backspaces, CUB, CUF (or CUF1), HPA, or
    tabs at the default stops (every 8 columns) and then CUF."""
    if x == c:
        return 0
    hpa = 3 + _digits(x + 1)
    if x < c:
        return min(c - x, 3 + _digits(c - x) if c - x > 1 else 3, hpa)

    def cuf(n):
        return 0 if n == 0 else 3 if n == 1 else 3 + _digits(n)
    best = min(cuf(x - c), hpa)
    at, tabs = c, 0
    while (at // 8 + 1) * 8 <= x:
        at, tabs = (at // 8 + 1) * 8, tabs + 1
        best = min(best, tabs + cuf(x - at))
    return best


def _move(r0, c, r1, x):
    """Bytes of the shortest move from row r0, column c (the row's length
    when the cursor waits after the last column) to row r1, column x, that
    writes nothing: CUP; line feeds, which keep the column (the line
    settings' onlcr off); a carriage return and line feeds; reverse index
    (ESC M) or CUU up; the wrap after the last column to the next row."""
    best = 4 + _digits(r1 + 1) + _digits(x + 1)  # CUP
    if r1 == 0 and x == 0:
        best = 3  # ESC [ H
    col = min(c, 79)
    k = r1 - r0
    if k == 0:
        return min(best, _along(col, x), 1 + _along(0, x))
    if k > 0:
        best = min(best, k + _along(col, x), 1 + k + _along(0, x))
        if c >= 80 and k == 1:
            best = min(best, _along(0, x))
    else:
        up = min(2 * -k, 3 + _digits(-k) if -k > 1 else 3)  # ESC M each, or CUU
        best = min(best, up + _along(col, x), up + 1 + _along(0, x))
    return best


def change_floor(before, after, cursor):
    """The fewest bytes that can turn the screen `before`, with the cursor
    at `cursor` (row, column), into `after` (two snapshots: rows of looks),
    for a terminal with what xterm-256color's description offers: every
    changed cell gets its glyph's UTF-8 bytes; unchanged cells may be
    written again or passed over by the shortest move; a run of one one-byte
    glyph may go as the glyph and a repeat (REP), and a blank end of what
    changes in a row as an erase (ECH, the cursor staying); rows are reached
    by the cheapest move (see _move). Colour changes and the cursor's last
    move are not counted at all, so no encoder can send less; tab stops other
    than the default ones, which would stay behind in the terminal, are not
    used.

    Found by dynamic programming over the changed rows, the state being the
    cursor's column after each, and inside a row over the cursor's column."""
    columns = len(after[0]) if after else 0
    inf = float("inf")
    state, last_row = {cursor[1]: 0}, cursor[0]  # column: least bytes so far
    for r, (rb, ra) in enumerate(zip(before, after)):
        changed = [ra[x] != rb[x] for x in range(columns)]
        if not any(changed):
            continue
        first = changed.index(True)
        last = columns - 1 - changed[::-1].index(True)
        best = [inf] * (columns + 1)  # all changes left of x done, the cursor at x
        for x in range(first + 1):
            best[x] = min(cost + _move(last_row, c, r, x) for c, cost in state.items())
        exits = {}
        for x in range(columns + 1):
            if best[x] == inf:
                continue
            if x > last:
                exits[x] = min(exits.get(x, inf), best[x])
                continue
            nxt = x + changed[x:].index(True)
            for p in range(x + 1, nxt + 1):  # pass over unchanged cells
                best[p] = min(best[p], best[x] + _along(x, p))
            # Write the cells from x on as they are wanted, run by run.
            done, run_start, run_len = 0, x, 0
            for y in range(x, columns):
                if run_len and ra[y] == ra[run_start]:
                    run_len += 1
                else:
                    done += _run_bytes(ra[run_start][0], run_len) if run_len else 0
                    run_start, run_len = y, 1
                best[y + 1] = min(best[y + 1], best[x] + done + _run_bytes(ra[run_start][0], run_len))
                if y >= last and ra[run_start][0] == " " and not ra[run_start][1][2] & SHOWS_ON_BLANK:
                    exits[run_start] = min(exits.get(run_start, inf), best[x] + done + 3 + _digits(run_len))
        state, last_row = exits, r
    return min(state.values())


def _run_bytes(ch, n):
    glyph = len(ch.encode("utf-8"))
    cost = n * glyph
    if n > 1 and glyph == 1:
        cost = min(cost, 1 + 3 + _digits(n - 1))
    return cost


def changed_cells(before, after):
    """How many cells differ in glyph or style between two snapshots' cells."""
    return sum(1 for ra, rb in zip(before, after) for a, b in zip(ra, rb) if a != b)


if __name__ == "__main__":
    import sys
    screen = Screen()
    screen.feed(sys.stdin.buffer.read())
    cells, cursor = screen.snapshot()
    print("\n".join(screen.text()))
    print(f"cursor {cursor}, floor {floor_bytes(cells)} B, run floor {floor_bytes(cells, runs=True)} B, "
          f"unknown sequences {screen.unknown}")
