#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb, 1024 x 768) under a window manager, with
# the desktop session the checks share (scripts/lib/desktop-session.sh); its status is the
# program's.
# Usage: UnderWindowManager.sh "WINDOW_MANAGER [ARGUMENT...]" PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/desktop-session.sh"

read -ra window_manager <<<"$1"
shift
session_begin
session_xvfb 1024x768
session_window_manager "${window_manager[@]}"
"$@"
