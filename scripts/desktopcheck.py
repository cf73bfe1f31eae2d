"""Drives the running program through AT-SPI, as a screen reader sees it, and reads its Wayland
protocol log. Run by scripts/desktopcheck.sh inside its D-Bus session.

Usage: /usr/bin/python3 scripts/desktopcheck.py WAYLAND_LOG APP_ID
"""

import re
import sys
import time

import pyatspi

TIMEOUT = 20.0
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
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


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "kestrova":
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(node, role, name):
    for child in descendants(node):
        if child.getRoleName() == role and child.name == name:
            return child
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def describe(node, depth=0):
    print(f"      {'  ' * depth}{node.getRoleName()} \"{node.name}\"")
    for child in node:
        describe(child, depth + 1)


# Every least or greatest size (`kind` "min" or "max") a toplevel asked for, in order, as
# (width, height); (0, 0) is no limit.
def size_limits(protocol, toplevel, kind):
    pattern = rf"xdg_toplevel@{toplevel}\.set_{kind}_size\((\d+), (\d+)\)"
    return [(int(width), int(height)) for width, height in re.findall(pattern, protocol)]


# A dialog of one size asks for it as both its least and its greatest size, each time it asks.
# xdg-shell has no request for the title bar's buttons: a compositor that draws the frame itself
# can only go by this size to leave the maximise button out. Qt's own title bar, drawn where the
# compositor draws none (weston), does not read it (docs/architecture.md, "The dialogs' title
# bar").
def check_fixed_size(protocol, toplevel):
    least = size_limits(protocol, toplevel, "min")
    greatest = size_limits(protocol, toplevel, "max")
    check(least and least == greatest and (0, 0) not in least,
          f"the error box's xdg_toplevel@{toplevel} asks for one size each time, "
          f"least {least} and greatest {greatest}")


def main():
    log_path, app_id = sys.argv[1:3]
    app = wait_for(application, "the program on the accessibility bus")
    frame = wait_for(lambda: named(app, "frame", "Kestrova"), "the main window")
    print("What a screen reader is told of the window:")
    describe(frame)

    edit1 = named(frame, "text", "UNIX")
    edit2 = named(frame, "text", "Windows")
    button = named(frame, "push button", "Convert")
    check(frame.getRoleName() == "frame", 'the main window is a frame named "Kestrova"')
    check(edit1 is not None, 'Edit1 is a text box named "UNIX"')
    check(edit2 is not None, 'Edit2 is a text box named "Windows"')
    check(button is not None, 'Button1 is a push button named "Convert"')
    check(named(frame, "check box", "Source is GMT") is not None,
          'the check box is named "Source is GMT"')
    for box, caption in ((edit1, "UNIX"), (edit2, "Windows")):
        if box is None:
            continue
        labels = [target.name for relation in box.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(labels == [caption], f'the box "{caption}" is labelled by the label "{caption}"')
    if failures:
        raise SystemExit(1)

    # A conversion: the stamp written into Edit1, the button pressed, the result read.
    edit1.queryEditableText().setTextContents("1700000000")
    button.queryAction().doAction(0)
    result = wait_for(lambda: text_of(edit2) or None, "the result")
    check(result == "11/14/2023 10:13:20 PM", f'Edit2 reads "{result}"')

    # An error: the error box opens, is read and closed with its OK button.
    edit1.queryEditableText().setTextContents("abc")
    button.queryAction().doAction(0)

    def error_box():
        for window in app:
            if window is not None and window.name == "kestrova":
                return window
        return None

    box = wait_for(error_box, "the error box")
    texts = [child.name for child in descendants(box) if child.getRoleName() == "label"]
    check("\u200e'\u2068abc\u2069' is not a valid integer value." in texts,
          f"the error box ({box.getRoleName()}) says {texts}")
    ok = named(box, "push button", "OK")
    check(ok is not None, "the error box has an OK button")
    if ok is not None:
        ok.queryAction().doAction(0)
        wait_for(lambda: error_box() is None, "the error box to close")

    # The protocol log: the first toplevel made is the main window; the error box's toplevel
    # names it as its parent.
    with open(log_path, errors="replace") as log:
        protocol = log.read()
    toplevels = re.findall(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", protocol)
    parents = re.findall(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", protocol)
    app_ids = dict(re.findall(r'xdg_toplevel@(\d+)\.set_app_id\("([^"]*)"\)', protocol))
    check(len(toplevels) >= 2, f"two toplevels made on Wayland ({len(toplevels)})")
    if toplevels:
        main_window = toplevels[0]
        check(app_ids.get(main_window) == app_id,
              f"the main window's app id is the desktop entry's id {app_id} "
              f"({app_ids.get(main_window)})")
        check(any(parent == main_window and child != main_window for child, parent in parents),
              f"the error box is set_parent to the main window's xdg_toplevel@{main_window} "
              f"({parents})")
        for box_toplevel in (child for child, parent in parents if parent == main_window):
            check_fixed_size(protocol, box_toplevel)

    print(f"{len(failures)} failed" if failures else "Desktop check: all passed")
    raise SystemExit(1 if failures else 0)


if __name__ == "__main__":
    main()
