#!/usr/bin/env bash
# "Animate every monitor" while windows cover monitors (see ../monitors_lib.sh):
# a window over the whole other monitor leaves the saver animating its own,
# and a window over the saver's own monitor leaves the other one animated;
# over every monitor the saver rests (no frame, no processor time); once the
# window goes, both monitors show the engine's frame again, in step, going on
# from the frame after the last one shown.
source "$(dirname "$0")/x11lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
x11_monitors_setup
echo "animate-every-monitor=true" >"$XDG_CONFIG_HOME/veltrane/veltrane.conf"
export VELTRANE_FRAME_COUNT_FILE="$E2E_TMP/count"

# frames_go_on WHERE WHAT: the monitor at WHERE (WxH+X+Y) shows a frame of
# the engine, and later another one.
phase_at() { screenshot "$E2E_TMP/go.ppm" && crop "$E2E_TMP/go.ppm" "$1" "$E2E_TMP/go-part.ppm" && frame_of "$E2E_TMP/go-part.ppm"; }
another_phase_at() { local p; p=$(phase_at "$1") && [ "$p" != "$2" ]; }
frames_go_on() {
    local first= i
    for i in $(seq 1 50); do
        first=$(phase_at "$1") && break
        sleep 0.2
    done
    [ -n "$first" ] || fail "$LAYOUT, $2: the monitor at $1 shows no frame"
    wait_for 10 another_phase_at "$1" "$first" || fail "$LAYOUT, $2: the monitor at $1 stays at $first"
    note "$LAYOUT, $2: the monitor at $1 goes on from $first"
}

# uncovered WHAT X Y WxH+X+Y: the covering window unmapped; the screen saved
# as soon as its pixel (X, Y) shows a frame again, where the monitor at
# WxH+X+Y shows a whole frame of the engine (UNCOVERED_FRAME); then both
# monitors the engine's frames at their sizes, of one phase.
uncovered() {
    local ms
    ms=$(cover_do unmapwatch "$2" "$3" "$E2E_TMP/uncovered.ppm")
    [ "$ms" -ge 0 ] || fail "$LAYOUT, $1: nothing drawn within 10 s"
    crop "$E2E_TMP/uncovered.ppm" "$4" "$E2E_TMP/uncovered-part.ppm"
    UNCOVERED_FRAME=$(frame_of "$E2E_TMP/uncovered-part.ppm") ||
        fail "$LAYOUT, $1: the monitor at $4 was not drawn whole at once"
    both_show_one_frame "$OTHER"
    note "$LAYOUT, $1: $UNCOVERED_FRAME drawn whole after $ms ms; then both monitors show $SHOWN_FRAME"
}

LAYOUT="every monitor, covered" PRIMARY=1920x1080+0+0 OTHER=1280x1024+1920+0 PX=960 PY=540
set_monitors "*A:$PRIMARY" "B:$OTHER"
monitors_saver_up
both_show_one_frame "$OTHER"

# Over the other monitor alone: the saver's own goes on.
start_cover 1280 1024
[ "$(cover_do move 1920 0)" = ok ] || fail "the window did not move"
frames_go_on "$PRIMARY" "the other monitor covered"

# Over both: the saver rests, and goes on from where it stopped.
rm -f "$VELTRANE_FRAME_COUNT_FILE"
[ "$(cover_do resize 3200 1080)" = ok ] || fail "the window did not grow"
[ "$(cover_do move 0 0)" = ok ] || fail "the window did not move"
expect_rest "$SAVER_PID" "$LAYOUT, both monitors covered"
uncovered "both uncovered" 2560 512 "$OTHER"
after=$((${UNCOVERED_FRAME#frame } % 80))
[ $(((after - (REST_COUNT + 1) % 80 + 160) % 80)) -le 2 ] ||
    fail "$LAYOUT: $UNCOVERED_FRAME after resting at $REST_COUNT frames shown"
note "$LAYOUT: rested after $REST_COUNT frames, went on with $UNCOVERED_FRAME"

# Over the saver's own monitor alone: the other goes on.
[ "$(cover_do resize 1920 1080)" = ok ] || fail "the window did not shrink"
[ "$(cover_do map)" = ok ] || fail "the window did not come back"
frames_go_on "$OTHER" "the saver's own monitor covered"
uncovered "the saver's own uncovered" "$PX" "$PY" "$PRIMARY"

xdotool key a
expect_closed "a key"
end_cover
echo "PASS"
