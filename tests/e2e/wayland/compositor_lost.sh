#!/usr/bin/env bash
# The compositor going away ends the saver with one line on standard error
# naming it, and exit code 1; nothing of the saver is left running.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 320 240

err="$E2E_TMP/err.txt"
export VELTRANE_FRAME_COUNT_FILE="$WL_TMP/frames"
start_bg_user "$VELTRANE" /s 2>"$err"
SAVER_PID=$BG_PID
wait_for 10 saver_shows HEADLESS-1 || fail "the saver does not cover HEADLESS-1"
kill -KILL "$SWAY_PID"
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE, not 1"
expected="veltrane: lost the connection to the Wayland compositor \"$WAYLAND_DISPLAY\""
[ "$(cat "$err")" = "$expected" ] || fail "said '$(cat "$err")', not '$expected'"
[ -z "$(pgrep -u "$TEST_USER" -x veltrane || true)" ] || fail "a saver is left running"
note "sway killed: '$(cat "$err")', exit 1 after ${EXIT_SECONDS}s"
echo "PASS"
