# The Wine session the Windows scripts run programs in, for a script to source: a work folder
# and an X server of their own (scripts/lib/desktop-session.sh: Xvfb, which picks a free display
# itself with -displayfd, at 1024 x 768 and 96 DPI; openbox where asked), a throwaway Wine prefix
# in the work folder whose wineserver stays up between the many short runs, and all of it ended
# when the script exits: every prefix's wineserver, then the X server and the work folder.
# The X server comes before the prefix: Wine's desktop is made when the prefix is, and one made
# without a display shows no controls for the rest of the wineserver's life.
#
#   source scripts/lib/wine-session.sh
#   wine_session_begin [--window-manager]   the work folder, the X server, the prefix "wineprefix"
#   wine_session_restart                    the prefix's wineserver ended, waited for and begun
#                                           afresh (wineboot): a Wine session of its own
#   wine_session_prefix NAME LOADER [ARCH]  a new prefix NAME in the work folder, made and run by
#                                           the Wine loader LOADER from then on (ARCH: win32 for
#                                           a 32-bit prefix); the one before ends
#   wine_run PROGRAM [ARGUMENT...]          a test program under the session's Wine, through
#                                           scripts/lib/wine-run.sh (failures said, a Wine that
#                                           does not start retried once)
#   wine_session_loader                     the Wine loader of the current prefix (wine at first)
#   session_work                            the work folder

# shellcheck source=desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop-session.sh"

wine_session_run=$(realpath "$(dirname "${BASH_SOURCE[0]}")/wine-run.sh")
wine_session_loader=wine
wine_session_prefixes=()

wine_session_begin() {
    session_begin
    trap wine_session_end EXIT
    session_xvfb 1024x768 -dpi 96
    [[ ${1:-} == --window-manager ]] && session_window_manager
    # Wine's own messages stay out of the output, but for its errors, which wine_run shows when a
    # run fails.
    export WINEDEBUG=-all,err+all WINEDLLOVERRIDES="mscoree,mshtml="
    wine_session_prefix wineprefix wine
}

wine_session_end() {
    local prefix
    for prefix in "${wine_session_prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    session_end
}

# Runs wineboot with `arguments` in the current prefix; a Wine that fails to start it is given
# one more try, and a second failure ends the script.
wine_session_boot() {
    local attempt
    for attempt in 1 2; do
        "$wine_session_loader" wineboot "$@" >"$session_work/wineboot.log" 2>&1 && return 0
        echo "wine-session.sh: wineboot $* failed in $WINEPREFIX (attempt $attempt):" >&2
        tail -n 20 "$session_work/wineboot.log" | sed 's/^/    /' >&2
    done
    echo "FAIL  Wine could not start its session in $WINEPREFIX" >&2
    exit 1
}

wine_session_prefix() {
    if ((${#wine_session_prefixes[@]})); then
        wineserver -k 2>/dev/null || true
        wineserver -w
    fi
    export WINEPREFIX=$session_work/$1
    wine_session_loader=$2
    if [[ -n ${3:-} ]]; then
        export WINEARCH=$3
    else
        unset WINEARCH
    fi
    wine_session_prefixes+=("$WINEPREFIX")
    mkdir -p "$WINEPREFIX"
    wineserver -p
    wine_session_boot -i
}

wine_session_restart() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    wine_session_boot
}

wine_run() {
    "$wine_session_run" "$wine_session_loader" "$@"
}
