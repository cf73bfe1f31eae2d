#!/usr/bin/env bash
# Takes a picture of the real window and stores it as docs/window.png (or OUTPUT.png): starts
# the program on a virtual display, types a stamp into the input box, presses the button and
# grabs the window as the X server shows it (there is no window manager, so no frame).
# Usage: scripts/screenshot.sh [OUTPUT.png]   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KESTROVA_BUILD_DIR:-build}
output=${1:-docs/window.png}

if [[ ${KESTROVA_ON_VIRTUAL_DISPLAY:-} != 1 ]]; then
    scripts/install-deps.sh
    cmake --preset linux -B "$build"
    cmake --build "$build" --parallel "$(nproc)" --target kestrova
    KESTROVA_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 640x400x24" "$0" "$output"
fi

# A fixed locale and zone, so that the picture is the same on every machine.
LC_ALL=en_US.UTF-8 TZ=UTC "$build/ui/kestrova" &
program=$!
trap 'kill "$program"' EXIT

# Places in the window's client area, from the stored layout.
edit1=$(scripts/formplace.py Edit1)
button1=$(scripts/formplace.py Button1)
window=$(xdotool search --sync --onlyvisible --name '^Kestrova$' | head -n 1)
xdotool mousemove --window "$window" $edit1 click 1 type --delay 20 '1700000000'
xdotool mousemove --window "$window" $button1 click 1
sleep 1
mkdir -p "$(dirname "$output")"
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "Wrote $output"
