#!/usr/bin/env bash
# Takes a picture of the real window and stores it as docs/window.png (or OUTPUT.png): starts
# the program on a virtual display, types a stamp into the input box, presses the button and
# grabs the window as the X server shows it (there is no window manager, so no frame).
# Usage: scripts/screenshot.sh [OUTPUT.png]   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
source scripts/lib/window.sh

build=${KESTROVA_BUILD_DIR:-build}
output=${1:-docs/window.png}

scripts/install-deps.sh
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
session_begin
session_xvfb 640x400

# A fixed locale and zone, so that the picture is the same on every machine.
LC_ALL=en_US.UTF-8 TZ=UTC "$build/ui/kestrova" &
session_keep $!
window=$(window_find)
window_type "$window" Edit1 1700000000
window_click "$window" Button1
sleep 1
mkdir -p "$(dirname "$output")"
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "Wrote $output"
