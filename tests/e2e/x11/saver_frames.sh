#!/usr/bin/env bash
# What the saver shows is exactly the engine's frames, over the whole screen,
# with the pointer hidden, and the animation moves on: through shared memory, and through plain
# XPutImage on a server without MIT-SHM (at an odd size, for row padding).
source "$(dirname "$0")/x11lib.sh"

check_frames() {
    local label=$1 first second
    start_saver
    hidden() { [ "$("$PROBE" cursor)" = hidden ]; }
    wait_for 10 hidden || fail "$label: the pointer is not hidden"
    screenshot "$E2E_TMP/first.ppm"
    first=$("$PROBE" frame "$E2E_TMP/first.ppm") || fail "$label: the screen shows no frame of the engine"
    # A later screenshot shows a later frame.
    for i in $(seq 1 100); do
        screenshot "$E2E_TMP/second.ppm"
        second=$("$PROBE" frame "$E2E_TMP/second.ppm") || fail "$label: the screen shows no frame of the engine"
        [ "$second" != "$first" ] && break
        sleep 0.05
    done
    [ "$second" != "$first" ] || fail "$label: the animation stays at frame $first"
    xdotool key a
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
    note "$label: frames $first and $second"
}

start_xvfb 320 240
check_frames "shared memory, 320x240"

start_xvfb 321 241 -extension MIT-SHM
xdpyinfo | grep -q MIT-SHM && fail "the server still offers MIT-SHM"
check_frames "no MIT-SHM, 321x241"
echo "PASS"
