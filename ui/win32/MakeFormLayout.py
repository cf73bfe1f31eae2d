#!/usr/bin/env python3
"""Writes the Windows front end's stored layout of a form from the form's Qt layout file, so that
both front ends are made from one layout.

Usage: MakeFormLayout.py FORM.ui FORMLAYOUT.h OUTPUT.layout

  MakeFormLayout.py ui/Unit1.ui ui/common/FormLayout.h build/ui/Unit1.layout
  # Form    Form1 192 107 354 94 "Kestrova"
  # Font    "MS Sans Serif" -11
  # Control Label1    Label     48  40  26 13 - "UNIX"
  # ...

What each line holds is said at the top of the file written (and read by ReadFormLayout). From
the .ui file: the form's position (the x and y of its geometry, which Qt's own tools leave to the
program) and client size, its caption and font, each control's class, geometry and text in the
order stored, and the tab order. The layout's form size is the outer size: the client size plus
the frame of a sizeable window with a caption as the form was designed at 96 DPI, whose width
and height are read from FORMLAYOUT.h (DesignFrameWidth, DesignFrameHeight: the reader of the
layout takes the frame off again there to find the client area).
"""
import math
import re
import sys
import xml.etree.ElementTree as ElementTree

CLASSES = {"QLabel": "Label", "QPushButton": "Button", "QLineEdit": "Edit", "kestrova::TEdit": "Edit",
           "QCheckBox": "CheckBox"}

HEADER = """\
# The stored layout of {form}, read when the window is created; written from {source} by
# MakeFormLayout.py. Pixels at 96 DPI, scaled to the screen's. The form's numbers are its screen
# position and outer size; the controls' are their place in the form's client area, in the order
# in which they are created. One line each:
#   Form    name left top width height "caption"
#   Font    "face" height                          (height in pixels, negative: of the glyphs)
#   Control name class left top width height tab-order "text"   (tab-order "-": no tab stop)
"""


def fail(message):
    sys.exit(f"MakeFormLayout.py: {message}")


def design_frame(header_file):
    """The design frame's width and height in pixels, from the header's constexpr ints: each a
    sum of products of whole numbers, as in `constexpr int DesignFrameHeight = 2 * 4 + 19;`."""
    with open(header_file, encoding="utf-8") as header:
        text = header.read()
    frame = []
    for name in ("DesignFrameWidth", "DesignFrameHeight"):
        found = re.search(rf"^constexpr int {name} = ([0-9 +*]+);$", text, re.MULTILINE)
        if not found:
            fail(f"{header_file} has no constexpr int {name} of whole numbers, + and *")
        frame.append(sum(math.prod(int(factor) for factor in term.split("*"))
                         for term in found[1].split("+")))
    return frame


def prop(widget, name):
    return widget.find(f"property[@name='{name}']")


def geometry(widget):
    rect = prop(widget, "geometry")
    if rect is None:
        fail(f"{widget.get('name')} has no geometry")
    return [int(rect.findtext(f"rect/{field}")) for field in ("x", "y", "width", "height")]


def quoted(widget, name):
    text = prop(widget, name)
    value = "" if text is None else (text.findtext("string") or "")
    if '"' in value or "\n" in value:
        fail(f"{widget.get('name')}: a stored text holds no double quote and no line break")
    return f'"{value}"'


def layout(source, form_file, frame):
    root = ElementTree.parse(form_file).getroot()
    form = root.find("widget")
    left, top, width, height = geometry(form)
    family = form.findtext("property[@name='font']/font/family")
    points = int(form.findtext("property[@name='font']/font/pointsize"))
    tab_order = [stop.text for stop in root.findall("tabstops/tabstop")]

    lines = [HEADER.format(form=form.get("name"), source=source).rstrip("\n"),
             f"Form    {form.get('name')} {left} {top} {width + frame[0]} "
             f"{height + frame[1]} {quoted(form, 'windowTitle')}",
             f'Font    "{family}" {-((points * 96 + 36) // 72)}']
    for control in form.findall("widget"):
        name, kind = control.get("name"), control.get("class")
        if kind not in CLASSES:
            fail(f"{name}: the Windows front end has no control of class {kind}")
        stop = str(tab_order.index(name)) if name in tab_order else "-"
        box = " ".join(f"{number:3d}" for number in geometry(control))
        lines.append(f"Control {name:<9} {CLASSES[kind]:<8} {box} {stop} "
                     f"{quoted(control, 'text')}")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    form_file, header_file, output = sys.argv[1:]
    text = layout(form_file.replace("\\", "/").rsplit("/", 1)[-1], form_file,
                  design_frame(header_file)).encode("utf-8")
    try:
        with open(output, "rb") as old:
            if old.read() == text:
                return  # unchanged: nothing that embeds it is rebuilt
    except FileNotFoundError:
        pass
    with open(output, "wb") as out:
        out.write(text)


if __name__ == "__main__":
    main()
