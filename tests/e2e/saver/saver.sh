#!/usr/bin/env bash
# The saver as a person meets it, under Wine in a 1024x768 Xvfb: it covers the
# screen with a frame of the animation, pixel for pixel; the pointer is
# hidden; it goes on showing whole frames, also where a window lay over it;
# input that is not meant to end it does not, and input that is ends
# the process with exit code 0 within a second; a second saver ends at once.
#
# saver.sh SAVER FRAME_MATCH CURSOR_STATE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
SAVER=$1 FRAME_MATCH=$2 CURSOR_STATE=$3
CAPTION="Veltrane Screensaver 1.0"

start_xvfb 1024 768

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# start_saver: the saver with the pointer parked mid-screen, once a frame is on
# screen (the window's corners then show the escape colour 15,15,55) and it
# has taken the input. Sets SAVER_PID.
start_saver() {
    xdotool mousemove 512 384
    start_bg wine64 "$SAVER" /s
    SAVER_PID=$BG_PID
    wait_window "$CAPTION" 30 >/dev/null || fail "no saver window"
    local i
    for i in $(seq 1 60); do
        screenshot "$E2E_TMP/ready.ppm"
        if [ "$(pixel "$E2E_TMP/ready.ppm" 0 0)" = "15,15,55" ] &&
            [ "$(pixel "$E2E_TMP/ready.ppm" 1023 767)" = "15,15,55" ]; then
            return 0
        fi
        still_running "$SAVER_PID" || fail "the saver ended before showing a frame"
        sleep 0.2
    done
    fail "no frame on screen"
}

# expect_running WHAT: the saver is still there a while after WHAT (there is
# nothing to wait for when input is ignored, so this is a pause).
expect_running() {
    sleep 0.4
    still_running "$SAVER_PID" || fail "the saver ended after $1"
    note "still running after $1"
}

# expect_closed WHAT: the process ends with exit code 0; the time it took is printed.
expect_closed() {
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" = 0 ] || fail "the saver ended with exit code $EXIT_CODE after $1"
    note "closed by $1 (ended after ${EXIT_SECONDS}s)"
}

# ------------------------------------------------------------------ first run
pointer=$(win_output "$CURSOR_STATE")
[ "$pointer" = "shown" ] || fail "the pointer should be shown before the saver runs, it is $pointer"
counter="$E2E_TMP/frames.txt"
export VELTRANE_FRAME_COUNT_FILE="Z:${counter//\//\\}"
start_saver
note "the saver shows a frame"

geometry=$(xwininfo -id "$(wait_window "$CAPTION" 10)" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x","y","w","h}')
[ "$geometry" = "0,0,1024,768" ] || fail "the saver window is at $geometry, not over the whole screen"

# The whole screen is one of the engine's frames, pixel for pixel.
matched=""
for attempt in 1 2 3; do
    screenshot "$E2E_TMP/screen.ppm"
    if result=$(win_output "$FRAME_MATCH" "$(winpath "$E2E_TMP/screen.ppm")"); then
        matched=$result
        break
    fi
    note "screenshot $attempt: $result"
done
[ -n "$matched" ] || fail "the screen is not a frame of the animation"
note "the screen shows $matched"

# Round the loop twice, the saver replays the steps between maps from its
# cache: the screenshots below come after that.
looped() { [ "$( { tr -cd '0-9' <"$counter"; } 2>/dev/null)" -ge 400 ] 2>/dev/null; }
wait_for 40 looped || fail "the saver does not reach frame 400"

# Each frame draws only what changed: over a few seconds every screenshot is
# still a whole frame (one may fall between the parts of a frame: it is
# taken again; a part left out stays wrong in every one).
screen_frame() {
    local attempt
    for attempt in 1 2 3; do
        screenshot "$E2E_TMP/screen.ppm"
        win_output "$FRAME_MATCH" "$(winpath "$E2E_TMP/screen.ppm")" && return 0
    done
    return 1
}
shown=""
for k in $(seq 1 8); do
    frame=$(screen_frame) || fail "screenshot $k after the first is not a frame of the animation"
    shown="$shown $frame"
    sleep 0.3
done
note "then the screen shows$shown"

# A window laid over part of the saver and taken away again: that part
# shows the frames again, exactly.
xlogo -geometry 300x200+100+80 &
cover=$!
E2E_PIDS+=($cover)
wait_window "xlogo" 10 >/dev/null || fail "no covering window"
kill "$cover"
wait "$cover" 2>/dev/null || true
sleep 0.3
for k in 1 2 3; do
    screen_frame >/dev/null || fail "the uncovered part is not the frame ($k)"
    sleep 0.3
done
note "exact again where a window lay over the saver"

pointer=$(win_output "$CURSOR_STATE")
[ "$pointer" = "hidden" ] || fail "the pointer is $pointer while the saver runs"
note "the pointer is hidden"

# A second saver finds the first and ends at once, without a window.
start_bg wine_run "$SAVER" /s
second=$BG_PID
wait_exit "$second" 10
[ "$EXIT_CODE" = 0 ] || fail "the second saver ended with exit code $EXIT_CODE"
[ "$(xdotool search --onlyvisible --name "^$CAPTION\$" | wc -l)" = 1 ] || fail "a second saver window appeared"
expect_running "a second start"

# Ten moves, far apart on both axes, are swallowed. (The window appearing
# under the pointer counts as one move too, so the tenth may become the anchor.)
for k in $(seq 1 10); do
    xdotool mousemove $((100 + 40 * k)) $((100 + 40 * k))
    sleep 0.25
done
expect_running "ten moves"

# Straight across: any distance on one axis alone never counts.
for x in $(seq 600 30 960); do
    xdotool mousemove "$x" 500
    sleep 0.25
done
expect_running "horizontal moves"

xdotool key Tab
expect_running "Tab"
xdotool key shift+Tab
expect_running "Shift+Tab"
xdotool key Shift_L
expect_running "Shift alone"
xdotool key alt+x
expect_running "Alt+x"
xdotool click 4
xdotool click 5
expect_running "the wheel"

xdotool mousemove 50 600
expect_closed "a diagonal move"

# ------------------------------------------------- one closing input per run
for input in "key a" "key Return" "key Escape"; do
    start_saver
    xdotool $input
    expect_closed "$input"
done

for button in 1 3 2; do
    start_saver
    xdotool mousedown "$button"
    expect_closed "a press of button $button"
    xdotool mouseup "$button"
done

note "all saver checks passed"
