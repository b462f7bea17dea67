#!/usr/bin/env bash
# A compositor with no output to show the saver on: one line on standard
# error naming it, and exit code 1.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 0 0

err="$E2E_TMP/err.txt"
start_bg_user "$VELTRANE" /s 2>"$err"
wait_exit "$BG_PID" 10
[ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE, not 1"
expected="veltrane: the Wayland compositor \"$WAYLAND_DISPLAY\" has no output to show the saver on"
[ "$(cat "$err")" = "$expected" ] || fail "said '$(cat "$err")', not '$expected'"
note "no output: '$(cat "$err")'"
echo "PASS"
