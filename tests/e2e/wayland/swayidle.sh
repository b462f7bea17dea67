#!/usr/bin/env bash
# Started by the session's idle tool, as the README tells: swayidle runs
# `veltrane /s` once nobody has touched the session for its timeout (2 s
# here), the saver covers the output, and a key ends it.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 320 240

export VELTRANE_FRAME_COUNT_FILE="$WL_TMP/frames"
start=$(now_ms)
start_bg_user swayidle -w timeout 2 "$VELTRANE /s" 2>"$WL_TMP/swayidle.log"
wait_for 20 saver_shows HEADLESS-1 || fail "swayidle did not start the saver"
note "the saver covers the output $(($(now_ms) - start)) ms after swayidle started (timeout 2 s)"
pid=$(pgrep -u "$TEST_USER" -x veltrane | head -n 1) || fail "no saver process"
keys a
wait_exit_any() { ! kill -0 "$pid" 2>/dev/null; }
start=$(now_ms)
wait_for 10 wait_exit_any || fail "the key did not end the saver"
note "a key ended it after $(($(now_ms) - start)) ms"
echo "PASS"
