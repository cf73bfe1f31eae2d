#!/usr/bin/env bash
# Checks the installed program as a user would use it: starts /usr/bin/kestrova (or PROGRAM) on a
# virtual display with a window manager, types a stamp into the input box, presses the button,
# copies the output box's text through the clipboard and compares it with the US English reading
# of the stamp in UTC.
# Usage: scripts/check-installed.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
source scripts/lib/window.sh

program=${1:-/usr/bin/kestrova}
stamp=1700000000
expected="11/14/2023 10:13:20 PM"

scripts/install-deps.sh xclip openbox
session_begin
session_xvfb 640x400
session_window_manager

LC_ALL=en_US.UTF-8 TZ=UTC "$program" &
session_keep $!
window=$(window_find)
window_type "$window" Edit1 "$stamp"
window_click "$window" Button1
result=$(window_read "$window" Edit2)

if [[ $result != "$expected" ]]; then
    echo "$program converted $stamp to '$result', not '$expected'" >&2
    exit 1
fi
echo "$program converted $stamp to '$result'"
