#!/usr/bin/env bash
# Figures, not a test: the saver before a change and after it, and the
# "after" build again with every frame drawn whole, side by side in one run on
# this machine, the three alternating round by round so that a busy machine
# weighs on all alike. For each: frames a second, and the processor share (of
# one core) of the saver and of the X server -- at 1920x1080 and 3840x2160 on
# X11, and (given win64 builds) at 1920x1080 under Wine with the wineserver
# too -- each the median of the rounds. Then what one loop of the animation
# changes, paints and puts, and the engine's time for a frame drawn whole and
# as changes (veltrane-changes-bench of the "after" build).
#
#   bash tools/bench/measure-partial-draw.sh BEFORE_LINUX AFTER_LINUX [BEFORE_WIN64 AFTER_WIN64]
#        (ROUNDS=3 MEASURE_SECONDS=10 FROM=320 X11_SIZES="1920x1080 3840x2160"
#        in the environment; X11_SIZES= measures only under Wine)
#
# "whole" is the after build with VELTRANE_MEASURE_WHOLE=1, a measuring aid
# that is off unless set: every frame is then painted and put whole. The
# stretch measured starts at frame FROM, once the animation has gone round
# its loop of 160 frames twice: the cache keeps the steps between its maps
# from the second time round. Under Wine, "bounds" is the after build with
# VELTRANE_MEASURE_BOUNDS=1: the changed parts shown as one rectangle around
# them (one blit) instead of one blit each.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
before=$(cd "$1" && pwd) after=$(cd "$2" && pwd)
before_win=${3:+$(cd "$3" && pwd)} after_win=${4:+$(cd "$4" && pwd)}
rounds=${ROUNDS:-3} seconds=${MEASURE_SECONDS:-10} sizes=${X11_SIZES-1920x1080 3840x2160}
export FROM=${FROM:-320}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# x11 LABEL BUILD W H [VAR=VALUE]: one round; appends "fps saver server" to $tmp/LABEL-WxH.
x11() {
    local out
    out=$(env ${5:-} bash "$here/measure-saver.sh" "$2" "$3" "$4" "$seconds")
    awk '/frames a second/ { fps = $(NF - 3) } /^processor:/ { s = $3; x = $(NF); sub("%", "", s); sub("%", "", x) }
         END { print fps, s, x }' <<<"$out" >>"$tmp/$1-$3x$4"
}

# wine LABEL BUILD [VAR=VALUE]: one round at 1920x1080; appends "fps saver server wineserver".
wine() {
    local out
    out=$(env ${3:-} bash "$source_dir/tests/e2e/saver/fps.sh" "$2" 1920 1080 "$seconds")
    awk '/frames per second/ { fps = $(NF - 3) }
         /^processor time/ { s = $9; x = $12; w = $14; gsub("[%,]", "", s); gsub("[%,]", "", x); gsub("[%,]", "", w) }
         END { print fps, s, x, w }' <<<"$out" >>"$tmp/$1-wine"
}

report() {  # FILE NAME...: the median of each column
    local file=$1 i=1
    shift
    for name in "$@"; do printf ' %s %s' "$name" "$(cut -d' ' -f$i "$file" | median)"; i=$((i + 1)); done
    echo
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors; $rounds rounds of $seconds s from frame $FROM"
for r in $(seq 1 "$rounds"); do
    for size in $sizes; do
        x11 before "$before" ${size/x/ }
        x11 whole "$after" ${size/x/ } VELTRANE_MEASURE_WHOLE=1
        x11 changes "$after" ${size/x/ }
    done
    if [ -n "$before_win" ]; then
        wine before "$before_win"
        wine whole "$after_win" VELTRANE_MEASURE_WHOLE=1
        wine changes "$after_win"
        wine bounds "$after_win" VELTRANE_MEASURE_BOUNDS=1
    fi
done
for size in $sizes; do
    for label in before whole changes; do
        printf 'X11 %s %-7s' "$size" "$label"
        report "$tmp/$label-$size" fps saver% xserver%
    done
done
if [ -n "$before_win" ]; then
    for label in before whole changes bounds; do
        printf 'Wine 1920x1080 %-7s' "$label"
        report "$tmp/$label-wine" fps saver% xserver% wineserver%
    done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
"$after/tools/bench/veltrane-changes-bench"
