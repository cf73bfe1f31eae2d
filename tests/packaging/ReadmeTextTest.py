#!/usr/bin/env python3
"""Checks the Windows download's README.txt as a Windows user reads it, and that README.md still
states the facts it shares with it.

Usage: ReadmeTextTest.py README.txt README.md VERSION FACT...

README.txt must be plain ASCII text with Windows' line ends (CR LF, nothing else), every line
under 100 characters, with no Markdown in it, naming the version and LICENSE.txt. Each FACT, a
sentence kept once in the top CMakeLists.txt, must stand in both files: in README.md as its text
reads once the Markdown marks (code spans, emphasis, links) are taken away and the lines joined.
"""
import re
import sys

# Markdown a plain-text reader would see as stray marks: headings, code spans and fences,
# emphasis, links, tables, underlined headings, HTML.
MARKDOWN = [
    (re.compile(r"^#"), "a heading"),
    (re.compile(r"`"), "a code span or fence"),
    (re.compile(r"\*\*|__|(^|\s)\*\S"), "emphasis"),
    (re.compile(r"\]\(|^\[.*\]:"), "a link"),
    (re.compile(r"\|"), "a table"),
    (re.compile(r"^(=+|-{3,})$"), "an underlined heading or a rule"),
    (re.compile(r"<[a-zA-Z/!]"), "HTML"),
]


def joined(text):
    return " ".join(text.split())


def markdown_read(text):
    """README.md's text as it reads: links as their words, no code or emphasis marks."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return joined(re.sub(r"`|\*", "", text))


def faults(readme_txt, readme_md, version, facts):
    found = []
    try:
        text = readme_txt.decode("ascii")
    except UnicodeDecodeError as error:
        return [f"README.txt is not plain ASCII: {error}"]
    if not text.endswith("\r\n"):
        found.append("README.txt does not end with a line end")
    lines = text.split("\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            found.append(f"README.txt:{number}: a line end that is not CR LF")
        if len(line) >= 100:
            found.append(f"README.txt:{number}: {len(line)} characters")
        if line != line.rstrip():
            found.append(f"README.txt:{number}: blanks at the end")
        for pattern, what in MARKDOWN:
            if pattern.search(line):
                found.append(f"README.txt:{number}: Markdown, {what}: {line}")
    plain = joined(text)
    for needed in (f"Kestrova {version}", "LICENSE.txt"):
        if needed not in plain:
            found.append(f"README.txt does not name {needed}")
    markdown = markdown_read(readme_md)
    for fact in facts:
        if joined(fact) not in plain:
            found.append(f"README.txt does not say: {fact}")
        if joined(fact) not in markdown:
            found.append(f"README.md does not say: {fact}")
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.split("\n\n")[1])
    with open(sys.argv[1], "rb") as readme_txt, open(sys.argv[2], encoding="utf-8") as readme_md:
        found = faults(readme_txt.read(), readme_md.read(), sys.argv[3], sys.argv[4:])
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
