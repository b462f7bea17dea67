#!/usr/bin/env bash
# The saver rests while nobody can see it: covered wholly by another window
# (an override-redirect window of the test), or unmapped by another client,
# it shows no frame and takes no processor time; seen again, it goes on with
# the engine's frame after the last one it showed. Partly covered, it draws.
# Input still ends it at rest. Hack mode rests the same way.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240
export VELTRANE_FRAME_COUNT_FILE="$E2E_TMP/count"

# expect_next_frame WHAT FILE.ppm: the screen saved as soon as it was drawn
# again shows the engine's frame after the last one shown (or, on a busy
# machine, one or two later: never a jump). Frames repeat every 80 phases,
# so phases are compared modulo 80.
expect_next_frame() {
    local what=$1 phase want
    phase=$("$PROBE" frame "$2") || fail "$what: the screen shows no frame of the engine"
    phase=${phase##* }
    want=$(((REST_COUNT + 1) % 80))
    [ $(((phase - want + 160) % 80)) -le 2 ] || fail "$what: frame $phase after $REST_COUNT frames shown"
    note "$what: rested after $REST_COUNT frames, went on with frame $phase"
}

start_saver
wait_for 10 shows_a_frame || fail "the saver shows no frame"

# Covered wholly, then uncovered.
rm -f "$VELTRANE_FRAME_COUNT_FILE"
start_cover 320 240
expect_rest "$SAVER_PID" "covered"
ms=$(cover_do unmapwatch 160 120 "$E2E_TMP/uncovered.ppm")
[ "$ms" -ge 0 ] || fail "uncovered: nothing drawn within 10 s"
expect_next_frame "uncovered ($ms ms)" "$E2E_TMP/uncovered.ppm"

# Covered again; one row left uncovered, it draws (the count moves on);
# covered wholly once more, a key still ends it. (The count is written
# every 80 frames: a slow build takes a while.)
rm -f "$VELTRANE_FRAME_COUNT_FILE"
[ "$(cover_do map)" = ok ] || fail "the cover did not come back"
expect_rest "$SAVER_PID" "covered again"
[ "$(cover_do resize 320 239)" = ok ] || fail "the cover did not shrink"
count_moved() { [ "$(cat "$VELTRANE_FRAME_COUNT_FILE")" != "$REST_COUNT" ]; }
wait_for 40 count_moved || fail "partly covered: no frames"
note "partly covered: frames go on"
rm -f "$VELTRANE_FRAME_COUNT_FILE"
[ "$(cover_do resize 320 240)" = ok ] || fail "the cover did not grow"
expect_rest "$SAVER_PID" "covered before the key"
xdotool key a
wait_exit "$SAVER_PID" 10
[ "$EXIT_CODE" -eq 0 ] || fail "key at rest: exit code $EXIT_CODE"
note "a key ends the saver at rest"
end_cover

# Unmapped and mapped again by another client.
rm -f "$VELTRANE_FRAME_COUNT_FILE"
start_saver
wait_for 10 shows_a_frame || fail "the second saver shows no frame"
xdotool windowunmap "$SAVER_WINDOW"
expect_rest "$SAVER_PID" "unmapped"
ms=$("$PROBE" mapwatch "$SAVER_WINDOW" 160 120 "$E2E_TMP/mapped.ppm") || fail "mapped again: nothing drawn within 10 s"
expect_next_frame "mapped again ($ms ms)" "$E2E_TMP/mapped.ppm"
"$PROBE" close "$SAVER_WINDOW"
wait_exit "$SAVER_PID" 10

# Hack mode: the daemon's window covered wholly, then uncovered.
start_probe_window 200 150
start_bg "$VELTRANE" -window-id "$PROBE_WINDOW"
hack=$BG_PID
hack_shows_frame() { window_shot "$PROBE_WINDOW" "$E2E_TMP/hack.ppm" && shows_frame "$E2E_TMP/hack.ppm"; }
wait_for 10 hack_shows_frame || fail "hack mode: the window shows no frame"
start_cover 320 240
expect_rest "$hack" "hack mode, covered"
ms=$(cover_do unmapwatch 100 75 "$E2E_TMP/hack-uncovered.ppm")
[ "$ms" -ge 0 ] || fail "hack mode, uncovered: nothing drawn within 10 s"
# The frame may be put in parts: the whole window shows one soon after.
wait_for 10 hack_shows_frame || fail "hack mode, uncovered: no frame of the engine"
note "hack mode: rests while covered, draws again $ms ms after uncovering"
end_cover
# At rest too, SIGTERM ends it by that signal, as the daemon expects.
start_cover 320 240
expect_rest "$hack" "hack mode, covered before SIGTERM"
kill -TERM "$hack"
wait_exit "$hack" 10
[ "$EXIT_CODE" -eq 143 ] || fail "hack mode: exit code $EXIT_CODE after SIGTERM at rest"
end_cover
echo "PASS"
