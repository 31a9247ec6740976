# SPDX-License-Identifier: BSD-2-Clause
"""The terminal backend on a bare pseudo-terminal, without tmux: every byte
the program writes is captured, so that the modes it sets and puts back, and
the number of write() calls a frame takes, can be checked exactly.

Run from this folder with the built programs:
    TAMSO_PROBE=../../build/dev/tests/terminal/tamso-probe TAMSO=../../build/dev/app/tamso \\
    python3 -m unittest -v test_pty
"""

import fcntl
import os
import pty
import re
import shutil
import signal
import struct
import tempfile
import termios
import threading
import time
import unittest

PROBE = os.environ.get("TAMSO_PROBE", "")
TAMSO = os.environ.get("TAMSO", "")

ALT_SAVE, ALT_SET, ALT_RESTORE = b"\x1b[?1036s", b"\x1b[?1036h", b"\x1b[?1036r"
ALT_SCREEN_ON, ALT_SCREEN_OFF = b"\x1b[?1049h", b"\x1b[?1049l"
CTRL_Q, CTRL_Z = b"\x11", b"\x1a"

# How long a test waits for the program before it fails: long, for a slow
# machine running the sanitizer build; nothing waits this long when it works.
PATIENCE = 60.0
# Output that stops for this long is taken as a frame sent whole.
QUIET = 0.3

ENV = {
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
    "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=0"),
    "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", ""),
    "TAMSO_RECORD": "off",
    "TAMSO_SOUND": "off",
}


class PtyProgram:
    """A program on its own pseudo-terminal of the given size; a thread keeps
    every byte it writes."""

    def __init__(self, argv, env=None, columns=80, rows=25):
        self.output = bytearray()
        self.lock = threading.Lock()
        self.status = None
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
                os.execve(argv[0], argv, env or ENV)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def bytes(self):
        with self.lock:
            return bytes(self.output)

    def send(self, data):
        os.write(self.fd, data)

    def resize(self, columns, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def wait_for(self, condition, message):
        """Waits until condition(output) holds; returns the output."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            out = self.bytes()
            if condition(out):
                return out
            time.sleep(0.02)
        raise AssertionError(f"never saw {message}; the last output: {self.bytes()[-300:]!r}")

    def wait_quiet(self):
        """Waits until the output has not grown for a while; returns it."""
        deadline = time.monotonic() + PATIENCE
        last, since = self.bytes(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.bytes()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return now
        raise AssertionError("the output never stopped")

    def wait_exit(self):
        """The wait status once the program has ended (a stop is not an end)."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
                self.reader.join(PATIENCE)
                return status
            time.sleep(0.02)
        raise AssertionError("the program did not end")

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        try:
            os.close(self.fd)
        except OSError:
            pass


def started(out):
    """The program has taken the alternate screen and sent its first frame."""
    return ALT_SCREEN_ON in out and out.rfind(b"\x1b[2J") > out.find(ALT_SCREEN_ON)


class PtyCase(unittest.TestCase):
    """What the tests share: the programs started on ptys that close after."""

    def setUp(self):
        if not PROBE:
            self.skipTest("TAMSO_PROBE is not set")

    def run_program(self, argv, env=None, columns=80, rows=25):
        p = PtyProgram(argv, env, columns, rows)
        self.addCleanup(p.close)
        return p

    def start_probe(self, *options, env=None):
        p = self.run_program([PROBE, *options], env)
        p.wait_for(started, "the probe's first frame")
        p.wait_quiet()
        return p



class PtyTest(PtyCase):
    def assert_alt_mode_set(self, out):
        save, set_ = out.find(ALT_SAVE), out.find(ALT_SET)
        self.assertGreaterEqual(save, 0, "the Alt mode is saved first")
        self.assertGreater(set_, save, "then set")

    def assert_alt_mode_restored(self, out):
        self.assertGreater(out.rfind(ALT_RESTORE), out.rfind(ALT_SET), "the Alt mode is put back at the end")
        self.assertGreater(out.rfind(ALT_SCREEN_OFF), out.rfind(ALT_SET), "and the alternate screen left")

    def test_alt_mode_is_saved_set_and_put_back_on_every_way_out(self):
        for way in ("Ctrl-Q", "SIGTERM", "SIGHUP"):
            with self.subTest(way=way):
                p = self.start_probe()
                self.assert_alt_mode_set(p.bytes())
                if way == "Ctrl-Q":
                    p.send(CTRL_Q)
                else:
                    os.kill(p.pid, getattr(signal, way))
                status = p.wait_exit()
                if way == "Ctrl-Q":
                    self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, status)
                else:
                    self.assertTrue(os.WIFSIGNALED(status), status)
                    self.assertEqual(os.WTERMSIG(status), getattr(signal, way))
                self.assert_alt_mode_restored(p.bytes())

    def test_a_suspend_puts_the_alt_mode_back_and_a_continue_sets_it_again(self):
        # On a pty of its own the probe's process group has no job control
        # above it, so the stop is refused and the probe goes straight on:
        # the terminal is left and taken again all the same.
        p = self.start_probe()
        before = len(p.bytes())
        p.send(CTRL_Z)
        out = p.wait_for(lambda o: started(o[before:]),
                         "the terminal taken again and drawn whole")
        after = out[before:]
        self.assertGreaterEqual(after.find(ALT_RESTORE), 0, after)
        self.assertGreater(after.find(ALT_SAVE), after.find(ALT_RESTORE), after)
        self.assertGreater(after.find(ALT_SET), after.find(ALT_SAVE), after)
        p.send(CTRL_Q)
        p.wait_exit()
        self.assert_alt_mode_restored(p.bytes())

    def test_each_frame_after_a_key_is_one_write(self):
        strace = shutil.which("strace")
        if strace is None:
            self.skipTest("strace is not installed: the write() calls cannot be counted")
        trace = tempfile.NamedTemporaryFile(prefix="tamso-pty-", suffix=".trace", delete=False)
        trace.close()
        self.addCleanup(os.unlink, trace.name)
        p = self.run_program([strace, "-f", "-qq", "-e", "trace=write", "-o", trace.name, PROBE])
        p.wait_for(started, "the probe's first frame")
        p.wait_quiet()
        # A letter, a function key and a sequence the library decodes, and
        # Alt with a letter: each is logged on the screen by one frame.
        for key in (b"x", b"\x1bOP", b"\x1b[6;5~", b"\x1bs"):
            with self.subTest(key=key):
                with open(trace.name) as f:
                    seen = len(f.readlines())
                shown = len(p.bytes())
                p.send(key)
                p.wait_for(lambda o: len(o) > shown, "a frame after the key")
                p.wait_quiet()
                writes = self.settled_writes(trace.name, seen)
                self.assertEqual(len(writes), 1, "".join(writes))
        p.send(CTRL_Q)
        p.wait_exit()

    @staticmethod
    def settled_writes(trace, seen):
        """The write() calls to the terminal in the trace after its first
        `seen` lines, once strace has written at least one and then stopped."""
        deadline = time.monotonic() + PATIENCE
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            with open(trace) as f:
                writes = [line for line in f.readlines()[seen:] if re.search(r"\bwrite\(1,", line)]
            if writes != last:
                last, since = writes, time.monotonic()
            elif writes and time.monotonic() - since >= QUIET:
                return writes
            time.sleep(0.05)
        raise AssertionError("strace never showed the frame's write()")

    def test_a_terminal_that_cannot_move_the_cursor_is_refused(self):
        programs = [PROBE] + ([TAMSO] if TAMSO else [])
        for program in programs:
            with self.subTest(program=os.path.basename(program)):
                p = self.run_program([program], dict(ENV, TERM="dumb"))
                status = p.wait_exit()
                self.assertTrue(os.WIFEXITED(status), status)
                self.assertEqual(os.WEXITSTATUS(status), 2)
                out = p.bytes().decode()
                self.assertEqual(out.count("\n"), 1, repr(out))
                self.assertIn('"dumb"', out)
                self.assertIn("cursor", out)
                self.assertNotIn("\x1b", out, "nothing is sent to the terminal")


class PtyKeyTest(PtyCase):
    """Keys and news in order, read from the probe's log file."""

    def start_logging_probe(self):
        log = tempfile.NamedTemporaryFile(prefix="tamso-pty-", suffix=".log", delete=False)
        log.close()
        os.unlink(log.name)
        self.addCleanup(lambda: os.path.exists(log.name) and os.unlink(log.name))
        # A long Esc window: a pause after Esc on a slow machine stays inside it.
        p = self.start_probe("--log", log.name, env=dict(ENV, ESCDELAY="5000"))
        if not os.path.exists(log.name):
            self.skipTest("this probe keeps no log (--log)")
        self.log_name = log.name
        return p

    def log(self):
        with open(self.log_name) as f:
            return f.read().splitlines()

    def wait_log(self, p, condition, message):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            lines = self.log()
            if condition(lines):
                return lines
            time.sleep(0.02)
        raise AssertionError(f"never logged {message}; the log ends {self.log()[-5:]}")

    def keys_after(self, p, data, count):
        """The log lines of the `count` events that sending `data` brings."""
        seen = len(self.log())
        p.send(data)
        return self.wait_log(p, lambda l: len(l) >= seen + count, f"{count} events")[seen:seen + count]

    def test_eighth_bit_alt_esc_digits_and_alt_digits(self):
        p = self.start_logging_probe()
        cases = [
            ("Alt-S sent with the eighth bit, alone", "\u00f3".encode(), ["key Alt-S"]),
            ("Alt-X sent with the eighth bit, alone", "\u00f8".encode(), ["key Alt-X"]),
            ("Alt-S as Esc s", b"\x1bs", ["key Alt-S"]),
            ("Esc and 1 together (Alt-1 of VTE terminals)", b"\x1b1", ["key F1"]),
            ("Esc and 0 together", b"\x1b0", ["key F10"]),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                lines = self.keys_after(p, data, len(expected))
                self.assertEqual([line.split(" code=")[0] for line in lines], expected)
        with self.subTest("Esc, a pause, then 1"):
            seen = len(self.log())
            p.send(b"\x1b")
            time.sleep(0.15)
            p.send(b"1")
            lines = self.wait_log(p, lambda l: len(l) > seen, "the key")[seen:]
            self.assertEqual(lines[0].split(" code=")[0], "key F1")
        p.send(CTRL_Q)
        p.wait_exit()

    def test_news_of_a_resize_and_a_continue_goes_before_waiting_keys(self):
        p = self.start_logging_probe()
        # Keys arrive while the probe is stopped, and so does the resize; all
        # of it is there at once when it goes on.
        os.kill(p.pid, signal.SIGSTOP)
        os.waitpid(p.pid, os.WUNTRACED)
        seen = len(self.log())
        keys = 3000  # the terminal's input buffer holds them all
        p.send(b"a" * keys)
        p.resize(100, 30)
        os.kill(p.pid, signal.SIGCONT)
        lines = self.wait_log(p, lambda l: sum(" code=1E61 " in x for x in l[seen:]) == keys,
                              "every key")[seen:]
        self.assertTrue(lines[0].startswith("resize"), lines[:3])
        p.send(CTRL_Q)
        p.wait_exit()


def peak_memory_kb(pid):
    """The most resident memory the process has held (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM in /proc")


class PasteMemoryTest(PtyCase):
    """Input is read in bounded chunks: what has not been handled yet waits
    in the terminal, so memory does not grow with what arrives."""

    PASTE = 1 << 20  # 1 MiB, unbracketed, of a key that does nothing here
    LIMIT_KB = 4096  # it grew by 24 MiB when the program read everything at once

    def test_an_unbracketed_paste_keeps_memory_flat(self):
        # Freed memory goes straight back under the sanitizers too, so that the
        # peak shows what the program holds, not what it has let go. The probe
        # in its measuring mode draws nothing for the pasted key.
        p = self.start_probe("--bench", env=dict(ENV, ASAN_OPTIONS="detect_leaks=0:quarantine_size_mb=0"))
        before = peak_memory_kb(p.pid)
        writer = threading.Thread(target=p.send, args=(b"a" * self.PASTE,), daemon=True)
        writer.start()
        writer.join(PATIENCE * 4)
        self.assertFalse(writer.is_alive(), "the program stopped reading its input")
        p.wait_quiet()
        grown = peak_memory_kb(p.pid) - before
        self.assertLess(grown, self.LIMIT_KB, f"the peak grew by {grown} KiB for a 1 MiB paste")


if __name__ == "__main__":
    unittest.main()
