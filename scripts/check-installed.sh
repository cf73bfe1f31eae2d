#!/usr/bin/env bash
# Checks the installed program as a user would use it: starts /usr/bin/kestrova (or PROGRAM) on a
# virtual display, types a stamp into the input box, presses the button, copies the output box's
# text through the clipboard and compares it with the US English reading of the stamp in UTC.
# Usage: scripts/check-installed.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-/usr/bin/kestrova}
if [[ ${KESTROVA_ON_VIRTUAL_DISPLAY:-} != 1 ]]; then
    scripts/install-deps.sh xclip
    KESTROVA_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 640x400x24" "$0" "$program"
fi

stamp=1700000000
expected="11/14/2023 10:13:20 PM"

LC_ALL=en_US.UTF-8 TZ=UTC "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Places in the window's client area, from the stored layout.
edit1=$(scripts/formplace.py Edit1)
button1=$(scripts/formplace.py Button1)
edit2=$(scripts/formplace.py Edit2)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrova$' | head -n 1)
xdotool mousemove --window "$window" $edit1 click 1 type --delay 20 "$stamp"
xdotool mousemove --window "$window" $button1 click 1
xdotool mousemove --window "$window" $edit2 click 1 key ctrl+a ctrl+c
sleep 0.5
result=$(timeout 10 xclip -o -selection clipboard)

if [[ $result != "$expected" ]]; then
    echo "$program converted $stamp to '$result', not '$expected'" >&2
    exit 1
fi
echo "$program converted $stamp to '$result'"
