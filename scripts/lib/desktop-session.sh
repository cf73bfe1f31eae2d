# The desktop session the window checks run in, for a script to source: a private D-Bus session,
# a work folder of its own, an X server (Xvfb) with a window manager (openbox), and the
# accessibility bus that screen readers and Qt's AT-SPI bridge meet on. Whatever is started here
# is ended, last first, and the work folder removed when the script exits (this sets the EXIT
# trap; a script that needs more at exit adds it with session_keep or its own code before exit).
#
#   source scripts/lib/desktop-session.sh
#   session_enter_dbus [SECONDS] -- "$@"   the script again in dbus-run-session (and a time limit)
#   session_begin                         $session_work, private XDG_RUNTIME_DIR, cleanup at exit
#   session_xvfb 1024x768 [ARGUMENT...]   an X server of its own (with Xvfb's further arguments,
#                                         such as -dpi 96); exports DISPLAY
#   session_window_manager [PROGRAM...]   openbox on that X server, or the window manager given
#   session_accessibility_bus             the accessibility bus of the D-Bus session, up and named
#   session_keep PID                      a process of the script's own, ended with the rest

session_pids=()
session_work=
# How long each part may take to come up, in tenths of a second: a bound against a part that
# never does, generous for a machine busy with other builds; each wait ends as the part is up.
session_patience=300

# Starts the calling script anew inside a private D-Bus session (once: the new run sees
# KESTROVA_IN_SESSION=1 and goes on); with SECONDS, the whole run is ended after that long.
session_enter_dbus() {
    local limit=()
    if [[ $1 != -- ]]; then
        limit=(timeout --kill-after=10 "$1")
        shift
    fi
    shift
    [[ ${KESTROVA_IN_SESSION:-} == 1 ]] && return 0
    KESTROVA_IN_SESSION=1 exec "${limit[@]}" dbus-run-session -- "$0" "$@"
}

session_keep() {
    session_pids+=("$1")
}

session_end() {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        kill "${session_pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [[ -z $session_work ]] || rm -rf "$session_work"
}

session_begin() {
    session_work=$(mktemp -d)
    chmod 700 "$session_work"
    export XDG_RUNTIME_DIR=$session_work
    trap session_end EXIT
}

session_xvfb() {
    local display_file=$session_work/xvfb-display
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp "${@:2}" 3>"$display_file" \
        2>"$session_work/xvfb.log" &
    session_keep $!
    for _ in $(seq "$session_patience"); do [[ -s $display_file ]] && break; sleep 0.1; done
    if [[ ! -s $display_file ]]; then
        cat "$session_work/xvfb.log" >&2
        echo "FAIL  Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=:$(<"$display_file")
}

# Waits until the window manager (openbox unless another is given) manages the screen (it names
# itself on the root window), so that the first window mapped after this gets its frame and its
# place.
session_window_manager() {
    (($#)) || set -- openbox --sm-disable
    "$@" >"$session_work/window-manager.log" 2>&1 &
    session_keep $!
    for _ in $(seq "$session_patience"); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    cat "$session_work/xvfb.log" "$session_work/window-manager.log" >&2
    echo "FAIL  the window manager did not start" >&2
    exit 1
}

session_has_bus_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

session_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    session_keep $!
    for _ in $(seq "$session_patience"); do
        session_has_bus_name org.a11y.Bus && return 0
        sleep 0.1
    done
    echo "FAIL  the accessibility bus did not start" >&2
    exit 1
}
