#!/usr/bin/env bash
# Processor share of the preview while it is shown in a host window of
# 200 x 150 in a private Xvfb. Not a test: it prints figures.
#
#   tools/bench/measure-preview.sh BUILD_DIR [SECONDS]   (20)
set -euo pipefail
build=${1:?build directory}
seconds=${2:-20}
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

for n in $(seq 150 190); do [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# The probe's test window stands in for the host; its input stays open.
mkfifo "$tmp/in"
"$build/tests/e2e/x11/veltrane-x11-probe" window 200 150 <"$tmp/in" >"$tmp/out" &
pids+=($!)
exec 3>"$tmp/in"
for i in $(seq 1 100); do [ -s "$tmp/out" ] && break; sleep 0.05; done
host=$(head -n 1 "$tmp/out")

"$build/main/veltrane" /p "$host" &
preview=$!
pids+=($preview)
sleep 1  # the first picture drawn
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
start_ticks=$(ticks "$preview") start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(ticks "$preview") end_ns=$(date +%s%N)
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
hz=$(getconf CLK_TCK)
printf 'preview 200x150 on X11: %d ticks of 1/%d s in %.1f s: %.2f%% of one processor\n' \
    "$((end_ticks - start_ticks))" "$hz" "$wall" "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)"
