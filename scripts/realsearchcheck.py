#!/usr/bin/python3
"""The search in the real hosts, driven as a user does, for scripts/realsearchcheck.sh (which
starts the X server, the buses, the accessibility bus and the host; this drives them with
xdotool and reads them).

  gnome:   GNOME Shell (already starting): the overview's search typed into, the rows of
           Kestrova's provider read from the Shell's own actors (org.gnome.Shell.Eval), a row
           chosen with Enter, another with a click, the provider's icon clicked after a stamp and
           after a marked one.
  krunner: KRunner (already starting): the same texts asked of KRunner's engine (krunner-query,
           the same RunnerManager the window uses) for each match's text, subtext, type,
           relevance and whether it may wrap, and typed into KRunner's window, whose rows are
           read through AT-SPI; a row chosen with Enter, another with Down and Enter.
  krunner-wrap: KRunner (already starting) in the machine's fonts, in Hong Kong: a row too wide
           for its room wraps rather than being cut.

  readings: the installed window's own readings of each stamp offered, typed and clicked as a
           user does (scripts/lib/window.sh), the expected texts of the two parts above.

Each Kestrova window that opens is read through AT-SPI (its boxes and its check box), then closed.
Screenshots go to OUTPUT.

Usage: scripts/realsearchcheck.py OPTIONS readings|gnome|krunner|wrap-readings|krunner-wrap
  OPTIONS: --output OUTPUT --app-id APP_ID --object-path PATH (the service's object)
           [--krunner-query PROGRAM] (for krunner and krunner-wrap)
  readings writes OUTPUT/readings.json, which gnome and krunner read; wrap-readings the window's
  readings of the wide stamp in OUTPUT/wrap-readings.json, which krunner-wrap reads.
Exits with 1 when an expectation fails.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

STAMP = "1700000000"
# The texts typed: a stamp, the same stamp in hexadecimal (which KRunner's calculator answers
# too), a year marked as a stamp, a year and a word. Only the first three are stamps; each names
# the stamp the window is given.
OFFERED = {STAMP: STAMP, "0x6553F100": "0x6553F100", "@2024": "2024"}
QUIET = ["2024", "hello"]
# What the service says of each reading: GNOME's description of the calendar reading's row and of
# the UTC reading's; the word KRunner's UTC row carries after the date.
DESCRIPTIONS = ["Calendar reading", "UTC to local time"]
KRUNNER_MARKER = " (local)"
# KRunner's kinds of match: a text that only looks like a stamp is a possible match, ranked below
# the answers other runners are sure of; a text marked with "@" is an exact match.
POSSIBLE_MATCH = 30
EXACT_MATCH = 100
WINDOW_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib", "window.sh")
# Bounds against a hang only: each wait ends on the event it waits for.
HOST_START_SECONDS = 120
EVENT_SECONDS = 30
# A text that gives no row is seen as the window's rows staying free of Kestrova's for this long
# once the window shows the text (the engine itself has already said it has none).
QUIET_SECONDS = 1.5
# How long a window opened is read before its boxes are taken as they are.
SETTLE_SECONDS = 5

failures = 0


def check(condition, what):
    global failures
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures += 1
    return condition


def info(what):
    print("      " + what, flush=True)


def wait_until(probe, seconds=EVENT_SECONDS, interval=0.1):
    """Calls probe until it returns something true; returns that, or None after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


def run(*arguments):
    return subprocess.run(arguments, capture_output=True, text=True, timeout=60).stdout


def screenshot(output, name):
    path = os.path.join(output, name + ".png")
    with open(path, "wb") as picture:
        subprocess.run("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng", shell=True,
                       stdout=picture, check=True, timeout=60)
    info(f"screenshot {path}")


def window_helper(function, *arguments):
    """One function of scripts/lib/window.sh; returns what it prints, without the newline."""
    return run("bash", "-c", f'source "{WINDOW_SH}"; "$@"', "window.sh", function,
               *arguments).rstrip("\n")


def kestrova_windows():
    return set(run("xdotool", "search", "--onlyvisible", "--name", "^Kestrova$").split())


def new_window(before):
    """Waits for a Kestrova window that was not in `before`; returns its id or None."""
    found = wait_until(lambda: kestrova_windows() - before)
    return sorted(found)[0] if found else None


def clipboard():
    return run("timeout", "2", "xclip", "-o", "-selection", "clipboard")


# What the clipboard holds before a choice, so that a choice that copies nothing is seen.
NOTHING_COPIED = "(nothing copied)"


def forget_clipboard():
    """Puts NOTHING_COPIED on the clipboard (xclip serves it until another program takes it)."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=NOTHING_COPIED, text=True,
                   timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: clipboard() == NOTHING_COPIED, seconds=5)


def accessible_children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find_all(accessible, role):
    found = []
    for child in accessible_children(accessible):
        if child is None:
            continue
        if child.get_role() == role:
            found.append(child)
        found.extend(find_all(child, role))
    return found


def accessible_text(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def applications(name):
    return [a for a in accessible_children(Atspi.get_desktop(0)) if a and a.get_name() == name]


def window_boxes(window):
    """What Kestrova's window `window` shows, read as a screen reader does: {"Edit1", "Edit2":
    the boxes' texts, "CheckBox1": whether "Source is GMT" is set}; None while it is not there."""
    pid = int(run("xdotool", "getwindowpid", window).strip() or 0)
    try:
        for application in applications("kestrova"):
            if application.get_process_id() != pid:
                continue
            boxes = {t.get_name(): t for t in find_all(application, Atspi.Role.TEXT)}
            checks = find_all(application, Atspi.Role.CHECK_BOX)
            if "UNIX" in boxes and "Windows" in boxes and checks:
                return {"Edit1": accessible_text(boxes["UNIX"]),
                        "Edit2": accessible_text(boxes["Windows"]),
                        "CheckBox1": checks[0].get_state_set().contains(Atspi.StateType.CHECKED)}
    except GLib.Error:
        pass  # the window changed while it was read: read again
    return None


def close_window(window):
    """Ends the program of the window (started by this script, or by the service on its bus)."""
    pid = run("xdotool", "getwindowpid", window).strip()
    if pid:
        os.kill(int(pid), 15)
    wait_until(lambda: window not in kestrova_windows())


def window_readings(stamp):
    """What the installed window shows for `stamp` with "Source is GMT" clear, then set, typed
    and clicked as a user does."""
    program = shutil.which("kestrova")
    info(f"the installed window: {program}")
    before = kestrova_windows()
    subprocess.Popen([program], stderr=subprocess.DEVNULL)
    window = new_window(before)
    if not window or not wait_until(lambda: window_boxes(window)):
        sys.exit("FAIL  the installed window did not open")
    window_helper("window_type", window, "Edit1", stamp)
    readings = []
    for gmt in (False, True):
        window_helper("window_click", window, "Button1")

        def converted():
            boxes = window_boxes(window) or {}
            return boxes.get("CheckBox1") == gmt and boxes.get("Edit2") not in ("", *readings) \
                and boxes["Edit2"]

        readings.append(wait_until(converted) or "")
        window_helper("window_click", window, "CheckBox1")
    close_window(window)
    info(f"the window shows '{readings[0]}' and '{readings[1]}' for {stamp}")
    return readings


def check_opened(host, how, before, stamp, reading, gmt, copied=None):
    """Checks the window that choosing opened: the stamp in Edit1, `reading` in Edit2, "Source
    is GMT" set when `gmt`; and, when `copied` is given, that the host copied it."""
    window = new_window(before)
    if not check(window is not None, f"{host}: {how} opens a Kestrova window"):
        return None
    if copied is not None:
        text = clipboard()
        check(text == copied, f"{host}: {how} copies '{copied}' (the clipboard holds '{text}')")
    if not check(wait_until(lambda: window_boxes(window)) is not None,
                 f"{host}: the window opened shows itself through AT-SPI"):
        return window
    expected = {"Edit1": stamp, "Edit2": reading, "CheckBox1": gmt}
    # The window may convert once it runs: its boxes are read until they are as expected, or
    # for a few seconds when they are not.

    def as_expected():
        boxes = window_boxes(window)
        return boxes if boxes == expected else None

    boxes = wait_until(as_expected, seconds=SETTLE_SECONDS) or window_boxes(window) or {}
    check(boxes.get("Edit1") == stamp,
          f"{host}: the window opened holds {stamp} in Edit1 (it holds '{boxes.get('Edit1')}')")
    check(boxes.get("Edit2") == reading,
          f"{host}: the window opened shows '{reading}' in Edit2 (it shows "
          f"'{boxes.get('Edit2')}')")
    check(boxes.get("CheckBox1") == gmt, f"{host}: the window opened has \"Source is GMT\" "
          f"{'set' if gmt else 'clear'}")
    return window


def bus_calls(path, object_path, interface):
    """The calls made to `interface` of the object `object_path` in a dbus-monitor log: (method,
    arguments as written)."""
    calls, current = [], None
    with open(path, errors="replace") as log:
        for line in log:
            if not line.startswith(" "):
                current = None
                if line.startswith("method call") and f"path={object_path};" in line \
                        and f"interface={interface};" in line:
                    current = (line.rsplit("member=", 1)[1].strip(), [])
                    calls.append(current)
            elif current is not None and line.strip():
                word = line.strip()
                current[1].append("[" if word == "array [" else word.split(" ", 1)[-1])
    return [(method, ", ".join(words).replace("[, ", "[").replace(", ]", "]"))
            for method, words in calls]


def report_calls(path, object_path, interface, methods):
    """Prints each call of `methods` the host made to the service, as it went on the bus, then
    how many calls of each method it made in all."""
    calls = bus_calls(path, object_path, interface)
    for method, arguments in calls:
        if method in methods:
            info(f"the host called {method}({arguments})")
    counts = {}
    for method, _ in calls:
        counts[method] = counts.get(method, 0) + 1
    info("calls in all: " + ", ".join(f"{method} {count}" for method, count in counts.items()))


def slug(text):
    """A file name's part for `text`: "@2024" is "at-2024", "Enter on it" "enter-on-it"."""
    return "".join(c if c.isalnum() else "-" for c in text.replace("@", "at-")).strip("-").lower()


# GNOME Shell -----------------------------------------------------------------------------------

# The overview's state as the Shell holds it: the search, whether it is still running, and the
# rows of Kestrova's provider with their labels, metas and places on the screen.
SHELL_STATE = """(() => {
    const Main = imports.ui.main;
    const view = Main.overview._overview._controls._searchController._searchResults;
    const provider = view._providers.find(p => p.id === %s);
    const place = actor => {
        const [x, y] = actor.get_transformed_position();
        const [width, height] = actor.get_transformed_size();
        return {x, y, width, height};
    };
    const shown = provider && provider.display.visible;
    return {
        marked: !!provider && provider.realSearchCheckMark === true,
        overview: Main.overview.visible && !Main.overview.animationInProgress,
        entry: Main.overview.searchEntry.get_text(),
        terms: view.terms,
        searching: view.searchInProgress || view._searchTimeoutId > 0,
        provider: !!provider,
        providerIcon: provider ? place(provider.display.providerInfo) : null,
        rows: shown ? provider.display._content.get_children().map(row => ({
            title: row.label_actor.get_text(),
            description: row._descriptionLabel ? row._descriptionLabel.get_text() : '',
            cut: [row.label_actor, row._descriptionLabel].filter(label => label)
                .filter(label => label.clutter_text.get_layout().is_ellipsized())
                .map(label => label.get_text()),
            meta: {name: row.metaInfo.name, description: row.metaInfo.description ?? null,
                   clipboardText: row.metaInfo.clipboardText ?? null},
            place: place(row),
        })) : [],
    };
})()"""


# Marks Kestrova's provider object. The Shell makes its providers anew when the installed
# programs change (as it may soon after it starts); a search that ends on an unmarked provider
# ran on one that was since replaced, and is typed again.
SHELL_MARK = """(() => {
    const view = imports.ui.main.overview._overview._controls._searchController._searchResults;
    const provider = view._providers.find(p => p.id === %s);
    if (provider)
        provider.realSearchCheckMark = true;
    return !!provider;
})()"""
SEARCH_TRIES = 3


class TShell:
    def __init__(self, app_id):
        self.FBus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.FState = SHELL_STATE % json.dumps(app_id + ".desktop")
        self.FMark = SHELL_MARK % json.dumps(app_id + ".desktop")

    def evaluate(self, code):
        """The value of `code` in the Shell, or None while the Shell does not answer."""
        try:
            ok, text = self.FBus.call_sync(
                "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                GLib.Variant("(s)", (code,)), GLib.VariantType("(bs)"),
                Gio.DBusCallFlags.NO_AUTO_START, 10000, None).unpack()
        except GLib.Error:
            return None
        if not ok:
            return None
        return json.loads(text) if text else None

    def state(self):
        return self.evaluate(self.FState)

    def overview(self):
        """Opens the overview with the Super key, as a user does, and waits for it."""
        if not (self.state() or {}).get("overview"):
            run("xdotool", "key", "super")
        return wait_until(lambda: (self.state() or {}).get("overview"))

    def search(self, text):
        """Types `text` into the overview's search; returns the state once the search is done."""
        for _ in range(SEARCH_TRIES):
            if not self.overview():
                return None
            self.evaluate(self.FMark)
            run("xdotool", "key", "ctrl+a", "BackSpace")
            wait_until(lambda: (self.state() or {}).get("entry") == "")
            run("xdotool", "type", "--delay", "40", "--", text)

            def done():
                state = self.state()
                return state if state and state["entry"] == text \
                    and state["terms"] == text.split() and not state["searching"] else None

            state = wait_until(done)
            if state is None or state["marked"]:
                return state
            info("GNOME Shell made its search providers anew during the search: typed again")
        return None


def click(place, x_offset=None):
    x = place["x"] + (x_offset if x_offset is not None else place["width"] / 2)
    y = place["y"] + place["height"] / 2
    run("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "1")


def gnome_rows(text, rows, readings):
    """Checks the rows GNOME Shell shows of Kestrova's provider for the search `text`."""
    for row in rows:
        info(f"row '{row['title']}' | '{row['description']}' | clipboardText "
             f"{row['meta']['clipboardText']!r}")
    if text not in OFFERED:
        check(not rows, f"GNOME Shell: {text} gives no row from Kestrova (it gives {len(rows)})")
        return
    titles = [r["title"] for r in rows]
    check(titles == readings[OFFERED[text]],
          f"GNOME Shell: {text} gives two rows, the calendar reading first, titled as the window "
          f"shows them (it gives {titles})")
    descriptions = [r["description"] for r in rows]
    check(descriptions == DESCRIPTIONS, f"GNOME Shell: the rows' descriptions are "
          f"{DESCRIPTIONS} (they are {descriptions})")
    cut = [label for r in rows for label in r["cut"]]
    check(rows and not cut,
          f"GNOME Shell: every row's title and description are shown whole (cut: {cut})")
    check(rows and all(r["meta"]["clipboardText"] == r["title"] for r in rows),
          "GNOME Shell: each result's clipboardText is its title, the date")


def gnome(arguments):
    shell = TShell(arguments.app_id)
    if not wait_until(lambda: (shell.state() or {}).get("overview"), HOST_START_SECONDS):
        sys.exit("FAIL  GNOME Shell did not start with its overview and Eval")
    check(shell.state()["provider"], "GNOME Shell: Kestrova's provider is loaded")
    readings = read_readings(arguments)
    calendar, gmt = readings[STAMP]
    output = arguments.output

    for text in [*OFFERED, *QUIET]:
        state = shell.search(text)
        if not check(state is not None, f"GNOME Shell: the search for {text} finishes"):
            continue
        screenshot(output, f"gnome-{slug(text)}")
        gnome_rows(text, state["rows"], readings)

    # Enter chooses the first row, the calendar reading.
    shell.search(STAMP)
    before = kestrova_windows()
    forget_clipboard()
    run("xdotool", "key", "Return")
    window = check_opened("GNOME Shell", "Enter on the calendar reading", before, STAMP,
                          calendar, False, copied=calendar)
    if window:
        screenshot(output, "gnome-enter-window")
        close_window(window)

    # A click on the UTC reading's row.
    state = shell.search(STAMP)
    if state and len(state["rows"]) == 2:
        before = kestrova_windows()
        forget_clipboard()
        click(state["rows"][1]["place"], x_offset=40)
        window = check_opened("GNOME Shell", "a click on the UTC reading", before, STAMP, gmt,
                              True, copied=gmt)
        if window:
            screenshot(output, "gnome-click-window")
            close_window(window)

    # A click on the provider's icon: the program's own search, opened at the searched stamp
    # (without the "@" of a marked one).
    for text in [STAMP, "@2024"]:
        state = shell.search(text)
        if not (state and state["providerIcon"] and state["rows"]):
            check(False, f"GNOME Shell: Kestrova's icon after {text} (it is not there to click)")
            continue
        before = kestrova_windows()
        click(state["providerIcon"])
        window = check_opened("GNOME Shell", f"a click on Kestrova's icon after {text} "
                              "(LaunchSearch)", before, OFFERED[text],
                              readings[OFFERED[text]][0], False)
        if window:
            screenshot(output, f"gnome-icon-{slug(text)}-window")
            close_window(window)
    report_calls(os.path.join(output, "gnome-bus-calls.log"), arguments.object_path,
                 "org.gnome.Shell.SearchProvider2",
                 {"GetInitialResultSet", "GetSubsearchResultSet", "ActivateResult",
                  "LaunchSearch"})


# KRunner ---------------------------------------------------------------------------------------

def engine_matches(program, texts):
    """{text: [match]} as KRunner's engine gives them, each match's text, subtext, type,
    relevance, runner, and the widths its text and subtext need in the application's font."""
    result = subprocess.run([program, *texts], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        sys.exit(f"FAIL  krunner-query: {result.stderr.strip()[-400:]}")
    lines = [json.loads(line) for line in result.stdout.splitlines()]
    info(f"KRunner's engine asks for {lines[0]['font']}, drawn in {lines[0]['face']}")
    return {line["query"]: line["matches"] for line in lines}


def krunner_frame():
    for application in applications("krunner"):
        for frame in accessible_children(application):
            if frame and frame.get_role() == Atspi.Role.FRAME:
                return frame
    return None


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return {"x": box.x, "y": box.y, "width": box.width, "height": box.height}


def krunner_view():
    """KRunner's window as AT-SPI shows it: the search field's text, its width, and each row's
    text, its description and the labels it shows (text and width), or None while it is not up."""
    try:
        return krunner_view_now()
    except GLib.Error:
        return None  # the rows changed while they were read: read again


def krunner_view_now():
    frame = krunner_frame()
    if frame is None:
        return None
    fields = find_all(frame, Atspi.Role.TEXT)
    lists = find_all(frame, Atspi.Role.LIST)
    rows = []
    for item in (accessible_children(lists[0]) if lists else []):
        if item is None or item.get_role() != Atspi.Role.LIST_ITEM:
            continue
        labels = [{"text": label.get_name(), **extents(label)}
                  for label in find_all(item, Atspi.Role.LABEL)]
        rows.append({"text": item.get_name(), "description": item.get_description(),
                     "labels": labels, "place": extents(item)})
    return {"field": accessible_text(fields[0]) if fields else None,
            "width": extents(frame)["width"], "rows": rows}


def bus_names():
    return run("gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
               "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames")


def krunner_display():
    run("gdbus", "call", "--session", "--dest", "org.kde.krunner", "--object-path", "/App",
        "--method", "org.kde.krunner.App.display")


def krunner_search(text, category, expected):
    """Opens KRunner's window, types `text`; returns its view once Kestrova's rows are the
    `expected` texts (for none, once none has shown for a while)."""
    krunner_display()
    if not wait_until(krunner_view):
        return None
    run("xdotool", "key", "ctrl+a", "BackSpace")
    run("xdotool", "type", "--delay", "40", "--", text)

    def ours(view):
        return [r for r in view["rows"] if r["description"].endswith(f"in category {category}")]

    def shows():
        view = krunner_view()
        if not view or view["field"] != text:
            return None
        view["ours"] = ours(view)
        return view if [r["text"] for r in view["ours"]] == expected else None

    view = wait_until(shows)
    if view is None or expected:
        return view
    quiet_since = time.monotonic()
    while time.monotonic() - quiet_since < QUIET_SECONDS:
        view = shows()
        if view is None:
            return None
        time.sleep(0.1)
    return view


def styled(text):
    """`text` as styled text shows it (&, <, > and " escaped)."""
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;") \
        .replace('"', "&quot;")


def engine_rows(text, matches, others, readings):
    """Checks the matches KRunner's engine has from Kestrova for the search `text`."""
    for match in matches:
        info(f"match '{match['text']}' | subtext '{match['subtext']}' | type {match['type']} | "
             f"relevance {match['relevance']} | multiline {match['multiline']} | id "
             f"{match['id']} | actions {match['actions']}")
    if others:
        info(f"other runners: {', '.join(others)}")
    if text not in OFFERED:
        check(not matches, f"KRunner's engine: {text} gives nothing from Kestrova "
              f"(it gives {len(matches)})")
        return
    calendar, gmt = readings[OFFERED[text]]
    texts = [m["text"] for m in matches]
    check(texts == [styled(calendar), styled(gmt + KRUNNER_MARKER)],
          f"KRunner's engine: {text} gives the calendar reading first, then the UTC reading with "
          f"'{KRUNNER_MARKER.strip()}' after it, as the window shows them (it gives {texts})")
    check(matches and not any(m["subtext"] for m in matches),
          f"KRunner's engine: {text}'s matches have no subtext, shown only on the selected row")
    check(matches and all(m["multiline"] for m in matches),
          f"KRunner's engine: {text}'s matches are multiline (styled text that wraps)")
    kind = EXACT_MATCH if text.startswith("@") else POSSIBLE_MATCH
    types = [m["type"] for m in matches]
    check(types == [kind, kind], f"KRunner's engine: {text}'s matches are of type {kind} "
          f"(they are {types})")


def window_rows(text, view, matches):
    """Checks the rows KRunner's window shows for the search `text`: Kestrova's as the engine
    found them, each label whole."""
    if text in OFFERED:
        check(len(view["ours"]) == 2,
              f"KRunner: the window shows two rows of Kestrova's for {text}")
    else:
        check(not view["ours"], f"KRunner: the window shows no row of Kestrova's for {text}")
    info(f"KRunner's window is {view['width']} px wide; its rows: " +
         ", ".join(f"'{row['text']}'" for row in view["rows"]))
    widths = {}
    for match in matches:
        widths[match["text"]] = match["textWidth"]
        widths[match["subtext"]] = match["subtextWidth"]
    for row, match in zip(view["ours"], matches):
        shown = [label for label in row["labels"] if label["text"]]
        text_label = next((label for label in shown if label["text"] == match["text"]), None)
        room = row["place"]["x"] + row["place"]["width"] - text_label["x"] if text_label else 0
        info(f"row '{row['text']}' shows " + ", ".join(
            f"'{label['text']}' in {label['width']} px" for label in shown) +
            f"; from the text's left to the row's right edge: {room} px")
        for label in shown:
            needed = widths.get(label["text"])
            if needed is not None and label["text"] != match["category"]:
                check(needed <= label["width"] + 1,
                      f"KRunner: '{label['text']}' is shown whole (it needs {needed:.0f} px, has "
                      f"{label['width']})")


def krunner(arguments):
    output = arguments.output
    if not wait_until(lambda: "org.kde.krunner" in bus_names(), HOST_START_SECONDS):
        sys.exit("FAIL  KRunner did not start")
    readings = read_readings(arguments)
    calendar, gmt = readings[STAMP]
    texts = [*OFFERED, *QUIET]
    engine = engine_matches(arguments.krunner_query, texts)
    runner = arguments.app_id

    def kestrova(text):
        return [m for m in engine[text] if m["runner"] == runner]

    category = next((m["category"] for t in engine for m in kestrova(t)), "Kestrova")
    for text in texts:
        engine_rows(text, kestrova(text), [f"{m['runner']} '{m['text']}' ({m['type']}, "
                                           f"{m['relevance']})"
                                           for m in engine[text] if m["runner"] != runner],
                    readings)

    measured = False
    for text in texts:
        matches = kestrova(text)
        view = krunner_search(text, category, [m["text"] for m in matches])
        screenshot(output, f"krunner-{slug(text)}")
        if not check(view is not None, f"KRunner: the window shows {text} with Kestrova's "
                     f"{len(matches)} rows as the engine found them"):
            continue
        window_rows(text, view, matches)
        if not measured and text == STAMP and view["ours"]:
            # The engine's font is the window's: the uncut calendar reading takes as many pixels
            # in the window's label as it needs in the engine's font.
            label = next((label for label in view["ours"][0]["labels"]
                          if label["text"] == calendar), None)
            measured = check(label is not None and
                             abs(label["width"] - math.ceil(matches[0]["textWidth"])) <= 1,
                             "KRunner: the widths needed are measured in the window's own font")
        if text == STAMP:
            check(view["ours"] and view["ours"][0]["text"] == calendar,
                  "KRunner: the calendar reading is Kestrova's first row")
            utc = view["ours"][1]["text"] if len(view["ours"]) == 2 else ""
            check(utc == gmt + KRUNNER_MARKER, "KRunner: the UTC row, not selected, says what "
                  f"it is in its own text (it reads '{utc}')")
        others = [row for row in view["rows"] if row not in view["ours"]]
        if text in OFFERED and others:
            first = view["rows"].index(view["ours"][0]) if view["ours"] else -1
            info(f"Kestrova's rows come at place {first + 1} of {len(view['rows'])}")
            if not text.startswith("@"):
                check(first > 0, f"KRunner: for {text} another runner's sure answer comes first, "
                      "Kestrova's possible matches after it, still shown")

    # Enter runs the selected row, the first; Down and Enter the next.
    for keys, how, reading, is_gmt in [
            (["Return"], "Enter on the calendar reading", calendar, False),
            (["Down", "Return"], "Down and Enter on the UTC reading", gmt, True)]:
        matches = kestrova(STAMP)
        view = krunner_search(STAMP, category, [m["text"] for m in matches])
        if not view or len(view["ours"]) != 2:
            check(False, f"KRunner: {how} (the rows are not there to choose)")
            continue
        # Another runner may answer too (KRunner's calculator says "aborted" when it gives up
        # on a busy machine): its rows above Kestrova's are stepped over.
        above = view["rows"].index(view["ours"][0])
        if above:
            info(f"KRunner shows {above} row(s) of other runners first: "
                 + ", ".join(f"'{row['text']}'" for row in view["rows"][:above]))
        before = kestrova_windows()
        run("xdotool", "key", *(["Down"] * above), *keys)
        window = check_opened("KRunner", how, before, STAMP, reading, is_gmt)
        if window:
            screenshot(output, f"krunner-{slug(how)}-window")
            close_window(window)
    report_calls(os.path.join(output, "krunner-bus-calls.log"), arguments.object_path,
                 "org.kde.krunner1", {"Run"})


# A stamp whose UTC reading is wider than a KRunner row's room in DejaVu Sans 10 in Hong Kong:
# "Friday, September 05, 1902 07:36:43 AM (local)".
WIDE_STAMP = "-2124575999"


def krunner_wrap(arguments):
    """KRunner in the machine's fonts: the UTC row of WIDE_STAMP, wider than its room, wraps onto
    a second line, whole, where the calendar row takes one."""
    if not wait_until(lambda: "org.kde.krunner" in bus_names(), HOST_START_SECONDS):
        sys.exit("FAIL  KRunner did not start")
    with open(os.path.join(arguments.output, "wrap-readings.json")) as file:
        calendar, gmt = json.load(file)
    matches = [m for m in engine_matches(arguments.krunner_query, [WIDE_STAMP])[WIDE_STAMP]
               if m["runner"] == arguments.app_id]
    category = matches[0]["category"] if matches else "Kestrova"
    view = krunner_search(WIDE_STAMP, category, [m["text"] for m in matches])
    screenshot(arguments.output, "krunner-wrap")
    if not check(view is not None and len(view["ours"]) == 2,
                 f"KRunner: the window shows Kestrova's two rows for {WIDE_STAMP}"):
        return
    labels = [next((label for label in row["labels"] if label["text"] == match["text"]), None)
              for row, match in zip(view["ours"], matches)]
    if not check(all(labels), "KRunner: both rows show their text"):
        return
    for row, label, match in zip(view["ours"], labels, matches):
        info(f"row '{row['text']}' shows its text in {label['width']} x {label['height']} px (it "
             f"needs {match['textWidth']:.0f} px on one line)")
    check([m["text"] for m in matches] == [calendar, gmt + KRUNNER_MARKER],
          f"KRunner's engine: {WIDE_STAMP} gives the window's readings")
    one_line, utc = labels
    check(matches[1]["textWidth"] > utc["width"] + 1,
          f"KRunner: the UTC row's text is wider than its room ({matches[1]['textWidth']:.0f} px "
          f"of {utc['width']})")
    check(utc["height"] >= 2 * one_line["height"] - 1,
          f"KRunner: the UTC row wraps onto a second line rather than being cut (its text is "
          f"{utc['height']} px high, one line {one_line['height']})")


def readings(arguments):
    with open(os.path.join(arguments.output, "readings.json"), "w") as file:
        json.dump({stamp: window_readings(stamp) for stamp in set(OFFERED.values())}, file)


def wrap_readings(arguments):
    with open(os.path.join(arguments.output, "wrap-readings.json"), "w") as file:
        json.dump(window_readings(WIDE_STAMP), file)


def read_readings(arguments):
    """{stamp: [the calendar reading, the UTC reading]} as the installed window shows them."""
    with open(os.path.join(arguments.output, "readings.json")) as file:
        return json.load(file)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--object-path", required=True)
    parser.add_argument("--krunner-query")
    parser.add_argument("part", choices=["readings", "gnome", "krunner", "wrap-readings",
                                         "krunner-wrap"])
    arguments = parser.parse_args()
    {"readings": readings, "gnome": gnome, "krunner": krunner, "wrap-readings": wrap_readings,
     "krunner-wrap": krunner_wrap}[arguments.part](arguments)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
