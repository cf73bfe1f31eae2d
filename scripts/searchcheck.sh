#!/usr/bin/env bash
# The desktop search service as GNOME Shell and KRunner reach it: on a private D-Bus session bus
# whose only services are the installed ones, the first call starts kestrova-search-provider by
# D-Bus activation; scripts/searchcheck.py checks its two interfaces against the descriptions
# Debian's own packages ship (gnome-shell-common, libkf5runner5: downloaded and unpacked into the
# build tree, not installed) and calls each method with gdbus; the titles must be what the
# installed window shows for the same stamp (driven on Xvfb), in US English in Kolkata and in
# German in Berlin; then, left alone, the service must end by itself. The idle time is set to
# 3 s for the check (KESTROVA_SEARCH_IDLE_SECONDS; 60 s without it). Some forty seconds.
# Usage: scripts/searchcheck.sh [PREFIX]
#   PREFIX: where Kestrova is installed (/usr for the package); without it the build tree
#   (build/, or $KESTROVA_BUILD_DIR) is installed into build/search-stage/ and checked there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/private-bus.sh

scripts/install-deps.sh dbus-daemon libglib2.0-bin python3-gi xclip xdotool
build=${KESTROVA_BUILD_DIR:-build}
if (($#)); then
    prefix=$(realpath "$1")
else
    cmake --preset linux -B "$build" >/dev/null
    cmake --build "$build" --parallel 2 --target kestrova kestrova-search-provider >/dev/null
    prefix=$PWD/$build/search-stage
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
fi
if [[ ${KESTROVA_ON_VIRTUAL_DISPLAY:-} != 1 ]]; then
    KESTROVA_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 640x400x24" "$0" "$prefix"
fi

app_id=$(sed -n 's/^set(KESTROVA_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
bus_name=$app_id.SearchProvider
object_path=/${bus_name//.//}
services=$prefix/share/dbus-1/services
for file in "$services/$bus_name.service" \
    "$prefix/share/gnome-shell/search-providers/$app_id.search-provider.ini" \
    "$prefix/share/krunner/dbusplugins/$app_id.desktop"; do
    [[ -f $file ]] || { echo "FAIL  $file is not installed"; exit 1; }
done

# The interfaces' descriptions from Debian's packages, fetched once into the build tree.
interfaces=$PWD/$build/search-interfaces
fetch_description() {
    local package=$1 file=$2 unpack
    [[ -f $interfaces/$file ]] && return
    unpack=$(mktemp -d)
    chmod 755 "$unpack"  # apt's download user writes there
    (cd "$unpack" && apt-get download -qq "$package" 2>/dev/null && dpkg -x "$package"_*.deb root)
    mkdir -p "$interfaces"
    cp "$unpack/root/usr/share/dbus-1/interfaces/$file" "$interfaces/"
    rm -rf "$unpack"
}
fetch_description gnome-shell-common org.gnome.ShellSearchProvider2.xml
fetch_description libkf5runner5 kf5_org.kde.krunner1.xml

work=$(mktemp -d)
bus_pid=
cleanup() {
    [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Opening the program is seen in a desktop entry of the same id that the user's own folder
# holds, which wins over the installed one as in the desktop's menu: it counts its starts.
mkdir -p "$work/data/applications"
cat >"$work/data/applications/$app_id.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Kestrova
Exec=sh -c "date +%%s.%%N >>$work/launches"
ENTRY

# Prints what the installed window shows for stamp $1 with "Source is GMT" clear, then set, in
# $locale and $zone: typed into Edit1, Button1 clicked, Edit2 copied.
window_readings() {
    local stamp=$1 pid window
    LC_ALL=$locale TZ=$zone "$prefix/bin/kestrova" 2>>"$work/window.log" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrova$' | head -n 1)
    xdotool mousemove --window "$window" $(scripts/formplace.py Edit1) click 1 type --delay 20 "$stamp"
    for _ in clear set; do
        xdotool mousemove --window "$window" $(scripts/formplace.py Button1) click 1
        xdotool mousemove --window "$window" $(scripts/formplace.py Edit2) click 1 key ctrl+a ctrl+c
        sleep 0.5
        timeout 10 xclip -o -selection clipboard
        echo
        xdotool mousemove --window "$window" $(scripts/formplace.py CheckBox1) click 1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

name_has_owner() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$bus_name" | grep -q true
}

# One private session bus with the installed services alone, in locale $1 and zone $2.
check_session() {
    local locale=$1 zone=$2 readings pid start tenths
    mapfile -t readings < <(window_readings 1234567890)
    echo "== $locale, $zone: the window shows '${readings[0]}' and '${readings[1]}'"

    private_bus_config "$work/bus.conf" "$work" "$services"
    rm -f "$work/launches" "$work/address"
    env -u DBUS_SESSION_BUS_ADDRESS LC_ALL="$locale" TZ="$zone" XDG_DATA_HOME="$work/data" \
        XDG_DATA_DIRS="$prefix/share" KESTROVA_SEARCH_IDLE_SECONDS=3 \
        dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=3 3>"$work/address" \
        2>>"$work/bus.log" &
    bus_pid=$!
    for _ in $(seq 100); do [[ -s $work/address ]] && break; sleep 0.1; done
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")

    if name_has_owner; then echo "FAIL  the service runs before any request"; exit 1; fi
    /usr/bin/python3 scripts/searchcheck.py "$bus_name" "$object_path" "$interfaces" \
        "$work/launches" "${readings[0]}" "${readings[1]}"
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$bus_name" |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
    echo "ok    started by D-Bus activation: $(cat /proc/"$pid"/cmdline | tr '\0' ' ')"

    start=$(date +%s%N)
    for _ in $(seq 150); do name_has_owner || break; sleep 0.1; done
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "FAIL  the service still runs when idle"; exit 1; fi
    tenths=$((($(date +%s%N) - start) / 100000000))
    echo "ok    idle, it ended by itself $((tenths / 10)).$((tenths % 10)) s after the last request"
    kill "$bus_pid"
    wait "$bus_pid" 2>/dev/null || true
    bus_pid=
}

check_session en_US.UTF-8 Asia/Kolkata
check_session de_DE.UTF-8 Europe/Berlin
echo "The search service answers as the window does"
