#!/usr/bin/env bash
# The saver's form under Wine rests while the console display is off: a test
# program makes the form in its own process and sends it the system's notices
# (dimmed, off, on); see display_power.cpp.
#
# display_power.sh DISPLAY_POWER_EXE [SECONDS [WxH]]
# With SECONDS it prints figures as well: processor share and voluntary
# context switches over SECONDS drawing and SECONDS at rest, and the time to
# the next frame (on a WxH screen, 1024x768 unless told).
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
EXE=$1 SECONDS_EACH=${2:-} SIZE=${3:-1024x768}
start_xvfb "${SIZE%x*}" "${SIZE#*x}"
out=$(wine_run "$EXE" $SECONDS_EACH 2>&1) || { echo "$out"; fail "the saver did not rest and wake as told"; }
out=${out//$'\r'/}
echo "$out"
grep -q '^PASS$' <<<"$out" || fail "no PASS"
