#!/usr/bin/env bash
# Every output is covered. The saver animates the output the compositor
# gives a surface made without one (sway: the focused output, the one the
# user used last); the others are black, or each animated at its own size
# with "Animate every monitor" on. An output added while it runs is covered
# too, black or animated as the rest.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 320 240 200x150

shows_frame() { local phase; frame_of "$1" phase; }

cases=(
    # setting | focused output | animated outputs | black outputs
    "false|HEADLESS-1|HEADLESS-1|HEADLESS-2"
    "false|HEADLESS-2|HEADLESS-2|HEADLESS-1"
    "true|HEADLESS-1|HEADLESS-1 HEADLESS-2|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r every focused animated black <<<"$case"
    label="every monitor $every, focus on $focused"
    settings_every_monitor "$every"
    sway_cmd focus output "$focused" >/dev/null
    SAVER_OUTPUT=$focused start_saver
    for o in $animated; do wait_for 10 shows_frame "$o" || fail "$label: $o shows no frame"; done
    for o in $black; do is_black "$o" || fail "$label: $o is not black"; done
    note "$label: frames on $animated${black:+, black on $black}"
    # An output plugged in while the saver runs.
    if [ "$every" = true ]; then
        added=$(add_output 240x180)
        wait_for 10 shows_frame "$added" || fail "$label: the new output $added shows no frame"
        note "$label: the new output $added animated at its size"
    elif [ "$focused" = HEADLESS-1 ]; then
        added=$(add_output 240x180)
        wait_for 10 is_black "$added" || fail "$label: the new output $added is not black"
        note "$label: the new output $added black"
    fi
    keys a
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
done
echo "PASS"
