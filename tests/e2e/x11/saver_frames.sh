#!/usr/bin/env bash
# What the saver shows is exactly the engine's frames, over the whole screen,
# with the pointer hidden, and the animation moves on: through shared memory, and through plain
# XPutImage on a server without MIT-SHM (at an odd size, for row padding).
# Each frame sends only what changed; the screen still shows whole frames,
# also where another window lay over the saver for a while.
source "$(dirname "$0")/x11lib.sh"

shows_frame_now() { screenshot "$E2E_TMP/now.ppm" && shows_frame "$E2E_TMP/now.ppm"; }
# frame_shot VAR: the frame a screenshot shows into VAR, taken up to three times
# (a screenshot may fall between the parts of one frame).
frame_shot() {
    local n
    for n in 1 2 3; do
        screenshot "$E2E_TMP/shot.ppm"
        printf -v "$1" '%s' "$("$PROBE" frame "$E2E_TMP/shot.ppm" 2>/dev/null)" && [ -n "${!1}" ] && return 0
    done
    return 1
}

check_frames() {
    local label=$1 first second
    export VELTRANE_FRAME_COUNT_FILE="$E2E_TMP/frames"
    rm -f "$VELTRANE_FRAME_COUNT_FILE"
    start_saver
    hidden() { [ "$("$PROBE" cursor)" = hidden ]; }
    wait_for 10 hidden || fail "$label: the pointer is not hidden"
    frame_shot first || fail "$label: the screen shows no frame of the engine"
    # A later screenshot shows a later frame.
    for i in $(seq 1 100); do
        frame_shot second || fail "$label: the screen shows no frame of the engine"
        [ "$second" != "$first" ] && break
        sleep 0.05
    done
    [ "$second" != "$first" ] || fail "$label: the animation stays at frame $first"
    # Round the loop twice, the saver replays the steps between maps from its
    # cache: the screenshots below come after that.
    looped() { [ "$( { tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE"; } 2>/dev/null)" -ge 400 ] 2>/dev/null; }
    wait_for 40 looped || fail "$label: the saver does not reach frame 400"
    # Only the changed parts of each frame are sent: over a few seconds every
    # screenshot is still a whole frame.
    # (A screenshot may fall between the parts of one frame: it is taken
    # again; a part left out stays wrong in every one.)
    local shown=() frame
    for i in $(seq 1 12); do
        frame_shot frame || fail "$label: screenshot $i shows no frame of the engine"
        shown+=("$frame")
        sleep 0.25
    done
    # A window laid over part of the saver and taken away again: that part
    # shows the frames again, exactly.
    start_probe_window 150 100
    screenshot "$E2E_TMP/covered.ppm"
    ! shows_frame "$E2E_TMP/covered.ppm" || fail "$label: the test window does not cover the saver"
    probe_do unmap
    wait_for 10 shows_frame_now || fail "$label: the uncovered part does not show the frame again"
    for i in $(seq 1 4); do
        frame_shot frame || fail "$label: the uncovered part differs from the frame"
        sleep 0.25
    done
    echo quit >&"${PROBE_PROC[1]}"
    wait "$PROBE_PROC_PID" 2>/dev/null || true
    xdotool key a
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$label: exit code $EXIT_CODE"
    note "$label: frames $first and $second, then ${shown[*]}; exact again once uncovered"
}

start_xvfb 320 240
check_frames "shared memory, 320x240"

start_xvfb 321 241 -extension MIT-SHM
xdpyinfo | grep -q MIT-SHM && fail "the server still offers MIT-SHM"
check_frames "no MIT-SHM, 321x241"
echo "PASS"
