# SPDX-License-Identifier: BSD-2-Clause
"""Keys, clicks and the way out in real terminal emulators under Xvfb.

tmux turns every terminal's keys into its own form, so the tmux tests
cannot show how xterm, urxvt or st differ. Here the terminal probe runs in
the emulator itself, xdotool presses real keys (XTEST), and the probe's log
file (--log) says what each press became: the key codes that the menu bar,
the status lines and the calculator expect. Then the whole program starts
in the same emulator, is passed its title and help and quits with Alt-X,
and the terminal must be as it was before.

Run from this folder, with TAMSO_EMULATOR naming one of xterm, urxvt, st:
    TAMSO_EMULATOR=xterm TAMSO_PROBE=../../build/dev/tests/terminal/tamso-probe \\
    TAMSO=../../build/dev/app/tamso TAMSO_DATA=../../build/dev/data python3 -m unittest -v test_emulators
"""

import os
import shlex
import shutil
import signal
import unittest

from screen_model import Typescript
from x_session import EMULATORS, TIMEOUT, Emulator, LineLog, XError, XServer, missing_tools, wait_until

EMULATOR = os.environ.get("TAMSO_EMULATOR", "xterm")
PROBE = os.environ.get("TAMSO_PROBE", "")
TAMSO = os.environ.get("TAMSO", "")
DATA = os.environ.get("TAMSO_DATA", "")
HERE = os.path.dirname(os.path.abspath(__file__))

SKIPPED = "emulator tests skipped: "


def setUpModule():
    if EMULATOR not in EMULATORS:
        raise RuntimeError(f"TAMSO_EMULATOR={EMULATOR!r} is none of {', '.join(EMULATORS)}")
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest(SKIPPED + f"{', '.join(missing)} not installed "
                                "(scripts/ensure-packages test installs xvfb and xdotool)")
    if shutil.which(EMULATORS[EMULATOR]["program"]) is None:
        raise unittest.SkipTest(SKIPPED + f"{EMULATOR} is not installed")
    for name, value in (("TAMSO_PROBE", PROBE), ("TAMSO", TAMSO)):
        if not value or not os.access(value, os.X_OK):
            raise RuntimeError(f"{name}={value!r} is not an executable file")


def key(name, code):
    """A key as the probe logs it, without its shift state."""
    return f"key {name} code={code}"


def without_shift(line):
    return line.split(" shift=")[0] if line.startswith("key ") else line


# After every press a plain z: its line ends what the press gave, so that a
# press that gives nothing is seen at once, not after a time-out.
SENTINEL = "z"
SENTINEL_LINE = key("char 'z'", "2C7A")

F1, F10 = key("F1", "3B00"), key("F10", "4400")

# What is pressed (xdotool key arguments) and what the key table of the
# menus and status lines and the calculator's keys expect of it.
KEY_TABLE = [
    ("Alt-S", ["alt+s"], [key("Alt-S", "1F00")]),
    ("Alt-P", ["alt+p"], [key("Alt-P", "1900")]),
    ("Alt-X", ["alt+x"], [key("Alt-X", "2D00")]),
    ("F1", ["F1"], [F1]),
    ("F2", ["F2"], [key("F2", "3C00")]),
    ("F4", ["F4"], [key("F4", "3E00")]),
    ("F9", ["F9"], [key("F9", "4300")]),
    ("F10", ["F10"], [F10]),
    ("Esc, 150 ms, 1", ["Escape", "sleep", "0.15", "key", "1"], [F1]),
    ("Esc, 150 ms, 0", ["Escape", "sleep", "0.15", "key", "0"], [F10]),
    ("Alt-1", ["alt+1"], [F1]),
    ("Alt-0", ["alt+0"], [F10]),
    ("PgUp", ["Prior"], [key("PgUp", "4900")]),
    ("PgDn", ["Next"], [key("PgDn", "5100")]),
    ("Home", ["Home"], [key("Home", "4700")]),
    ("End", ["End"], [key("End", "4F00")]),
    ("Up", ["Up"], [key("Up", "4800")]),
    ("Down", ["Down"], [key("Down", "5000")]),
    ("Left", ["Left"], [key("Left", "4B00")]),
    ("Right", ["Right"], [key("Right", "4D00")]),
    ("Shift-Tab", ["shift+Tab"], [key("Shift-Tab", "0F00")]),
    ("keypad +", ["KP_Add"], [key("char '+'", "0D2B")]),
    ("keypad -", ["KP_Subtract"], [key("char '-'", "0C2D")]),
    ("keypad *", ["KP_Multiply"], [key("char '*'", "092A")]),
    ("keypad /", ["KP_Divide"], [key("char '/'", "352F")]),
    ("keypad Enter", ["KP_Enter"], [key("Enter", "1C0D")]),
]

# urxvt keeps Alt-S for its scrollback search; the key table runs with
# that extension off, as the help tells its users to do.
KEY_TABLE_OPTIONS = {"urxvt": ["-pe", "-searchable-scrollback"]}


def mouse(what, x, y, buttons, double=0):
    return f"mouse {what} x={x} y={y} buttons={buttons} double={double} shift=00"


class ProbeInEmulator(unittest.TestCase):
    """One X server and one emulator running the probe for the class."""

    OPTIONS = []

    @classmethod
    def setUpClass(cls):
        cls.x = XServer()
        try:
            cls.log = LineLog(os.path.join(cls.x.dir, "probe.log"))
            cls.term = Emulator(cls.x, EMULATOR, [PROBE, "--log", cls.log.path], extra=cls.OPTIONS)
            cls.log.wait_for(lambda lines: "start 80x25" in lines, "the probe to start at 80x25")
        except BaseException:
            cls.x.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.term.close()
        cls.x.close()

    def press(self, *xdotool):
        """Runs an xdotool command line (keys, pointer moves, clicks) and
        then presses the sentinel; what the probe logged in between."""
        before = len(self.log.lines())
        self.term.x.xdotool(*xdotool, "key", SENTINEL)
        lines = self.log.wait_for(lambda lines: SENTINEL_LINE in map(without_shift, lines[before:]),
                                  f"the probe's line for the key after {' '.join(xdotool)}")
        new = [without_shift(line) for line in lines[before:]]
        return new[:new.index(SENTINEL_LINE)]

    def check_table(self, table):
        seen = []
        for name, keys, expected in table:
            got = self.press("key", *keys)
            seen.append(f"  {name:<16} {', '.join(got) or '(nothing)'}")
            with self.subTest(key=name):
                self.assertEqual(got, expected, f"{name} in {EMULATOR}")
        print(f"\n{EMULATOR}{' ' + ' '.join(self.OPTIONS) if self.OPTIONS else ''}:\n" + "\n".join(seen))


class KeyTableTest(ProbeInEmulator):
    OPTIONS = KEY_TABLE_OPTIONS.get(EMULATOR, [])

    def test_every_key_of_the_menus_status_lines_and_calculator(self):
        self.check_table(KEY_TABLE)

    def test_click_double_click_and_wheel(self):
        term = self.term
        with self.subTest("click"):
            self.assertEqual(self.press(*term.pointer_to(10, 5), "click", "1"),
                             [mouse("down", 10, 5, 1), mouse("up", 10, 5, 0)])
        with self.subTest("double click"):
            self.assertEqual(self.press(*term.pointer_to(40, 12), "click", "--repeat", "2", "--delay", "80", "1"),
                             [mouse("down", 40, 12, 1), mouse("up", 40, 12, 0),
                              mouse("down", 40, 12, 1, double=1), mouse("up", 40, 12, 0)])
        with self.subTest("wheel"):
            self.assertEqual(self.press(*term.pointer_to(60, 15), "click", "4", "click", "5"),
                             ["mouse wheel -1 x=60 y=15", "mouse wheel +1 x=60 y=15"])


@unittest.skipUnless(EMULATOR == "urxvt", "urxvt only")
class StockUrxvtTest(ProbeInEmulator):
    """urxvt as installed takes Alt-S for its scrollback search: Esc then S
    is the way round it, and the other Alt keys reach the program."""

    def test_esc_then_s_instead_of_alt_s(self):
        self.check_table([
            ("Esc, 150 ms, s", ["Escape", "sleep", "0.15", "key", "s"], [key("Alt-S", "1F00")]),
            ("Alt-P", ["alt+p"], [key("Alt-P", "1900")]),
            ("Alt-X", ["alt+x"], [key("Alt-X", "2D00")]),
        ])


# Run in the emulator under script(1), which copies what the program writes
# into a file that the test replays to see the screen: the terminal's line
# settings and what its keys send before the program, the program and its
# exit status, the same after it.
FLOW = """\
stty -g > {dir}/stty.before
python3 {reader} {dir}/keys.before
{environment}{tamso} --data {data}
echo $? > {dir}/status.part && mv {dir}/status.part {dir}/status
stty -g > {dir}/stty.after
python3 {reader} {dir}/keys.after
"""

def descendant_named(pid, name):
    """The first process below pid (from /proc) whose command is name."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as f:
                    stat = f.read()
            except OSError:
                continue
            children.setdefault(int(stat[stat.rindex(")") + 2:].split()[1]), []).append(int(entry))
    queue = list(children.get(pid, []))
    while queue:
        child = queue.pop(0)
        try:
            with open(f"/proc/{child}/comm", encoding="utf-8", errors="replace") as f:
                if f.read().strip() == name[:15]:
                    return child
        except OSError:
            pass
        queue += children.get(child, [])
    return None


TITLE_PROMPT = "(Press any key to continue)"
WELCOME = "Welcome to tamso"
ABOUT_HINT = "Show version and copyright information"


class WholeProgramTest(unittest.TestCase):
    def setUp(self):
        if not DATA or not os.path.isdir(DATA):
            self.skipTest("TAMSO_DATA does not name the compiled data folder")
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.dir = os.path.join(self.x.dir, "flow")
        os.makedirs(self.dir)

    def file(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.file(name), encoding="utf-8") as f:
            return f.read()

    def wait_file(self, name, what):
        wait_until(lambda: os.path.exists(self.file(name)), what)

    def keys_sent(self, term, name):
        """What Alt-P, Up, keypad + and a click send to a key reader."""
        self.wait_file(name + ".ready", f"the key reader ({name})")
        self.x.xdotool("key", "alt+p", "Up", "KP_Add", *term.pointer_to(5, 5), "click", "1", "key", "Return")
        self.wait_file(name, f"the key reader's bytes ({name})")
        return self.read(name).strip()

    def wait_screen(self, typescript, condition, what):
        try:
            return wait_until(lambda: condition(typescript.screen().text()), what)
        except XError as e:
            raise XError(f"{e}; the screen was:\n{typescript.screen().text()}") from None

    def start_program(self, env=None):
        """The program in the emulator (with env added to its environment),
        past its title and the help that opens at start, on the desktop; the
        emulator, the typescript and what the keys sent before the program
        ran."""
        q = shlex.quote
        with open(self.file("flow.sh"), "w", encoding="utf-8") as f:
            f.write(FLOW.format(dir=q(self.dir), reader=q(os.path.join(HERE, "key_reader.py")), tamso=q(TAMSO),
                                data=q(DATA), environment="".join(f"{k}={q(v)} " for k, v in (env or {}).items())))
        typescript = Typescript(self.file("typescript"))
        term = Emulator(self.x, EMULATOR, ["script", "-qfec", "sh " + q(self.file("flow.sh")), typescript.path])
        self.addCleanup(term.close)
        before = self.keys_sent(term, "keys.before")
        self.wait_screen(typescript, lambda text: TITLE_PROMPT in text, "the title")
        term.keys("Return")
        self.wait_screen(typescript, lambda text: WELCOME in text, "the help that opens at start")
        term.keys("Escape")
        self.wait_screen(typescript, lambda text: WELCOME not in text and "Alt-X Exit" in text,
                         "the desktop with its status line, help closed")
        return term, typescript, before

    def check_ended_and_terminal_as_before(self, term, typescript, before, how, status=0):
        try:
            self.wait_file("status", f"the program to end after {how}")
        except XError as e:
            self.fail(f"{e}; in {EMULATOR} {how} did not quit; the screen was:\n{typescript.screen().text()}")
        self.assertEqual(self.read("status").strip(), str(status))
        after = self.keys_sent(term, "keys.after")
        self.assertEqual(after, before, "Alt-P, Up, keypad + and a click send other bytes after the program ran")
        self.assertEqual(self.read("stty.after"), self.read("stty.before"), "the line settings changed")
        print(f"\n{EMULATOR}: Alt-P, Up, keypad +, a click, Enter send {before}, before and after")

    def test_start_pass_the_title_quit_with_alt_x_and_the_terminal_is_as_before(self):
        term, typescript, before = self.start_program()
        term.keys("alt+x")
        self.check_ended_and_terminal_as_before(term, typescript, before, "Alt-X")

    def test_a_signal_leaves_the_terminal_as_before(self):
        term, typescript, before = self.start_program()
        program = wait_until(lambda: descendant_named(term.process.pid, os.path.basename(TAMSO)),
                             "the program's process")
        os.kill(program, signal.SIGTERM)
        self.check_ended_and_terminal_as_before(term, typescript, before, "SIGTERM", 128 + signal.SIGTERM)

    def test_in_a_vte_terminal_the_status_line_names_esc_then_a_digit(self):
        # As xfce4-terminal, GNOME Terminal and lxterminal tell their programs
        # (given to the program itself: xterm does not pass it on).
        term, typescript, before = self.start_program(env={"VTE_VERSION": "7600"})
        status = typescript.screen().lines()[24]
        self.assertEqual(status, " Esc 1 Help  F2 Calculator  F4 Glossary  Esc 0 Menu  Alt-X Exit")
        # What it names works: Esc then 0 opens the menu bar on the system
        # menu (About's hint shows), Esc closes the menu and then the bar,
        # Esc then x quits.
        term.keys("Escape", "sleep", "0.15", "key", "0")
        self.wait_screen(typescript, lambda text: ABOUT_HINT in text, "the system menu after Esc then 0")
        term.keys("Escape")
        text = self.wait_screen(typescript, lambda text: ABOUT_HINT not in text and text, "the menu closed")
        if "Esc 0 Menu" not in text:
            term.keys("Escape")
        self.wait_screen(typescript, lambda text: "Esc 0 Menu" in text, "the menu bar closed")
        term.keys("Escape", "sleep", "0.15", "key", "x")
        self.check_ended_and_terminal_as_before(term, typescript, before, "Esc then x")

if __name__ == "__main__":
    unittest.main()
