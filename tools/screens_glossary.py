#!/usr/bin/env python3
"""Checks docs/screens.md against the screens in src/.

Every class deriving from Form, SelectorForm or PracticeBoard (the two shared bases themselves
excepted) must have a row in the table of docs/screens.md naming its header, and that header must
start with the row's line: "// Screen CLASS 「TITLE」: WHAT. See docs/screens.md." Exits 1 and
says what differs otherwise.

Usage: screens_glossary.py [--root DIR]
"""

import argparse
import os
import re
import sys

BASES = ("Form", "SelectorForm", "PracticeBoard")
SHARED = {"SelectorForm", "PracticeBoard"}
CLASS = re.compile(r"^class\s+(\w+)\s*:\s*public\s+(\w+)\b", re.M)
ROW = re.compile(r"^\|\s*`(\w+)`\s*\|\s*(.+?)\s*\|\s*(.+?)\s*\|\s*`([^`]+)`\s*\|\s*$", re.M)


def screens(src):
    found = {}
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(".h"):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as text:
                for cls, base in CLASS.findall(text.read()):
                    if base in BASES and cls not in SHARED:
                        found[cls] = os.path.relpath(path, os.path.dirname(src))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="screens_glossary.py")
    parser.add_argument("--root", default=os.path.join(here, ".."))
    args = parser.parse_args()

    with open(os.path.join(args.root, "docs", "screens.md"), encoding="utf-8") as text:
        glossary = text.read().split("\n## ", 1)[0]   # the table above the first section
        rows = {cls: (title, what, path) for cls, title, what, path in ROW.findall(glossary)}
    problems = []
    for cls, header in sorted(screens(os.path.join(args.root, "src")).items()):
        if cls not in rows:
            problems.append(f"{cls} ({header}) has no row in docs/screens.md")
            continue
        title, what, path = rows[cls]
        if path != header:
            problems.append(f"{cls}: docs/screens.md names {path}, the class is in {header}")
            continue
        expected = f"// Screen {cls} 「{title}」: {what}. See docs/screens.md."
        with open(os.path.join(args.root, header), encoding="utf-8") as text:
            first = text.readline().rstrip("\n")
        if first != expected:
            problems.append(f"{header}: the first line should be\n    {expected}\n  and is\n    {first}")
    for cls in sorted(set(rows) - set(screens(os.path.join(args.root, "src")))):
        problems.append(f"docs/screens.md lists {cls}, which is no screen in src/")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(rows)} screens, each in docs/screens.md and headed by its line")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
