#!/usr/bin/env bash
# A second saver start ends at once, without a window, and leaves the first
# running; preview-free modes such as setup ignore the guard.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240

windows() { xdotool search --onlyvisible --name "^$CAPTION\$" | wc -l; }

start_saver /s
first=$SAVER_PID
for args in "/s" "/a 1234" "-S"; do
    start_bg "$VELTRANE" $args
    # It ends without showing anything; the bound leaves room for a sanitized
    # build starting on a busy machine.
    wait_exit "$BG_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "second saver ($args): exit code $EXIT_CODE"
    [ "$(windows)" -eq 1 ] || fail "second saver ($args) showed a window"
done
still_running "$first" || fail "the first saver ended"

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
