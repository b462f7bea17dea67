#!/usr/bin/env bash
# The saver rests while the compositor sends its surface no frame callbacks
# (nobody can see it): it shows no frame and takes no processor time; seen
# again, it goes on with the engine's frame after the last one it showed.
# Input still ends it at rest. (The output is a window of a parent sway,
# hidden in its scratchpad and shown again: its frames stop and come back.)
source "$(dirname "$0")/wayland_lib.sh"
start_sway_nested 320 240
parent() { SWAYSOCK=$WL_PARENT_SOCK as_user swaymsg "$@" >/dev/null; }
hide() { parent '[title="^wlroots - WL-1$"] move scratchpad'; }
show() { parent '[title="^wlroots - WL-1$"] scratchpad show'; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# expect_rest WHAT: the saver has written the count of frames shown as it
# came to rest (REST_COUNT), which stays, and for two seconds it uses the
# processor for a few ticks at most.
expect_rest() {
    local ticks
    wait_for 10 test -s "$VELTRANE_FRAME_COUNT_FILE" || fail "$1: the saver did not come to rest"
    sleep 0.3  # a count written at an 80th frame just before is overwritten by the rest's
    REST_COUNT=$(cat "$VELTRANE_FRAME_COUNT_FILE")
    ticks=$(cpu_ticks "$SAVER_PID")
    sleep 2
    [ "$(cat "$VELTRANE_FRAME_COUNT_FILE")" = "$REST_COUNT" ] || fail "$1: frames went on at rest"
    [ $(($(cpu_ticks "$SAVER_PID") - ticks)) -le 5 ] || fail "$1: the processor was used at rest"
    still_running "$SAVER_PID" || fail "$1: the saver ended"
}
# expect_next_frame WHAT: the output, once it shows another frame than the
# last one shown at rest, shows the one after it (or, with the screenshot's
# own time, a few later: never a jump). Frames repeat every 80 phases.
expect_next_frame() {
    local phase want i
    for i in $(seq 1 100); do
        frame_of WL-1 phase || fail "$1: the output shows no frame of the engine"
        phase=${phase##* }
        [ "$phase" != $((REST_COUNT % 80)) ] && break
        sleep 0.1
    done
    want=$(((REST_COUNT + 1) % 80))
    [ $(((phase - want + 160) % 80)) -le 8 ] || fail "$1: frame $phase after $REST_COUNT frames shown"
    note "$1: rested after $REST_COUNT frames, went on with frame $phase"
}

SAVER_OUTPUT=WL-1 start_saver
wait_for 10 frames_at_least 80 || fail "the saver does not draw"
rm -f "$VELTRANE_FRAME_COUNT_FILE"
hide
expect_rest "hidden"
show
expect_next_frame "shown again"
rm -f "$VELTRANE_FRAME_COUNT_FILE"
hide
expect_rest "hidden again"
keys a
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 0 ] || fail "key at rest: exit code $EXIT_CODE"
note "a key ends the saver at rest"
echo "PASS"
