#!/usr/bin/env bash
# How the X11 form layer tells an error raised by a handler: on standard
# error, once for an error that recurs on every tick, and the loop goes on;
# an error in FormCreate is told the same way and the form is still shown.
source "$(dirname "$0")/x11lib.sh"
ERROR_PROBE="$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-error-probe"
start_xvfb 320 240

ticks() { tr -cd '0-9' <"$1" 2>/dev/null || true; }
ticks_past() { local n; n=$(ticks "$1"); [ -n "$n" ] && [ "$n" -ge "$2" ]; }

cases=(
    # mode | what standard error holds, exactly
    "ticks|veltrane: tick 1 failed"
    "alternate|veltrane: odd tick failed"
    "create|veltrane: creation failed"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r mode told <<<"$entry"
    file="$E2E_TMP/$mode.ticks"
    start_bg "$ERROR_PROBE" "$mode" "$file" 2>"$E2E_TMP/$mode.err"
    probe=$BG_PID
    win=$(wait_window "Probe form" 10) || fail "$mode: the form is not shown"
    # Ticks go on, about fifty a second: a hundred of them.
    wait_for 20 ticks_past "$file" 100 || fail "$mode: the ticks stopped at $(ticks "$file")"
    still_running "$probe" || fail "$mode: the program ended"
    [ "$(cat "$E2E_TMP/$mode.err")" = "$told" ] || fail "$mode: standard error holds: $(head -c 400 "$E2E_TMP/$mode.err")"
    "$PROBE" close "$win"
    wait_exit "$probe" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$mode: exit code $EXIT_CODE"
    note "$mode: '$told' once over $(ticks "$file") ticks"
done
echo "PASS"
