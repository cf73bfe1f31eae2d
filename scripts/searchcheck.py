#!/usr/bin/python3
"""The search service as the desktops call it, on the session bus of the caller
(scripts/searchcheck.sh makes private ones).

check: the interfaces against the descriptions Debian's GNOME Shell and KRunner packages ship,
then every rule of the search through each method, the answers read with the types those
descriptions give and compared with the window's own texts. Choosing a result opens the window:
searchcheck.sh checks that.

stress: CALLS calls at gaps around the service's idle limit (searchcheck.sh sets 0.2 s), every
other one through a proxy that follows the name's owner as GNOME Shell's does (so that it may
reach a process that has just given the name up), the others by the name as gdbus sends them;
each must be answered, and rightly.

Usage: scripts/searchcheck.py check BUS_NAME OBJECT_PATH INTERFACES_DIR CALENDAR GMT
                                     CALENDAR_2024 GMT_2024
         CALENDAR, GMT: what the window shows for 1700000000 with "Source is GMT" clear and set;
         CALENDAR_2024, GMT_2024: the same for 2024.
       scripts/searchcheck.py stress BUS_NAME OBJECT_PATH CALLS
Exits with 1 when any check fails.
"""
import html
import os
import random
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

SHELL = "org.gnome.Shell.SearchProvider2"
KRUNNER = "org.kde.krunner1"
# Where Debian's packages keep each interface's description, under INTERFACES_DIR.
DESCRIPTIONS = {SHELL: "org.gnome.ShellSearchProvider2.xml", KRUNNER: "kf5_org.kde.krunner1.xml"}
# KRunner's Config is asked only of runners whose plugin file says X-Plasma-API=DBus2; ours says
# DBus.
NOT_ASKED = {(KRUNNER, "Config")}
# KRunner's kinds of match (QueryMatch::Type).
POSSIBLE_MATCH, EXACT_MATCH = 30, 100
# Numbers and words that are more likely anything but a stamp, though the window converts most.
NO_STAMPS = ["2024", "3.14", "$100", "xface", "1", "-1", "0123", "0612345678", "hello"]

failures = 0


def check(condition, what):
    global failures
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures += 1


def methods(tree, interface):
    """{method name: (in types, out types)} of `interface` in an introspection tree: what goes on
    the wire (the order of ins and outs among each other, and the names, do not)."""
    node = tree.find(f"interface[@name='{interface}']")
    if node is None:
        return {}

    def types(method, direction):
        return "".join(a.get("type") for a in method.findall("arg")
                       if a.get("direction", "in") == direction)

    return {m.get("name"): (types(m, "in"), types(m, "out")) for m in node.findall("method")}


def gdbus(*arguments):
    result = subprocess.run(["gdbus", *arguments], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        sys.exit(f"FAIL  gdbus {' '.join(arguments)}: {result.stderr.strip()}")
    return result.stdout


class Service:
    def __init__(self, name, path, described):
        self.name, self.path, self.described = name, path, described

    def call(self, interface, method, *arguments):
        """Calls the method with gdbus; returns its answer read as the described out types."""
        text = gdbus("call", "--session", "--dest", self.name, "--object-path", self.path,
                     "--method", f"{interface}.{method}", *arguments)
        outs = self.described[interface][method][1]
        return GLib.Variant.parse(GLib.VariantType(f"({outs})"), text.strip(), None, None).unpack()


def words(*terms):
    """A GNOME Shell search's words, as gdbus reads a string array."""
    return "@as []" if not terms else str(list(terms))


def escaped(text):
    """`text` as styled text: how KRunner is given a multiline match's text."""
    return html.escape(text, quote=True).replace("&#x27;", "'")


def check_shell(service, calendar, gmt, calendar_2024, gmt_2024):
    ids = ["calendar:1700000000", "gmt:1700000000"]
    check(service.call(SHELL, "GetInitialResultSet", words("1700000000")) == (ids,),
          "GNOME Shell: 1700000000 gives the two readings' identifiers")
    check(service.call(SHELL, "GetInitialResultSet", words("0x6553F100")) ==
          (["calendar:0x6553F100", "gmt:0x6553F100"],), "GNOME Shell: hexadecimal")
    check(service.call(SHELL, "GetInitialResultSet", words("@2024")) ==
          (["calendar:2024", "gmt:2024"],), "GNOME Shell: @2024, marked as a stamp")
    for terms in [[text] for text in NO_STAMPS] + [["12", "34"], ["1700000000", "5"], []]:
        check(service.call(SHELL, "GetInitialResultSet", words(*terms)) == ([],),
              f"GNOME Shell: {terms} gives nothing, and no error")
    # Narrowing: the longer search is read whole again, its words as one text.
    check(service.call(SHELL, "GetSubsearchResultSet", str(ids), words("1700000000", "5")) ==
          ([],), "GNOME Shell: a narrower search of several words is one text, no stamp")
    check(service.call(SHELL, "GetSubsearchResultSet", str(ids), words("1700000000.5")) ==
          (["calendar:1700000000.5", "gmt:1700000000.5"],),
          "GNOME Shell: a narrower search is read anew")
    check(service.call(SHELL, "GetSubsearchResultSet", words(), words("17000000000")) == ([],),
          "GNOME Shell: a digit more, out of range, gives nothing")

    (metas,) = service.call(SHELL, "GetResultMetas", str(ids))
    names = [m.get("name") for m in metas]
    check(names == [calendar, gmt], f"GNOME Shell: titles {names} are the window's")
    check([m.get("id") for m in metas] == ids and all(m.get("gicon") == "kestrova" for m in metas),
          "GNOME Shell: each meta has its id and the program's icon")
    check(all(m.get("clipboardText") == m.get("name") for m in metas),
          "GNOME Shell: each meta's clipboardText is its date")
    descriptions = [m.get("description") for m in metas]
    check(all(descriptions) and all(d != m.get("name") for d, m in zip(descriptions, metas))
          and descriptions[0] != descriptions[1],
          f"GNOME Shell: descriptions {descriptions} say which reading each is")
    (metas,) = service.call(SHELL, "GetResultMetas", str(["calendar:2024", "gmt:2024"]))
    check([m.get("name") for m in metas] == [calendar_2024, gmt_2024],
          "GNOME Shell: @2024's titles are the window's for 2024")
    check(service.call(SHELL, "GetResultMetas", "['calendar:abc', 'x']") == ([],),
          "GNOME Shell: identifiers of no reading give no meta")


def check_krunner(service, calendar, gmt, calendar_2024, gmt_2024):
    check(service.call(KRUNNER, "Actions") == ([],), "KRunner: no actions beside a match")
    (matches,) = service.call(KRUNNER, "Match", "'1700000000'")
    texts = [m[1] for m in matches]
    check(texts == [escaped(calendar), escaped(gmt + " (local)")],
          f"KRunner: texts {texts} are the window's, the Source-is-GMT one marked (local)")
    check([m[0] for m in matches] == ["calendar:1700000000", "gmt:1700000000"]
          and all(m[2] == "kestrova" for m in matches) and matches[0][4] > matches[1][4],
          "KRunner: ids, the program's icon, the calendar reading first")
    check(all(m[5].get("multiline") is True and not m[5].get("subtext") for m in matches),
          "KRunner: multiline text, which wraps rather than being cut; no subtext")
    check([m[3] for m in matches] == [POSSIBLE_MATCH] * 2,
          "KRunner: a text that only looks like a stamp is a PossibleMatch (30)")
    (matches,) = service.call(KRUNNER, "Match", "'@2024'")
    check([m[3] for m in matches] == [EXACT_MATCH] * 2,
          "KRunner: a text marked as a stamp is an ExactMatch (100)")
    check([m[1] for m in matches] == [escaped(calendar_2024), escaped(gmt_2024 + " (local)")],
          "KRunner: @2024's texts are the window's for 2024")
    (matches,) = service.call(KRUNNER, "Match", "'  0x6553F100 '")
    check([m[0] for m in matches] == ["calendar:0x6553F100", "gmt:0x6553F100"],
          "KRunner: blanks around the query mean nothing")
    for text in NO_STAMPS + ["", "<b>1</b>", "-2147483649", "1700000000 5"]:
        check(service.call(KRUNNER, "Match", GLib.Variant("s", text).print_(False)) == ([],),
              f"KRunner: '{text}' gives nothing, and no error")
    service.call(KRUNNER, "Teardown")


def check_service(name, path, interfaces_dir, calendar, gmt, calendar_2024, gmt_2024):
    introspected = ElementTree.fromstring(
        gdbus("introspect", "--session", "--dest", name, "--object-path", path, "--xml"))
    # The interfaces, method by method, as Debian's GNOME Shell and KRunner describe them.
    described = {}
    for interface, file in DESCRIPTIONS.items():
        theirs = methods(ElementTree.parse(os.path.join(interfaces_dir, file)).getroot(),
                         interface)
        ours = methods(introspected, interface)
        described[interface] = theirs
        for method, signature in theirs.items():
            if (interface, method) in NOT_ASKED:
                continue
            check(ours.get(method) == signature,
                  f"{interface}.{method} {ours.get(method)} as described {signature}")
        for method in ours.keys() - theirs.keys():
            check(False, f"{interface}.{method} is not in {file}")
    service = Service(name, path, described)
    check_shell(service, calendar, gmt, calendar_2024, gmt_2024)
    check_krunner(service, calendar, gmt, calendar_2024, gmt_2024)


def owner(bus, name):
    """The unique name of the process that holds `name` now, or None."""
    try:
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "GetNameOwner", GLib.Variant("(s)", (name,)),
                             GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 25000,
                             None).unpack()[0]
    except GLib.Error:
        return None


def stress(name, path, calls):
    """CALLS calls around the idle limit; returns the number of calls not answered rightly and the
    number of processes that held the name before a call."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # As GNOME Shell's proxy does: it sends to the name's owner as last told, and follows it.
    proxy = Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None, name,
                                   path, SHELL)
    context = GLib.MainContext.default()
    expected = GLib.Variant("(as)", (["calendar:1700000000", "gmt:1700000000"],))
    random.seed(20231114)
    errors = []
    owners = set()
    for number in range(calls):
        # A gap around the idle limit, the main loop running meanwhile, as the Shell's does.
        deadline = time.monotonic() + random.uniform(0.1, 0.3)
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.005)
        arguments = GLib.Variant("(as)", (["1700000000"],))
        owners.add(owner(bus, name))
        try:
            if number % 2:
                answer = proxy.call_sync("GetInitialResultSet", arguments,
                                         Gio.DBusCallFlags.NONE, 25000, None)
            else:
                answer = bus.call_sync(name, path, SHELL, "GetInitialResultSet", arguments,
                                       GLib.VariantType("(as)"), Gio.DBusCallFlags.NONE, 25000,
                                       None)
            if answer.unpack() != expected.unpack():
                errors.append(f"call {number}: {answer.unpack()}")
        except GLib.Error as error:
            errors.append(f"call {number}: {error.message}")
    owners.discard(None)
    print(f"{calls} calls, {len(owners)} processes in turn: {len(errors)} not answered")
    for error in errors[:10]:
        print("      " + error)
    return len(errors), len(owners)


def main():
    if sys.argv[1:2] == ["check"] and len(sys.argv) == 9:
        check_service(*sys.argv[2:9])
    elif sys.argv[1:2] == ["stress"] and len(sys.argv) == 5:
        calls = int(sys.argv[4])
        lost, processes = stress(sys.argv[2], sys.argv[3], calls)
        # The service must have ended between calls again and again for the calls to prove it.
        check(processes >= calls // 20, f"the service ended between calls {processes - 1} times")
        check(lost == 0, "no call lost at the idle exit")
    else:
        sys.exit(__doc__)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
