#!/usr/bin/env bash
# The real program on a real desktop session, as a screen reader and a Wayland compositor see it:
# weston's headless back end, Qt's Wayland plugin, a private D-Bus session with the AT-SPI
# registry. Driven through AT-SPI alone (scripts/desktopcheck.py): names, roles and relations of
# the controls, a conversion, then an error box, which must be made a child of the main window
# (xdg_toplevel.set_parent in the Wayland protocol log). Before that, the window's identity, by
# which a dock ties it to the desktop entry: on X11 (Xvfb) its WM_CLASS is the entry's
# StartupWMClass; on Wayland its app id is the entry's id. Takes some fifteen seconds.
# Usage: scripts/desktopcheck.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh weston qt6-wayland dbus at-spi2-core python3-pyatspi \
    gir1.2-atspi-2.0 python3-gi
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
program=$(realpath "$build/ui/kestrova")

if [[ ${KESTROVA_IN_SESSION:-} != 1 ]]; then
    KESTROVA_IN_SESSION=1 exec dbus-run-session -- "$0"
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The desktop entry is installed as KESTROVA_APP_ID.desktop; its id is that name.
app_id=$(sed -n 's/^set(KESTROVA_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
wm_class=$(sed -n 's/^StartupWMClass=//p' packaging/linux/kestrova.desktop)
[[ -n $app_id && -n $wm_class ]] || { echo "FAIL  no desktop id or StartupWMClass"; exit 1; }

# X11: both parts of WM_CLASS, the instance and the class, are the entry's StartupWMClass.
Xvfb -displayfd 3 -screen 0 640x400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; exit 1; }
display=:$(<"$work/display")
DISPLAY=$display QT_QPA_PLATFORM=xcb LC_ALL=en_US.UTF-8 TZ=UTC "$program" &
x11_program=$!
pids+=("$x11_program")
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Kestrova$' |
    head -n 1)
x11_class=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
kill "$x11_program"
wait "$x11_program" || true
if [[ $x11_class != "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]]; then
    echo "FAIL  X11 $x11_class, the desktop entry's StartupWMClass $wm_class"
    exit 1
fi
echo "ok    X11 $x11_class, as the desktop entry's StartupWMClass"

# The accessibility bus of this D-Bus session; Qt finds it through the session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)

export XDG_RUNTIME_DIR=$work
weston --backend=headless-backend.so --socket=kestrova-wayland --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S $work/kestrova-wayland ]] && break; sleep 0.1; done
[[ -S $work/kestrova-wayland ]] || { cat "$work/weston.log"; exit 1; }

WAYLAND_DISPLAY=kestrova-wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 TZ=UTC \
    "$program" 2>"$work/wayland.log" &
pids+=($!)

/usr/bin/python3 scripts/desktopcheck.py "$work/wayland.log" "$app_id"
