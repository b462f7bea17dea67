#!/usr/bin/env bash
# The saver's input rules through real X input: which moves, keys and
# buttons close it (exit code 0; the time it took is printed) and which
# leave it running.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240

# Ten pointer moves, all far apart; the first ten never count.
ten_moves() { local i; for i in $(seq 1 10); do xdotool mousemove $((20 + 7 * i)) $((20 + 7 * i)); done; }
# After them, the eleventh move sets the anchor at (100, 100).
anchor() { ten_moves; xdotool mousemove 100 100; }

cases=(
    # name | closes or stays | what the user does
    "ten moves|stays|ten_moves"
    "anchor only|stays|anchor"
    "horizontal 100 px|stays|anchor; xdotool mousemove 200 100"
    "vertical 100 px|stays|anchor; xdotool mousemove 100 200"
    "2 px on both axes|stays|anchor; xdotool mousemove 102 102"
    "3 px on both axes|closes|anchor; xdotool mousemove 103 97"
    "right 100 then down 3|closes|anchor; xdotool mousemove 200 100; xdotool mousemove 200 103"
    "letter|closes|xdotool key a"
    "digit|closes|xdotool key 7"
    "space|closes|xdotool key space"
    "Enter|closes|xdotool key Return"
    "Escape|closes|xdotool key Escape"
    "Ctrl+x|closes|xdotool key ctrl+x"
    "Tab|stays|xdotool key Tab"
    "Shift+Tab|stays|xdotool key shift+Tab"
    "Shift alone|stays|xdotool key Shift_L"
    "Ctrl alone|stays|xdotool key Control_L"
    "Alt alone|stays|xdotool key Alt_L"
    "Alt+x|stays|xdotool key alt+x"
    "Delete|stays|xdotool key Delete"
    "left button|closes|xdotool click 1"
    "middle button|closes|xdotool click 2"
    "right button|closes|xdotool click 3"
    "left press only|closes|xdotool mousedown 1"
    "wheel|stays|xdotool click 4; xdotool click 5; xdotool click 6; xdotool click 7"
)

after_input_case() { xdotool mouseup 1 2>/dev/null || true; }
input_cases "xdotool key a" "${cases[@]}"
echo "PASS"
