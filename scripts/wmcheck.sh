#!/usr/bin/env bash
# The window under a real window manager: openbox on an X server of our own (Xvfb, 1024 x 768),
# which frames the window after it is shown and keeps its size from before it was maximised
# (tests/ui/WindowManagerTest.cpp). Takes some ten seconds.
# Usage: scripts/wmcheck.sh [test function...]   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh openbox
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova_ui_wm_tests >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "FAIL  Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# openbox names its check window on the root window once it manages windows.
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 100); do managing && break; sleep 0.1; done
managing || {
    cat "$work/openbox.log"
    echo "FAIL  openbox did not start"
    exit 1
}

QT_QPA_PLATFORM=xcb LC_ALL=C TZ=UTC "$build/tests/ui/kestrova_ui_wm_tests" "$@"
