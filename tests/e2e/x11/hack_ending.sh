#!/usr/bin/env bash
# How hack mode ends. The daemon's signals end it by that same signal (the
# shell sees 128 + its number), with no shared memory left behind, even
# while the X server is stopped; an X error in a request of its own is
# reported in one line naming the error and the request, exit code 1.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240
xvfb=${E2E_PIDS[-1]}
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# Shared memory segments a process made.
segments_of() { ipcs -m -p | awk -v pid="$1" '$3 == pid { print $1 }'; }
# The server lets go of a dead client's segments when it sees it gone.
no_segments_of() { [ -z "$(segments_of "$1")" ]; }
shot_is_frame() { window_shot "$1" "$E2E_TMP/hack.ppm" && shows_frame "$E2E_TMP/hack.ppm"; }

# start_hack [ENV...]: the hack on the root window, its first frame shown;
# sets HACK.
start_hack() {
    start_bg env "$@" "$VELTRANE" --root
    HACK=$BG_PID
    wait_for 10 shot_is_frame "$root" || fail "the screen shows no frame"
    [ -n "$(segments_of "$HACK")" ] || fail "no shared memory in use"
}

signals=(
    "TERM 143"
    "INT 130"
    "HUP 129"
)
for row in "${signals[@]}"; do
    read -r signal code <<<"$row"
    start_hack
    kill "-$signal" "$HACK"
    wait_exit "$HACK" 10
    [ "$EXIT_CODE" -eq "$code" ] || fail "SIG$signal: exit code $EXIT_CODE, not $code"
    wait_for 10 no_segments_of "$HACK" || fail "SIG$signal: shared memory left behind: $(segments_of "$HACK")"
    note "SIG$signal: ended by it (exit code $EXIT_CODE), no shared memory left"
done

# A stopped server answers nothing; SIGTERM still ends the hack at once.
for round in 1 2 3; do
    start_hack
    kill -STOP "$xvfb"
    sleep 0.3
    start=$(date +%s%N)
    kill -TERM "$HACK"
    for i in $(seq 1 1000); do still_running "$HACK" || break; sleep 0.01; done
    ms=$((($(date +%s%N) - start) / 1000000))
    still_running "$HACK" && { kill -CONT "$xvfb"; fail "server stopped: still running ${ms} ms after SIGTERM"; }
    kill -CONT "$xvfb"
    wait_exit "$HACK" 10
    [ "$EXIT_CODE" -eq 143 ] || fail "server stopped: exit code $EXIT_CODE after SIGTERM"
    wait_for 10 no_segments_of "$HACK" || fail "server stopped: shared memory left behind"
    note "server stopped, round $round: ended by SIGTERM after $ms ms"
done

# An X error of its own: one line with the error and the request, exit 1.
preload="$VELTRANE_BUILD_DIR/tests/e2e/x11/bad-request.so"
[ -f "$preload" ] || fail "no $preload"
asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
errors=(
    "core|^veltrane: X error: BadPixmap (.*) in X_FreePixmap$"
    "shm|^veltrane: X error: BadShmSeg (.*) in X_ShmDetach (MIT-SHM request 2)$"
)
for row in "${errors[@]}"; do
    IFS='|' read -r kind want <<<"$row"
    start_bg env LD_PRELOAD="$preload" BAD_REQUEST="$kind" ASAN_OPTIONS="$asan" "$VELTRANE" --root 2>"$E2E_TMP/err.txt"
    wait_exit "$BG_PID" 10
    [ "$EXIT_CODE" -eq 1 ] || fail "X error ($kind): exit code $EXIT_CODE"
    message=$(cat "$E2E_TMP/err.txt")
    [ "$(wc -l <"$E2E_TMP/err.txt")" -eq 1 ] && grep -q "$want" "$E2E_TMP/err.txt" ||
        fail "X error ($kind): message '$message'"
    wait_for 10 no_segments_of "$BG_PID" || fail "X error ($kind): shared memory left behind"
    note "X error ($kind): $message"
done
echo "PASS"
