#!/usr/bin/env bash
# The desktop search service as GNOME Shell and KRunner reach it, and the window it opens. On
# private session buses whose only services are the installed ones (scripts/lib/private-bus.sh),
# the first call starts kestrova-search-provider by D-Bus activation; on an X server of the
# script's own (scripts/lib/desktop-session.sh) the installed window is driven as a user does.
#
# - In US English in Kolkata and in German in Berlin (idle limit 3 s): scripts/searchcheck.py
#   checks both interfaces against the descriptions Debian's own packages ship (gnome-shell-common,
#   libkf5runner5: downloaded and unpacked into the build tree, not installed) and every rule of
#   the search through them: stamps give the texts the window shows for them (typed into it),
#   other numbers and words nothing, the kinds of KRunner's matches, GNOME's metas. Then
#   ActivateResult, KRunner's Run and LaunchSearch each open the window, through the user's own
#   copy of the desktop entry, whose boxes must hold the stamp and that reading's result; so must
#   "kestrova 1700000000" and "kestrova --gmt 1700000000" started by hand; and the service, left
#   alone, must end by itself.
# - Meanwhile, on a bus of their own: 300 calls around an idle limit of 0.2 s, through a proxy
#   that follows the name's owner as GNOME Shell's does and by the name as gdbus does, must all
#   be answered; and the service as installed (no KESTROVA_SEARCH_IDLE_SECONDS) must still run
#   55 s after a call and have ended some 62 s after it (a minute, then two seconds to drain).
#
# About two minutes.
# Usage: scripts/searchcheck.sh [PREFIX]
#   PREFIX: where Kestrova is installed (/usr for the package); without it the build tree
#   (build/, or $KESTROVA_BUILD_DIR) is installed into build/search-stage/ and checked there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/private-bus.sh
source scripts/lib/desktop-session.sh
source scripts/lib/search-install.sh
source scripts/lib/unpacked-package.sh
source scripts/lib/window.sh

scripts/install-deps.sh dbus-daemon libglib2.0-bin python3-gi xclip xdotool
search_install search-stage "$@"
bus_name=$app_id.SearchProvider
object_path=/${bus_name//.//}
services=$prefix/share/dbus-1/services

# The interfaces' descriptions from Debian's packages, fetched once into the build tree.
interfaces=$PWD/$build/search-interfaces
fetch_description() {
    local package=$1 file=$2
    [[ -f $interfaces/$file ]] && return
    unpacked_package "$package" "$interfaces/$package"
    cp "$interfaces/$package/usr/share/dbus-1/interfaces/$file" "$interfaces/"
    rm -rf "$interfaces/$package"
}
fetch_description gnome-shell-common org.gnome.ShellSearchProvider2.xml
fetch_description libkf5runner5 kf5_org.kde.krunner1.xml

session_begin
session_xvfb 1024x768
work=$session_work

# Opening the window is seen through a desktop entry of the same id in the user's own folder,
# which wins over the installed one as in the desktop's menu: it records the process and its
# arguments, then becomes the installed program.
mkdir -p "$work/data/applications"
cat >"$work/kestrova-recorded" <<SCRIPT
#!/bin/sh
echo "\$\$ \$*" >>"$work/launches"
exec "$prefix/bin/kestrova" "\$@"
SCRIPT
chmod +x "$work/kestrova-recorded"
cat >"$work/data/applications/$app_id.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Kestrova
Exec=$work/kestrova-recorded %U
ENTRY

# Starts a private session bus for the installed services in the folder $work/$1, with the
# environment given after it (NAME=VALUE ...), which the services it starts inherit; sets the
# variable $1 to its address.
start_bus() {
    local folder=$work/$1 name=$1
    shift
    mkdir -p "$folder"
    private_bus_config "$folder/bus.conf" "$folder" "$services"
    env -u DBUS_SESSION_BUS_ADDRESS -u KESTROVA_SEARCH_IDLE_SECONDS XDG_DATA_HOME="$work/data" \
        XDG_DATA_DIRS="$prefix/share" "$@" \
        dbus-daemon --config-file="$folder/bus.conf" --nofork --print-address=3 \
        3>"$folder/address" 2>>"$folder/bus.log" &
    session_keep $!
    for _ in $(seq 100); do [[ -s $folder/address ]] && break; sleep 0.1; done
    printf -v "$name" '%s' "$(head -n 1 "$folder/address")"
}

name_has_owner() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$bus_name" | grep -q true
}

# Calls a method of the service; $last_call is when.
call() {
    gdbus call --session --dest "$bus_name" --object-path "$object_path" --method "$@" >/dev/null
    last_call=$(date +%s%N)
}

# The process that holds the service's name.
service_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$bus_name" |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

# The buses: each session's own, and one each for the two checks of the idle end, which run
# meanwhile.
start_bus installed
start_bus stress KESTROVA_SEARCH_IDLE_SECONDS=0.2
start_bus en_US LC_ALL=en_US.UTF-8 TZ=Asia/Kolkata KESTROVA_SEARCH_IDLE_SECONDS=3
start_bus de_DE LC_ALL=de_DE.UTF-8 TZ=Europe/Berlin KESTROVA_SEARCH_IDLE_SECONDS=3

# The service as installed: no idle limit set, so a minute, then the drain.
installed_idle_limit() {
    local start pid released ended
    export DBUS_SESSION_BUS_ADDRESS=$installed
    call org.gnome.Shell.SearchProvider2.GetInitialResultSet "['1700000000']"
    start=$(date +%s)
    pid=$(service_pid)
    sleep 55
    if ! name_has_owner; then
        echo "FAIL  as installed, the service gave up its name within 55 s"
        return 1
    fi
    while name_has_owner && (($(date +%s) - start < 70)); do sleep 0.2; done
    released=$(date +%s)
    while kill -0 "$pid" 2>/dev/null && (($(date +%s) - start < 75)); do sleep 0.2; done
    ended=$(date +%s)
    if name_has_owner || kill -0 "$pid" 2>/dev/null; then
        echo "FAIL  as installed, the service still runs after 75 s"
        return 1
    fi
    echo "ok    as installed, the service gave up its name $((released - start)) s after a call" \
        "and ended $((ended - start)) s after it"
}

# 300 calls around an idle limit of 0.2 s.
calls_around_the_idle_exit() {
    export DBUS_SESSION_BUS_ADDRESS=$stress
    /usr/bin/python3 scripts/searchcheck.py stress "$bus_name" "$object_path" 300
}

installed_idle_limit >"$work/installed.log" 2>&1 &
installed_job=$!
session_keep $installed_job
calls_around_the_idle_exit >"$work/stress.log" 2>&1 &
stress_job=$!
session_keep $stress_job

# Prints what the installed window shows for stamp $1 with "Source is GMT" clear, then set:
# typed into Edit1, Button1 clicked, Edit2 read.
window_readings() {
    local pid window
    LC_ALL=$locale TZ=$zone "$prefix/bin/kestrova" 2>>"$work/window.log" &
    pid=$!
    window=$(window_find)
    window_type "$window" Edit1 "$1"
    window_click "$window" Button1
    window_read "$window" Edit2
    window_click "$window" CheckBox1
    window_click "$window" Button1
    window_read "$window" Edit2
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# Checks the window process $1 shows ($2, what opened it): Edit1 holding $3, Edit2 $4. Ends it.
check_window() {
    local pid=$1 what=$2 stamp=$3 expected=$4 window edit1 edit2
    window=$(window_find)
    edit1=$(window_read "$window" Edit1)
    edit2=$(window_read "$window" Edit2)
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    if [[ $edit1 != "$stamp" || $edit2 != "$expected" ]]; then
        echo "FAIL  $what: the window holds '$edit1' and '$edit2', not '$stamp' and '$expected'"
        exit 1
    fi
    echo "ok    $what: the window holds '$edit1' and '$edit2'"
}

# Calls the service's method (the arguments of gdbus call after --method), then checks the window
# it opened through the user's desktop entry: started with arguments $2, holding stamp $3 and
# $4. $1 says what opened it.
check_opened() {
    local what=$1 arguments=$2 stamp=$3 expected=$4 launch
    shift 4
    : >"$work/launches"
    call "$@"
    for _ in $(seq 300); do [[ -s $work/launches ]] && break; sleep 0.1; done
    launch=$(head -n 1 "$work/launches")
    if [[ ${launch#* } != "$arguments" ]]; then
        echo "FAIL  $what: the desktop entry was started with '${launch#* }', not '$arguments'"
        exit 1
    fi
    check_window "${launch%% *}" "$what" "$stamp" "$expected"
}

# The session on bus $1, in locale $2 and zone $3, the service's idle limit 3 s.
check_session() {
    local readings year pid tenths
    export DBUS_SESSION_BUS_ADDRESS=$1
    locale=$2 zone=$3
    mapfile -t readings < <(window_readings 1700000000)
    mapfile -t year < <(window_readings 2024)
    echo "== $locale, $zone: the window shows '${readings[0]}' and '${readings[1]}' for 1700000000"

    if name_has_owner; then echo "FAIL  the service runs before any request"; exit 1; fi
    /usr/bin/python3 scripts/searchcheck.py check "$bus_name" "$object_path" "$interfaces" \
        "${readings[0]}" "${readings[1]}" "${year[0]}" "${year[1]}"
    pid=$(service_pid)
    echo "ok    started by D-Bus activation: $(tr '\0' ' ' </proc/"$pid"/cmdline)"

    local shell=org.gnome.Shell.SearchProvider2 krunner=org.kde.krunner1
    check_opened "GNOME Shell: ActivateResult('gmt:1700000000')" "--gmt -- 1700000000" \
        1700000000 "${readings[1]}" "$shell.ActivateResult" "'gmt:1700000000'" "['1700000000']" 0
    check_opened "KRunner: Run('calendar:1700000000')" "-- 1700000000" 1700000000 \
        "${readings[0]}" "$krunner.Run" "'calendar:1700000000'" "''"
    check_opened "GNOME Shell: LaunchSearch(['1700000000'])" "-- 1700000000" 1700000000 \
        "${readings[0]}" "$shell.LaunchSearch" "['1700000000']" 0
    check_opened "GNOME Shell: LaunchSearch(['@2024'])" "-- 2024" 2024 "${year[0]}" \
        "$shell.LaunchSearch" "['@2024']" 0

    # Started by hand with a stamp, the window opens there too.
    LC_ALL=$locale TZ=$zone "$prefix/bin/kestrova" 1700000000 2>>"$work/window.log" &
    check_window $! "kestrova 1700000000" 1700000000 "${readings[0]}"
    LC_ALL=$locale TZ=$zone "$prefix/bin/kestrova" --gmt 1700000000 2>>"$work/window.log" &
    check_window $! "kestrova --gmt 1700000000" 1700000000 "${readings[1]}"

    # Left alone after one more call: 3 s to give up the name, 2 s more to end.
    call "$krunner.Teardown"
    pid=$(service_pid)
    for _ in $(seq 150); do name_has_owner || break; sleep 0.1; done
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "FAIL  the service still runs when idle"; exit 1; fi
    tenths=$((($(date +%s%N) - last_call) / 100000000))
    echo "ok    idle, it ended by itself $((tenths / 10)).$((tenths % 10)) s after the last request"
}

check_session "$en_US" en_US.UTF-8 Asia/Kolkata
check_session "$de_DE" de_DE.UTF-8 Europe/Berlin

echo "== 300 calls around an idle limit of 0.2 s"
stress_status=0
wait "$stress_job" || stress_status=$?
cat "$work/stress.log"
echo "== the service as installed"
installed_status=0
wait "$installed_job" || installed_status=$?
cat "$work/installed.log"
((stress_status == 0 && installed_status == 0)) || exit 1
echo "The search service answers as the window does, and opens it where the user chose"
