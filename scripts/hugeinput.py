"""Drives the real Linux window with a huge paste and measures how soon it is usable again.

Usage: /usr/bin/python3 scripts/hugeinput.py PROGRAM [SHOTS_DIR]
(run by scripts/hugeinput.sh, on the X server of $DISPLAY with a window manager running)

For each size (100 KB, 1 MB, 10 MB of digits, which is no valid stamp) a fresh program is
started on the X server (Xvfb, 1024 x 768, from scripts/lib/desktop-session.sh) under its window
manager (openbox):
  1. the text is put on the clipboard (xclip), Edit1 is clicked and Ctrl+V pressed;
  2. "painted" is the first moment Edit1 shows text on the screen, "answers" the moment the
     program answers a _NET_WM_PING sent right after the key (its event loop is free again);
  3. Button1 is clicked: "box shown" is the moment the error box is mapped, "box painted" the
     first moment its pixels are the box's own (none of the root's colour left inside it);
     the box must lie inside the screen, then Enter closes it;
  4. Edit1 holds the text's first part, as much as its limit (ui/Edit.h) lets in: selected,
     copied and compared off the clipboard;
  5. the peak memory is VmHWM of the program's /proc entry;
  6. in the box filled from the 10 MB text, single keys (a typed digit, Backspace, an undo, a
     cursor move), sent through XTEST: the program's time for each is the median time from the
     key to the answer of a ping sent right after it, less the median answer time of a ping
     alone.
Times are from the key press or the click, read on this side of the X connection.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, Xatom, display as xdisplay, protocol
from Xlib.ext import xtest

import formplace

SIZES = [("100 KB", 100_000), ("1 MB", 1_000_000), ("10 MB", 10_000_000)]
ROOT_COLOUR = 0xFF00FF  # magenta: any of it inside a window means the window is not painted
MAIN_TITLE = "Kestrova"
TIMEOUT = 600.0
KEY_ROUNDS = 25
KEY_GOAL = 0.016  # a key handled and painted within a frame


def box_limit():
    """The boxes' limit, as ui/Edit.h sets it."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "Edit.h")
    with open(header) as source:
        return int(re.search(r"MaxLength = ([\d']+);", source.read())[1].replace("'", ""))


def wait_for(condition, what, timeout=TIMEOUT, pause=0.002):
    deadline = time.perf_counter() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.perf_counter() > deadline:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(pause)


class Screen:
    def __init__(self, name):
        self.name = name
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.size = (self.d.screen().width_in_pixels, self.d.screen().height_in_pixels)
        self.atom = self.d.intern_atom
        self.root.change_attributes(background_pixel=ROOT_COLOUR,
                                    event_mask=X.StructureNotifyMask)
        self.root.clear_area()
        self.d.sync()

    def clients(self):
        """The managed top-level windows, by their titles."""
        listed = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        windows = {}
        for wid in listed.value if listed else []:
            window = self.d.create_resource_object("window", wid)
            try:
                name = window.get_full_property(self.atom("_NET_WM_NAME"),
                                                self.atom("UTF8_STRING"))
                title = name.value.decode() if name else window.get_wm_name()
                windows[window] = title
            except Exception:  # closed while we looked
                pass
        return windows

    def client_titled(self, title, viewable=True):
        for window, name in self.clients().items():
            try:
                if name == title and (not viewable or
                                      window.get_attributes().map_state == X.IsViewable):
                    return window
            except Exception:
                pass
        return None

    def rectangle(self, window):
        """The window's client area in root coordinates: (x, y, width, height)."""
        geometry = window.get_geometry()
        origin = self.root.translate_coords(window, 0, 0)
        return origin.x, origin.y, geometry.width, geometry.height

    def frame_rectangle(self, window):
        """The window's outer frame (the window manager's decoration) in root coordinates."""
        frame = window
        while True:
            parent = frame.query_tree().parent
            if parent.id == self.root.id:
                break
            frame = parent
        return self.rectangle(frame)

    def pixels(self, x, y, width, height):
        """The screen's pixels in the part of a rectangle that is on the screen, as 0xRRGGBB."""
        right, bottom = min(x + width, self.size[0]), min(y + height, self.size[1])
        x, y = max(x, 0), max(y, 0)
        width, height = right - x, bottom - y
        if width <= 0 or height <= 0:
            return []
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [int.from_bytes(data[i:i + 3], "little") for i in range(0, len(data), 4)]

    def ping(self, window, stamp):
        """Sends _NET_WM_PING with `stamp` to `window`; it answers to the root, as StructureNotify."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("_NET_WM_PING"), stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.d.flush()

    def pong(self, stamp):
        """Whether the answer to the ping with `stamp` has come."""
        while self.d.pending_events():
            event = self.d.next_event()
            if (event.type == X.ClientMessage and
                    event.client_type == self.atom("WM_PROTOCOLS") and
                    event.data[1][0] == self.atom("_NET_WM_PING") and
                    event.data[1][1] == stamp):
                return True
        return False


def dark(colour):
    return sum((colour >> shift) & 0xFF for shift in (0, 8, 16)) < 3 * 100


def peak_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


def key_times(screen, window):
    """The program's own time for single keys in the focused box, in seconds, by kind."""
    d = screen.d

    def tap(*names):
        codes = [d.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(d, X.KeyRelease, code)

    stamp = [1000]

    def round_trip(action):
        stamp[0] += 1
        start = time.perf_counter()
        action()
        screen.ping(window, stamp[0])
        wait_for(lambda: screen.pong(stamp[0]), "the program's answer", 30, pause=0)
        return time.perf_counter() - start

    # Each kind: what comes first (untimed), then the key timed.
    kinds = [("a ping alone", None, lambda: None),
             ("a typed digit", None, lambda: tap("1")),
             ("Backspace", None, lambda: tap("BackSpace")),
             ("an undo", lambda: tap("1"), lambda: tap("Control_L", "z")),
             ("a cursor move", None, lambda: tap("Left"))]
    medians = {}
    for name, before, key in kinds:
        samples = []
        for _ in range(KEY_ROUNDS):
            if before:
                round_trip(before)
            samples.append(round_trip(key))
        medians[name] = sorted(samples)[len(samples) // 2]
    alone = medians.pop("a ping alone")
    return {name: max(0.0, median - alone) for name, median in medians.items()}


def xdotool(display, *arguments):
    subprocess.run(["xdotool", *arguments], check=True, env=dict(os.environ, DISPLAY=display))


def click(screen, window, control):
    """Clicks the middle of a control of Form1, at its place in the stored layout."""
    x, y = formplace.centre(control)
    xdotool(screen.name, "mousemove", "--window", str(window.id), str(x), str(y), "click", "1")


def measure(screen, program, label, size, text_file, shots):
    env = dict(os.environ, DISPLAY=screen.name, LC_ALL="en_US.UTF-8", TZ="UTC",
               QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    kestrova = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    clipboard = None
    try:
        main = wait_for(lambda: screen.client_titled(MAIN_TITLE), "the main window", 30)
        time.sleep(0.3)  # the first paint and the focus
        clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i",
                                      text_file], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        wait_for(lambda: screen.d.get_selection_owner(screen.atom("CLIPBOARD")) != X.NONE,
                 "the clipboard", 30)

        mx, my, _, _ = screen.rectangle(main)
        left, top, width, height = formplace.geometry("Edit1")
        edit1 = (mx + left + 3, my + top + 3, width - 6, height - 6)
        click(screen, main, "Edit1")
        time.sleep(0.3)

        start = time.perf_counter()
        xdotool(screen.name, "key", "ctrl+v")
        screen.ping(main, 1)
        painted = answered = None
        while painted is None or answered is None:
            now = time.perf_counter() - start
            if answered is None and screen.pong(1):
                answered = now
            if painted is None and sum(map(dark, screen.pixels(*edit1))) > 20:
                painted = now
            if now > TIMEOUT:
                raise RuntimeError("the paste never showed")
            time.sleep(0.002)

        start = time.perf_counter()
        click(screen, main, "Button1")
        box = wait_for(lambda: screen.client_titled(os.path.basename(program)), "the error box")
        shown = time.perf_counter() - start

        def box_painted():
            colours = screen.pixels(*screen.rectangle(box))
            return ROOT_COLOUR not in colours and any(map(dark, colours))

        wait_for(box_painted, "the error box's paint", pause=0.001)
        box_paint = time.perf_counter() - start
        # Framed once the window manager declares the frame it put around the box.
        wait_for(lambda: box.get_full_property(screen.atom("_NET_FRAME_EXTENTS"),
                                               Xatom.CARDINAL), "the error box's frame", 30)
        frame = screen.frame_rectangle(box)
        inside = (frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen.size[0] and
                  frame[1] + frame[3] <= screen.size[1])
        if shots:
            shot = os.path.join(shots, f"hugeinput-{label}.png")
            subprocess.run(f"xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > '{shot}'",
                           shell=True, check=True, env=env)
        xdotool(screen.name, "key", "Return")
        wait_for(lambda: screen.client_titled(os.path.basename(program)) is None,
                 "the error box to close", 30)
        # Edit1 holds the text's first part: select all, copy, and compare what the clipboard holds
        # (before the keys below change it).
        click(screen, main, "Edit1")
        pasted_from = screen.d.get_selection_owner(screen.atom("CLIPBOARD"))
        xdotool(screen.name, "key", "ctrl+a", "ctrl+c")
        # Copied once the program owns the clipboard in xclip's place.
        wait_for(lambda: screen.d.get_selection_owner(screen.atom("CLIPBOARD"))
                 not in (pasted_from, X.NONE), "the copy", 30)
        copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                                capture_output=True, check=True, timeout=60).stdout
        kept = copied == b"7" * min(size, box_limit())
        keys = None
        if size >= 10_000_000:
            click(screen, main, "Edit1")
            time.sleep(0.3)
            keys = key_times(screen, main)
        peak = peak_megabytes(kestrova.pid)
        return painted, answered, shown, box_paint, frame, inside, kept, peak, keys
    finally:
        if clipboard:
            clipboard.kill()
            clipboard.wait()
        kestrova.terminate()
        kestrova.wait()


def main():
    program = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    screen = Screen(os.environ["DISPLAY"])
    print(f"Huge input on the Linux window (Xvfb {screen.size[0]} x {screen.size[1]}, openbox), "
          "times in seconds:")
    print("| pasted | Edit1 painted | answers again | error box shown | error box painted "
          "| box inside the screen | Edit1 keeps its first part | peak memory (MiB) |")
    print("|---|--:|--:|--:|--:|---|---|--:|")
    failed = False
    key_figures = {}
    for label, size in SIZES:
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as text:
            text.write("7" * size)
            text.flush()
            painted, answered, shown, box_paint, frame, inside, kept, peak, keys = measure(
                screen, program, label.replace(" ", ""), size, text.name, shots)
        key_figures = keys or key_figures
        print(f"| {label} | {painted:.3f} | {answered:.3f} | {shown:.3f} | {box_paint:.3f} "
              f"| {'yes' if inside else 'NO'} {frame[2]}x{frame[3]}+{frame[0]}+{frame[1]} "
              f"| {'yes' if kept else 'NO'} | {peak:.0f} |", flush=True)
        failed |= (not inside or not kept or max(painted, answered) > 1 or box_paint > 0.5
                   or peak >= 200)
    print("Goals: painted and answering within 1 s of the paste, the error box painted within "
          "0.5 s of the click, inside the screen, peak memory under 200 MiB: "
          + ("missed" if failed else "met"))
    print()
    print("Single keys in the box filled from the 10 MB text, the program's own time (ms):")
    print("| key | time |")
    print("|---|--:|")
    for name, seconds in key_figures.items():
        print(f"| {name} | {seconds * 1000:.2f} |")
    slow = not key_figures or max(key_figures.values()) > KEY_GOAL
    failed |= slow
    print("Goal: each key within 16 ms: " + ("missed" if slow else "met"))


if __name__ == "__main__":
    main()
