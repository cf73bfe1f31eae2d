#!/usr/bin/env python3
"""Places of Form1's controls, read from the one stored layout, ui/Unit1.ui, for the scripts that
drive the window with the mouse. Pixels in the form's client area at 96 DPI.

Usage: scripts/formplace.py CONTROL        prints the control's centre: "x y"

  scripts/formplace.py Button1             # 172 20
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "Unit1.ui")


def geometry(control):
    """The control's stored left, top, width and height."""
    widget = ElementTree.parse(FORM).find(f".//widget[@name='{control}']")
    if widget is None:
        sys.exit(f"formplace.py: Unit1.ui has no control {control}")
    rect = widget.find("property[@name='geometry']/rect")
    return tuple(int(rect.findtext(field)) for field in ("x", "y", "width", "height"))


def centre(control):
    """The middle of the control's stored rectangle."""
    left, top, width, height = geometry(control)
    return left + width // 2, top + height // 2


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print(*centre(sys.argv[1]))
