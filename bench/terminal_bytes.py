#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-2-Clause
"""Counts the bytes the terminal backend writes for one update.

Starts `tamso-probe --bench` in a pseudo-terminal of 80x25, lets the first
draw settle, then presses "." (one cell changes) and "f" (every cell
changes) a number of times, counting what arrives after each press until
the output has been quiet for a while. Ctrl-Q must then end the probe with
status 0.

Prints one line per figure; exits 1 if the probe misbehaves.
"""

import argparse
import errno
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

COLUMNS, ROWS = 80, 25
CTRL_Q = b"\x11"


class Probe:
    def __init__(self, path, quiet_s, argv=None):
        self.quiet_s = quiet_s
        self.eof = False
        pid, fd = pty.fork()
        if pid == 0:  # the child: its standard files are the terminal's slave side
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
                env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
                env.pop("LC_ALL", None)
                env.pop("NO_COLOR", None)
                os.execve(path, argv or [path, "--bench"], env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd

    def read_until_quiet(self, first_byte_s):
        """What the probe writes until it has been quiet for quiet_s.

        Waits up to first_byte_s for the first byte, so a slow start is not
        taken for silence."""
        out = bytearray()
        deadline = time.monotonic() + first_byte_s
        while not self.eof:
            wait = self.quiet_s if out else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self.fd], [], [], wait)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError as e:
                if e.errno != errno.EIO:  # EIO: the slave side is closed, the probe has gone
                    raise
                chunk = b""
            if not chunk:
                self.eof = True
                break
            out += chunk
        return bytes(out)

    def press(self, key, first_byte_s=2.0):
        os.write(self.fd, key)
        return self.read_until_quiet(first_byte_s)

    def wait_exit(self, timeout_s):
        """Exit status, or None if the probe is still running after timeout_s."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            if not self.eof:
                self.read_until_quiet(0.05)  # keep the terminal drained
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.01)
        return None

    def kill(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass


def summary(sizes):
    med = statistics.median(sizes)
    med_text = f"{med:.0f}" if med == int(med) else f"{med:.1f}"
    if min(sizes) == max(sizes):
        return f"{med_text} B"
    return f"{med_text} B (min {min(sizes)}, max {max(sizes)})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("probe", help="path to the tamso-probe executable")
    parser.add_argument("--presses", type=int, default=20, help="presses of each key (default 20)")
    parser.add_argument("--quiet-ms", type=int, default=200,
                        help="output counts as settled after this long without bytes (default 200)")
    parser.add_argument("--dump", metavar="DIR",
                        help="also write the raw bytes of the start-up, one-cell and full updates there")
    args = parser.parse_args()
    if not os.access(args.probe, os.X_OK):
        print(f"terminal_bytes: {args.probe} is not an executable", file=sys.stderr)
        return 1

    probe = Probe(args.probe, args.quiet_ms / 1000.0)
    try:
        startup = probe.read_until_quiet(first_byte_s=5.0)
        if probe.eof or not startup:
            print(f"terminal_bytes: the probe drew nothing or ended at once: {startup[-200:]!r}", file=sys.stderr)
            return 1

        one_cell = [probe.press(b".") for _ in range(args.presses)]
        full = [probe.press(b"f") for _ in range(args.presses)]
        if probe.eof:
            print("terminal_bytes: the probe ended during the presses", file=sys.stderr)
            return 1

        # Each press must have drawn something; a silent one means the key was lost.
        silent = [i for i, b in enumerate(one_cell + full) if not b]
        if silent:
            print(f"terminal_bytes: {len(silent)} presses drew nothing", file=sys.stderr)
            return 1
        # The changed character itself must be among the bytes sent.
        if any(b"*" not in b and b"+" not in b for b in one_cell):
            print("terminal_bytes: a one-cell update does not contain the new character", file=sys.stderr)
            return 1

        os.write(probe.fd, CTRL_Q)
        status = probe.wait_exit(timeout_s=5.0)

        if args.dump:
            os.makedirs(args.dump, exist_ok=True)
            for name, data in (("startup", startup), ("one_cell", one_cell[-1]), ("full", full[-1])):
                with open(os.path.join(args.dump, name + ".bin"), "wb") as f:
                    f.write(data)

        cells = COLUMNS * ROWS
        print(f"bytes of the first draw at start-up: {len(startup)} B ({COLUMNS}x{ROWS})")
        print(f"bytes per update, median of {args.presses}: one cell {summary([len(b) for b in one_cell])}, "
              f"full repaint {summary([len(b) for b in full])} ({COLUMNS}x{ROWS})")
        full_median = statistics.median(len(b) for b in full)
        print(f"bytes per cell in a full repaint: {full_median / cells:.2f} B ({cells} cells)")
        if status is None:
            print("exit on Ctrl-Q: still running after 5 s (FAILED)")
            return 1
        print(f"exit on Ctrl-Q: status {status}" + ("" if status == 0 else " (FAILED)"))
        return 0 if status == 0 else 1
    finally:
        if probe.wait_exit(0) is None:
            probe.kill()
        os.close(probe.fd)


if __name__ == "__main__":
    sys.exit(main())
