#!/usr/bin/env python3
"""Folder-level include graph of src/ and a check of its layers.

Prints every edge between folders of src/ as "a -> b (n includes)", then what is wrong:

- a folder cycle (a strongly connected group of two or more folders);
- a layer violation: a folder including from a folder it may not reach (see LAYERS), or a
  widget-free folder (store, bankdata, core) including a Qt Widgets header.

Exits 1 when anything is wrong, 0 otherwise. With --known FILE, the edges listed there ("a -> b",
one a line, '#' starts a comment) are tolerated while the layers are being untangled; an edge
listed there that no longer occurs is reported too, so the list only ever shrinks.

Usage: include_graph.py [--src DIR] [--known FILE] [--widgets-dir DIR]
"""

import argparse
import os
import re
import sys

# What each folder may include from (besides itself). A folder not named here may include
# anything, but is still checked for cycles.
SCREENS = ["select", "practice", "exam", "settings", "editor"]
LAYERS = {
    "store": set(),
    "bankdata": {"store"},
    "core": {"store", "bankdata"},
    "platform": set(),
    **{screen: {"store", "core", "platform", *SCREENS} for screen in SCREENS},
    "app": {"store", "core", "platform", *SCREENS},
}
WIDGET_FREE = {"store", "bankdata", "core"}

# Qt Widgets headers, used when the installed header folder is not given.
WIDGET_HEADERS = {
    "QtWidgets", "QWidget", "QDialog", "QMessageBox", "QApplication", "QLabel", "QPushButton",
    "QAbstractButton", "QCheckBox", "QRadioButton", "QLineEdit", "QTextEdit", "QPlainTextEdit",
    "QComboBox", "QSpinBox", "QListWidget", "QTableWidget", "QTreeWidget", "QScrollArea",
    "QScrollBar", "QFrame", "QGroupBox", "QMainWindow", "QMenu", "QMenuBar", "QAction",
    "QColorDialog", "QFileDialog", "QInputDialog", "QLayout", "QBoxLayout", "QHBoxLayout",
    "QVBoxLayout", "QGridLayout", "QStackedWidget", "QTabWidget", "QToolButton", "QSplashScreen",
    "QProgressBar", "QSlider", "QTextBrowser", "QStyle", "QAbstractScrollArea", "QButtonGroup",
    "QSizePolicy", "QToolTip", "QGraphicsView", "QGraphicsScene", "QListView", "QTableView",
    "QTreeView", "QHeaderView", "QDialogButtonBox", "QStatusBar", "QToolBar", "QDockWidget",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def widget_headers(folder):
    if folder and os.path.isdir(folder):
        names = {name for name in os.listdir(folder) if not name.endswith(".h")}
        names.update(name[:-2] for name in os.listdir(folder) if name.endswith(".h"))
        names.add("QtWidgets")
        return names
    return set(WIDGET_HEADERS)


def scan(src, widgets):
    """Returns ({(a, b): count}, [(folder, file, header)] widget includes, folders)."""
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    edges = {}
    widget_uses = []
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, src)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for line in text:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        kind, header = match.groups()
                        if kind == '"':
                            pieces = header.split("/")
                            if len(pieces) > 1 and pieces[0] in folders and pieces[0] != folder:
                                edges[(folder, pieces[0])] = edges.get((folder, pieces[0]), 0) + 1
                        else:
                            first = header.split("/")[0]
                            last = header.split("/")[-1]
                            if first == "QtWidgets" or last in widgets or last.removesuffix(".h") in widgets:
                                widget_uses.append((folder, relative, header))
    return edges, widget_uses, folders


def cycles(nodes, edges):
    """Strongly connected groups of two or more folders (Tarjan)."""
    graph = {node: sorted(b for (a, b) in edges if a == node) for node in nodes}
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in graph[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in nodes:
        if node not in index:
            visit(node)
    return sorted(groups)


def read_known(path):
    known = set()
    if not path:
        return known
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            a, arrow, b = line.partition("->")
            if not arrow:
                raise SystemExit(f"{path}: not an edge: {line!r}")
            known.add((a.strip(), b.strip()))
    return known


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="include_graph.py")
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--known", help="edges tolerated for now, one 'a -> b' a line")
    parser.add_argument("--widgets-dir", help="the installed QtWidgets header folder")
    args = parser.parse_args()

    edges, widget_uses, folders = scan(args.src, widget_headers(args.widgets_dir))
    known = read_known(args.known)

    for (a, b), count in sorted(edges.items()):
        mark = "   (tolerated for now)" if (a, b) in known else ""
        print(f"{a} -> {b} ({count} include{'s' if count != 1 else ''}){mark}")

    problems = []
    checked = {edge: count for edge, count in edges.items() if edge not in known}
    for group in cycles(folders, checked):
        problems.append("folder cycle: " + " <-> ".join(group))
    for (a, b) in sorted(checked):
        if a in LAYERS and b not in LAYERS[a]:
            problems.append(f"layer violation: {a} includes from {b}")
    for folder, path, header in widget_uses:
        if folder in WIDGET_FREE:
            problems.append(f"layer violation: {path} includes the widget header <{header}>")
    for (a, b) in sorted(known - set(edges)):
        problems.append(f"stale entry in the tolerated list: {a} -> {b} no longer occurs")

    if problems:
        print()
        for problem in problems:
            print(problem)
        return 1
    print()
    print("no folder cycles, no layer violations")
    return 0


if __name__ == "__main__":
    sys.exit(main())
