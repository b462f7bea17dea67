#!/usr/bin/env bash
# Figures of "Animate every monitor" (measure-saver.sh for each): two
# monitors of 1920x1080 beside one, in the same run, the processor share once
# c has gone round once and its ratio; then 1920x1080 + 1280x1024, the
# processor share and resident size after 1000 frames. Not a test.
#
#   tools/bench/measure-every-monitor.sh BUILD_DIR [SECONDS]   (20)
set -euo pipefail
build=${1:?build directory} seconds=${2:-20}
measure="$(dirname "$0")/measure-saver.sh"
share() { sed -n 's/^processor: saver \([0-9.]*\)%.*/\1/p' <<<"$1"; }

one=$(MONITORS="1920x1080+0+0" EVERY_MONITOR=true bash "$measure" "$build" 1920 1080 "$seconds")
echo "$one"
two=$(MONITORS="1920x1080+0+0 1920x1080+1920+0" EVERY_MONITOR=true bash "$measure" "$build" 3840 1080 "$seconds")
echo "$two"
printf 'two monitors of one size against one: %.2f times the processor share\n' \
    "$(echo "$(share "$two") / $(share "$one")" | bc -l)"
FROM=1000 MONITORS="1920x1080+0+0 1280x1024+1920+0" EVERY_MONITOR=true bash "$measure" "$build" 3200 1080 "$seconds"
