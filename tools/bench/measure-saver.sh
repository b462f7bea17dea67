#!/usr/bin/env bash
# Frames per second, processor share and resident size of the saver at a
# given size in a private Xvfb, once it runs steadily: the stretch measured
# starts at frame FROM (80 unless set: c has gone round once) and lasts
# SECONDS, to the next multiple of 80 frames. Not a test: it prints figures.
#
#   tools/bench/measure-saver.sh BUILD_DIR [WIDTH HEIGHT [SECONDS]]   (1920 1080 20)
#
# MONITORS="WxH+X+Y ..." splits the screen into those monitors, the first
# the primary; EVERY_MONITOR=true sets "Animate every monitor" on (the
# setting is the script's own, off unless asked for).
set -euo pipefail
build=${1:?build directory}
width=${2:-1920} height=${3:-1080} seconds=${4:-20}
from=${FROM:-80}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

for n in $(seq 150 190); do [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
pids+=($xvfb)
export DISPLAY=":$n"
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
output=screen primary='*' k=0
for m in ${MONITORS:-}; do
    IFS='x+' read -r w h x y <<<"$m"
    xrandr --setmonitor "${primary}M$((k += 1))" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output" >/dev/null
    output=none primary=
done

mkdir -p "$tmp/config/veltrane"
echo "animate-every-monitor=${EVERY_MONITOR:-false}" >"$tmp/config/veltrane/veltrane.conf"
export VELTRANE_FRAME_COUNT_FILE="$tmp/frames" XDG_RUNTIME_DIR="$tmp" XDG_CONFIG_HOME="$tmp/config"
"$build/main/veltrane" /s &
saver=$!
pids+=($saver)
until xdotool search --onlyvisible --name "^Veltrane Screensaver 1.0\$" >/dev/null 2>&1; do sleep 0.05; done
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The saver rewrites its frame count every 80 frames.
count() { local v; v=$( { tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE"; } 2>/dev/null || true); echo "${v:-0}"; }
next_count() { local from=$1 v; while v=$(count); [ "$v" -le "$from" ]; do sleep 0.005; done; echo "$v"; }
start_frames=$(next_count $((from - 1)))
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
echo "saver ${MONITORS:-${width}x${height}}, every monitor ${EVERY_MONITOR:-false}, engine ${VELTRANE_ENGINE:-default}, cache ${VELTRANE_CACHE:-on}, $(nproc) processors"
printf 'frames %d to %d in %.1f s: %.1f frames a second\n' "$start_frames" "$end_frames" "$wall" \
    "$(echo "$frames / $wall" | bc -l)"
printf 'processor: saver %.1f%% of one processor (all its threads), X server %.1f%%\n' \
    "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)" \
    "$(echo "100 * ($end_server - $start_server) / $hz / $wall" | bc -l)"
printf 'resident size at frame %d: %.1f MB\n' "$rss_frames" "$(echo "$rss / 1024" | bc -l)"
