#!/usr/bin/env bash
# The X server going away ends every mode the same way: one line on standard
# error naming the display, exit code 1, no crash (nothing talks to the dead
# connection on the way out). The saver with and without MIT-SHM and with a
# cover on a second monitor, the hack, the setup dialog and the preview.
source "$(dirname "$0")/x11lib.sh"

# corner_is_frame ID: the window's top-left pixel has the escape colour of
# every frame.
corner_is_frame() {
    window_shot "$1" "$E2E_TMP/corner.ppm" &&
        [ "$(convert "$E2E_TMP/corner.ppm" -format '%[pixel:p{0,0}]' info:)" = "srgb(15,15,55)" ]
}
shot_stretched() { window_shot "$1" "$E2E_TMP/preview.ppm" && "$PROBE" stretched "$E2E_TMP/preview.ppm"; }

# kill_server: the server dies at once, as a crash would; its lock and socket
# are cleared so that the display number can be taken again.
kill_server() {
    local n=${DISPLAY#:}
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
}

cases=(
    # name | Xvfb arguments | monitors | how the mode is started and shown
    "/s|||saver"
    "/s without MIT-SHM|-extension MIT-SHM||saver"
    "/s with a cover on a second monitor||two|saver"
    "--root|||root"
    "/c|||setup"
    "/p|||preview"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name xargs monitors how <<<"$case"
    # shellcheck disable=SC2086
    start_xvfb 1280 720 $xargs
    XVFB_PID=${E2E_PIDS[-1]}
    [ "$monitors" = two ] && set_monitors "*A:640x720+0+0" "B:640x720+640+0"
    err="$E2E_TMP/err.txt"
    case $how in
        saver)
            start_bg "$VELTRANE" /s 2>"$err"
            win=$(wait_window "$CAPTION" 10) || fail "$name: no saver window"
            wait_for 10 corner_is_frame "$win" || fail "$name: no frame shown"
            ;;
        root)
            start_bg "$VELTRANE" --root 2>"$err"
            wait_for 10 corner_is_frame "$(xwininfo -root | awk '/Window id:/ { print $4 }')" ||
                fail "$name: no frame shown"
            ;;
        setup)
            start_bg "$VELTRANE" /c 2>"$err"
            wait_window "$CAPTION" 10 >/dev/null || fail "$name: no dialog"
            ;;
        preview)
            start_probe_window 152 112
            start_bg "$VELTRANE" /p "$PROBE_WINDOW" 2>"$err"
            wait_for 10 shot_stretched "$PROBE_WINDOW" || fail "$name: nothing drawn"
            ;;
    esac
    pid=$BG_PID
    sleep 0.3  # a few frames more: the server dies while they flow
    kill_server
    wait_exit "$pid" 10
    [ "$EXIT_CODE" -eq 1 ] || fail "$name: exit code $EXIT_CODE ($(cat "$err"))"
    expected="veltrane: lost the connection to display \"$DISPLAY\""
    [ "$(cat "$err")" = "$expected" ] || fail "$name: standard error '$(cat "$err")'"
    note "$name: exit code 1, $expected"
done
echo "PASS"
