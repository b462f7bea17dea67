#!/usr/bin/env bash
# VELTRANE_BACKEND picks the backend that serves: unset, the program chooses
# (the saver on X11 here); "x11" names it; a name of no backend ends the
# program with one line that names the backends there are, exit code 1, and
# no window.
source "$(dirname "$0")/x11lib.sh"

start_xvfb 320 240
cases=(
    # VELTRANE_BACKEND (- for unset) | args | what happens
    "-|/s|saver"
    "x11|/s|saver"
    "x11|/c|setup"
    "gtk|/s|refused"
    "X11|/c|refused"
    "|/s|saver"
)
for case in "${cases[@]}"; do
    IFS='|' read -r backend args what <<<"$case"
    label="VELTRANE_BACKEND=${backend} $args"
    if [ "$backend" = - ]; then unset VELTRANE_BACKEND; label="unset $args"; else export VELTRANE_BACKEND="$backend"; fi
    err="$E2E_TMP/err.txt"
    start_bg "$VELTRANE" "$args" 2>"$err"
    pid=$BG_PID
    case "$what" in
    saver)
        wait_window "$CAPTION" 10 >/dev/null || fail "$label: no saver window"
        xdotool key a
        wait_exit "$pid" 10
        [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
        ;;
    setup)
        id=$(wait_window "$CAPTION" 10) || fail "$label: no setup dialog"
        "$PROBE" close "$id"
        wait_exit "$pid" 10
        [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
        ;;
    refused)
        wait_exit "$pid" 10
        [ "$EXIT_CODE" -eq 1 ] || fail "$label: exit code $EXIT_CODE, not 1"
        # The program holds the Wayland backend too where the build has it.
        expected="veltrane: VELTRANE_BACKEND=\"$backend\" names no backend; there are: (wayland, )?x11"
        [[ "$(cat "$err")" =~ ^$expected$ ]] || fail "$label: said '$(cat "$err")', not '$expected'"
        [ -z "$(xdotool search --name "^${CAPTION}\$" 2>/dev/null)" ] || fail "$label: a window was made"
        ;;
    esac
    [ "$what" = refused ] || [ ! -s "$err" ] || fail "$label: said '$(cat "$err")'"
    note "$label: $what"
done
echo "PASS"
