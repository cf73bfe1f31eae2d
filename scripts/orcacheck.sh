#!/usr/bin/env bash
# The Linux window as a blind user meets it, with the real screen reader Orca: an X server of its
# own (Xvfb) with a window manager (openbox), a private D-Bus session with the accessibility bus,
# Orca with preferences of its own and its debug log, no speech (the log records every line it
# would speak). scripts/orcacheck.py walks the window with the keyboard in each locale of the
# check "screenreader" in tests/CheckedLocales.txt (English, Japanese and Arabic) and checks what
# Orca says. Takes about two minutes, five at most; fails if Orca cannot start. On a failure
# Orca's debug log is kept as orcacheck-debug.log in the build tree.
# Usage: scripts/orcacheck.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/checked-locales.sh
source scripts/lib/desktop-session.sh

scripts/install-deps.sh orca dbus at-spi2-core xvfb xauth openbox xdotool
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
program=$(realpath "$build/ui/kestrova")

session_enter_dbus 300 --
session_begin
work=$session_work
# Everything Orca and the desktop keep goes to the work folder; settings stay in memory.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    GSETTINGS_BACKEND=memory
session_xvfb 1024x768
session_window_manager
session_accessibility_bus

mapfile -t locales < <(checked_locales screenreader)
/usr/bin/python3 scripts/orcacheck.py "$program" "$work" "${locales[@]}" || {
    cp "$work/orca-debug.log" "$build/orcacheck-debug.log"
    exit 1
}
