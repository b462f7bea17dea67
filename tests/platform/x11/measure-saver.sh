#!/usr/bin/env bash
# Frames per second and processor share of the saver at a given size in a
# private Xvfb. Not a test: it prints figures.
#
#   tests/platform/x11/measure-saver.sh BUILD_DIR [WIDTH HEIGHT [SECONDS]]   (1920 1080 10)
set -euo pipefail
build=${1:?build directory}
width=${2:-1920} height=${3:-1080} seconds=${4:-10}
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
run_start=$(date +%s%N)
"$build/main/veltrane" /s &
saver=$!
pids+=($saver)
until xdotool search --onlyvisible --name "^Veltrane Screensaver 1.0\$" >/dev/null 2>&1; do sleep 0.05; done
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
start_ticks=$(ticks "$saver") start_server=$(ticks "$xvfb") start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(ticks "$saver") end_server=$(ticks "$xvfb") end_ns=$(date +%s%N)
xdotool key a
wait "$saver" || true
run_end=$(date +%s%N)
# Frames over the whole run (start-up included, so slightly understated);
# the processor share over the measured stretch.
frames=$(cat "$VELTRANE_FRAME_COUNT_FILE")
run=$(echo "($run_end - $run_start) / 1000000000" | bc -l)
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
hz=$(getconf CLK_TCK)
echo "saver ${width}x${height}, engine ${VELTRANE_ENGINE:-default}, $(nproc) processors"
printf 'frames: %d in %.1f s: %.1f frames a second\n' "$frames" "$run" "$(echo "$frames / $run" | bc -l)"
printf 'processor: saver %.0f%% of one processor (all its threads), X server %.0f%%\n' \
    "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)" \
    "$(echo "100 * ($end_server - $start_server) / $hz / $wall" | bc -l)"
