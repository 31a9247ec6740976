#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-2-Clause
"""Idle cost of tamso itself: CPU time and wake-ups over a quiet spell.

Starts the program in tmux on a copy of the compiled data, gets past the
title and the first help, then measures its process for a number of
seconds. The program wakes once a second for the clock and sleeps
otherwise. Its study record is on, in a scratch state folder: an idle
program does no record work either.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "terminal"))
from tmux_harness import TmuxSession  # noqa: E402


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def wakeups(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tamso")
    parser.add_argument("data")
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="tamso-idle-")
    try:
        for name in os.listdir(args.data):
            shutil.copy(os.path.join(args.data, name), work)
        state = os.path.join(work, "state")
        session = TmuxSession(f"cd {work} && exec {os.path.abspath(args.tamso)}", 80, 25,
                              env={"TAMSO_RECORD": None, "XDG_STATE_HOME": state})
        try:
            lines = session.wait_for(lambda l: any("(Press any key" in x or "F10 Menu" in x for x in l))
            if any("(Press any key" in x for x in lines):
                session.send_keys("Enter")
            time.sleep(0.5)
            session.send_keys("Escape")  # the help window, or the message that help is missing
            session.send_keys("Enter")
            time.sleep(1.0)
            pid = session.pid("tamso") or session.pid()
            hz = os.sysconf("SC_CLK_TCK")
            t0, w0, start = cpu_ticks(pid), wakeups(pid), time.monotonic()
            time.sleep(args.seconds)
            t1, w1, end = cpu_ticks(pid), wakeups(pid), time.monotonic()
            cpu = (t1 - t0) / hz
            print(f"tamso idle, {args.seconds:.0f} s: CPU {cpu:.2f} s ({100 * cpu / (end - start):.1f} %), "
                  f"wake-ups {w1 - w0} (the clock ticks once a second)")
        finally:
            session.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
