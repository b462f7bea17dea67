#!/usr/bin/env bash
# Outputs unplugged while the saver runs: their surfaces go, the saver goes
# on with the outputs that remain. With every monitor animated the others
# keep their frames, even once the saver's own output is gone. (Outputs of a
# nested sway, the only kind sway can take away.)
source "$(dirname "$0")/wayland_lib.sh"
start_sway_nested 320 240 200x150 240x180

shows_frame() { local phase; frame_of "$1" phase; }
# moves_on OUTPUT: two screenshots of it, a little apart, show different frames.
moves_on() {
    local a b
    frame_of "$1" a || return 1
    sleep 0.2
    frame_of "$1" b || return 1
    [ "$a" != "$b" ]
}

settings_every_monitor true
SAVER_OUTPUT=WL-1 start_saver
for o in WL-1 WL-2 WL-3; do wait_for 10 shows_frame "$o" || fail "$o shows no frame"; done
remove_output WL-2
still_running "$SAVER_PID" || fail "the saver ended with WL-2"
wait_for 10 moves_on WL-1 || fail "WL-1 stopped once WL-2 went"
wait_for 10 moves_on WL-3 || fail "WL-3 stopped once WL-2 went"
note "a cover's output gone: the others go on"
remove_output WL-1
still_running "$SAVER_PID" || fail "the saver ended with its own output"
wait_for 10 moves_on WL-3 || fail "WL-3 stopped once the saver's own output went"
note "the saver's own output gone: the remaining one goes on"
keys a
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
