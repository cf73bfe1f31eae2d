#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
# Usage: scripts/run.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
# Without a display, run it on a virtual one: xvfb-run -a scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build"
cmake --build "$build" --parallel "$(nproc)" --target kestrova

# Without a display the program says so in one line and ends; say also how to run it anyway.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    cat >&2 <<'MESSAGE'
No display: $DISPLAY and $WAYLAND_DISPLAY are both empty, so the window cannot open here.
Run it on a virtual display instead:   xvfb-run -a scripts/run.sh
or take a picture of the window:       scripts/screenshot.sh
MESSAGE
    exit 1
fi
exec "$build/ui/kestrova"
