#!/usr/bin/env bash
# Frames per second, processor share and resident size of the saver at a
# given size in a private Xvfb, once it runs steadily: the stretch measured
# starts at its 80th frame (c has gone round once) and lasts SECONDS, to the
# next multiple of 80 frames. Not a test: it prints figures.
#
#   tools/bench/measure-saver.sh BUILD_DIR [WIDTH HEIGHT [SECONDS]]   (1920 1080 20)
set -euo pipefail
build=${1:?build directory}
width=${2:-1920} height=${3:-1080} seconds=${4:-20}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

for n in $(seq 150 190); do [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids+=($xvfb)
export DISPLAY=":$n"
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

export VELTRANE_FRAME_COUNT_FILE="$tmp/frames" XDG_RUNTIME_DIR="$tmp"
"$build/main/veltrane" /s &
saver=$!
pids+=($saver)
until xdotool search --onlyvisible --name "^Veltrane Screensaver 1.0\$" >/dev/null 2>&1; do sleep 0.05; done
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The saver rewrites its frame count every 80 frames.
count() { local v; v=$( { tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE"; } 2>/dev/null || true); echo "${v:-0}"; }
next_count() { local from=$1 v; while v=$(count); [ "$v" -le "$from" ]; do sleep 0.005; done; echo "$v"; }
start_frames=$(next_count 79)
start_ticks=$(ticks "$saver") start_server=$(ticks "$xvfb") start_ns=$(date +%s%N)
sleep "$seconds"
end_frames=$(next_count "$(count)")
end_ticks=$(ticks "$saver") end_server=$(ticks "$xvfb") end_ns=$(date +%s%N)
# The resident size once a thousand frames have been shown (cache included).
rss_frames=$end_frames
[ "$rss_frames" -ge 1000 ] || rss_frames=$(next_count 999)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$saver/status")
xdotool key a
wait "$saver" || true
frames=$((end_frames - start_frames))
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
hz=$(getconf CLK_TCK)
echo "saver ${width}x${height}, engine ${VELTRANE_ENGINE:-default}, cache ${VELTRANE_CACHE:-on}, $(nproc) processors"
printf 'frames %d to %d in %.1f s: %.1f frames a second\n' "$start_frames" "$end_frames" "$wall" \
    "$(echo "$frames / $wall" | bc -l)"
printf 'processor: saver %.1f%% of one processor (all its threads), X server %.1f%%\n' \
    "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)" \
    "$(echo "100 * ($end_server - $start_server) / $hz / $wall" | bc -l)"
printf 'resident size at frame %d: %.1f MB\n' "$rss_frames" "$(echo "$rss / 1024" | bc -l)"
