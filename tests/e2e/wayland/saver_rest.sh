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
show() {
    parent '[title="^wlroots - WL-1$"] scratchpad show'
    SHOWN_AT=$(now_ms)
}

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
# expect_next_frame WHAT: once the output shows another frame than the last
# one shown at rest, that frame lies no further on than the time since the
# output was shown again allows (a frame each 20 ms, and two more): the
# animation went on from where it stopped, never jumping over the rest.
# Frames repeat every 80 phases.
expect_next_frame() {
    local phase ahead allowed ms
    for _ in $(seq 1 100); do
        frame_of WL-1 phase || fail "$1: the output shows no frame of the engine"
        phase=${phase##* }
        [ "$phase" != $((REST_COUNT % 80)) ] && break
    done
    ms=$(($(now_ms) - SHOWN_AT))
    ahead=$(((phase - REST_COUNT % 80 + 80) % 80))
    allowed=$((ms / 20 + 2))
    [ "$ahead" -ge 1 ] && [ "$ahead" -le "$allowed" ] ||
        fail "$1: frame $phase after $REST_COUNT frames shown, $ms ms after it was shown again"
    note "$1: rested after $REST_COUNT frames; $ms ms after it was shown again, frame $phase ($ahead on, $allowed allowed)"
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
