#!/usr/bin/env bash
# The window's input boxes beside Qt's line edits, compared from outside on real window systems:
# the program and its twin (tests/ui/LineEditTwin.cpp: the same form with a QLineEdit in place of
# each box), each on an Xvfb of its own, driven with the same xdotool steps (typed Hebrew, an
# emoji, 10 MB pasted; keys, clicks, Tab, undo, the clipboard and PRIMARY), and after every step
# read back through AT-SPI on a private D-Bus session and from the clipboard
# (scripts/editcheck.py). Runs on X11 (openbox) and on Wayland (weston in the X server, the
# programs on Qt's Wayland plugin). Any difference but the listed ones fails. Takes about three
# minutes; stopped after ten.
# Usage: scripts/editcheck.sh [X11|Wayland ...] [INPUT ...]   (Hebrew, emoji, 10MB; build tree:
#        build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb openbox xdotool xclip dbus at-spi2-core python3-pyatspi \
    gir1.2-atspi-2.0 python3-gi python3-xlib fonts-dejavu-core weston x11-xkb-utils \
    qt6-wayland wl-clipboard
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova kestrova_lineedit_twin >/dev/null
program=$(realpath "$build/ui/kestrova")
twin=$(realpath "$build/tests/ui/kestrova_lineedit_twin")

if [[ ${KESTROVA_IN_SESSION:-} != 1 ]]; then
    KESTROVA_IN_SESSION=1 exec timeout --kill-after=10 600 dbus-run-session -- "$0" "$@"
fi

# The accessibility bus of this D-Bus session; Qt finds it through the session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
/usr/bin/python3 scripts/editcheck.py "$program" "$twin" "$@"
