#!/usr/bin/env bash
# Measures how the window copes with huge input: 100 KB, 1 MB and 10 MB of digits pasted into
# Edit1 of the real program on an X server with a window manager (Xvfb at 96 DPI, openbox, and a
# private D-Bus session: scripts/lib/desktop-session.sh), driven with xdotool and xclip; prints
# how soon Edit1 is painted and the program answers again after the paste, how soon the error
# box is on the screen and painted after the click, whether the box lies inside the 1024 x 768
# screen, and the program's peak memory (scripts/hugeinput.py).
# Then the Windows build's own figures, when scripts/hugeinput-windows.sh is there.
# Usage: scripts/hugeinput.sh [SCREENSHOT_DIR]   (build tree: build-release/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh

scripts/install-deps.sh dbus xvfb openbox xdotool xclip x11-apps netpbm python3 python3-xlib
build=build-release
cmake --preset release >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null

session_enter_dbus -- "$@"
session_begin
session_xvfb 1024x768 -dpi 96
session_window_manager
/usr/bin/python3 scripts/hugeinput.py "$build/ui/kestrova" "$@"

if [[ -f scripts/hugeinput-windows.sh ]]; then
    bash scripts/hugeinput-windows.sh
fi
