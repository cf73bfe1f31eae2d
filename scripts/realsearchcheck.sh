#!/usr/bin/env bash
# The desktop search in the real hosts, as a user meets it: Debian 12's own GNOME Shell 43 and
# KRunner of Plasma 5.27, each on an X server of its own (Xvfb) with its own private session and
# system buses and a throwaway home, find Kestrova's search provider from the installed files
# alone (the session bus starts the service from the installed D-Bus service file; the desktop
# entry that opens the window is found through XDG_DATA_DIRS). scripts/realsearchcheck.py types
# 1700000000, 0x6553F100, @2024, 2024 and hello into each, reads the rows the host shows (GNOME
# Shell's own actors through org.gnome.Shell.Eval, turned on by a throwaway extension; KRunner's
# window through AT-SPI, and the matches of KRunner's engine through scripts/realsearch/'s
# krunner-query), chooses rows and checks the Kestrova window that opens (read through AT-SPI).
# Every expectation is printed as ok or FAIL; the readings expected are the installed window's
# own, in US English in Kolkata. Screenshots of each step, and the calls the hosts made on the
# bus (dbus-monitor), are kept in build/realsearch/.
# Each host draws in its desktop's own font (GNOME's Cantarell, Plasma's Noto Sans), unpacked
# from Debian's packages into build/realsearch-fonts/ and given to the hosts alone: the machine's
# fonts, and so what every other test sees, stay as they are.
# The release check, not part of CI (docs/testing.md): about a minute once the packages are
# installed and Kestrova is built; the first run installs some 650 Debian packages (GNOME Shell,
# Plasma's KRunner and what they need), some ten minutes.
# Usage: scripts/realsearchcheck.sh [PREFIX]
#   PREFIX: where Kestrova is installed (/usr for the package); without it the build tree
#   (build/, or $KESTROVA_BUILD_DIR) is installed into build/realsearch-stage/ and checked there.
# Exits with 1 when an expectation fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/private-bus.sh
source scripts/lib/search-install.sh
source scripts/lib/unpacked-package.sh

scripts/install-deps.sh gnome-shell plasma-workspace libkf5runner-dev libkf5i18n-dev \
    dbus-daemon dbus-bin libglib2.0-bin python3-gi gir1.2-atspi-2.0 at-spi2-core xclip xdotool \
    openbox
search_install realsearch-stage "$@"
# The client of KRunner's engine, built against Debian's Qt 5 and KF5 in a folder of its own.
cmake -S scripts/realsearch -B "$build/krunner-query" >/dev/null
cmake --build "$build/krunner-query" >/dev/null
output=$PWD/$build/realsearch
rm -rf "$output"
mkdir -p "$output"

# Each host draws in its desktop's own font (GNOME's Cantarell 11, Plasma's Noto Sans 10), which
# the machine need not have: Debian's font packages unpacked into the build tree, not installed,
# and named to the host's processes alone by a fontconfig file of their own, so that the
# machine's other programs (the suite's windows among them) keep their fonts. The search service
# and the windows it opens keep the machine's fonts: the session bus starts them, before this.
fonts=$PWD/$build/realsearch-fonts
unpacked_package fonts-cantarell "$fonts/fonts-cantarell"
unpacked_package fonts-noto-core "$fonts/fonts-noto-core"
# Writes the fontconfig file $fonts/$1.conf: the machine's fonts and those of package $1.
host_fonts() {
    cat >"$fonts/$1.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$fonts/$1/usr/share/fonts</dir>
  <cachedir>$fonts/cache</cachedir>
</fontconfig>
CONF
}
host_fonts fonts-cantarell
host_fonts fonts-noto-core

# The desktop entry's Exec line names the program alone, found on the PATH.
export PATH=$prefix/bin:$PATH

# What this script starts, ended last first at exit; the throwaway folders removed.
started=()
work=$(mktemp -d)
chmod 700 "$work"
end_started() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
    done
    started=()
    wait 2>/dev/null || true
}
trap 'end_started; rm -rf "$work"' EXIT

# Waits up to ten seconds for file $1 to have a line; fails naming $2.
wait_for_line() {
    for _ in $(seq 100); do [[ -s $1 ]] && return 0; sleep 0.1; done
    echo "FAIL  $2 did not start"
    exit 1
}

# A host's own world in $work/$1: a home and XDG folders, an X server, a system bus and a session
# bus whose only activatable services are the prefix's, a monitor of the search calls on it, and
# the accessibility bus, all exported for what follows. The locale ($2, en_US.UTF-8 unless given)
# and zone ($3, Asia/Kolkata) are the session bus's, and so the activated service's and the
# windows' it opens; Qt's programs (Kestrova's
# window, KRunner) show themselves through AT-SPI. The accessibility bus is named on the root
# window as a desktop session's launcher does, which is where Qt 5 looks for it; the X server
# keeps it when its last client goes (-noreset), as it would not otherwise until KRunner comes.
host_begin() {
    local home=$work/$1
    mkdir -p "$home"/{home,config,data,cache,runtime}
    chmod 700 "$home/runtime"
    export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
    export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
    export XDG_DATA_DIRS=$prefix/share:/usr/share
    export LC_ALL=${2:-en_US.UTF-8} TZ=${3:-Asia/Kolkata} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    unset XDG_CURRENT_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION GSETTINGS_BACKEND
    unset FONTCONFIG_FILE

    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$home/display" \
        2>"$home/xvfb.log" &
    started+=($!)
    wait_for_line "$home/display" Xvfb
    export DISPLAY=:$(<"$home/display")

    private_system_bus_config "$home/system-bus.conf" "$home/system_bus_socket"
    dbus-daemon --config-file="$home/system-bus.conf" --nofork --print-address=3 \
        3>"$home/system-address" 2>"$home/system-bus.log" &
    started+=($!)
    wait_for_line "$home/system-address" "the system bus"
    export DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$home/system-address")

    private_bus_config "$home/session-bus.conf" "$home/runtime" "$prefix/share/dbus-1/services"
    dbus-daemon --config-file="$home/session-bus.conf" --nofork --print-address=3 \
        3>"$home/session-address" 2>"$home/session-bus.log" &
    started+=($!)
    wait_for_line "$home/session-address" "the session bus"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/session-address")

    dbus-monitor --session "interface='org.gnome.Shell.SearchProvider2'" \
        "interface='org.kde.krunner1'" >"$output/$1-bus-calls.log" 2>&1 &
    started+=($!)

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$home/at-spi.log" 2>&1 &
    started+=($!)
    local address=
    for _ in $(seq 100); do
        address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\(.*\)',)$/\1/p") &&
            [[ -n $address ]] && break
        sleep 0.1
    done
    [[ -n $address ]] || { echo "FAIL  the accessibility bus did not start"; exit 1; }
    xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
}

# Ends the search service the host's bus started, if it still runs.
end_service() {
    local pid
    pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$app_id.SearchProvider" \
        2>/dev/null | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
    [[ -z $pid ]] || kill "$pid"
}

object_path=$(sed -n 's/^ObjectPath=//p' \
    "$prefix/share/gnome-shell/search-providers/$app_id.search-provider.ini")
checks=(/usr/bin/python3 scripts/realsearchcheck.py --output "$output" --app-id "$app_id"
    --object-path "$object_path")
failed=0

# GNOME Shell with Kestrova's provider as installed. The Shell's Eval answers only in its unsafe
# mode, which a throwaway extension turns on; banners stay off so that none covers the results.
gnome_shell() {
    local extension=$XDG_DATA_HOME/gnome-shell/extensions/realsearchcheck@kestrova.invalid start
    mkdir -p "$extension"
    cat >"$extension/metadata.json" <<'JSON'
{"uuid": "realsearchcheck@kestrova.invalid", "name": "Kestrova's search check",
 "description": "Lets the check read the overview through org.gnome.Shell.Eval",
 "shell-version": ["43"]}
JSON
    cat >"$extension/extension.js" <<'JS'
/* exported init, enable, disable */
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
JS
    export GSETTINGS_BACKEND=keyfile FONTCONFIG_FILE=$fonts/fonts-cantarell.conf
    gsettings set org.gnome.shell enabled-extensions "['realsearchcheck@kestrova.invalid']"
    gsettings set org.gnome.desktop.notifications show-banners false
    gnome-shell --x11 --sm-disable >"$output/gnome-shell.log" 2>&1 &
    started+=($!)
    start=$(date +%s)
    "${checks[@]}" gnome || failed=1
    echo "      (GNOME Shell's part took $(($(date +%s) - start)) s)"
}

# KRunner as in a Plasma session (its platform theme, its font), under openbox; its window is
# read through AT-SPI. The check's part $1 drives it; $2, when given, is the fontconfig file of
# its fonts (the machine's own without it).
krunner_window() {
    local start
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    [[ -z ${2:-} ]] || export FONTCONFIG_FILE=$2
    openbox --sm-disable >/dev/null 2>&1 &
    started+=($!)
    krunner >"$output/$1.log" 2>&1 &
    started+=($!)
    start=$(date +%s)
    "${checks[@]}" "$1" --krunner-query "$PWD/$build/krunner-query/krunner-query" || failed=1
    echo "      (KRunner's part took $(($(date +%s) - start)) s)"
}

begin=$(date +%s)
# The readings expected: the installed window's own, typed into and clicked on an X server alone.
host_begin readings
"${checks[@]}" readings
end_started
echo "== GNOME Shell $(gnome-shell --version | sed 's/^GNOME Shell //'), en_US.UTF-8, Asia/Kolkata"
host_begin gnome
gnome_shell
end_service
end_started
echo "== KRunner of Plasma $(dpkg-query -W -f='${Version}' plasma-workspace), en_US.UTF-8, Asia/Kolkata"
host_begin krunner
krunner_window krunner "$fonts/fonts-noto-core.conf"
end_service
end_started
# A row too wide for KRunner's room: on a machine without Noto Sans, KRunner draws in DejaVu Sans,
# where the UTC reading of a stamp in 1902 is wider than its row in Hong Kong.
if env -u FONTCONFIG_FILE fc-match -f '%{family}' 'Noto Sans' | grep -q 'Noto Sans'; then
    echo "== KRunner in DejaVu Sans: skipped, Noto Sans is installed on this machine"
else
    echo "== KRunner in the machine's own fonts, en_HK.UTF-8, Asia/Hong_Kong"
    host_begin krunner-wrap en_HK.UTF-8 Asia/Hong_Kong
    "${checks[@]}" wrap-readings
    krunner_window krunner-wrap
    end_service
    end_started
fi
echo "The screenshots and the hosts' calls are in $output ($(($(date +%s) - begin)) s in all)"
if ((failed)); then
    echo "FAIL  the real hosts do not show the search as expected"
    exit 1
fi
echo "The real GNOME Shell and KRunner show Kestrova's readings and open the window at them"
