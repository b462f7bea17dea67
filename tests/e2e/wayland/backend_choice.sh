#!/usr/bin/env bash
# In a Wayland session the saver runs on Wayland, unless VELTRANE_BACKEND=x11
# sends it to the X server (XWayland); the setup dialog, the preview and hack
# mode always need an X server, and without one they end with one line and
# exit code 1, as does a mode the named backend lacks.
source "$(dirname "$0")/wayland_lib.sh"
start_sway 320 240

cases=(
    # VELTRANE_BACKEND | DISPLAY | args | what happens | the line said
    "||/s|wayland|"
    "wayland||/s|wayland|"
    "|xvfb|/s|wayland|"
    "x11|xvfb|/s|x11|"
    "||/c|refused|cannot open display \"\" (on Wayland the setup dialog, the preview and hack mode run through XWayland)"
    "||/p 4660|refused|cannot open display \"\" (on Wayland the setup dialog, the preview and hack mode run through XWayland)"
    "||-root|refused|cannot open display \"\" (on Wayland the setup dialog, the preview and hack mode run through XWayland)"
    "wayland||/c|refused|the wayland backend (VELTRANE_BACKEND) has no setup dialog"
    "wayland||/p 4660|refused|the wayland backend (VELTRANE_BACKEND) has no preview"
)
for case in "${cases[@]}"; do
    IFS='|' read -r backend display args what said <<<"$case"
    label="VELTRANE_BACKEND=$backend DISPLAY=${display:-none} $args"
    if [ -n "$backend" ]; then export VELTRANE_BACKEND="$backend"; else unset VELTRANE_BACKEND; fi
    unset DISPLAY
    [ -n "$display" ] && start_xvfb 320 240
    [ -n "$display" ] && xhost +si:localuser:"$TEST_USER" >/dev/null
    err="$E2E_TMP/err.txt"
    # shellcheck disable=SC2086
    start_bg_user "$VELTRANE" $args 2>"$err"
    pid=$BG_PID
    case "$what" in
    wayland)
        wait_for 10 saver_shows HEADLESS-1 || fail "$label: the saver does not cover the output"
        keys a
        ;;
    x11)
        wait_window "Veltrane Screensaver 1.0" 10 >/dev/null || fail "$label: no saver window on X11"
        saver_shows HEADLESS-1 && fail "$label: the saver covers the Wayland output too"
        xdotool key a
        ;;
    esac
    wait_exit "$pid" 10
    if [ "$what" = refused ]; then
        [ "$EXIT_CODE" -eq 1 ] || fail "$label: exit code $EXIT_CODE, not 1"
        [ "$(cat "$err")" = "veltrane: $said" ] || fail "$label: said '$(cat "$err")', not 'veltrane: $said'"
    else
        [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
        [ ! -s "$err" ] || fail "$label: said '$(cat "$err")'"
    fi
    note "$label: $what"
done
echo "PASS"
