#!/usr/bin/env bash
# The Linux window as a blind user meets it, with the real screen reader Orca: an X server of its
# own (Xvfb) with a window manager (openbox), a private D-Bus session with the accessibility bus,
# Orca with preferences of its own and its debug log, no speech (the log records every line it
# would speak). scripts/orcacheck.py walks the window with the keyboard in English, Arabic and
# Japanese and checks what Orca says. Takes about two minutes, five at most; fails if Orca cannot
# start. On a failure Orca's debug log is kept as orcacheck-debug.log in the build tree.
# Usage: scripts/orcacheck.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh orca dbus at-spi2-core xvfb xauth openbox xdotool
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
program=$(realpath "$build/ui/kestrova")

if [[ ${KESTROVA_IN_SESSION:-} != 1 ]]; then
    KESTROVA_IN_SESSION=1 exec timeout --kill-after=10 300 dbus-run-session -- "$0"
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Everything Orca and the desktop keep goes to the work folder; settings stay in memory.
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_CACHE_HOME=$work/cache GSETTINGS_BACKEND=memory

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "FAIL  Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

# The accessibility bus of this D-Bus session; Orca and Qt find it through the session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do has_owner org.a11y.Bus && break; sleep 0.1; done
has_owner org.a11y.Bus || { echo "FAIL  the accessibility bus did not start"; exit 1; }

/usr/bin/python3 scripts/orcacheck.py "$program" "$work" en_US.UTF-8 ar_EG.UTF-8 ja_JP.UTF-8 || {
    cp "$work/orca-debug.log" "$build/orcacheck-debug.log"
    exit 1
}
