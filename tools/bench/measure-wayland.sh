#!/usr/bin/env bash
# Figures, not a test: the saver on Wayland (a headless sway with the pixman
# renderer) beside the saver on X11 (Xvfb), alternating round by round so
# that a busy machine weighs on both alike: frames a second and the
# processor share (of one core) of the saver and of its display server at
# SIZE; the Wayland saver with a second output of the same size animated by
# the setting; the time to the first frame. Then the Wayland saver fully at
# rest: nothing visible (no frame callbacks) and every output off (told
# through the power protocol's events, which sway cannot send here), its
# processor share and wake-ups a second.
#
#   bash tools/bench/measure-wayland.sh BUILD_DIR
#        (ROUNDS=3 MEASURE_SECONDS=10 FROM=320 SIZE=1920x1080 in the environment)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:?build directory}" && pwd)
rounds=${ROUNDS:-3} seconds=${MEASURE_SECONDS:-10} size=${SIZE:-1920x1080}
export FROM=${FROM:-320}
w=${size%x*} h=${size#*x}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# round LABEL SCRIPT [VAR=VALUE...]: appends "fps saver server first" to $tmp/LABEL.
round() {
    local label=$1 script=$2 out
    shift 2
    out=$(env "$@" bash "$here/$script" "$build" "$w" "$h" "$seconds")
    awk '/frames a second/ { fps = $(NF - 3) } /^processor:/ { s = $3; x = $(NF); sub("%", "", s); sub("%", "", x) }
         /^first frame/ { f = $(NF - 4) } END { print fps, s, x, (f == "" ? "-" : f) }' <<<"$out" >>"$tmp/$label"
}
report() {  # LABEL: the median of each column
    local i=1
    printf '%-32s' "$1"
    for name in fps saver% server% first-frame-ms; do
        printf ' %s %s' "$name" "$(cut -d' ' -f$i "$tmp/$1" | median)"
        i=$((i + 1))
    done
    echo
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors; $rounds rounds of $seconds s from frame $FROM at $size"
for r in $(seq 1 "$rounds"); do
    round "X11 (Xvfb)" measure-saver.sh
    round "Wayland (sway)" measure-wayland-saver.sh
    round "Wayland, two outputs animated" measure-wayland-saver.sh OUTPUTS="$size" EVERY_MONITOR=true
done
report "X11 (Xvfb)"
report "Wayland (sway)"
report "Wayland, two outputs animated"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
REST=hidden bash "$here/measure-wayland-saver.sh" "$build" "$w" "$h" "$seconds" | grep '^at rest'
VELTRANE_BUILD_DIR=$build VELTRANE_SOURCE_DIR=$source_dir \
    bash "$source_dir/tests/e2e/wayland/display_power.sh" "$seconds" "$size" | grep -E '^(drawing|outputs off|outputs on)'
