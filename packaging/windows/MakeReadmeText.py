#!/usr/bin/env python3
"""Writes the Windows download's README.txt from its template: fills in the @NAME@ fields, wraps
each paragraph, and writes plain ASCII text with Windows' line ends.

Usage: MakeReadmeText.py TEMPLATE OUTPUT NAME=VALUE...

  MakeReadmeText.py packaging/windows/README.txt.in build/README.txt VERSION=1.0.0 ...

In the template, paragraphs are separated by blank lines and wrapped to 78 columns; blank lines
and a paragraph whose lines start with a blank (steps, examples) are kept as they stand. The output is checked as Notepad
shows it: ASCII only, every line under 100 characters, every field filled in. Two runs with the
same arguments write the same bytes.
"""
import itertools
import os
import re
import sys
import textwrap

WIDTH = 78
LONGEST_LINE = 99


def fail(message):
    sys.exit(f"MakeReadmeText.py: {message}")


def filled(template, fields):
    def field(match):
        name = match.group(1)
        if name not in fields:
            fail(f"no value for @{name}@")
        return fields[name]

    return re.sub(r"@([A-Z_]+)@", field, template)


def wrapped(text):
    lines = []
    def is_blank(line):
        return not line.strip()

    for blank, group in itertools.groupby(text.strip("\n").split("\n"), is_blank):
        block = list(group)
        if blank or all(line.startswith(" ") for line in block):
            lines += [line.rstrip() for line in block]
        else:
            lines += textwrap.wrap(" ".join(" ".join(block).split()), WIDTH,
                                   break_on_hyphens=False)
    return lines


def check(lines):
    for number, line in enumerate(lines, 1):
        if not line.isascii():
            fail(f"line {number} is not plain ASCII: {line}")
        if len(line) > LONGEST_LINE:
            fail(f"line {number} is longer than {LONGEST_LINE} characters: {line}")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.split("\n\n")[1])
    template_path, output = sys.argv[1:3]
    fields = dict(argument.split("=", 1) for argument in sys.argv[3:])
    with open(template_path, encoding="utf-8") as template:
        lines = wrapped(filled(template.read(), fields))
    check(lines)
    data = "".join(line + "\r\n" for line in lines).encode("ascii")
    if os.path.exists(output):
        with open(output, "rb") as old:
            if old.read() == data:
                return
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
