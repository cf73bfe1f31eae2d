"""Reads where the running program tells an assistive technology its boxes' characters are, as a
magnifier or a braille display asks (AT-SPI's GetRangeExtents and GetCharacterExtents), and
checks that they lie inside the box. Run by scripts/extentscheck.sh on its X server, with its
window manager and accessibility bus.

For each scale and LOCALE (scripts/extentscheck.sh gives those of the check "extents" in
tests/CheckedLocales.txt): 1700000000 converted, the result's extents inside Edit2; a
right-to-left text typed into Edit1, its extents inside Edit1. A screenshot of each, with the
boxes outlined in green and the texts' extents in red, is kept in SHOT_DIR.

Usage: /usr/bin/python3 scripts/extentscheck.py PROGRAM SHOT_DIR LOCALE...
"""

import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20.0
STAMP = "1700000000"
SCALES = ("1", "2")
# A right-to-left text typed into Edit1 in a locale: words, then digits; in the locale's own
# script where one is given here, else in Hebrew.
TYPED = {
    "ar_EG.UTF-8": "\u0645\u0631\u062d\u0628\u0627 123",
    "he_IL.UTF-8": "\u05e9\u05dc\u05d5\u05dd 123",
    "fa_IR.UTF-8": "\u0633\u0644\u0627\u0645 \u06f1\u06f2\u06f3",
}
TYPED_ELSE = TYPED["he_IL.UTF-8"]
GREEN, RED = (0, 200, 0), (255, 0, 0)
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(find, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL  timed out waiting for {what}")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def named(node, role, name):
    for child in node:
        if child is None:
            continue
        if child.getRoleName() == role and child.name == name:
            return child
        found = named(child, role, name)
        if found:
            return found
    return None


def rect(x, y, width, height):
    return (x, y, x + width, y + height)  # left, top, right, bottom: right and bottom outside


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2]
            and inner[3] <= outer[3])


def text_of(box):
    text = box.queryText()
    return text.getText(0, text.characterCount)


def read_extents(box):
    """The box's own extents, its whole text's and each character's, on the desktop."""
    component = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    text = box.queryText()
    count = text.characterCount
    return {
        "box": rect(component.x, component.y, component.width, component.height),
        "range": rect(*text.getRangeExtents(0, count, pyatspi.DESKTOP_COORDS)),
        "characters": [rect(*text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS))
                       for i in range(count)],
    }


def check_inside(name, seen, what):
    check(inside(seen["range"], seen["box"]),
          f"{what}: the text's extents {seen['range']} inside {name} {seen['box']}")
    outside = [i for i, character in enumerate(seen["characters"])
               if character[2] > character[0] and not inside(character, seen["box"])]
    check(not outside, f"{what}: every character's extents inside {name}"
          + (f" (not: {outside})" if outside else ""))


def screenshot(path, outlines):
    """The whole screen as a PNG at `path`, each (rectangle, colour) of `outlines` drawn."""
    ppm = subprocess.run("xwd -root -silent | xwdtopnm 2>/dev/null", shell=True, check=True,
                         capture_output=True).stdout
    fields, offset = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, then one blank
        while ppm[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[offset:end])
        offset = end
    width, height, maximum = int(fields[1]), int(fields[2]), int(fields[3])
    samples = ppm[offset + 1:]
    if maximum > 255:  # two bytes a sample, the first the higher
        samples = samples[0::2]
    pixels = bytearray(samples[:width * height * 3])

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(colour)

    for (left, top, right, bottom), colour in outlines:
        for x in range(left, right):
            put(x, top, colour)
            put(x, bottom - 1, colour)
        for y in range(top, bottom):
            put(left, y, colour)
            put(right - 1, y, colour)
    header = f"P6\n{width} {height}\n255\n".encode()
    with open(path, "wb") as png:
        subprocess.run(["pnmtopng"], input=header + bytes(pixels), stdout=png, check=True)


def run(program, shots, scale, locale, typed):
    what = f"{locale} at scale {scale}"
    print(f"-- {what}", flush=True)
    env = dict(os.environ, LC_ALL=locale, LANG=locale, TZ="UTC", QT_QPA_PLATFORM="xcb",
               QT_SCALE_FACTOR=scale, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    kestrova = subprocess.Popen([program], env=env)
    try:
        app = wait_for(lambda: application(kestrova.pid), "the program on the accessibility bus")
        frame = wait_for(lambda: named(app, "frame", "Kestrova"), "the main window")
        edit1 = named(frame, "text", "UNIX")
        edit2 = named(frame, "text", "Windows")
        button = named(frame, "push button", "Convert")
        time.sleep(1)  # the window manager's frame and place

        edit1.queryEditableText().setTextContents(STAMP)
        button.queryAction().doAction(0)
        result = wait_for(lambda: text_of(edit2) or None, "the result")
        time.sleep(0.5)  # painted
        seen2 = read_extents(edit2)
        check_inside("Edit2", seen2, f"{what}, the result \"{result}\"")

        # A right-to-left text typed into Edit1, as a user types it: a click into the box (at its
        # place on the screen, the scale times its place for an assistive technology, below),
        # everything selected and deleted, the text typed.
        box = read_extents(edit1)["box"]
        middle = [str((box[0] + box[2]) * int(scale) // 2), str((box[1] + box[3]) * int(scale) // 2)]
        # xdotool types a character no key gives by lending it a key for a moment, and now and
        # then takes the key back before the program reads it: the text is typed again then.
        for _ in range(5):
            subprocess.run(["xdotool", "mousemove", *middle, "click", "1", "key", "ctrl+a",
                            "BackSpace"], check=True)
            subprocess.run(["xdotool", "type", "--delay", "150", typed], check=True)
            time.sleep(0.5)
            if text_of(edit1) == typed:
                break
        check(text_of(edit1) == typed, f"{what}: Edit1 reads \"{text_of(edit1)}\" as typed")
        time.sleep(0.5)
        seen1 = read_extents(edit1)
        check_inside("Edit1", seen1, f"{what}, \"{typed}\" typed")

        # Qt, as GTK, tells an assistive technology where things are in the desktop's logical
        # pixels: the screen's pixels divided by the scale.
        path = os.path.join(shots, f"{locale.split('.')[0]}-scale{scale}.png")
        on_screen = [(tuple(side * int(scale) for side in extents), colour)
                     for extents, colour in ((seen1["box"], GREEN), (seen2["box"], GREEN),
                                             (seen1["range"], RED), (seen2["range"], RED))]
        screenshot(path, on_screen)
        print(f"      screenshot: {path}", flush=True)
    finally:
        kestrova.terminate()
        kestrova.wait(timeout=30)


def main():
    program, shots, *locales = sys.argv[1:]
    for scale in SCALES:
        for locale in locales:
            run(program, shots, scale, locale, TYPED.get(locale, TYPED_ELSE))
    print(f"{len(failures)} failed" if failures else "Extents check: all passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
