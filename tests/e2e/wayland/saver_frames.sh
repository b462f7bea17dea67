#!/usr/bin/env bash
# On Wayland the saver shows exactly the engine's frames over the whole
# output, at the output's own pixels, with the pointer hidden, and the
# animation moves on: on an output of scale 1, and on one of scale 2, where
# the picture has the output's pixels (320x240), not its logical size, also
# when the output's scale changes while the saver runs. Each
# frame sends only what changed, into buffers the compositor may still hold:
# once the saver replays its loop from the cache, every screenshot over
# several seconds is still a whole frame.
source "$(dirname "$0")/wayland_lib.sh"

start_sway 320 240
cases=(
    # label | scale | scale while it runs
    "scale 1|1|"
    "scale 2|2|"
    "scale 1, then 2|1|2"
)
for case in "${cases[@]}"; do
    IFS='|' read -r label scale later <<<"$case"
    scale_output HEADLESS-1 "$scale"
    # The pointer rests on the output: shown, it would be in every screenshot.
    pointer_do moveto 100 100 $((320 / scale)) $((240 / scale))
    start_saver
    frame_of HEADLESS-1 first || fail "$label: the output shows no frame of the engine"
    for _ in $(seq 1 100); do
        frame_of HEADLESS-1 second || fail "$label: the output shows no frame of the engine"
        [ "$second" != "$first" ] && break
        sleep 0.05
    done
    [ "$second" != "$first" ] || fail "$label: the animation stays at frame $first"
    [ -n "$later" ] && scale_output HEADLESS-1 "$later"
    wait_for 40 frames_at_least 400 || fail "$label: the saver does not reach frame 400"
    shown=()
    for i in $(seq 1 12); do
        frame_of HEADLESS-1 frame || fail "$label: screenshot $i shows no frame of the engine"
        shown+=("$frame")
        sleep 0.25
    done
    keys a
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
    note "$label: frames $first and $second, then ${shown[*]}"
done
echo "PASS"
