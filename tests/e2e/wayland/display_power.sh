#!/usr/bin/env bash
# The saver rests while its outputs' power is off, as the compositor's power
# protocol tells it: sway 1.7 cannot turn a headless output off, so a test
# program makes the saver's form in its own process and tells it what the
# protocol would (see display_power.cpp). One output, then two with every
# monitor animated.
#
# display_power.sh [SECONDS [WxH]]: with SECONDS, figures as well (processor
# share and wake-ups a second drawing and at rest, the time to the next
# frame), on an output of WxH (1920x1080 unless told). By hand:
#   VELTRANE_BUILD_DIR=build/linux VELTRANE_SOURCE_DIR=. bash tests/e2e/wayland/display_power.sh 20
source "$(dirname "$0")/wayland_lib.sh"
PROGRAM="$VELTRANE_BUILD_DIR/tests/e2e/wayland/veltrane-wl-display-power"
SECONDS_EACH=${1:-} SIZE=${2:-1920x1080}

if [ -n "$SECONDS_EACH" ]; then
    start_sway "${SIZE%x*}" "${SIZE#*x}"
    as_user "$PROGRAM" "$SECONDS_EACH" | tee "$E2E_TMP/out"
    grep -q '^PASS$' "$E2E_TMP/out" || fail "the saver did not rest and wake as told"
    exit 0
fi
start_sway 320 240 200x150
for args in "" "every"; do
    out=$(as_user "$PROGRAM" $args 2>&1) || { echo "$out"; fail "the saver did not rest and wake as told${args:+ ($args)}"; }
    echo "$out"
    grep -q '^PASS$' <<<"$out" || fail "no PASS${args:+ ($args)}"
done
echo "PASS"
