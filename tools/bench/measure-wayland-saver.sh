#!/usr/bin/env bash
# The Wayland saver's figures in a private headless sway, as measure-saver.sh
# gives the X11 saver's: the time from the start to the first frame of the
# engine on the output, then frames a second and the processor share of the
# saver and of the compositor once it runs steadily (from frame FROM, 80
# unless set, for SECONDS, to the next multiple of 80 frames). Not a test:
# it prints figures. Run as root: sway and the saver run as the tests'
# unprivileged user (tests/e2e/wayland/wayland_lib.sh).
#
#   tools/bench/measure-wayland-saver.sh BUILD_DIR [WIDTH HEIGHT [SECONDS]]   (1920 1080 20)
#
# OUTPUTS="WxH ..." adds outputs beside the first; EVERY_MONITOR=true sets
# "Animate every monitor" on. REST=hidden measures the saver at rest
# instead: its output is a window of a parent sway, hidden once the saver
# has reached frame FROM, and the figures are the saver's processor share
# and its wake-ups a second (voluntary context switches of all its threads).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export VELTRANE_BUILD_DIR=$(cd "${1:?build directory}" && pwd) VELTRANE_SOURCE_DIR=$(cd "$here/../.." && pwd)
width=${2:-1920} height=${3:-1080} seconds=${4:-20}
from=${FROM:-80}
source "$VELTRANE_SOURCE_DIR/tests/e2e/wayland/wayland_lib.sh"

# shellcheck disable=SC2086
if [ "${REST:-}" = hidden ]; then start_sway_nested "$width" "$height"; else start_sway "$width" "$height" ${OUTPUTS:-}; fi
first_output=$(output_names | head -n 1)
settings_every_monitor "${EVERY_MONITOR:-false}"
export VELTRANE_FRAME_COUNT_FILE="$WL_TMP/frames"
# Every frame has the same colour in its top-left corner: one pixel tells
# when the first is shown.
corner_framed() {
    [ "$(as_user grim -o "$first_output" -g "0,0 1x1" - | convert png:- -format '%[pixel:p{0,0}]' info:)" = "srgb(15,15,55)" ]
}
start_ns=$(date +%s%N)
start_bg_user "$VELTRANE" /s
saver=$BG_PID
wait_for 20 corner_framed || fail "no frame on $first_output"
first_ms=$((($(date +%s%N) - start_ns) / 1000000))

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
count() { local v; v=$( { tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE"; } 2>/dev/null || true); echo "${v:-0}"; }
next_count() { local from=$1 v; while v=$(count); [ "$v" -le "$from" ]; do sleep 0.005; done; echo "$v"; }
hz=$(getconf CLK_TCK)
echo "saver ${width}x${height}${OUTPUTS:+ + $OUTPUTS} on Wayland (headless sway, pixman), every monitor ${EVERY_MONITOR:-false}, $(nproc) processors"
echo "first frame of the engine on the output ${first_ms} ms after the start"

start_frames=$(next_count $((from - 1)))
if [ "${REST:-}" = hidden ]; then
    SWAYSOCK=$WL_PARENT_SOCK as_user swaymsg "[title=\"^wlroots - $first_output\$\"] move scratchpad" >/dev/null
    sleep 2  # the frame callbacks stop; the saver comes to rest
    rest_frames=$(count)
    start_ticks=$(ticks "$saver") start_switches=$(switches "$saver") start_ns=$(date +%s%N)
    sleep "$seconds"
    end_ticks=$(ticks "$saver") end_switches=$(switches "$saver") end_ns=$(date +%s%N)
    wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
    [ "$(count)" = "$rest_frames" ] || fail "frames at rest"
    printf 'at rest (nothing visible) for %.1f s: saver %.2f%% of one processor, %.2f wake-ups a second\n' "$wall" \
        "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)" \
        "$(echo "($end_switches - $start_switches) / $wall" | bc -l)"
    keys a
    exit 0
fi
start_ticks=$(ticks "$saver") start_server=$(ticks "$SWAY_PID") start_ns=$(date +%s%N)
sleep "$seconds"
end_frames=$(next_count "$(count)")
end_ticks=$(ticks "$saver") end_server=$(ticks "$SWAY_PID") end_ns=$(date +%s%N)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$saver/status")
frames=$((end_frames - start_frames))
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
printf 'frames %d to %d in %.1f s: %.1f frames a second\n' "$start_frames" "$end_frames" "$wall" \
    "$(echo "$frames / $wall" | bc -l)"
printf 'processor: saver %.1f%% of one processor (all its threads), compositor %.1f%%\n' \
    "$(echo "100 * ($end_ticks - $start_ticks) / $hz / $wall" | bc -l)" \
    "$(echo "100 * ($end_server - $start_server) / $hz / $wall" | bc -l)"
printf 'resident size at frame %d: %.1f MB\n' "$end_frames" "$(echo "$rss / 1024" | bc -l)"
keys a
wait_exit "$saver" 10
