"""Walks the running program's window with the keyboard as a blind user does, with the screen
reader Orca running, and checks what Orca speaks, read from its debug log. Run by
scripts/orcacheck.sh inside its D-Bus session, X server and accessibility bus.

Orca writes its debug log through a buffer that a file would hold back for kilobytes; a terminal
gets it line by line, so the log is written to a pseudo-terminal and read from there (and kept in
WORK_DIR/orca-debug.log).

Usage: /usr/bin/python3 scripts/orcacheck.py PROGRAM WORK_DIR LOCALE...
"""

import os
import re
import subprocess
import sys
import threading
import time
import tty

TIMEOUT = 20.0
STAMP = "1700000000"
# What the program shows for STAMP in each locale of the check "screenreader" in
# tests/CheckedLocales.txt (the time zone is UTC), and the error sentence for a stamp that is no
# number.
RESULTS = {
    "en_US.UTF-8": "11/14/2023 10:13:20 PM",
    "ar_EG.UTF-8": "14 \u0646\u0648\u0641, 2023 10:13:20 \u0645",
    "ja_JP.UTF-8": "2023\u5e7411\u670814\u65e5 22:13:20",
}
# The error box's button: Qt's OK in the locale's language (Japanese says OK too).
OK_BUTTONS = {
    "en_US.UTF-8": "OK",
    "ar_EG.UTF-8": "\u062d\u0633\u0646\u064b\u0627",
    "ja_JP.UTF-8": "OK",
}
BAD_STAMP = "12ab"
ERROR = "'12ab' is not a valid integer value"
# A spoken line in the debug log: the text, then the voice it is spoken with.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?(\{.*\}|None)$")
# Marks that only steer the direction of text: a speech synthesizer says nothing for them.
DIRECTION_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u202a\u202b\u202c\u202d\u202e"
                                         "\u2066\u2067\u2068\u2069"))

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


class Orca:
    """The screen reader, started with preferences of its own and no speech or braille output,
    and the lines of its debug log as they come."""

    def __init__(self, work):
        master, slave = os.openpty()
        tty.setraw(slave)
        self.lines = []
        self.lock = threading.Lock()
        self.output = open(os.path.join(work, "orca.out"), "wb")
        try:
            self.process = subprocess.Popen(
                ["orca", "--user-prefs", os.path.join(work, "orca"), "--disable", "speech",
                 "--disable", "braille", f"--debug-file=/proc/self/fd/{slave}"],
                stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT,
                pass_fds=[slave])
        except OSError as error:
            raise SystemExit(f"FAIL  Orca did not start: {error}")
        os.close(slave)
        self.kept = open(os.path.join(work, "orca-debug.log"), "w", encoding="utf-8")
        threading.Thread(target=self.read, args=(master,), daemon=True).start()

    def read(self, master):
        with os.fdopen(master, "rb", buffering=0) as log:
            partial = b""
            while True:
                try:
                    chunk = log.read(65536)
                except OSError:  # the other side closed
                    return
                if not chunk:
                    return
                *whole, partial = (partial + chunk).split(b"\n")
                with self.lock:
                    for line in whole:
                        text = line.decode("utf-8", "replace").rstrip("\r")
                        self.kept.write(text + "\n")
                        self.lines.append(text)
                    self.kept.flush()

    def count(self):
        with self.lock:
            return len(self.lines)

    def since(self, start):
        with self.lock:
            return self.lines[start:]

    def spoken_since(self, start):
        """The lines spoken since line `start` of the log, without direction marks, blanks and
        the full stop at their ends."""
        return [found.group(1).translate(DIRECTION_MARKS).strip().removesuffix(".")
                for found in map(SPOKEN.search, self.since(start)) if found]

    def wait_started(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and self.process.poll() is None:
            if any("ORCA: Startup complete" in line for line in self.since(0)):
                return
            time.sleep(0.1)
        print("\n".join(self.since(0)[-40:]))
        self.output.flush()
        with open(self.output.name, encoding="utf-8", errors="replace") as output:
            print(output.read()[-4000:])
        raise SystemExit("FAIL  Orca did not start")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def press(keys):
    """Presses each key, or types the text of an entry that starts with a quote."""
    for key in keys:
        if key.startswith("'"):
            command = ["xdotool", "type", "--delay", "50", key[1:]]
        else:
            command = ["xdotool", "key", key]
        subprocess.run(command, check=True, timeout=30)
        time.sleep(0.15)


def hear(orca, keys, expected, what):
    """Presses `keys`, then gathers what Orca speaks until every line of `expected` was heard,
    each as one whole spoken line, or TIMEOUT passes."""
    start = orca.count()
    press(keys)
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        heard = orca.spoken_since(start)
        if all(line in heard for line in expected):
            break
        time.sleep(0.1)
    time.sleep(0.7)  # what follows at once belongs to this step too
    heard = orca.spoken_since(start)
    missing = [line for line in expected if line not in heard]
    check(not missing, f"{what}: heard {heard!r}" +
          (f", missing {missing!r}" if missing else ""))


def walk(program, orca, locale):
    """Starts the program in `locale` and walks its window: each step's keys (or text typed,
    after a quote), what Orca must say for it, and what the step is."""
    print(f"-- {locale}", flush=True)
    steps = [
        ([], ["Kestrova frame", "Convert push button"], "the window and its focused button"),
        (["Tab"], ["UNIX text"], "Tab: the stamp box"),
        (["'" + STAMP], [], "a stamp typed"),
        (["Tab"], ["Windows text"], "Tab: the result box"),
        (["Tab"], ["Source is GMT check box not checked"], "Tab: the check box"),
        (["space"], ["checked"], "Space: the check box checked"),
        (["space"], ["not checked"], "Space again: not checked"),
        (["Tab"], ["Convert push button"], "Tab: the button"),
        (["Return"], [], "Enter on the button: converted"),
        (["Tab"], ["UNIX text", STAMP], "Tab: the stamp box, the stamp read whole"),
        (["Tab"], ["Windows text", RESULTS[locale]], "Tab: the result box, the result read whole"),
        (["shift+Tab", "ctrl+a", "'" + BAD_STAMP], [], "back in the stamp box, a stamp typed over"),
        (["Tab", "Tab", "Tab"], ["Convert push button"], "Tab: the button"),
        (["Return"], ["alert kestrova", ERROR, f"{OK_BUTTONS[locale]} push button"],
         "Enter: the error box, its sentence read whole, its button"),
        (["Return"], ["Kestrova frame", "Convert push button"],
         "Enter: the error box closed, back on the button"),
    ]
    env = dict(os.environ, LC_ALL=locale, LANG=locale, TZ="UTC")
    kestrova = subprocess.Popen([program], env=env)
    try:
        for keys, expected, what in steps:
            if kestrova.poll() is not None:
                check(False, f"the program ended ({kestrova.returncode}) before: {what}")
                return
            hear(orca, keys, expected, what)
    finally:
        kestrova.terminate()
        kestrova.wait(timeout=30)


def main():
    program, work, *locales = sys.argv[1:]
    unknown = [locale for locale in locales if locale not in RESULTS]
    if unknown:
        sys.exit(f"FAIL  no result of {STAMP} is known here for {', '.join(unknown)}: "
                 "add it to RESULTS")
    orca = Orca(work)
    try:
        orca.wait_started()
        for locale in locales:
            walk(program, orca, locale)
    finally:
        orca.stop()
    if failures:
        print(f"{len(failures)} of Orca's answers were not as expected", flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
