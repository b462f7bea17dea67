#!/usr/bin/env bash
# A benchmark, not a test: the frames per second that the Windows saver shows
# under Wine in Xvfb, and the processor time it, the X server and the
# wineserver use.
#
#   bash tests/e2e/saver/fps.sh BUILD_DIR [WIDTH HEIGHT SECONDS]
#
# BUILD_DIR is a win64 build (BUILD_DIR/main/Veltrane.scr). The saver writes
# its frame count (VELTRANE_FRAME_COUNT_FILE) every 80 frames: the stretch
# measured starts at its 80th frame, once c has gone round once, and ends at
# the first multiple of 80 after SECONDS (FROM=N in the environment starts
# at frame N instead, a multiple of 80). WINEPREFIX defaults to
# BUILD_DIR/wineprefix, made when missing.
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
W=${2:-1920} H=${3:-1080} SECS=${4:-20}
export VELTRANE_BUILD_DIR=$BUILD_DIR
export VELTRANE_SOURCE_DIR=$(cd "$(dirname "$0")/../../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$BUILD_DIR/wineprefix}
"$VELTRANE_SOURCE_DIR/tests/wine/prefix.sh" setup >/dev/null
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"

start_xvfb "$W" "$H"
xserver=${E2E_PIDS[-1]}
counter="$E2E_TMP/frames.txt"
xdotool mousemove $((W / 2)) $((H / 2))
VELTRANE_FRAME_COUNT_FILE="Z:${counter//\//\\}" start_bg wine64 "$BUILD_DIR/main/Veltrane.scr" /s
saver=$BG_PID
wait_window "Veltrane Screensaver 1.0" 30 >/dev/null || fail "no saver window"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The wineserver of this prefix: the one working in the prefix's server folder.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
wineserver=
for p in $(pgrep -x 'wineserver|wineserver64' || true); do
    case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in */"$server_dir") wineserver=$p ;; esac
done
ws_ticks() { if [ -n "$wineserver" ]; then cpu_ticks "$wineserver"; else echo 0; fi; }
count() { local v; v=$( { tr -cd '0-9' <"$counter"; } 2>/dev/null || true); echo "${v:-0}"; }
next_count() { local from=$1 v; while v=$(count); [ "$v" -le "$from" ]; do sleep 0.005; done; echo "$v"; }
f0=$(next_count $((${FROM:-80} - 1)))
t0=$(date +%s.%N) c0=$(cpu_ticks "$saver") x0=$(cpu_ticks "$xserver") w0=$(ws_ticks)
sleep "$SECS"
f1=$(next_count "$(count)")
t1=$(date +%s.%N) c1=$(cpu_ticks "$saver") x1=$(cpu_ticks "$xserver") w1=$(ws_ticks)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$saver/status")
xdotool key Escape
wait_exit "$saver" 10

awk -v f0="$f0" -v f1="$f1" -v t0="$t0" -v t1="$t1" -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v ws="$((w1 - w0))" -v found="${wineserver:+1}" -v rss="$rss" \
    -v hz="$(getconf CLK_TCK)" -v w="$W" -v h="$H" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    s = t1 - t0
    printf "%dx%d: frames %d to %d in %.2f s: %.1f frames per second\n", w, h, f0, f1, s, (f1 - f0) / s
    printf "processor time in %% of one core: saver %.1f%%, X server %.1f%%, wineserver %s (load average %s)\n",
           100 * c / hz / s, 100 * x / hz / s, found ? sprintf("%.1f%%", 100 * ws / hz / s) : "not found", load
    printf "resident size at frame %d: %.1f MB\n", f1, rss / 1024
}'
