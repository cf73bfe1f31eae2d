#!/usr/bin/python3
"""The search service as the desktops call it, through gdbus on the session bus of the caller
(scripts/searchcheck.sh makes a private one): its interfaces against the descriptions Debian's
GNOME Shell and KRunner packages ship, then each method with stamps and non-stamps, the answers
read with the types those descriptions give and compared with the window's own texts.

Usage: scripts/searchcheck.py BUS_NAME OBJECT_PATH INTERFACES_DIR LAUNCHES_FILE CALENDAR GMT
  CALENDAR, GMT: what the window shows for 1234567890 with "Source is GMT" clear and set.
  LAUNCHES_FILE: a line is added to it each time the service opens the program.
Exits with 1 at the first difference.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import GLib

SHELL = "org.gnome.Shell.SearchProvider2"
KRUNNER = "org.kde.krunner1"
# Where Debian's packages keep each interface's description, under INTERFACES_DIR.
DESCRIPTIONS = {SHELL: "org.gnome.ShellSearchProvider2.xml", KRUNNER: "kf5_org.kde.krunner1.xml"}
# KRunner's Config is asked only of runners whose plugin file says X-Plasma-API=DBus2; ours says
# DBus.
NOT_ASKED = {(KRUNNER, "Config")}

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


def main():
    name, path, interfaces_dir, launches, calendar, gmt = sys.argv[1:7]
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

    def launched():
        return sum(1 for _ in open(launches)) if os.path.exists(launches) else 0

    def wait_for_launches(count):
        deadline = time.monotonic() + 10
        while launched() < count and time.monotonic() < deadline:
            time.sleep(0.1)
        return launched()

    ids = ["calendar:1234567890", "gmt:1234567890"]
    # GNOME Shell: the words of the search, the identifiers, their titles, an activation.
    check(service.call(SHELL, "GetInitialResultSet", "['1234567890']") == (ids,),
          "GNOME Shell: 1234567890 gives the two readings' identifiers")
    check(service.call(SHELL, "GetInitialResultSet", "['0x499602D2']") ==
          (["calendar:0x499602D2", "gmt:0x499602D2"],), "GNOME Shell: hexadecimal")
    for words in ["['abc']", "['12', '34']", "['1e9']", "['2147483648']", "@as []"]:
        check(service.call(SHELL, "GetInitialResultSet", words) == ([],),
              f"GNOME Shell: {words} gives nothing, and no error")
    check(service.call(SHELL, "GetSubsearchResultSet", str(ids), "['12345678901']") == ([],),
          "GNOME Shell: a digit more, out of range, gives nothing")
    check(service.call(SHELL, "GetSubsearchResultSet", "@as []", "['-1.5']") ==
          (["calendar:-1.5", "gmt:-1.5"],), "GNOME Shell: a narrower search is read anew")
    (metas,) = service.call(SHELL, "GetResultMetas", str(ids))
    check([m.get("name") for m in metas] == [calendar, gmt],
          f"GNOME Shell: titles {[m.get('name') for m in metas]} are the window's")
    check([m.get("id") for m in metas] == ids and all(m.get("gicon") == "kestrova" for m in metas)
          and all(m.get("description") for m in metas),
          "GNOME Shell: each meta has its id, a description and the program's icon")
    check(service.call(SHELL, "GetResultMetas", "['calendar:abc', 'x']") == ([],),
          "GNOME Shell: identifiers of no reading give no meta")
    service.call(SHELL, "ActivateResult", f"'{ids[1]}'", "['1234567890']", "0")
    check(wait_for_launches(1) == 1, "GNOME Shell: activating a result opens the program")
    service.call(SHELL, "LaunchSearch", "['1234567890']", "0")
    check(wait_for_launches(2) == 2, "GNOME Shell: launching the search opens the program")

    # KRunner: the whole query, the matches with their texts, a run.
    check(service.call(KRUNNER, "Actions") == ([],), "KRunner: no actions beside a match")
    (matches,) = service.call(KRUNNER, "Match", "'  0x499602D2'")
    check([m[1] for m in matches] == [calendar, gmt],
          f"KRunner: texts {[m[1] for m in matches]} are the window's")
    check([m[0] for m in matches] == ["calendar:  0x499602D2", "gmt:  0x499602D2"]
          and all(m[2] == "kestrova" and m[5].get("subtext") for m in matches)
          and matches[0][4] > matches[1][4],
          "KRunner: ids, the program's icon, a subtext, the calendar reading first")
    for query in ["'abc'", "''", "'42 '", "'-2147483649'", "'<b>1</b>'"]:
        check(service.call(KRUNNER, "Match", query) == ([],),
              f"KRunner: {query} gives nothing, and no error")
    service.call(KRUNNER, "Run", f"'{matches[0][0]}'", "''")
    check(wait_for_launches(3) == 3, "KRunner: running a match opens the program")
    service.call(KRUNNER, "Teardown")

    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
