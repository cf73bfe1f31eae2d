#!/bin/sh
# The window's icon on X11 holds every size drawn for the desktop, so that a dock or a switcher
# at any scale finds its own: the sizes in _NET_WM_ICON, read with xprop, are the sizes of the
# hicolor folder the build draws, but 256 x 256, which Qt 6.4's X11 plugin leaves out of the
# property whatever the window gives it (the window does give it: the Qt test MainIcon).
# Usage, on an X server of its own: WindowIconTest.sh path/to/kestrova path/to/icons/hicolor
set -eu
program=$1
hicolor=$2

expected=$(cd "$hicolor" && ls -d [0-9]*x[0-9]* | grep -vx 256x256 | sort -n | tr '\n' ' ')
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid | head -n 1)
# Qt sets the icon as it maps the window; wait for it rather than read too early (for up to 30
# seconds, a bound only against an icon that never comes).
seen=
for _ in $(seq 300); do
    seen=$(xprop -id "$window" _NET_WM_ICON |
           sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
    [ -n "$seen" ] && break
    sleep 0.1
done
echo "installed: $expected"
echo "_NET_WM_ICON: $seen"
[ "$seen" = "$expected" ]
