#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-2-Clause
"""What each frame costs: tamso beside vim and less, measured in one run.

Each program runs in a pseudo-terminal of 80x25 (TERM=xterm-256color,
LANG=C.UTF-8) that this script holds, so every byte it sends is counted and
fed to a screen model (vt_screen.py). While it idles and while it answers
keys, strace follows its system calls; valgrind's callgrind, in a run of its
own, counts the instructions of each event. See bench/README.md for what
each figure means.

    frame_costs.py TAMSO DATA [--callgrind] [--presses N] [--idle S] [--rows 24]

Prints the figures, then the table of figure, tamso, vim, less, goal and
whether it is met. Exits 1 when a program misbehaves.
"""

import argparse
import fcntl
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import textwrap
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt_screen  # noqa: E402

COLUMNS, ROWS = 80, 25

# The keys as an xterm-256color terminal sends them in keypad-transmit mode.
KEYS = {
    "Enter": b"\r", "Escape": b"\x1b", "Down": b"\x1bOB", "Right": b"\x1bOC", "PgDn": b"\x1b[6~",
    "F4": b"\x1bOS", "F10": b"\x1b[21~", "Alt-S": b"\x1bs", "Ctrl-L": b"\x0c", "Ctrl-F": b"\x06",
    "j": b"j", "L": b"L", "p": b"p", "Space": b" ", "gg": b"gg",
}


class Failure(RuntimeError):
    """A program did not do what the measurement needs."""


# ---- a program in a pseudo-terminal ---------------------------------------------

UNKNOWN = {}  # escape sequences the screen model did not know, by program


def allow_tracing():
    """Lets strace and vgdb, which are not this process's parents, attach to
    it where Yama restricts ptrace to parents (ptrace_scope 1)."""
    try:
        import ctypes
        pr_set_ptracer, any_process = 0x59616D61, -1
        ctypes.CDLL(None, use_errno=True).prctl(pr_set_ptracer, ctypes.c_ulong(any_process & 0xFFFFFFFFFFFFFFFF), 0, 0, 0)
    except (OSError, AttributeError):
        pass


class PtyProgram:
    """A program whose terminal is a pseudo-terminal held here. Every byte
    it writes is kept, with the time it arrived, and fed to a screen model."""

    def __init__(self, name, argv, cwd, env, quiet_s):
        self.name = name
        self.quiet_s = quiet_s
        self.screen = vt_screen.Screen(COLUMNS, ROWS)
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.tty = os.ttyname(slave)
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.chdir(cwd)
                allow_tracing()
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid, self.fd = pid, master
        self.eof = False
        self.bursts = []  # (time of the first byte, bytes) of each read

    def read(self, timeout):
        """One read of what has arrived within timeout; b"" if nothing."""
        if self.eof:
            return b""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return b""
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            self.eof = True
            return b""
        self.bursts.append((time.time(), chunk))
        self.screen.feed(chunk)
        return chunk

    def settle(self, first_s=5.0, quiet_s=None):
        """What arrives until the output has been quiet for quiet_s, waiting
        up to first_s for the first byte."""
        quiet_s = self.quiet_s if quiet_s is None else quiet_s
        out = bytearray()
        deadline = time.monotonic() + first_s
        while not self.eof:
            chunk = self.read(quiet_s if out else deadline - time.monotonic())
            if not chunk:
                break
            out += chunk
        return bytes(out)

    def send(self, key):
        os.write(self.fd, KEYS.get(key, key.encode() if isinstance(key, str) else key))

    def wait_text(self, text, timeout=15.0):
        """Reads until text is on the screen."""
        deadline = time.monotonic() + timeout
        while not any(text in row for row in self.screen.text()):
            if time.monotonic() > deadline or self.eof:
                raise Failure(f"{self.name} did not show {text!r} within {timeout:.0f} s; it shows:\n"
                              + "\n".join(self.screen.text()))
            self.read(0.1)

    def tty_fds(self):
        """The descriptors of the process that lead to its terminal."""
        fds = set()
        for fd in os.listdir(f"/proc/{self.pid}/fd"):
            try:
                if os.readlink(f"/proc/{self.pid}/fd/{fd}") == self.tty:
                    fds.add(int(fd))
            except OSError:
                pass
        return fds

    def close(self):
        UNKNOWN[self.name] = UNKNOWN.get(self.name, 0) + self.screen.unknown
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)


def wakeups(pid):
    """Voluntary context switches over every thread: how often it slept."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


# ---- strace ---------------------------------------------------------------------

SYSCALL = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(\w+)\((.*)$")
WAITS = {"poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait", "epoll_pwait2"}
WRITES = {"write", "writev", "pwrite64", "pwritev", "pwritev2"}


class Call:
    __slots__ = ("time", "name", "args")

    def __init__(self, when, name, args):
        self.time, self.name, self.args = when, name, args

    def fd(self):
        m = re.match(r"(\d+)", self.args)
        return int(m.group(1)) if m else None

    def label(self):
        """The name, and for a wait whether it may block: a poll that does not
        wait is a different cost from the one that sleeps."""
        if self.name not in WAITS:
            return self.name
        args = self.args
        if self.name in ("poll", "epoll_wait", "epoll_pwait"):
            m = re.search(r",\s*(-?\d+)\)?\s*(?:=|<unfinished)", args)
            timeout = int(m.group(1)) if m else -1
            waits = timeout != 0
        else:
            waits = not re.search(r"\{tv_sec=0, tv_[un]sec=0\}", args)
        return self.name + (" (waits)" if waits else " (no wait)")


class Tracer:
    """strace attached to a running process and its threads."""

    def __init__(self, pid, path):
        self.path = path
        self.proc = subprocess.Popen(["strace", "-f", "-qq", "-ttt", "-s", "0", "-o", path, "-p", str(pid)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while not self._traced(pid):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                err = self.proc.stderr.read().decode(errors="replace") if self.proc.poll() is not None else ""
                raise Failure(f"strace could not attach to {pid}: {err.strip()}")
            time.sleep(0.02)
        time.sleep(0.1)

    @staticmethod
    def _traced(pid):
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/status") as f:
                if any(line.startswith("TracerPid:") and line.split()[1] == "0" for line in f):
                    return False
        return True

    def stop(self):
        self.proc.send_signal(signal.SIGINT)
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        calls = []
        with open(self.path, errors="replace") as f:
            for line in f:
                m = SYSCALL.match(line)
                if m:  # entries only: "<... resumed>" lines and signals do not match
                    calls.append(Call(float(m.group(2)), m.group(3), m.group(4)))
        return calls


def calls_between(calls, start, end):
    return [c for c in calls if start <= c.time <= end]


def by_name(calls):
    counts = {}
    for c in calls:
        counts[c.label()] = counts.get(c.label(), 0) + 1
    return counts


# ---- callgrind --------------------------------------------------------------------

class Callgrind:
    """Instruction counts of single events: instrumentation is switched on
    just before the event and off once its output has settled, and each
    event is dumped to a file of its own."""

    def __init__(self, pid, out):
        self.pid, self.out = pid, out
        self.dumps = 0

    def control(self, *args):
        subprocess.run(["callgrind_control", *args, str(self.pid)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=30)

    def on(self):
        self.control("-i", "on")

    def off_and_count(self):
        self.control("-i", "off")
        self.control("-d")
        self.dumps += 1
        path = f"{self.out}.{self.dumps}"
        deadline = time.monotonic() + 10
        while True:
            try:
                with open(path) as f:
                    for line in f:
                        if line.startswith("totals:"):
                            return int(line.split()[1])
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                raise Failure(f"callgrind wrote no dump {path}")
            time.sleep(0.05)


# ---- the programs and their events ---------------------------------------------------

CLOCK = (0, 70, COLUMNS)  # the row and columns of tamso's clock


def set_rows(rows):
    global ROWS
    ROWS = rows


def clock_changed(before, after):
    row, first, last = CLOCK
    return before[row][first:last] != after[row][first:last]


class Subject:
    """One program: how to start it and bring it to its resting screen
    (ready_text on the screen, then the keys and texts of start_up), and
    the stages to measure, each keys that lead to a state ("setup", then
    "ready" on the screen) and the events pressed there ("events": label,
    key)."""

    def __init__(self, name, argv, cwd, env, ready_text, has_clock, stages, start_up=()):
        self.name, self.argv, self.cwd, self.env = name, argv, cwd, env
        self.ready_text, self.has_clock, self.stages = ready_text, has_clock, stages
        self.start_up = list(start_up)


def course_text(root, path):
    """A text like a course page for vim and less: the course sources
    without their directives and comments, wrapped at 76 columns."""
    out = []
    for name in sorted(os.listdir(os.path.join(root, "content", "course"))):
        with open(os.path.join(root, "content", "course", name), encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith(";") or line.startswith("."):
                    continue
                line = line[1:] if line.startswith("|") else line
                out.extend(textwrap.wrap(line, 76) or [""])
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return len(out)


class Event:
    """What one press cost."""

    def __init__(self, key, data, before, after, start, end, cursor_before=(0, 0)):
        self.key, self.data = key, data
        self.bytes = len(data)
        self.changed = vt_screen.changed_cells(before, after)
        self.floor = vt_screen.change_floor(before, after, cursor_before)
        self.after = after
        self.clock_changed = clock_changed(before, after)
        self.start, self.end = start, end
        self.writes = None  # write() calls to the terminal, from the trace


class Runner:
    """A Subject's program running, with the time of its clock's last tick."""

    def __init__(self, subject, quiet_s, wrapper=None):
        self.subject = subject
        self.program = PtyProgram(subject.name, (wrapper or []) + subject.argv, subject.cwd, subject.env, quiet_s)
        self.last_tick = None

    def wait_tick(self, timeout=2.5):
        """Waits for the clock's next change and its frame to settle."""
        p = self.program
        before, _ = p.screen.snapshot()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if p.read(0.05):
                p.settle(first_s=0, quiet_s=0.03)
                after, _ = p.screen.snapshot()
                if clock_changed(before, after):
                    self.last_tick = time.time()
                    return
        raise Failure(f"{p.name}: the clock did not tick within {timeout} s")

    def room(self, needed_s):
        """Makes sure no tick falls due in the next needed_s seconds."""
        if not self.subject.has_clock:
            return
        if self.last_tick is None or time.time() + needed_s > self.last_tick + 0.95:
            self.wait_tick()

    def press(self, key, needed_s):
        """Presses key and returns the Event of its answer."""
        p = self.program
        self.room(needed_s)
        before = p.screen.snapshot()[0]
        row, column = p.screen.y, p.screen.x  # the column may be past the last: the wrap pending
        start = time.time()
        p.send(key)
        data = p.settle(first_s=3.0)
        end = time.time()
        return Event(key, data, before, p.screen.snapshot()[0], start, end, (row, column))

    def setup(self, keys, text=None):
        for key in keys:
            self.program.send(key)
            self.program.settle(first_s=1.0)
        if text:
            self.program.wait_text(text)


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


# ---- measuring --------------------------------------------------------------------

PAGE_EVENTS = {"page turn", "Ctrl-F", "Space"}


def measure_strace(runner, stages, presses, work, tick_count):
    """Bytes, changed cells and write() calls of each event, with strace
    attached; and the system calls of tick_count clock ticks."""
    p = runner.program
    tracer = Tracer(p.pid, os.path.join(work, f"strace-{p.name}"))
    results = {}
    try:
        fds = p.tty_fds()
        idle = None
        if runner.subject.has_clock and tick_count:
            # The window runs from half a second after a tick to half a second
            # after the last one counted: every tick in it is whole.
            runner.wait_tick()
            p.settle(first_s=0.45, quiet_s=0.45)
            t0 = time.time()
            ticks = []
            for _ in range(tick_count):
                before = p.screen.snapshot()[0]
                n0 = len(p.bursts)
                runner.wait_tick()
                ticks.append((sum(len(b) for _, b in p.bursts[n0:]),
                              vt_screen.changed_cells(before, p.screen.snapshot()[0])))
            p.settle(first_s=0.45, quiet_s=0.45)
            t1 = time.time()
            idle = (t0, t1, ticks)
        for stage in stages:
            runner.setup(stage.get("setup", []), stage.get("ready"))
            for label, key in stage.get("events", []):
                events = []
                # Pages differ from one another: twice the presses for a steadier figure.
                wanted = presses * 2 if label in PAGE_EVENTS else presses
                for _ in range(3 * wanted):
                    if len(events) == wanted:
                        break
                    e = runner.press(key, needed_s=0.4)
                    if not (runner.subject.has_clock and e.clock_changed):
                        events.append(e)  # else a tick fell into it, and another press is measured
                results[label] = events
    finally:
        calls = tracer.stop()
    for events in results.values():
        for e in events:
            e.writes = sum(1 for c in calls_between(calls, e.start, e.end) if c.name in WRITES and c.fd() in fds)
    idle_calls = None
    if idle:
        t0, t1, ticks = idle
        window = calls_between(calls, t0, t1)
        idle_calls = {"ticks": ticks, "calls": by_name(window), "writes":
                      sum(1 for c in window if c.name in WRITES and c.fd() in fds)}
    return results, idle_calls


def measure_callgrind(runner, stages, presses, tick_count, out):
    """Instructions of each event, median of presses, and of single ticks."""
    p = runner.program
    cg = Callgrind(p.pid, out)
    results = {}
    # What switching on and off costs with nothing happening.
    if runner.subject.has_clock:
        runner.wait_tick()
    cg.on()
    empty = cg.off_and_count()
    if runner.subject.has_clock and tick_count:
        ticks = []
        for _ in range(tick_count):
            runner.wait_tick()
            cg.on()
            runner.wait_tick()
            p.settle(first_s=0, quiet_s=0.2)
            ticks.append(cg.off_and_count())
        results["tick"] = ticks
    for stage in stages:
        runner.setup(stage.get("setup", []), stage.get("ready"))
        for label, key in stage.get("events", []):
            counts = []
            tries = 0
            while len(counts) < presses and tries < 3 * presses:
                tries += 1
                runner.room(1.5)
                cg.on()
                before = p.screen.snapshot()[0]
                p.send(key)
                p.settle(first_s=10.0)
                count = cg.off_and_count()
                if runner.subject.has_clock and clock_changed(before, p.screen.snapshot()[0]):
                    continue
                counts.append(count)
            results[label] = counts
    return results, empty


# ---- the screen model against tmux ------------------------------------------------

def check_model(recorded, work):
    """Replays what each program sent into a tmux pane of the same size and
    compares tmux's screen with the model's: the glyph of every cell, and
    colours, bold, underline and reverse of every cell that is not blank.
    Returns the line that says how many cells differ."""
    if not shutil.which("tmux"):
        return "screen model against tmux: not checked (no tmux)"
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "terminal"))
    from tmux_harness import parse_styled
    socket = f"tamso-frames-{os.getpid()}"
    tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
    results = []

    def colour(c):
        return None if c == vt_screen.DEFAULT else c[1] if c[0] == "i" else tuple(c[1:])
    try:
        for name, (data, cells) in recorded.items():
            path = os.path.join(work, f"{name}.bytes")
            with open(path, "wb") as f:
                f.write(data)
            # The pane shows the bytes as they are: no output processing, no echo.
            subprocess.run(tmux + ["new-session", "-d", "-s", name, "-x", str(COLUMNS), "-y", str(ROWS),
                                   f"stty -opost -echo; cat '{path}'; exec sleep 120"],
                           env=dict(os.environ, TERM="xterm-256color"), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Let cat finish: the last bytes stop changing the capture.
            last, deadline = None, time.monotonic() + 10
            while time.monotonic() < deadline:
                time.sleep(0.3)
                now = subprocess.run(tmux + ["capture-pane", "-p", "-e", "-t", name],
                                     stdout=subprocess.PIPE, check=True).stdout.decode(errors="replace")
                if now == last:
                    break
                last = now
            rows = parse_styled(last)[:ROWS]
            differ = 0
            for r, row in enumerate(cells):
                theirs_row = rows[r] if r < len(rows) else []
                for c, (ch, (fg, bg, bits)) in enumerate(row):
                    if ch == "":
                        continue
                    theirs = theirs_row[c] if c < len(theirs_row) else None
                    if theirs is None:
                        differ += ch != " "
                        continue
                    if theirs.char != ch:
                        differ += 1
                    elif ch != " " and (colour(fg), colour(bg), bool(bits & vt_screen.BOLD),
                                        bool(bits & vt_screen.UNDERLINE), bool(bits & vt_screen.REVERSE)) != \
                            (theirs.fg, theirs.bg, theirs.bold, theirs.underline, theirs.reverse):
                        differ += 1
            results.append(f"{name} {differ}")
    except (subprocess.CalledProcessError, OSError) as e:
        return f"screen model against tmux: not checked ({e})"
    finally:
        subprocess.run(tmux + ["kill-server"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return ("screen model against tmux, cells that differ after the whole run (the last screen of each"
            " program's bytes replayed in a tmux pane): " + ", ".join(results))


# ---- growth: the Google Benchmark figures of opening big files ---------------------

# bench/ executable, benchmark, what it measures, goal in ms of real time.
GROWTH = [
    ("tamso-topic-bench", "OpenSection16000Pages", "open a 16,000-page section (to the drawn window)", 3.0),
    ("tamso-glossary-bench", "StartUpToDesktop", "16,380-term glossary: title key to the desktop", 15.0),
    ("tamso-glossary-bench", "OpenGlossaryWindow", "16,380-term glossary: open its window", None),
]
STANDARD_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                 "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                 "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def growth(bench_dir):
    """Rows of (what, real time in ms, counters, label, goal in ms) of the
    growth benchmarks that are built; a note for those that are not."""
    import json
    rows, notes, cache = [], [], {}
    for exe, bench, what, goal in GROWTH:
        path = os.path.join(bench_dir, exe) if bench_dir else ""
        if not bench_dir or not os.access(path, os.X_OK):
            notes.append(f"{what}: not measured, {exe} is not built")
            continue
        if exe not in cache:
            try:
                # Five repetitions and their median: the machine may be busy with other work.
                out = subprocess.run([path, "--benchmark_format=json", "--benchmark_min_time=0.2",
                                      "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=300, check=False)
                cache[exe] = json.loads(out.stdout.decode() or "{}").get("benchmarks", [])
            except (subprocess.TimeoutExpired, ValueError) as e:
                cache[exe] = []
                notes.append(f"{exe}: {e}")
        found = [b for b in cache[exe] if b.get("run_name", b.get("name", "")).split("/")[0] == bench
                 and b.get("aggregate_name", "median") == "median"]
        if not found:
            notes.append(f"{what}: {exe} has no benchmark {bench}")
            continue
        b = found[0]
        if b.get("error_occurred"):
            notes.append(f"{what}: {b.get('error_message', 'error')}")
            continue
        counters = {k: v for k, v in b.items() if k not in STANDARD_KEYS}
        rows.append((what, b["real_time"] * TO_MS.get(b.get("time_unit", "ns"), 1e-6), counters,
                     b.get("label", ""), goal))
    return rows, notes


# ---- the run ----------------------------------------------------------------------

def subjects(args, work):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = os.path.join(work, "data")
    os.makedirs(data, exist_ok=True)
    for name in os.listdir(args.data):
        shutil.copy(os.path.join(args.data, name), data)
    text = os.path.join(work, "course.txt")
    course_text(root, text)
    with open(text, encoding="utf-8") as f:
        first_line = next(line.strip() for line in f if line.strip())
    base = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_CTYPE", "NO_COLOR", "TAMSO_DATA",
                                                             "LESS", "LESSOPEN", "VIMINIT", "EXINIT", "TMUX")}
    base.update(TERM="xterm-256color", LANG="C.UTF-8", HOME=work, XDG_STATE_HOME=os.path.join(work, "state"),
                XDG_DATA_HOME=os.path.join(work, "share"), XDG_DATA_DIRS=os.path.join(work, "none"))
    result = {}
    result["tamso"] = Subject(
        "tamso", [os.path.abspath(args.tamso), "--no-record"], data, base, "(Press any key", True, [
            {"events": [("full repaint, desktop", "Ctrl-L")]},
            {"setup": ["Alt-S"], "ready": "Principles & Practice",
             "events": [("menu step", "Down")]},
            {"setup": ["Escape", "F10"], "events": [("menu switch", "Right")]},
            {"setup": ["Escape", "Escape", "Escape", "Alt-S", "p"], "ready": "PgDn Next",
             "events": [("full repaint, text", "Ctrl-L"), ("page turn", "PgDn")]},
            {"setup": ["F4"], "ready": "Glossary", "events": [("glossary step", "Down")]},
        ],
        # Past the title; then the help that opens at start, or the message
        # that there is none, is closed.
        start_up=[(["Enter"], "░"), (close_start_help, "F10 Menu")])
    if shutil.which("vim"):
        result["vim"] = Subject(
            "vim", ["vim", "-u", "NONE", "-N", "-i", "NONE", "-n", "-c", "set cursorline", text], work, base,
            first_line[:40], False, [
                {"events": [("full repaint, text", "Ctrl-L")]},
                {"events": [("j", "j"), ("Ctrl-F", "Ctrl-F")]},
            ])
    if shutil.which("less"):
        env = dict(base, LESSHISTFILE="-")
        result["less"] = Subject(
            "less", ["less", text], work, env, first_line[:40], False, [
                {"events": [("full repaint, text", "Ctrl-L")]},
                {"events": [("j", "j"), ("Space", "Space")]},
            ])
    return result


def close_start_help(program):
    return ["Enter"] if any("Could not open help file." in row for row in program.screen.text()) else ["Escape"]


def start(subject, quiet_s, wrapper=None):
    """The program started and brought to its resting screen."""
    runner = Runner(subject, quiet_s, wrapper)
    runner.program.wait_text(subject.ready_text, timeout=60)
    runner.program.settle(first_s=0.5)
    for keys, text in subject.start_up:
        runner.setup(keys(runner.program) if callable(keys) else keys, text)
    return runner


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tamso")
    parser.add_argument("data")
    parser.add_argument("--presses", type=int, default=10)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of the idle window (default 10)")
    parser.add_argument("--ticks", type=int, default=5, help="clock ticks traced (default 5)")
    parser.add_argument("--callgrind", action="store_true", help="count instructions with valgrind")
    parser.add_argument("--bench-dir", help="where the Google Benchmark executables of the build are")
    parser.add_argument("--rows", type=int, default=ROWS, help=f"rows of the terminal (default {ROWS}; 24 also fits)")
    args = parser.parse_args()
    set_rows(args.rows)

    work = tempfile.mkdtemp(prefix="tamso-frames-")
    try:
        return run(args, work)
    except Failure as e:
        print(f"frame_costs: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run(args, work):
    grown = growth(args.bench_dir)
    subs = subjects(args, work)

    # Idle: every program started, brought to its resting screen, then left
    # alone over the same window.
    runners = {}
    try:
        for name, s in subs.items():
            runners[name] = start(s, quiet_s=0.1)
        time.sleep(1.0)  # start-up is not idling
        for runner in runners.values():
            runner.program.settle(first_s=0, quiet_s=0.05)
        w0 = {n: wakeups(x.program.pid) for n, x in runners.items()}
        n0 = {n: len(x.program.bursts) for n, x in runners.items()}
        t0 = time.monotonic()
        end = t0 + args.idle
        while time.monotonic() < end:
            for runner in runners.values():
                runner.program.read(0)
            time.sleep(0.05)
        for runner in runners.values():
            runner.program.read(0)
        seconds = time.monotonic() - t0
        idle = {}
        for n, x in runners.items():
            idle[n] = {"wakeups": (wakeups(x.program.pid) - w0[n]) / seconds,
                       "bytes": sum(len(b) for _, b in x.program.bursts[n0[n]:]), "seconds": seconds}

        # strace: system calls of the clock ticks; bytes, cells and writes of each event.
        frames, idle_calls = {}, {}
        for name, runner in runners.items():
            frames[name], idle_calls[name] = measure_strace(runner, runner.subject.stages, args.presses, work,
                                                            args.ticks if runner.subject.has_clock else 0)
    finally:
        recorded = {n: (b"".join(b for _, b in x.program.bursts), x.program.screen.snapshot()[0])
                    for n, x in runners.items()}
        for runner in runners.values():
            runner.program.close()
    model_check = check_model(recorded, work)

    # vim and less: their system calls over a quiet window of their own, traced.
    quiet_calls = {}
    for name in [n for n in subs if n != "tamso"]:
        runner = start(subs[name], quiet_s=0.1)
        try:
            tracer = Tracer(runner.program.pid, os.path.join(work, f"strace-quiet-{name}"))
            t0 = time.time()
            time.sleep(min(5.0, args.idle))
            t1 = time.time()
            calls = tracer.stop()
            quiet_calls[name] = (len(calls_between(calls, t0, t1)), t1 - t0)
        finally:
            runner.program.close()

    # callgrind: instructions of each event.
    instructions, empty = {}, {}
    if args.callgrind:
        for name, s in subs.items():
            out = os.path.join(work, f"callgrind-{name}")
            wrapper = ["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}"]
            runner = start(s, quiet_s=0.4, wrapper=wrapper)
            try:
                # The full repaints are left out: no goal counts their instructions.
                stages = [dict(st, events=[e for e in st.get("events", []) if "repaint" not in e[0]])
                          for st in s.stages]
                instructions[name], empty[name] = measure_callgrind(
                    runner, stages, max(3, args.presses // 2), 5 if s.has_clock else 0, out)
            finally:
                runner.program.close()

    report(subs, idle, frames, idle_calls, quiet_calls, instructions, empty, grown, model_check)
    return 0


# ---- the report ----------------------------------------------------------------------

def fmt(v, digits=0):
    if v is None:
        return "-"
    if isinstance(v, str):
        return v
    return f"{v:,.{digits}f}"


def report(subs, idle, frames, idle_calls, quiet_calls, instructions, empty, grown, model_check):
    rows = []  # figure, tamso, vim, less, goal, met

    def med(name, label, attr):
        events = frames.get(name, {}).get(label)
        if not events:
            return None
        return median([getattr(e, attr) for e in events])

    def total(name, label, what="bytes"):
        events = frames.get(name, {}).get(label)
        if not events:
            return None, None
        return sum(getattr(e, what) for e in events), sum(e.changed for e in events)

    def floor_ratio(name, label, runs):
        events = frames.get(name, {}).get(label)
        if not events:
            return None
        e = events[-1]
        floor = vt_screen.floor_bytes(e.after, runs=runs)
        return e.bytes / floor, e.bytes, floor

    versions = []
    for prog, flag in (("vim", "--version"), ("less", "--version"), ("strace", "-V"), ("valgrind", "--version")):
        if shutil.which(prog):
            out = subprocess.run([prog, flag], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
            versions.append(out.stdout.decode(errors="replace").splitlines()[0].strip() if out.stdout else prog)
    print("frame costs: " + "; ".join(versions))
    print("# Figures: medians over the presses; changed cells from the screen model of the bytes"
          " (escape sequences it did not know: " + ", ".join(f"{k} {v}" for k, v in UNKNOWN.items()) + ")")
    for name in subs:
        for label, events in frames.get(name, {}).items():
            if not events:
                print(f"{name:6} {label}: no press without a clock tick in it")
                continue
            b = median([e.bytes for e in events])
            c = median([e.changed for e in events])
            w = median([e.writes for e in events])
            per = f", {b / c:.2f} B per changed cell" if c else ""
            print(f"{name:6} {label}: {fmt(b)} B, {fmt(c)} changed cells{per}, {fmt(w, 1)} write() per frame"
                  f" ({len(events)} presses; bytes {min(e.bytes for e in events)}-{max(e.bytes for e in events)})")
            if "repaint" in label and c:
                # A full repaint draws the screen that was there: cells that differ
                # mean the program or the screen model went wrong.
                print(f"{name:6} {label}: WARNING: the screen after the repaint differs from the one before"
                      f" in {c:.0f} cells")
    ic = idle_calls.get("tamso")
    if ic:
        n = len(ic["ticks"])
        names = ", ".join(f"{k} {v / n:g}" for k, v in sorted(ic["calls"].items()))
        print(f"tamso  clock tick, {n} traced: {sum(ic['calls'].values()) / n:g} system calls per tick ({names});"
              f" {statistics.median(b for b, _ in ic['ticks']):.0f} B and"
              f" {statistics.median(c for _, c in ic['ticks']):.0f} changed cells per tick")
    for name, (count, secs) in quiet_calls.items():
        print(f"{name:6} idle, traced {secs:.0f} s: {count} system calls")
    for name, v in idle.items():
        print(f"{name:6} idle, {v['seconds']:.0f} s untraced: {v['wakeups']:.2f} wake-ups per second, {v['bytes']} B written")
    for name, counts in instructions.items():
        for label, values in counts.items():
            if values:
                print(f"{name:6} instructions, {label}: median {fmt(median(values))} "
                      f"(min {fmt(min(values))}, max {fmt(max(values))}, {len(values)} events)")
        if name in empty:
            print(f"{name:6} instructions with nothing happening between on and off: {fmt(empty[name])} (not subtracted)")
    print()

    # ---- the table ----
    def met(ok):
        return "-" if ok is None else ("met" if ok else "NOT met")

    tamso_idle = idle["tamso"]
    vim_idle, less_idle = idle.get("vim"), idle.get("less")
    rows.append(("idle wake-ups per second", fmt(tamso_idle["wakeups"], 2),
                 fmt(vim_idle and vim_idle["wakeups"], 2), fmt(less_idle and less_idle["wakeups"], 2),
                 "1 (the clock)", met(tamso_idle["wakeups"] <= 1.05)))
    if ic:
        n = len(ic["ticks"])
        per_tick = sum(ic["calls"].values()) / n
        vq = quiet_calls.get("vim")
        lq = quiet_calls.get("less")
        rows.append(("system calls per clock tick", fmt(per_tick, 1),
                     f"{vq[0]} in {vq[1]:.0f} s" if vq else "-", f"{lq[0]} in {lq[1]:.0f} s" if lq else "-",
                     "<= 2", met(per_tick <= 2)))
        tick_bytes = statistics.median(b for b, _ in ic["ticks"])
        rows.append(("bytes per clock tick", fmt(tick_bytes),
                     fmt(vim_idle and vim_idle["bytes"]) + " idle" if vim_idle else "-",
                     fmt(less_idle and less_idle["bytes"]) + " idle" if less_idle else "-",
                     "<= 16", met(tick_bytes <= 16)))
        rows.append(("writes/frame: clock tick", fmt(ic["writes"] / n, 1), "", "", "1", met(ic["writes"] / n <= 1)))
    for label, vim_label, less_label in (("menu step", "j", "j"), ("menu switch", None, None),
                                         ("page turn", "Ctrl-F", "Space"), ("glossary step", None, None),
                                         ("full repaint, text", "full repaint, text", "full repaint, text"),
                                         ("full repaint, desktop", None, None)):
        t = med("tamso", label, "writes")
        v = med("vim", vim_label, "writes") if vim_label else None
        l_ = med("less", less_label, "writes") if less_label else None
        name = f"write() per frame: {label}" + (f" (vim {vim_label}, less {less_label})" if vim_label and vim_label != label else "")
        name = name.replace("write() per frame", "writes/frame")
        rows.append((name, fmt(t, 1), fmt(v, 1), fmt(l_, 1), "1", met(None if t is None else t <= 1)))
    for label in ("full repaint, text", "full repaint, desktop"):
        for runs, kind in ((True, "run floor"), (False, "glyph floor")):
            ft = floor_ratio("tamso", label, runs)
            fv = floor_ratio("vim", label, runs)
            fl = floor_ratio("less", label, runs)

            def show(f):
                return "-" if f is None else f"{f[0]:.2f} ({f[1]}/{f[2]} B)"
            rows.append((f"bytes / {kind}: {label}", show(ft), show(fv), show(fl), "<= 1.2" if runs else "",
                         met(None if ft is None or not runs else ft[0] <= 1.2)))
    for label, vim_label in (("page turn", "Ctrl-F"), ("menu step", "j")):
        # Over all the presses: the bytes of all of them over all their changed cells.
        tb, tc = total("tamso", label)
        vb, vc = total("vim", vim_label)
        less_label = {"Ctrl-F": "Space", "j": "j"}[vim_label]
        lb, lc = total("less", less_label)

        def cell(b, c):
            return "-" if b is None else f"{b:.0f} B / {c:.0f} cells = {b / c:.2f}" if c else f"{b:.0f} B / 0 cells"
        ok = None
        if tb is not None and vb is not None and vc:
            ok = tb <= (vb / vc) * tc
        # The least bytes any encoder could send for the same changes (no colour
        # change counted): where vim's figure is below tamso's floor, no
        # encoding of tamso's screens can meet the goal.
        tf, _ = total("tamso", label, "floor")
        vf, _ = total("vim", vim_label, "floor")
        lf, _ = total("less", less_label, "floor")
        verdict = met(ok)
        if ok is False and tf is not None and tc and vc and tf / tc > vb / vc:
            verdict += " (below tamso's floor)"
        rows.append((f"bytes/changed cell, all presses: {label} (vim {vim_label}, less {less_label})", cell(tb, tc),
                     cell(vb, vc), cell(lb, lc), "<= vim's", verdict))
        rows.append((f"floor bytes/changed cell, all presses: {label}", cell(tf, tc), cell(vf, vc), cell(lf, lc), "", "-"))
    ti = instructions.get("tamso", {})
    vi = instructions.get("vim", {})
    li = instructions.get("less", {})
    if instructions:
        tick = median(ti.get("tick", []))
        rows.append(("instructions: clock tick", fmt(tick), "", "", "< 20,000", met(None if tick is None else tick < 20000)))
        for label, vim_label, less_label in (("menu step", "j", "j"), ("page turn", "Ctrl-F", "Space"),
                                             ("glossary step", None, None), ("menu switch", None, None)):
            t = median(ti.get(label, []))
            v = median(vi.get(vim_label, [])) if vim_label else None
            l_ = median(li.get(less_label, [])) if less_label else None
            ok = None if t is None or v is None else t <= v
            rows.append((f"instructions: {label}" + (f" (vim {vim_label}, less {less_label})" if vim_label else ""),
                         fmt(t), fmt(v), fmt(l_), "<= vim's" if vim_label else "", met(ok)))
    else:
        rows.append(("instructions", "(valgrind not run)", "", "", "", "-"))

    print(model_check)
    growth_rows, growth_notes = grown
    for what, ms, counters, label, goal in growth_rows:
        extra = ", ".join(f"{k} {v:g}" for k, v in counters.items())
        print(f"growth: {what}: {ms:.3f} ms" + (f" ({extra})" if extra else "") + (f"; {label}" if label else ""))
        rows.append((f"ms: {what}", f"{ms:.2f}", "", "", f"< {goal:g}" if goal else "",
                     met(None if goal is None else ms < goal)))
        if "reads" in counters:
            rows.append(("reads per section open", fmt(counters["reads"]), "", "", "fixed, <= 10",
                         met(counters["reads"] <= 10)))
    for note in growth_notes:
        print(f"growth: {note}")
    print()

    widths = [max(len(str(r[i])) for r in rows + [("figure", "tamso", "vim", "less", "goal", "")]) for i in range(6)]
    head = ("figure", "tamso", "vim", "less", "goal", "")
    print(f"# Frame costs, tamso beside vim and less ({COLUMNS}x{ROWS}, xterm-256color)")
    for r in [head] + rows:
        print("  ".join(str(v).ljust(widths[i]) for i, v in enumerate(r)).rstrip())
    for note in growth_notes:
        print(f"(growth: {note})")


if __name__ == "__main__":
    sys.exit(main())
