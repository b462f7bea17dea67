#!/usr/bin/env bash
# On an 8-bit screen whose pixels go through a colour map (PseudoColor) the
# pictures cannot be shown by their colour masks: every mode refuses at start
# with one line naming the display and exit code 1, and shows nothing.
source "$(dirname "$0")/x11lib.sh"
XVFB_DEPTH=8 start_xvfb 640 480
start_probe_window 152 112
ERR="$E2E_TMP/err.txt"
expected="veltrane: cannot draw on display \"$DISPLAY\": its screen is 8-bit PseudoColor, and Veltrane needs TrueColor of 15 bits or more"

for args in "/s" "--root" "/c" "/p $PROBE_WINDOW"; do
    # shellcheck disable=SC2086
    start_bg "$VELTRANE" $args 2>"$ERR"
    wait_exit "$BG_PID" 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$args: exit code $EXIT_CODE"
    [ "$(cat "$ERR")" = "$expected" ] || fail "$args: standard error '$(cat "$ERR")'"
    [ -z "$(xdotool search --name "^$CAPTION\$" 2>/dev/null)" ] || fail "$args: a window was made"
    note "$args: refused after ${EXIT_SECONDS}s"
done
note "$expected"
echo "PASS"
