#!/usr/bin/env bash
# Where the boxes' characters are for a magnifier, a braille display or a screen reader's review,
# on a real X11 desktop: an X server of its own (Xvfb) with a window manager (openbox), a private
# D-Bus session with the accessibility bus. scripts/extentscheck.py runs the program in each
# locale of the check "extents" in tests/CheckedLocales.txt (Arabic, Hebrew and Persian) at scales
# 1 and 2, converts 1700000000 and types a right-to-left text into Edit1, and checks through
# AT-SPI that the texts' extents (GetRangeExtents, and each character's) lie inside their boxes. A screenshot of each, the boxes outlined in green and the
# extents in red, is kept in the build tree's extentscheck/. Takes about a minute.
# Usage: scripts/extentscheck.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
source scripts/lib/checked-locales.sh

scripts/install-deps.sh dbus at-spi2-core xvfb xauth openbox xdotool python3-pyatspi \
    gir1.2-atspi-2.0 python3-gi
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
program=$(realpath "$build/ui/kestrova")
shots=$(realpath "$build")/extentscheck

session_enter_dbus 300 --
session_begin
session_xvfb 1024x768
session_window_manager
session_accessibility_bus

mkdir -p "$shots"
mapfile -t locales < <(checked_locales extents)
/usr/bin/python3 scripts/extentscheck.py "$program" "$shots" "${locales[@]}"
