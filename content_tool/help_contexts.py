# SPDX-License-Identifier: BSD-2-Clause
"""Lists the program's help contexts beside the help topics that serve them.

    python3 content_tool/help_contexts.py [TREE]

TREE is the top of the source tree (default: the one this script is in).
Every hc constant of common/commands.h and platform/tv/views_constants.h
is listed with its number, whether the program's code hands it to a view
(a menu item, a window, a box), and the help.txt topic of that number; the
worked solutions (hcMathSolution on) come from the Solution: texts of
content/exams/math.txt, and the explanation contexts (hcExplain...) show a
bank's explanation instead of a topic. Then the topics of help.txt that no
context names, which are reached through cross references only.

Exit status 1 when a context that a view is given has no topic: F1 there
would say "No help available in this context."
"""

import pathlib
import re
import sys

CONSTANT = re.compile(r"\b(hc[A-Z]\w*)\s*=\s*(\d+)")
TOPIC = re.compile(r"^\.topic\s+(\d+)(?:\s+(\S+))?", re.MULTILINE)
# Where the program's code gives views their contexts (tests aside).
PROGRAM_FOLDERS = ("app", "course", "exam", "glossary", "record")
# The status line's lists name contexts without giving them to a view.
STATUS_LINE_ONLY = re.compile(r"HintDef\(|NewStatusDef\(")


def constants(tree):
    """(name, number) of every help context, in the order of the headers."""
    found = []
    for header in ("platform/tv/views_constants.h", "common/commands.h"):
        found += [(m.group(1), int(m.group(2))) for m in CONSTANT.finditer((tree / header).read_text())]
    return found


def uses(tree, name):
    """The program's files (relative) whose code gives `name` to a view."""
    word = re.compile(r"\b" + re.escape(name) + r"\b")
    files = []
    for folder in PROGRAM_FOLDERS:
        for path in sorted((tree / folder).glob("*.cpp")):
            if path.name.endswith("_test.cpp"):
                continue
            for line in path.read_text().splitlines():
                if word.search(line) and not STATUS_LINE_ONLY.search(line):
                    files.append(str(path.relative_to(tree)))
                    break
    return files


def help_topics(tree):
    """{number: name} of the topics of content/help.txt."""
    text = (tree / "content/help.txt").read_text()
    return {int(m.group(1)): m.group(2) or "" for m in TOPIC.finditer(text)}


def math_solutions(tree):
    return len(re.findall(r"^Solution:", (tree / "content/exams/math.txt").read_text(), re.MULTILINE))


def main(argv):
    tree = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    topics = help_topics(tree)
    solutions = math_solutions(tree)
    missing = []
    named = set()
    print(f"{'context':>7}  {'name':<20} {'topic':<22} given to a view in")
    for name, number in constants(tree):
        where = uses(tree, name)
        # Every view starts with no context, and the start-up help shows it.
        if name == "hcNoContext":
            where = ["(every view)"]
        if name.startswith("hcExplain"):
            topic = "(a bank's explanation)"
        elif name == "hcMathSolution":
            topic = f"{number}-{number + solutions - 1} (math.txt)" if solutions else "MISSING"
        elif number in topics:
            topic = f"{number} {topics[number]}"
        else:
            topic = "MISSING" if where else "none"
        named.add(number)
        print(f"{number:>7}  {name:<20} {topic:<22} {', '.join(where) or '-'}")
        if topic == "MISSING":
            missing.append(name)
    print("\ntopics no context names (cross references only):")
    print("  " + ", ".join(f"{n} {topics[n]}".strip() for n in sorted(topics) if n not in named))
    if missing:
        print("\nno help topic for a context the program uses: " + ", ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
