#!/usr/bin/env bash
# On a compositor without the layer shell (weston) the saver makes its
# surface an xdg-shell toplevel, fullscreen on the output: frames keep
# coming, counted in the saver's own process (weston offers neither
# screenshots nor virtual input), and SIGTERM ends it as it ends any program.
source "$(dirname "$0")/wayland_lib.sh"
start_weston 320 240

export VELTRANE_FRAME_COUNT_FILE="$WL_TMP/frames"
err="$E2E_TMP/err.txt"
start_bg_user "$VELTRANE" /s 2>"$err"
SAVER_PID=$BG_PID
start=$(now_ms)
wait_for 20 frames_at_least 160 || fail "no 160 frames on weston (count: $(cat "$VELTRANE_FRAME_COUNT_FILE" 2>/dev/null))"
note "160 frames on weston after $(($(now_ms) - start)) ms"
[ ! -s "$err" ] || fail "the saver said: $(cat "$err")"
kill -TERM "$SAVER_PID"
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 143 ] || fail "exit code $EXIT_CODE after SIGTERM"
echo "PASS"
