# SPDX-License-Identifier: BSD-2-Clause
"""The Debian package: built by dpkg-buildpackage from a scratch copy of
the source tree, checked by lintian, unpacked into a scratch root with
dpkg -x, and the unpacked program run from another directory in tmux.

Run from this folder with TAMSO_SOURCE set to the top of the source tree:
    TAMSO_SOURCE=../.. python3 -m unittest -v test_package
Skipped when debhelper is not installed (scripts/ensure-packages package).
"""

import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_harness import TmuxSession, find, find_tmux  # noqa: E402

SOURCE = os.path.abspath(os.environ["TAMSO_SOURCE"]) if os.environ.get("TAMSO_SOURCE") else ""
# Build trees and what an earlier package build left are not part of the source.
NOT_SOURCE = ["./build", "./.git", "./obj-*", "./debian/.debhelper", "./debian/tamso",
              "./debian/files", "./debian/*.substvars", "./debian/debhelper-build-stamp"]
BUILD_SECONDS = 1500


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return status.stdout == "install ok installed"


def setUpModule():
    if not SOURCE:
        raise unittest.SkipTest("TAMSO_SOURCE is not set")
    if shutil.which("dpkg-query") is None:
        raise unittest.SkipTest("not a Debian system: the package is not built")
    missing = [p for p in ("debhelper", "dpkg-dev", "lintian") if not installed(p)]
    if missing:
        raise unittest.SkipTest(f"{', '.join(missing)} not installed (scripts/ensure-packages package "
                                "installs them): the package is not built")
    find_tmux()


def run(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tamso-package-")
        tree = os.path.join(cls.scratch, "tamso")
        os.mkdir(tree)
        excludes = [f"--exclude={pattern}" for pattern in NOT_SOURCE]
        copy = subprocess.run(f"tar -C {shlex.quote(SOURCE)} {' '.join(map(shlex.quote, excludes))} -cf - . "
                              f"| tar -x -C {shlex.quote(tree)}", shell=True)
        if copy.returncode != 0:
            raise AssertionError("copying the source tree failed")
        # A modest share of the machine: the other tests run beside this build.
        env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=2")
        env.pop("ASAN_OPTIONS", None)
        build = run(["dpkg-buildpackage", "-b", "-us", "-uc"], cwd=tree, env=env, timeout=BUILD_SECONDS)
        if build.returncode != 0:
            raise AssertionError("dpkg-buildpackage failed:\n" + build.stdout[-6000:])
        cls.changes = glob.glob(os.path.join(cls.scratch, "tamso_*.changes"))[0]
        cls.deb = glob.glob(os.path.join(cls.scratch, "tamso_*.deb"))[0]
        cls.root = os.path.join(cls.scratch, "root")
        unpack = run(["dpkg", "-x", cls.deb, cls.root])
        if unpack.returncode != 0:
            raise AssertionError("dpkg -x failed:\n" + unpack.stdout)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_lintian_finds_no_error_and_no_warning(self):
        # Info and pedantic tags are shown in the log, but only E: and W: fail.
        result = run(["lintian", "--info", "--display-info", "--pedantic", self.changes], timeout=600)
        print("lintian:\n" + result.stdout, file=sys.stderr)
        problems = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(problems, [])
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_dependencies_are_computed_from_the_libraries(self):
        depends = run(["dpkg-deb", "-f", self.deb, "Depends"]).stdout.strip()
        print("Depends: " + depends, file=sys.stderr)
        # shlibs give each library with its least version; nothing written by hand.
        for library in ("libc6 (>= ", "libncursesw6 (>= ", "libstdc++6 (>= ", "libgcc-s1 (>= "):
            self.assertIn(library, depends)

    def test_files_are_where_debian_puts_them(self):
        for rel in ["usr/bin/tamso", "usr/bin/tamso-content", "usr/share/tamso/glossary.stm",
                    "usr/share/tamso/help.hlp", "usr/share/man/man1/tamso.1.gz",
                    "usr/share/man/man1/tamso-content.1.gz", "usr/share/doc/tamso/copyright",
                    "usr/share/doc/tamso/changelog.Debian.gz",
                    "usr/share/bash-completion/completions/tamso",
                    "usr/share/bash-completion/completions/tamso-content"]:
            self.assertTrue(os.path.isfile(os.path.join(self.root, rel)), rel)
        for program in ("tamso", "tamso-content"):
            sections = run(["readelf", "-S", os.path.join(self.root, "usr/bin", program)]).stdout
            self.assertNotIn(".debug_info", sections, program + " is not stripped")
        # The debugging symbols went to a package of their own.
        self.assertTrue(glob.glob(os.path.join(self.scratch, "tamso-dbgsym_*.deb")))

    def test_unpacked_program_runs_from_another_directory(self):
        tamso = os.path.join(self.root, "usr/bin/tamso")
        elsewhere = tempfile.mkdtemp(prefix="tamso-elsewhere-")
        self.addCleanup(shutil.rmtree, elsewhere, True)
        # Only the data beside the program: none from the user's or the system's share folders.
        env = {"TAMSO_DATA": None, "ASAN_OPTIONS": None,
               "XDG_DATA_HOME": elsewhere, "XDG_DATA_DIRS": elsewhere}
        s = TmuxSession(f"cd {shlex.quote(elsewhere)} && {shlex.quote(tamso)}; echo exit=$?; sleep 30",
                        80, 25, env=env)
        self.addCleanup(s.close)
        s.wait_for("(Press any key to continue)")
        s.send_keys("Enter")
        s.wait_for("F10 Menu")  # the glossary loaded from the scratch root's usr/share/tamso
        s.send_keys("Escape")   # the help that opens at start
        s.wait_settled()
        s.send_keys("M-x")
        lines = s.wait_for("exit=")
        self.assertIsNotNone(find(lines, "exit=0"), "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
