#!/usr/bin/env bash
# Under a limit on its memory (ulimit -v, in KiB) the saver at 3840x2160, the
# hack and veltrane-render either show the engine's exact frames or end at
# once with a non-zero exit code and one line naming what they could not
# have; never a black screen that stays. Whatever the limit, the frame comes
# first and the cache takes only what is left.
source "$(dirname "$0")/x11lib.sh"
RENDER="$VELTRANE_BUILD_DIR/tools/render/veltrane-render"
start_xvfb 3840 2160
ROOT=$(xwininfo -root | awk '/Window id:/ { print $4 }')
ERR="$E2E_TMP/err.txt"

# limited KIB CMD...: CMD under the limit, in the background (sets BG_PID).
limited() { local kib=$1; shift; start_bg bash -c 'ulimit -v "$0" && exec "$@"' "$kib" "$@" 2>"$ERR"; }

# clear_refusal WHAT: standard error is one line saying what memory was missing.
clear_refusal() {
    [ "$(wc -l <"$ERR")" -eq 1 ] && grep -Eq "^$1: not enough memory for a 3840x2160 [a-z' ]+\$" "$ERR"
}

# drawn ID: the corners of the window show the escape colour of every frame
# (cheap); exact ID: the window shows one of the engine's frames (exact).
drawn() {
    window_shot "$1" "$E2E_TMP/shot.ppm" &&
        [ "$(convert "$E2E_TMP/shot.ppm" -format '%[pixel:p{0,0}] %[pixel:p{3839,2159}]' info:)" = \
            "srgb(15,15,55) srgb(15,15,55)" ]
}

# either_frames_or_refusal NAME PID WINDOW: the process either ends with a
# clear refusal, or WINDOW shows an exact frame (then it is ended); a frame
# at this size on a loaded machine may take many seconds, so it has 90.
either_frames_or_refusal() {
    local name=$1 pid=$2 window=$3 start deadline
    start=$(now_ms)
    deadline=$((start + 90000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        if ! still_running "$pid"; then
            wait_exit "$pid" 10
            [ "$EXIT_CODE" -ne 0 ] || fail "$name: ended with exit code 0 ($(cat "$ERR"))"
            [ "$EXIT_CODE" -lt 128 ] || fail "$name: crashed (exit code $EXIT_CODE)"
            clear_refusal veltrane || fail "$name: exit code $EXIT_CODE, standard error '$(cat "$ERR")'"
            note "$name: refused $((($(now_ms) - start) / 1000)) s after the start: $(cat "$ERR")"
            return 0
        fi
        if [ -z "$window" ] && window=$(xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null | head -n 1); then :; fi
        if [ -n "$window" ] && drawn "$window"; then
            frame=$("$PROBE" frame "$E2E_TMP/shot.ppm") || fail "$name: the screen shows no exact frame"
            kill "$pid"
            wait_exit "$pid" 10
            [ ! -s "$ERR" ] || fail "$name: drew, but said '$(cat "$ERR")'"
            note "$name: frame $frame exact, $((($(now_ms) - start) / 1000)) s after the start"
            return 0
        fi
        sleep 0.5
    done
    fail "$name: neither a frame nor an end in 90 s ($(cat "$ERR"))"
}

for kib in 40000 60000 80000 150000; do
    limited "$kib" "$VELTRANE" /s
    either_frames_or_refusal "/s, ulimit -v $kib" "$BG_PID" ""
    limited "$kib" "$VELTRANE" --root
    either_frames_or_refusal "--root, ulimit -v $kib" "$BG_PID" "$ROOT"
    # The root window keeps the last frame: clear it for the next case.
    xsetroot -solid black
done

# veltrane-render: the same frames as without a limit, or a clear refusal.
"$RENDER" --size 3840x2160 --frames 1-2 --output "$E2E_TMP/free%d.ppm" >/dev/null
for kib in 20000 60000 150000; do
    rm -f "$E2E_TMP"/limited*.ppm
    set +e
    (ulimit -v "$kib" && exec "$RENDER" --size 3840x2160 --frames 1-2 --output "$E2E_TMP/limited%d.ppm") \
        >/dev/null 2>"$ERR"
    code=$?
    set -e
    name="veltrane-render, ulimit -v $kib"
    if [ "$code" -eq 0 ]; then
        cmp -s "$E2E_TMP/free1.ppm" "$E2E_TMP/limited1.ppm" && cmp -s "$E2E_TMP/free2.ppm" "$E2E_TMP/limited2.ppm" ||
            fail "$name: frames differ from those made without a limit"
        note "$name: exact frames"
    else
        [ "$code" -lt 128 ] || fail "$name: crashed (exit code $code)"
        clear_refusal veltrane-render || fail "$name: exit code $code, standard error '$(cat "$ERR")'"
        note "$name: refused: $(cat "$ERR")"
    fi
done
echo "PASS"
