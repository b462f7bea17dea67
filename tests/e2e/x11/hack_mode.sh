#!/usr/bin/env bash
# Hack mode: drawing the engine's frames into a window named by -root,
# -window-id or XSCREENSAVER_WINDOW, at its size and following resizes,
# without a window of its own; SIGTERM and SIGINT end it by that signal,
# with no shared memory left behind; a vanished window ends it with exit
# code 0. How it ends in harder cases: hack_ending.sh.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240

# Shared memory segments a process made: "shmid status" per line.
segments_of() {
    local pid=$1 id
    for id in $(ipcs -m -p | awk -v pid="$pid" '$3 == pid { print $1 }'); do
        ipcs -m | awk -v id="$id" '$2 == id { print $2, ($7 == "" ? "-" : $7) }'
    done
}

shot_is_frame() { window_shot "$1" "$E2E_TMP/hack.ppm" && shows_frame "$E2E_TMP/hack.ppm"; }
shot_size_is() { window_shot "$1" "$E2E_TMP/size.ppm" && [ "$(head -c 20 "$E2E_TMP/size.ppm" | sed -n 2p)" = "$2 $3" ]; }

# -root: the whole screen.
start_bg "$VELTRANE" -root
hack=$BG_PID
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
wait_for 10 shot_is_frame "$root" || fail "-root: the screen shows no frame"
[ -z "$(xdotool search --name "^$CAPTION\$")" ] || fail "-root: the hack made a window"
kill -INT "$hack"
wait_exit "$hack" 2
[ "$EXIT_CODE" -eq 130 ] || fail "-root: exit code $EXIT_CODE after SIGINT"
note "-root draws the screen, SIGINT ends it"

# The three ways of naming a window, each in a window of another size.
start_probe_window 200 150
hex=$(printf '0x%x' "$PROBE_WINDOW")
ways=(
    "-window-id decimal|200 150|$VELTRANE -window-id $PROBE_WINDOW"
    "-window-id hex|180 120|$VELTRANE -window-id $hex"
    "XSCREENSAVER_WINDOW|220 160|env XSCREENSAVER_WINDOW=$hex $VELTRANE -root"
)
for way in "${ways[@]}"; do
    IFS='|' read -r name size command <<<"$way"
    probe_do resize $size
    start_bg $command
    hack=$BG_PID
    wait_for 10 shot_is_frame "$PROBE_WINDOW" || fail "$name: the window shows no frame"
    [ -z "$(xdotool search --name "^$CAPTION\$")" ] || fail "$name: the hack made a window"
    # Its frames live in shared memory that is already marked for removal.
    segs=$(segments_of "$hack")
    [ -n "$segs" ] || fail "$name: no shared memory in use"
    ! grep -qv ' dest$' <<<"$segs" || fail "$name: a segment is not marked for removal: $segs"
    kill -TERM "$hack"
    wait_exit "$hack" 2
    [ "$EXIT_CODE" -eq 143 ] || fail "$name: exit code $EXIT_CODE after SIGTERM"
    [ -z "$(segments_of "$hack")" ] || fail "$name: shared memory left behind"
    note "$name: frames at $size, SIGTERM ends it cleanly"
done

# Resizes: the frames follow the window's new size.
probe_do resize 200 150
start_bg "$VELTRANE" -window-id "$PROBE_WINDOW"
hack=$BG_PID
wait_for 10 shot_is_frame "$PROBE_WINDOW" || fail "resize: no frame at 200x150"
for size in "260 190" "97 61" "300 220"; do
    probe_do resize $size
    wait_for 10 shot_size_is "$PROBE_WINDOW" $size || fail "resize: the window did not become $size"
    wait_for 10 shot_is_frame "$PROBE_WINDOW" || fail "resize: no frame at $size"
    note "resized to $size: frames of that size"
done

# The window vanishes: the hack ends normally.
probe_do destroy
wait_exit "$hack" 2
[ "$EXIT_CODE" -eq 0 ] || fail "destroyed window: exit code $EXIT_CODE"
note "a destroyed window ends the hack"

# A window that can take input but show nothing: one line, exit code 1, and
# no shared memory made for it.
start_probe_window 120 90
echo inputonly >&"${PROBE_PROC[1]}"
read -r -t 10 input_only <&"${PROBE_PROC[0]}" || fail "no input-only window"
start_bg "$VELTRANE" -window-id "$input_only" 2>"$E2E_TMP/io.txt"
hack=$BG_PID
wait_exit "$hack" 10
[ "$EXIT_CODE" -eq 1 ] || fail "input-only window: exit code $EXIT_CODE"
[ "$(wc -l <"$E2E_TMP/io.txt")" -eq 1 ] && grep -q "input-only" "$E2E_TMP/io.txt" ||
    fail "input-only window: message '$(cat "$E2E_TMP/io.txt")'"
[ -z "$(segments_of "$hack")" ] || fail "input-only window: shared memory left behind"
note "input-only window: $(cat "$E2E_TMP/io.txt")"

# Requests it cannot follow are errors with a message.
bad=(
    "-window-id 12ab"
    "-window-id"
    "-window-id 0"
    "-window-id 0x7fffff00"
)
for args in "${bad[@]}"; do
    set +e
    "$VELTRANE" $args 2>"$E2E_TMP/err.txt"
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "'$args': exit code $code"
    [ -s "$E2E_TMP/err.txt" ] || fail "'$args': no message"
    note "'$args': $(cat "$E2E_TMP/err.txt")"
done
echo "PASS"
