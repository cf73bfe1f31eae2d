#!/usr/bin/env bash
# The real program on a real desktop session, as a screen reader and a Wayland compositor see it:
# weston's headless back end, Qt's Wayland plugin, a private D-Bus session with the AT-SPI
# registry. Driven through AT-SPI alone (scripts/desktopcheck.py): names, roles and relations of
# the controls, a conversion, then an error box, which must be made a child of the main window
# (xdg_toplevel.set_parent in the Wayland protocol log) and ask for one size, its least and its
# greatest alike each time (set_min_size and set_max_size). Before that, the window's identity, by
# which a dock ties it to the desktop entry: on X11 (Xvfb) its WM_CLASS is the entry's
# StartupWMClass; on Wayland its app id is the entry's id. Takes some fifteen seconds.
# Usage: scripts/desktopcheck.sh   (build tree: build/, or $KESTROVA_BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
source scripts/lib/window.sh

scripts/install-deps.sh weston qt6-wayland dbus at-spi2-core python3-pyatspi \
    gir1.2-atspi-2.0 python3-gi
build=${KESTROVA_BUILD_DIR:-build}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel 2 --target kestrova >/dev/null
program=$(realpath "$build/ui/kestrova")

session_enter_dbus --
session_begin
work=$session_work

# The desktop entry is installed as KESTROVA_APP_ID.desktop; its id is that name.
app_id=$(sed -n 's/^set(KESTROVA_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
wm_class=$(sed -n 's/^StartupWMClass=//p' packaging/linux/kestrova.desktop)
[[ -n $app_id && -n $wm_class ]] || { echo "FAIL  no desktop id or StartupWMClass"; exit 1; }

# X11: both parts of WM_CLASS, the instance and the class, are the entry's StartupWMClass.
session_xvfb 640x400
QT_QPA_PLATFORM=xcb LC_ALL=en_US.UTF-8 TZ=UTC "$program" &
x11_program=$!
session_keep "$x11_program"
window=$(window_find)
x11_class=$(xprop -id "$window" WM_CLASS)
unset DISPLAY
kill "$x11_program"
wait "$x11_program" || true
if [[ $x11_class != "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]]; then
    echo "FAIL  X11 $x11_class, the desktop entry's StartupWMClass $wm_class"
    exit 1
fi
echo "ok    X11 $x11_class, as the desktop entry's StartupWMClass"

# The accessibility bus of this D-Bus session; Qt finds it through the session bus.
session_accessibility_bus

weston --backend=headless-backend.so --socket=kestrova-wayland --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
session_keep $!
for _ in $(seq "$session_patience"); do
    [[ -S $work/kestrova-wayland ]] && break
    sleep 0.1
done
[[ -S $work/kestrova-wayland ]] || { cat "$work/weston.log"; exit 1; }

WAYLAND_DISPLAY=kestrova-wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 TZ=UTC \
    "$program" 2>"$work/wayland.log" &
session_keep $!

/usr/bin/python3 scripts/desktopcheck.py "$work/wayland.log" "$app_id"
