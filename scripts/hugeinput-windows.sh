#!/usr/bin/env bash
# How kestrova.exe copes with a huge paste under Wine, measured as a user meets it: in a Wine
# session with a window manager (scripts/lib/wine-session.sh: Xvfb, openbox), the text put on
# the clipboard (xclip), Edit1 clicked and Ctrl+V pressed, then a click into the pasted text,
# then "->" clicked (xdotool).
# A probe (kestrova_window_probe.exe) reports when the window holds the text, answers and has
# painted, and when the error box is up and painted. For each size it prints the times after
# the paste and after each click, the error box's place, and the program's peak memory.
#
# Usage: scripts/hugeinput-windows.sh [SECONDS] [SIZE...]
#   SECONDS  how long to wait for any one step before giving up on that size (default 60)
#   SIZE     characters to paste (default 100000 1000000 10000000)
# The pasted text is a list of stamps ("1700000000 1700000001 ..."); KESTROVA_HUGE_TEXT=letters
# pastes "x" repeated instead (Wine's edit control is much slower with digits; see
# docs/windows.md). Build tree: build-win32/, or $KESTROVA_WIN32_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-session.sh

seconds=${1:-60}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100000 1000000 10000000)
kind=${KESTROVA_HUGE_TEXT:-stamps}
build=${KESTROVA_WIN32_BUILD_DIR:-build-win32}

scripts/install-windows-deps.sh
scripts/install-deps.sh openbox xclip xdotool

export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=UTC
wine_session_begin --window-manager
work=$session_work
scripts/build-windows.sh --tests >/dev/null
cp "$build/ui/win32/kestrova.exe" "$work/kestrova.exe"
probe=$build/tests/ui/win32/kestrova_window_probe.exe

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f s", b - a }'; }

# The most memory the process `pid` has held so far (VmHWM).
peak_memory() { awk '/VmHWM/ { printf "%.0f MB", $2 / 1024 }' "/proc/$1/status"; }

# The text to paste, `size` characters of it.
make_text() {
    if [[ $kind == letters ]]; then
        head -c "$1" /dev/zero | tr '\0' 'x'
    else
        seq 1700000000 1799999999 | tr '\n' ' ' | head -c "$1" || true
    fi
}

# Reads the probe's next answer; fails when it gave up.
next_answer() {
    read -r -t "$((seconds + 10))" answer <&4 || answer="timeout"
    [[ $answer != timeout* ]]
}

# Asks the probe and reads its answer; fails when it gives up.
ask() {
    echo "$*" >&3
    next_answer
}

measure() {
    local size=$1 program probe_pid clip_pid
    make_text "$size" >"$work/text"
    echo "== $size characters ($kind) =="

    # Each process started here is ended with the session if it still runs then.
    wine "$work/kestrova.exe" >/dev/null 2>&1 &
    program=$!
    session_keep "$program"
    disown
    rm -f "$work/in" "$work/out"
    mkfifo "$work/in" "$work/out"
    wine "$probe" "$seconds" <"$work/in" >"$work/out" 2>/dev/null &
    probe_pid=$!
    session_keep "$probe_pid"
    disown
    exec 3>"$work/in" 4<"$work/out"

    # The window where the window manager has put it.
    if ! timeout "$seconds" xdotool search --sync --onlyvisible --name '^Kestrova$' >/dev/null ||
        ! sleep 1 || ! ask idle || ! ask places; then
        echo "  gave up: no window after $seconds s"
        return
    fi
    read -r _ edit_x edit_y button_x button_y <<<"$answer"

    xclip -selection clipboard -quiet <"$work/text" >/dev/null 2>&1 &
    clip_pid=$!
    session_keep "$clip_pid"
    disown
    # Until xclip holds the clipboard.
    for _ in $(seq "$((seconds * 10))"); do
        xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool mousemove "$edit_x" "$edit_y" click 1
    sleep 0.5
    local pasted
    pasted=$(now)
    xdotool key ctrl+v
    if ! ask length "$size"; then
        echo "  gave up after $seconds s: Edit1 does not yet hold the pasted text"
    elif echo "  paste -> Edit1 holds the text:           $(since "$pasted" "${answer#length }")" &&
        ask idle; then
        echo "  paste -> window painted and answering:   $(since "$pasted" "${answer#idle }")"
        echo "  peak memory after the paste:             $(peak_memory "$program")"
        local clicked
        clicked=$(now)
        xdotool mousemove "$edit_x" "$edit_y" click 1
        sleep 0.05
        if ask idle; then
            echo "  click into the text -> answering:        $(since "$clicked" "${answer#idle }")"
        else
            echo "  gave up after $seconds s: the window does not answer after a click in Edit1"
        fi
        clicked=$(now)
        xdotool mousemove "$button_x" "$button_y" click 1
        if ask box; then
            echo "  click on -> -> error box on screen:      $(since "$clicked" "${answer#box }")"
            if next_answer; then
                read -r _ painted frame_l frame_t frame_r frame_b ok_l ok_t ok_r ok_b \
                    work_l work_t work_r work_b <<<"$answer"
                echo "  click on -> -> error box painted:        $(since "$clicked" "$painted")"
                echo "  error box $((frame_r - frame_l)) x $((frame_b - frame_t)) px at" \
                    "($frame_l, $frame_t), OK at ($ok_l, $ok_t)-($ok_r, $ok_b)," \
                    "work area ($work_l, $work_t)-($work_r, $work_b)"
            else
                echo "  gave up after $seconds s: the error box is not painted"
            fi
        else
            echo "  gave up after $seconds s: no error box after the click on ->"
        fi
    else
        echo "  gave up after $seconds s: the window does not answer after the paste"
    fi
    echo "  peak memory of kestrova.exe:             $(peak_memory "$program")"

    echo close >&3
    exec 3>&- 4<&-
    kill -9 "$clip_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$program" "$probe_pid" 2>/dev/null || true
}

started=$(now)
for size in "${sizes[@]}"; do
    measure "$size"
done
echo "total: $(since "$started" "$(now)")"
