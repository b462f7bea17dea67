#!/usr/bin/env bash
# A second saver start on the same display ends at once, without a window,
# and leaves the first running; a saver on another display of the same user
# runs beside it; preview-free modes such as setup ignore the guard.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240

windows() { xdotool search --onlyvisible --name "^$CAPTION\$" | wc -l; }

start_saver /s
first=$SAVER_PID
first_display=$DISPLAY
# Every spelling of the same display meets the guard.
for start in "/s" "/a 1234" "-S" "/s on $DISPLAY.0" "/s on unix$DISPLAY"; do
    read -r args on display <<<"$start"
    DISPLAY=${display:-$DISPLAY} start_bg "$VELTRANE" $args
    # It ends without showing anything; the bound leaves room for a sanitized
    # build starting on a busy machine.
    wait_exit "$BG_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "second saver ($start): exit code $EXIT_CODE"
    [ "$(windows)" -eq 1 ] || fail "second saver ($start) showed a window"
done
still_running "$first" || fail "the first saver ended"

# Another display of the same user (a remote session beside the local one)
# gets a saver of its own, and a key there ends that one only.
start_xvfb 320 240
start_saver /s
still_running "$first" || fail "the first saver ended when the second display got one"
xdotool key a
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 0 ] || fail "saver of the second display: exit code $EXIT_CODE"
export DISPLAY=$first_display
still_running "$first" || fail "the first saver ended with the second display's"

# The setup dialog runs beside a saver.
start_bg "$VELTRANE" /c
setup=$BG_PID
two_windows() { [ "$(windows)" -eq 2 ]; }
wait_for 10 two_windows || fail "no setup dialog beside the saver"
kill "$setup"
# Until the dialog is gone it holds the focus and would take the key.
wait_exit "$setup" 10

xdotool key a
wait_exit "$first" 10
[ "$EXIT_CODE" -eq 0 ] || fail "first saver: exit code $EXIT_CODE"
echo "PASS"
