#!/usr/bin/env bash
# The saver at rest beside the saver drawing, in a private Xvfb: processor
# share and voluntary context switches (all its threads) over SECONDS while
# visible, then over SECONDS wholly covered by an override-redirect window,
# the frames shown meanwhile, and the time from the cover going to the next
# frame on screen (read by polling one pixel), with that frame checked
# against the engine's. Not a test: it prints figures.
#
#   tools/bench/measure-rest.sh BUILD_DIR [WIDTH HEIGHT [SECONDS]]   (1920 1080 20)
set -euo pipefail
build=${1:?build directory}
width=${2:-1920} height=${3:-1080} seconds=${4:-20}
probe="$build/tests/e2e/x11/veltrane-x11-probe"
tmp=$(mktemp -d)
pids=()
# The server goes last, so that no client is left without it.
trap 'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

for n in $(seq 150 190); do [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

export VELTRANE_FRAME_COUNT_FILE="$tmp/frames" XDG_RUNTIME_DIR="$tmp"
"$build/main/veltrane" /s &
saver=$!
pids+=($saver)
until xdotool search --onlyvisible --name "^Veltrane Screensaver 1.0\$" >/dev/null 2>&1; do sleep 0.05; done
count() { local v; v=$( { tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE"; } 2>/dev/null || true); echo "${v:-0}"; }
# Once every map is in the cache: the 80th frame.
until [ "$(count)" -ge 80 ]; do sleep 0.01; done

ticks() { awk '{ print $14 + $15 }' "/proc/$saver/stat"; }
switches() { cat /proc/"$saver"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
hz=$(getconf CLK_TCK)
# measure WHAT: prints the figures of the next SECONDS.
measure() {
    local t0 s0 n0 t1 s1 n1 wall
    t0=$(ticks) s0=$(switches) n0=$(date +%s%N)
    sleep "$seconds"
    t1=$(ticks) s1=$(switches) n1=$(date +%s%N)
    wall=$(echo "($n1 - $n0) / 1000000000" | bc -l)
    printf '%s: %.1f s, processor %.2f%% of one processor, %.2f voluntary context switches a second\n' "$1" "$wall" \
        "$(echo "100 * ($t1 - $t0) / $hz / $wall" | bc -l)" "$(echo "($s1 - $s0) / $wall" | bc -l)"
}

echo "saver ${width}x${height}, engine ${VELTRANE_ENGINE:-default}, $(nproc) processors"
measure "visible"

coproc COVER { "$probe" window "$width" "$height" cover; }
pids+=($COVER_PID)
read -r _ <&"${COVER[0]}"
sleep 0.5
rest_count=$(count)
measure "covered"
echo "frames shown while covered: $(($(count) - rest_count)) (rested after $rest_count)"
echo "unmapwatch $((width / 2)) $((height / 2)) $tmp/next.ppm" >&"${COVER[1]}"
read -r ms <&"${COVER[0]}"
phase=$("$probe" frame "$tmp/next.ppm" | awk '{ print $NF }') || phase="none"
echo "next frame on screen ${ms} ms after the cover went: the engine's frame $phase (frames repeat every 80)"
echo quit >&"${COVER[1]}"
xdotool key a
wait "$saver" || true
