#!/usr/bin/env python3
"""The include graph check on small made-up source trees."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "include_graph.py")


def run(files, known=None):
    """Writes files {path: text} into a fresh src/ and runs the check; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        args = [sys.executable, TOOL, "--src", src]
        if known is not None:
            with open(os.path.join(root, "known.txt"), "w", encoding="utf-8") as out:
                out.write(known)
            args += ["--known", os.path.join(root, "known.txt")]
        done = subprocess.run(args, capture_output=True, text=True)
        return done.returncode, done.stdout


CLEAN = {
    "store/Db.h": "#include <QSqlDatabase>\n",
    "core/Rules.h": '#include "store/Db.h"\n#include <QColor>\n',
    "platform/Seam.h": "#include <QWidget>\n",
    "practice/Board.h": '#include "core/Rules.h"\n#include "platform/Seam.h"\n#include "store/Db.h"\n',
    "app/Nav.cpp": '#include "practice/Board.h"\n#include "Nav.h"\n',
}


class IncludeGraph(unittest.TestCase):
    def test_edges_are_counted_per_folder_pair(self):
        code, out = run({**CLEAN, "app/More.cpp": '#include "practice/Board.h"\n'})
        self.assertEqual(code, 0, out)
        self.assertIn("app -> practice (2 includes)", out)
        self.assertIn("core -> store (1 include)", out)
        self.assertNotIn("app -> app", out)

    def test_faults_fail_the_check(self):
        cases = [
            ("cycle between screens", {"practice/A.cpp": '#include "select/B.h"\n',
                                       "select/B.cpp": '#include "practice/A.h"\n'},
             "folder cycle: practice <-> select"),
            ("core reaching up", {"core/X.cpp": '#include "app/Nav.h"\n'},
             "layer violation: core includes from app"),
            ("screen reaching the navigator", {"select/S.cpp": '#include "app/Nav.h"\n'},
             "layer violation: select includes from app"),
            ("platform reaching the store", {"platform/P.cpp": '#include "store/Db.h"\n'},
             "layer violation: platform includes from store"),
            ("widget header in core", {"core/Y.cpp": "#include <QMessageBox>\n"},
             "includes the widget header <QMessageBox>"),
            ("widget module in store", {"store/Z.cpp": "#include <QtWidgets/QLabel>\n"},
             "includes the widget header <QtWidgets/QLabel>"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                code, out = run({**CLEAN, **extra})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_tolerated_edges_pass_and_stale_ones_fail(self):
        backwards = {**CLEAN, "select/S.cpp": '#include "app/Nav.h"\n'}
        code, out = run(backwards, known="select -> app  # until the navigator is done\n")
        self.assertEqual(code, 0, out)
        self.assertIn("select -> app (1 include)   (tolerated for now)", out)

        code, out = run(CLEAN, known="select -> app\n")
        self.assertEqual(code, 1, out)
        self.assertIn("stale entry in the tolerated list: select -> app", out)


if __name__ == "__main__":
    unittest.main()
