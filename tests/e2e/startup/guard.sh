# A second saver start while the guard is held ends at once: exit code 0, no
# window, the holder undisturbed. Without the holder the saver does not end
# that way. Arguments: windows|linux, the program, the guard holder.
source "$(dirname "$0")/common.sh"
program=$2 holder=$3

start_xvfb 640 480
if [ "$PLATFORM" = linux ]; then
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

note "holding the guard"
start_bg "${RUN[@]}" "$holder" >"$E2E_TMP/holder.out"
holder_pid=$BG_PID
wait_for_line "$E2E_TMP/holder.out" held 60 || fail "the holder did not take the guard: $(cat "$E2E_TMP/holder.out")"

watch_maps
mark=$(log_lines)
for switch in /s /a; do
    note "second start with $switch"
    start_bg "${RUN[@]}" "$program" "$switch"
    wait_exit "$BG_PID" 60
    [ "$EXIT_CODE" = 0 ] || fail "second start with $switch ended with exit code $EXIT_CODE"
done
[ "$(maps_since "$mark")" = 0 ] || fail "a second start showed a window"
still_running "$holder_pid" || fail "the holder was disturbed"

note "start without the holder"
kill "$holder_pid"
wait_exit "$holder_pid" 30
mark=$(log_lines)
start_bg "${RUN[@]}" "$program" /s
saver_pid=$BG_PID
for i in $(seq 1 1200); do
    [ "$(maps_since "$mark")" != 0 ] && break
    still_running "$saver_pid" || break
    sleep 0.05
done
if [ "$(maps_since "$mark")" = 0 ]; then
    still_running "$saver_pid" && fail "without the holder the saver showed nothing in 60 s"
    wait_exit "$saver_pid" 10
    [ "$EXIT_CODE" != 0 ] || fail "without the holder the saver still ended at once"
fi
note "ok"
