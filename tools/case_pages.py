#!/usr/bin/env python3
"""Writes the sub-questions of every case question into its material page.

The practice board shows a case's material page in the view that covers the question text, so the
learner reads the sub-questions there. The question text stays the source of truth: this script
copies its sub-questions and options into a marked block at the end of the page (replacing an older
block), and the bank tool's shape rules report a page that no longer shows its question's lines.

usage: tools/case_pages.py BANKFOLDER...   e.g. tools/case_pages.py data/banks/13cpajjf
"""
import html
import pathlib
import re
import sys

BEGIN = "<!-- sub-questions: written from the question text by tools/case_pages.py -->"
END = "<!-- end of sub-questions -->"


def blocks(text):
    """Yields each question block as a dict of its fields (continuation lines joined with newlines)."""
    for chunk in re.split(r"\n\s*\n", text):
        fields, last = {}, None
        for line in chunk.splitlines():
            if line.startswith("#"):
                continue
            if line.startswith(" ") and last:
                fields[last] += "\n" + line.strip()
                continue
            key, sep, value = line.partition(":")
            if sep:
                last = key.strip()
                fields[last] = value.strip()
        if fields:
            yield fields


def sub_question_html(question):
    lines = question.split("\n")
    intro, rest = lines[0], lines[1:]
    intro = intro.replace("阅读上方的案例材料，", "")
    parts = [f"<h4>问题</h4>", f"<p>{html.escape(intro)}</p>"]
    for line in rest:
        if re.match(r"^[A-E]．", line):
            options = re.split(r"\s*(?=[B-E]．)", line)
            parts.append("<p style=\"margin-left: 2em;\">" + "<br>".join(html.escape(o.strip()) for o in options if o.strip()) + "</p>")
        else:
            parts.append(f"<p>{html.escape(line)}</p>")
    return "\n".join([BEGIN] + parts + [END])


def update(bank):
    changed = 0
    for source in sorted(bank.glob("*.txt")):
        if source.name == "bank.txt":
            continue
        for q in blocks(source.read_text(encoding="utf-8")):
            if q.get("type") not in ("案例", "5") or "picture" not in q:
                continue
            page = bank / q["picture"]
            text = page.read_text(encoding="utf-8")
            text = re.sub(re.escape(BEGIN) + r".*?" + re.escape(END) + r"\n?", "", text, flags=re.S)
            block = sub_question_html(q["question"]) + "\n"
            new = text.replace("</body>", block + "</body>") if "</body>" in text else text + block
            if new != page.read_text(encoding="utf-8"):
                page.write_text(new, encoding="utf-8")
                changed += 1
    return changed


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for folder in sys.argv[1:]:
        print(f"{folder}: {update(pathlib.Path(folder))} pages written")
