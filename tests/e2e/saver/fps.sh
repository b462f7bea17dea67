#!/usr/bin/env bash
# A benchmark, not a test: the frames per second that the Windows saver shows
# under Wine in Xvfb, and the processor time it and the X server use.
#
#   bash tests/e2e/saver/fps.sh BUILD_DIR [WIDTH HEIGHT SECONDS]
#
# BUILD_DIR is a win64 build (BUILD_DIR/main/Veltrane.scr). The saver runs for
# SECONDS after its window shows, then Escape closes it and the frame count it
# writes at exit (VELTRANE_FRAME_COUNT_FILE) gives the rate. WINEPREFIX
# defaults to BUILD_DIR/wineprefix, made when missing.
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
W=${2:-1920} H=${3:-1080} SECS=${4:-10}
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
t0=$(date +%s.%N) c0=$(cpu_ticks "$saver") x0=$(cpu_ticks "$xserver")
sleep "$SECS"
c1=$(cpu_ticks "$saver") x1=$(cpu_ticks "$xserver")
xdotool key Escape
wait_exit "$saver" 5
t1=$(date +%s.%N)
[ -s "$counter" ] || fail "the saver wrote no frame count"
frames=$(tr -cd '0-9' <"$counter")

awk -v f="$frames" -v t0="$t0" -v t1="$t1" -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v s="$SECS" \
    -v hz="$(getconf CLK_TCK)" -v w="$W" -v h="$H" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "%dx%d: %d frames in %.2f s: %.1f frames per second\n", w, h, f, t1 - t0, f / (t1 - t0)
    printf "processor time over %d s, in %% of one core: saver %.0f%%, X server %.0f%% (load average %s)\n",
           s, 100 * c / hz / s, 100 * x / hz / s, load
}'
