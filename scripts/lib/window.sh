# Drives Form1 from outside as a user does, for a script to source: on the X server of $DISPLAY,
# with xdotool's mouse and keyboard and xclip's view of the clipboard. The controls are found at
# their stored places in ui/Unit1.ui (scripts/formplace.py), in the window's client area.
#
#   source scripts/lib/window.sh
#   window=$(window_find)              the visible window titled "Kestrova", waited for up to 30 s
#   window_click "$window" Button1     a click in the middle of the control
#   window_type "$window" Edit1 TEXT   a click into the box, then TEXT typed
#   window_read "$window" Edit2        the box's whole text, selected and copied to the clipboard,
#                                      waited for up to 30 s

window_formplace=$(dirname "${BASH_SOURCE[0]}")/../formplace.py

window_find() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Kestrova$' | head -n 1
}

window_click() {
    local place
    place=$("$window_formplace" "$2")
    # The place is two words, x and y.
    xdotool mousemove --window "$1" $place click 1
}

window_type() {
    window_click "$1" "$2"
    xdotool type --delay 20 -- "$3"
}

# The text comes through the clipboard as soon as the program has copied it; the 30 seconds only
# guard against a program that never does.
window_read() {
    local text=
    window_click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 300); do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null) && [[ -n $text ]] && break
        sleep 0.1
    done
    printf '%s\n' "$text"
}
