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

source scripts/lib/desktop-session.sh
session_begin
session_xvfb 1024x768
session_window_manager

QT_QPA_PLATFORM=xcb LC_ALL=C TZ=UTC "$build/tests/ui/kestrova_ui_wm_tests" "$@"
