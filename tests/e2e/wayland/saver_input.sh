#!/usr/bin/env bash
# The saver's input rules on Wayland, through a virtual pointer and
# keyboards of the compositor's own: which moves, keys and buttons close it
# (exit code 0; the time it took is printed) and which leave it running.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 320 240

at() { pointer_do moveto "$1" "$2" 320 240; }
# Ten pointer moves, all far apart; the first ten never count.
ten_moves() { local i; for i in $(seq 1 10); do at $((20 + 7 * i)) $((20 + 7 * i)); done; }
# After them, the eleventh move sets the anchor at (100, 100).
anchor() { ten_moves; at 100 100; }

cases=(
    # name | closes or stays | what the user does
    "ten moves|stays|ten_moves"
    "anchor only|stays|anchor"
    "horizontal 100 px|stays|anchor; at 200 100"
    "vertical 100 px|stays|anchor; at 100 200"
    "2 px on both axes|stays|anchor; at 102 102"
    "3 px on both axes|closes|anchor; at 103 97"
    "right 100 then down 3|closes|anchor; at 200 100; at 200 103"
    "letter|closes|keys a"
    "digit|closes|keys 7"
    "space|closes|keys -k space"
    "Enter|closes|keys -k Return"
    "Escape|closes|keys -k Escape"
    "Ctrl+x|closes|keys -M ctrl x -m ctrl"
    "Tab|stays|keys -k Tab"
    "Shift+Tab|stays|keys -M shift -k Tab -m shift"
    "Shift alone|stays|keys -k Shift_L"
    "Ctrl alone|stays|keys -k Control_L"
    "Alt alone|stays|keys -k Alt_L"
    "Alt+x|stays|keys -M alt x -m alt"
    "Delete|stays|keys -k Delete"
    "left button|closes|pointer_do click left"
    "middle button|closes|pointer_do click middle"
    "right button|closes|pointer_do click right"
    "left press only|closes|pointer_do press left"
    "wheel|stays|pointer_do wheel 3; pointer_do wheel -3"
)

at 40 40
after_input_case() { pointer_do release left; }
input_cases "keys a" "${cases[@]}"
echo "PASS"
