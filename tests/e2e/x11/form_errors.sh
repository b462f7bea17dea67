#!/usr/bin/env bash
# How the X11 form layer tells an error raised by a handler of a dialog: one
# line on standard error and an error box titled with the application's
# title; the loop goes on (ticks keep coming while the box is open), errors
# that come meanwhile are not stacked on it, and an error that recurs on
# every tick is told once. Closing the box (Enter) lets a later, different
# failure be told again. An error in FormCreate is told the same way, and the
# form is still shown once the box is closed.
source "$(dirname "$0")/x11lib.sh"
ERROR_PROBE="$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-error-probe"
TITLE="Error probe"
start_xvfb 640 480

ticks() { tr -cd '0-9' <"$1" 2>/dev/null || true; }
ticks_past() { local n; n=$(ticks "$1"); [ -n "$n" ] && [ "$n" -ge "$2" ]; }
boxes() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | wc -l; }
boxes_are() { [ "$(boxes)" -eq "$1" ]; }
lines_are() { [ "$(wc -l <"$1")" -eq "$2" ]; }

cases=(
    # mode | the line told first, exactly | a later failure told after the box is closed
    "ticks|veltrane: tick 1 failed|yes"
    "alternate|veltrane: odd tick failed|no"
    "create|veltrane: creation failed|no"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r mode told again <<<"$entry"
    file="$E2E_TMP/$mode.ticks"
    start_bg "$ERROR_PROBE" "$mode" "$file" 2>"$E2E_TMP/$mode.err"
    probe=$BG_PID
    wait_for 10 boxes_are 1 || fail "$mode: no error box"
    # Ticks go on, about fifty a second, while the box is open: a hundred of them.
    wait_for 20 ticks_past "$file" 100 || fail "$mode: the ticks stopped at $(ticks "$file")"
    still_running "$probe" || fail "$mode: the program ended"
    boxes_are 1 || fail "$mode: $(boxes) error boxes"
    [ "$(cat "$E2E_TMP/$mode.err")" = "$told" ] || fail "$mode: standard error holds: $(head -c 400 "$E2E_TMP/$mode.err")"
    note "$mode: '$told' once over $(ticks "$file") ticks, in one box"

    xdotool key Return
    if [ "$again" = yes ]; then
        wait_for 10 lines_are "$E2E_TMP/$mode.err" 2 || fail "$mode: no later failure told after the box closed"
        wait_for 10 boxes_are 1 || fail "$mode: no box for the later failure"
        note "$mode: then '$(tail -n 1 "$E2E_TMP/$mode.err")'"
        kill "$probe"
        wait_exit "$probe" 10
        continue
    fi
    win=$(wait_window "Probe form" 10) || fail "$mode: the form is not shown"
    wait_for 10 boxes_are 0 || fail "$mode: the box did not close"
    start=$(ticks "$file")
    wait_for 10 ticks_past "$file" $((start + 50)) || fail "$mode: the ticks stopped after the box closed"
    lines_are "$E2E_TMP/$mode.err" 1 || fail "$mode: told again: $(cat "$E2E_TMP/$mode.err")"
    "$PROBE" close "$win"
    wait_exit "$probe" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$mode: exit code $EXIT_CODE"
done
echo "PASS"
