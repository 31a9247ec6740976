# SPDX-License-Identifier: BSD-2-Clause
"""What the tmux tests of the program share: a copy of the compiled data,
fixtures compiled with tamso-content where the build has not compiled a
file yet, and the program started in tmux past the title and the help that
opens at start."""

import contextlib
import os
import shlex
import shutil
import subprocess
import tempfile

from tmux_harness import TmuxSession, find

PROMPT = "(Press any key to continue)"
NO_HELP = "Could not open help file."


def copy_data(data, target):
    """Copies every file of the compiled data folder `data`, when there is
    one, into target."""
    if data and os.path.isdir(data):
        for name in os.listdir(data):
            shutil.copy(os.path.join(data, name), target)


@contextlib.contextmanager
def compiled_fixtures(content, write_sources, prefix):
    """Yields the folder of what tamso-content compiles from the sources
    that write_sources(folder) writes; the folders go afterwards."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        src, out = os.path.join(work, "src"), os.path.join(work, "out")
        os.makedirs(src)
        write_sources(src)
        result = subprocess.run([content, "build", src, out], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, check=False)
        if result.returncode != 0:
            raise RuntimeError("tamso-content could not build the fixtures:\n" + result.stdout.decode())
        yield out
    finally:
        shutil.rmtree(work, ignore_errors=True)


def past_start(session):
    """Waits past the title (any key) and closes what start-up shows: the
    help window, or the message that there is no help file."""
    lines = session.wait_for(lambda l: find(l, PROMPT) or find(l, "Alt-X Exit"))
    if find(lines, PROMPT):
        session.send_keys("Enter")
        session.wait_for(lambda l: not find(l, PROMPT))
    lines = session.wait_settled()
    session.send_keys("Enter" if find(lines, NO_HELP) else "Escape")
    session.wait_for("F10 Menu")


def start_tamso(test, tamso, folder, options="", env=None):
    """The program at 80x25 in tmux, run in folder, past start-up; the
    session closes when the test ends, and the shell holds the pane with
    "exit=N" once the program has ended."""
    program = " ".join(filter(None, [shlex.quote(tamso), options]))
    session = TmuxSession(f"cd {shlex.quote(folder)} && {program}; echo exit=$?; sleep 30", 80, 25, env=env)
    test.addCleanup(session.close)
    past_start(session)
    return session
