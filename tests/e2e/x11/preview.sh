#!/usr/bin/env bash
# The preview on X11: MINIBMP stretched over the host window through a child
# window of ours, waiting without using the processor while the host is
# hidden, and ending with exit code 0 when the host is hidden or destroyed
# or names no window at all.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 640 480

children() { xwininfo -children -id "$1" | sed -n 's/^ *\([0-9]*\) child\(ren\)\?[.:]$/\1/p'; }
shot_stretched() { window_shot "$1" "$E2E_TMP/preview.ppm" && "$PROBE" stretched "$E2E_TMP/preview.ppm"; }
# cpu_over_a_second PID: processor ticks (1/100 s) the process used in a second.
cpu_over_a_second() { local a b; a=$(cpu_ticks "$1"); sleep 1; b=$(cpu_ticks "$1"); echo $((b - a)); }

start_probe_window 152 112

# Sizes: its own (unchanged), twice (every pixel doubled), and others.
for size in "152 112" "304 224" "200 150" "97 61"; do
    probe_do resize $size
    start_bg "$VELTRANE" /p "$PROBE_WINDOW"
    preview=$BG_PID
    wait_for 10 shot_stretched "$PROBE_WINDOW" || fail "$size: the window does not show the stretched picture"
    [ "$(children "$PROBE_WINDOW")" = 1 ] || fail "$size: no child window of ours in the host"
    used=$(cpu_over_a_second "$preview")
    [ "$used" -le 20 ] || fail "$size: drawing used $used/100 s of processor time in a second"
    probe_do unmap
    wait_exit "$preview" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$size: exit code $EXIT_CODE after the host was hidden"
    probe_do map
    note "$size: stretched picture, $used/100 s a second, ended ${EXIT_SECONDS}s after the host was hidden"
done

# A host that is hidden at first: the preview waits (idle), draws once shown.
probe_do resize 200 150
probe_do unmap
start_bg "$VELTRANE" /P "$(printf '0x%x' "$PROBE_WINDOW")"
preview=$BG_PID
used=$(cpu_over_a_second "$preview")
still_running "$preview" || fail "hidden host: the preview did not wait"
[ "$used" -le 20 ] || fail "hidden host: waiting used $used/100 s of processor time in a second"
probe_do map
wait_for 10 shot_stretched "$PROBE_WINDOW" || fail "hidden host: nothing drawn once shown"
note "hidden host: waited with $used/100 s a second, drew when shown"

# The host destroyed while the preview draws.
probe_do destroy
wait_exit "$preview" 10
[ "$EXIT_CODE" -eq 0 ] || fail "destroyed host: exit code $EXIT_CODE"
note "destroyed host: ended after ${EXIT_SECONDS}s"

# A number that names no window.
for id in 0x7fffff00 -5; do
    start_bg "$VELTRANE" /p "$id"
    wait_exit "$BG_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "no window $id: exit code $EXIT_CODE"
done
note "a number naming no window ends it"
echo "PASS"
