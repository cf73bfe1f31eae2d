"""Drives the real window and its twin with Qt's line edits from outside, step by step, and
compares what each box shows. Run by scripts/editcheck.sh inside its D-Bus session.

Usage: /usr/bin/python3 scripts/editcheck.py PROGRAM TWIN [SESSION ...] [INPUT ...]
       (sessions X11, Wayland; inputs Hebrew, emoji, 10MB; all when none is named)

Each window has an X server of its own (Xvfb, 1024 x 768), so that the two never share a
clipboard or a PRIMARY selection. In the X11 session the program runs on that server with a
window manager (openbox). In the Wayland session it runs on Qt's Wayland plugin under weston,
which shows itself in a window of that server and takes its keyboard and mouse from it, so that
every key and click reaches the program as a Wayland seat's. Both sides are driven with the same
xdotool steps: clicks at the same places in Edit1, typed text, keys with modifiers, Tab in and
out, the clipboard and PRIMARY set by another program. After every step both must agree on what
can be read from outside: the text, the caret and the selection of Edit1 and Edit2 and which of
them has the focus (through AT-SPI), and on X11 the CLIPBOARD and PRIMARY contents (xclip).
On Wayland the selections show only in what the pastes bring (weston keeps no PRIMARY
selection, so there a middle click pastes nothing, as for every Qt program under weston). Each
input (Hebrew, emoji, 10 MB of digits) runs the script on freshly started programs.

The differences the box keeps on purpose (ui/Edit.h) are allowed only where they apply, and
named: NoLengthLimit in the 10 MB input, where the line edit keeps 32,767 characters and the box
all. There a long text is compared as its start and how far its length is from the whole input's
or from the line edit's limit ("full-3"), and a place in the second half of a text as its
distance from the end; the 10 MB script never types at the line edit's limit, where the line
edit refuses what the box takes. The other listed differences are met only by an input method or
in an assistive technology's events and calls, which this script does not drive
(tests/ui/EditOracleTest.cpp does). Any other difference fails.

Every character typed that the keyboard map lacks (Hebrew, emoji) is given a key of its own
before the programs start, in a keyboard map that weston reads too: xdotool would otherwise
remap a key for each one and restore it at once, and a program that reads the new map late
takes the key for nothing; weston, which never reads a changed map, would take them for nothing
at all.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib
from Xlib import Xatom, display as xdisplay

import formplace

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
SCREEN = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"
TIMEOUT = 20.0
LINE_EDIT_LIMIT = 32_767
HUGE = 10_000_000
failures = []


def wait_for(find, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit(f"FAIL  timed out waiting for {what}")


# The keys F13 to F24, which a US keyboard map leaves free, for the typed characters it lacks.
FREE_KEYS = [f"<FK{n}>" for n in range(13, 25)]


def give_keymap(name, characters, folder):
    """Gives the X server `name` a US keyboard map with a key of its own for each character
    outside it, and names that map where weston, which compiles the map it hands to its clients
    from the server's rule names, finds it: rules "kestrova" under `folder`/xkb (weston's
    XDG_CONFIG_HOME)."""
    wanted = sorted({c for c in characters if ord(c) > 0x7F})
    if len(wanted) > len(FREE_KEYS):
        raise SystemExit("FAIL  not enough free keys for the typed characters")
    xkb = os.path.join(folder, "xkb")
    os.makedirs(os.path.join(xkb, "symbols"))
    os.makedirs(os.path.join(xkb, "rules"))
    keys = "".join(f"    key {key} {{ [ U{ord(c):04X} ] }};\n"
                   for key, c in zip(FREE_KEYS, wanted))
    with open(os.path.join(xkb, "symbols", "kestrova"), "w") as symbols:
        symbols.write(f'default partial alphanumeric_keys\nxkb_symbols "typed" {{\n{keys}}};\n')
    with open(os.path.join(xkb, "rules", "kestrova"), "w") as rules:
        rules.write("! model = keycodes\n  * = evdev\n! model = geometry\n  * = pc(pc105)\n"
                    "! model = symbols\n  * = pc+us+kestrova\n! model = types\n"
                    "  * = complete\n! model = compat\n  * = complete\n")
    whole = os.path.join(folder, "keymap.xkb")
    with open(whole, "w") as keymap:
        keymap.write('xkb_keymap {\n    xkb_keycodes { include "evdev" };\n'
                     '    xkb_types { include "complete" };\n'
                     '    xkb_compat { include "complete" };\n'
                     '    xkb_symbols { include "pc+us+kestrova" };\n};\n')
    subprocess.run(["xkbcomp", "-w0", f"-I{xkb}", whole, name], check=True, timeout=30,
                   stdout=subprocess.DEVNULL)
    d = xdisplay.Display(name)
    d.screen().root.change_property(d.intern_atom("_XKB_RULES_NAMES"), Xatom.STRING, 8,
                                    b"kestrova\0pc105\0\0\0\0")
    d.sync()
    d.close()


class Side:
    """One window on its own X server: the program, its server and window manager (or, in the
    Wayland session, weston showing the program inside that server), its boxes."""

    def __init__(self, label, program, wayland):
        self.label = label
        self.program = program
        self.app_name = os.path.basename(program)
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="editcheck-")
        read_end, write_end = os.pipe()
        # -noreset: the server keeps the keys given below when its last client leaves.
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-dpi", "96",
             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        self.processes.append(server)
        if not number:
            raise SystemExit(f"FAIL  Xvfb did not start for {label}")
        # xdotool's keys and clicks go to this server.
        self.input_env = dict(os.environ, DISPLAY=f":{number}", LC_ALL="en_US.UTF-8")
        self.input_env.pop("WAYLAND_DISPLAY", None)
        give_keymap(self.input_env["DISPLAY"], TYPED, self.folder)
        if wayland:
            self.start_weston()
        else:
            self.start_openbox()
        self.program_process = None
        self.selection_holders = []

    def start_openbox(self):
        self.env = dict(self.input_env, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", TZ="UTC")
        self.selection_env = self.env
        self.reads_selections = True
        self.copier = ["xclip", "-quiet", "-selection", "clipboard", "-i"]
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        self.window_search = lambda: ["--onlyvisible", "--pid", str(self.program_process.pid),
                                      "--name", "^Kestrova$"]

    def start_weston(self):
        """weston in a window of the X server, its keyboard and mouse those of the server, with
        kiosk-shell, which shows the program full size at the top left without a frame, so
        that the form's own places are places on the screen."""
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.processes.append(subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--no-config",
             "--socket=editcheck", f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}"],
            env=dict(self.input_env, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.folder),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: os.path.exists(os.path.join(runtime, "editcheck")),
                 f"weston for {self.label}")
        wayland = dict(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="editcheck")
        self.env = dict(self.input_env, QT_QPA_PLATFORM="wayland",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", TZ="UTC", **wayland)
        self.env.pop("DISPLAY")
        # Another program's PRIMARY stays on the X server: weston keeps no PRIMARY selection.
        self.selection_env = dict(self.input_env, **wayland)
        # A text is offered by a Wayland program, as long as the script runs. The selections
        # are not read after each step: a Wayland program can read them only while it has the
        # keyboard (wl-paste takes it for a moment, which would put a focus change between the
        # steps), and through Xwayland a large one comes in pieces slower than xclip waits for.
        # The pastes show them instead, and the X11 session reads them.
        self.reads_selections = False
        self.copier = ["wl-copy", "--foreground"]
        self.window_search = lambda: ["--onlyvisible", "--class", "^Weston Compositor$"]

    def start(self, *arguments):
        self.program_process = subprocess.Popen([self.program, *arguments], env=self.env,
                                                stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL)
        self.window = wait_for(self.find_window, f"the {self.label} window")
        self.app = wait_for(self.find_application, f"{self.app_name} on the accessibility bus")
        frame = wait_for(lambda: self.named("frame", "Kestrova", self.app),
                         f"the {self.label} window on the accessibility bus")
        self.edit1 = wait_for(lambda: self.named("text", "UNIX", frame), "Edit1")
        self.edit2 = wait_for(lambda: self.named("text", "Windows", frame), "Edit2")
        time.sleep(0.3)  # the first paint and the focus

    def stop(self):
        for holder in self.selection_holders:
            holder.kill()
            holder.wait()
        self.selection_holders = []
        if self.program_process:
            self.program_process.terminate()
            self.program_process.wait(timeout=30)
            self.program_process = None
            wait_for(lambda: self.find_application() is None,
                     f"{self.app_name} to leave the accessibility bus")

    def close(self):
        self.stop()
        for process in reversed(self.processes):
            process.terminate()
            process.wait(timeout=30)
        shutil.rmtree(self.folder, ignore_errors=True)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", *self.window_search()],
                               env=self.input_env, capture_output=True, text=True, timeout=30)
        return found.stdout.split()[0] if found.stdout.split() else None

    def find_application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == self.app_name:
                return app
        return None

    @staticmethod
    def named(role, name, node):
        """The showing descendant with this role and name (the twin's own boxes are hidden)."""
        for child in node:
            if child is None:
                continue
            if (child.getRoleName() == role and child.name == name and
                    child.getState().contains(pyatspi.STATE_SHOWING)):
                return child
            found = Side.named(role, name, child)
            if found:
                return found
        return None

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.input_env, check=True, timeout=60)

    def click(self, x, button=1, repeat=1):
        """Clicks Edit1 `x` pixels from its left edge, halfway down."""
        left, top, _, height = formplace.geometry("Edit1")
        self.xdotool("mousemove", "--window", self.window, str(left + x), str(top + height // 2),
                     "click", "--repeat", str(repeat), "--delay", "60", str(button))

    def hold(self, selection, text):
        """Makes xclip the owner of `selection` with `text`, as another program would be."""
        holder = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"],
                                  env=self.selection_env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        holder.stdin.write(text.encode())
        holder.stdin.close()
        self.selection_holders.append(holder)
        time.sleep(0.2)

    def selection(self, name):
        got = subprocess.run(["xclip", "-o", "-selection", name, "-t", "UTF8_STRING"],
                             env=self.selection_env, capture_output=True, timeout=30)
        return got.stdout.decode(errors="replace") if got.returncode == 0 else None

    def boxes(self, huge):
        """What AT-SPI tells of Edit1 and Edit2, asked again while the program is busy."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                return self.read_boxes(huge)
            except GLib.Error:
                if time.monotonic() > deadline:
                    raise

    def read_boxes(self, huge):
        shown = {}
        for name, box in (("Edit1", self.edit1), ("Edit2", self.edit2)):
            text = box.queryText()
            length = text.characterCount
            selections = [text.getSelection(i) for i in range(text.getNSelections())]
            shown[name] = {
                "text": Text(text.getText(0, -1) if length <= 4096 else
                             text.getText(0, 40) + "..." + text.getText(length - 20, length),
                             length, huge),
                "caret": Place(text.caretOffset, length, huge),
                "selection": [(Place(a, length, huge), Place(b, length, huge))
                              for a, b in selections],
                "focused": box.getState().contains(pyatspi.STATE_FOCUSED),
            }
        return shown

    def selections(self, huge):
        """What xclip reads of the CLIPBOARD and PRIMARY selections; on Wayland, where only
        the pastes show them, nothing."""
        shown = {}
        for name in ("clipboard", "primary") if self.reads_selections else ():
            contents = self.selection(name)
            shown[name] = None if contents is None else Text(
                contents if len(contents) <= 4096 else contents[:40] + "..." + contents[-20:],
                len(contents), huge)
        return shown


def Text(shown, length, huge):
    """A text as compared: whole when short, else its start, its end and its length. In the
    10 MB input (NoLengthLimit) the length of a long text is told from the whole input's, or
    from the line edit's limit, whichever is nearer."""
    if huge and length > LINE_EDIT_LIMIT // 2:
        base = HUGE if length > HUGE // 2 else LINE_EDIT_LIMIT
        return f"{shown[:40]!r} NoLengthLimit:full{length - base:+d}"
    return repr(shown) if length <= 4096 else f"{shown!r} ({length})"


def Place(offset, length, huge):
    """A place as compared; in a long text of the 10 MB input (NoLengthLimit) one in the text's
    second half counts from its end."""
    if huge and length > LINE_EDIT_LIMIT // 2 and offset > length // 2:
        return f"NoLengthLimit:end-{length - offset}"
    return offset


def settled(side, huge):
    """The side's state once two readings of its boxes a little apart agree; the selections
    are set by the same key or click, so they are read once, after."""
    before = side.boxes(huge)
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        time.sleep(0.08)
        now = side.boxes(huge)
        if now == before:
            break
        before = now
    before.update(side.selections(huge))
    return before


def lines(state):
    out = []
    for name in ("Edit1", "Edit2"):
        box = state[name]
        out.append(f"{name} text {box['text']} caret {box['caret']} selection "
                   f"{box['selection']} focused {box['focused']}")
    for name in ("clipboard", "primary"):
        if name in state:
            out.append(f"{name.upper()} {state[name]}")
    return out


def compare(step, real, twin, huge):
    kestrova, line_edit = settled(real, huge), settled(twin, huge)
    if kestrova == line_edit:
        box = kestrova["Edit1"]
        print(f"ok    {step}: Edit1 {box['text']} caret {box['caret']} "
              f"selection {box['selection']}", flush=True)
        return
    failures.append(step)
    print(f"FAIL  {step}", flush=True)
    for mine, theirs in zip(lines(kestrova), lines(line_edit)):
        if mine != theirs:
            print(f"        TEdit     {mine}\n        QLineEdit {theirs}")


def key(*keys):
    return lambda side: side.xdotool("key", "--delay", "40", *keys)


def typed(text):
    return lambda side: side.xdotool("type", "--delay", "150", text)


def click(x, button=1, repeat=1):
    return lambda side: side.click(x, button, repeat)


def hold(selection, text):
    return lambda side: side.hold(selection, text)


def paste_file(path):
    """Puts the file's text on the clipboard, as another program would, and pastes it."""
    def run(side):
        with open(path) as text:
            side.selection_holders.append(subprocess.Popen(
                side.copier, env=side.selection_env, stdin=text, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        side.xdotool("key", "ctrl+v")
    return run


# The steps every input goes through after it is in Edit1 (the cursor at its end).
COMMON = [
    ("Home", key("Home")),
    ("End", key("End")),
    ("Left x3", key("Left", "Left", "Left")),
    ("Right x2", key("Right", "Right")),
    ("Shift+Left x2", key("shift+Left", "shift+Left")),
    ("Shift+Right", key("shift+Right")),
    ("Ctrl+C", key("ctrl+c")),
    ("Home, Shift+End", key("Home", "shift+End")),
    ("click at 30", click(30)),
    ("double click at 20", click(20, repeat=2)),
    ("triple click at 40", click(40, repeat=3)),
    ("Ctrl+C after the triple click", key("ctrl+c")),
    ("End, Ctrl+V", key("End", "ctrl+v")),
    ("Ctrl+Z", key("ctrl+z")),
    ("Ctrl+Shift+Z", key("ctrl+shift+z")),
    ("Ctrl+Z x2", key("ctrl+z", "ctrl+z")),
    ("Ctrl+Y", key("ctrl+y")),
    ("PRIMARY held by another program", hold("primary", "4242")),
    ("middle click at 10", click(10, button=2)),
    ("Tab out", key("Tab")),
    ("Shift+Tab in", key("shift+Tab")),
    ("type 7 over the selection", typed("7")),
    ("Ctrl+Z after Tab in", key("ctrl+z")),
    ("Home, Right x2, Ctrl+K", key("Home", "Right", "Right", "ctrl+k")),
    ("Ctrl+Z", key("ctrl+z")),
    ("End, Left x2, Ctrl+U", key("End", "Left", "Left", "ctrl+u")),
    ("Ctrl+Z", key("ctrl+z")),
    ("End, Backspace", key("End", "BackSpace")),
    ("Backspace", key("BackSpace")),
    ("Ctrl+Z", key("ctrl+z")),
    ("Ctrl+A, Ctrl+C", key("ctrl+a", "ctrl+c")),
    ("Delete, Ctrl+Z", key("Delete", "ctrl+z")),
]

INPUTS = [
    ("Hebrew", [("click into Edit1", click(60)),
                ("type digits", typed("1700")),
                ("type Hebrew", typed(" שלום עולם ")),
                ("type digits after it", typed("42")),
                ("Left x4 through the Hebrew", key("Left", "Left", "Left", "Left")),
                ("Right x3 through the Hebrew", key("Right", "Right", "Right")),
                ("ctrl+Left", key("ctrl+Left")),
                ("ctrl+shift+Right", key("ctrl+shift+Right")),
                ("End", key("End"))]),
    ("emoji", [("click into Edit1", click(60)),
               ("type digits", typed("12")),
               ("type an emoji", typed("\U0001F600")),
               ("type an emoji with a skin tone", typed("\U0001F44D\U0001F3FD")),
               ("type digits after them", typed("34")),
               ("Left x3 over the emoji", key("Left", "Left", "Left")),
               ("Backspace over the emoji", key("BackSpace")),
               ("Shift+Left over the emoji", key("shift+Left")),
               ("End", key("End"))]),
]


# The window systems, named on the command line; both when none is.
SESSIONS = {"X11": False, "Wayland": True}

# Every character the scripts type, for give_keymap().
TYPED = "שלום עולם \U0001F600\U0001F44D\U0001F3FD"


def huge_input(path):
    """The 10 MB script: nothing typed while the line edit is at its limit."""
    return ("10 MB", [("click into Edit1", click(60)),
                      ("paste 10 MB", paste_file(path)),
                      ("Home", key("Home")),
                      ("Shift+Right x3", key("shift+Right", "shift+Right", "shift+Right")),
                      ("Ctrl+C", key("ctrl+c")),
                      ("Delete", key("Delete")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("Ctrl+Right", key("ctrl+Right")),
                      ("End, Left x2", key("End", "Left", "Left")),
                      ("Shift+Home", key("shift+Home")),
                      ("click at 30", click(30)),
                      ("double click at 20", click(20, repeat=2)),
                      ("triple click at 40", click(40, repeat=3)),
                      ("type 5 over the selection", typed("5")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("Ctrl+Shift+Z", key("ctrl+shift+z")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("Home, Right x2, Ctrl+K", key("Home", "Right", "Right", "ctrl+k")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("End, Left x2, Ctrl+U", key("End", "Left", "Left", "ctrl+u")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("End, Backspace", key("End", "BackSpace")),
                      ("Ctrl+Z", key("ctrl+z")),
                      ("Tab out", key("Tab")),
                      ("Shift+Tab in", key("shift+Tab")),
                      ("Ctrl+C", key("ctrl+c")),
                      ("Delete, Ctrl+Z", key("Delete", "ctrl+z"))], False)


def run(name, steps, real, twin, common=True):
    huge = name == "10 MB"
    print(f"{name}:", flush=True)
    began = time.monotonic()
    for side in (real, twin):
        side.start()
    try:
        compare("the window opened", real, twin, huge)
        for step, action in steps + (COMMON if common else []):
            for side in (real, twin):
                action(side)
            compare(step, real, twin, huge)
    finally:
        for side in (real, twin):
            side.stop()
    print(f"      {name}: {time.monotonic() - began:.0f} s", flush=True)


def session(wayland, program, twin_program, chosen, path):
    """Every chosen input on both sides, on X11 or on Wayland."""
    print("Wayland (weston):" if wayland else "X11 (openbox):", flush=True)
    real = Side("kestrova", program, wayland)
    try:
        twin = Side("line edit", twin_program, wayland)
        try:
            for name, steps, *common in INPUTS + [huge_input(path)]:
                if not chosen or name.replace(" ", "") in chosen:
                    run(name, steps, real, twin, *common)
        finally:
            twin.close()
    finally:
        real.close()


def main():
    program, twin_program = map(os.path.abspath, sys.argv[1:3])
    chosen = [a for a in sys.argv[3:] if a not in SESSIONS]
    sessions = [a for a in sys.argv[3:] if a in SESSIONS] or list(SESSIONS)
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"editcheck-{os.getpid()}.txt")
    try:
        with open(path, "w") as text:
            text.write("7" * HUGE)
        for name in sessions:
            session(SESSIONS[name], program, twin_program, chosen, path)
    finally:
        os.remove(path)
    print(f"{len(failures)} steps differ" if failures
          else "Edit check: the window's boxes and the line edits agree")
    raise SystemExit(1 if failures else 0)


if __name__ == "__main__":
    main()
