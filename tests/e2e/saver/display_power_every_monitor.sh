#!/usr/bin/env bash
# With "Animate every monitor" on, under Wine on a desk of two monitors: the
# console display's state holds for the covers of the other monitors as for
# the saver's window, so the saver rests while it is off and wakes when it
# comes on (see display_power.cpp, "every"). As in saver_every_monitor.sh,
# Wine finds the monitors through Xinerama, in a copy of the test prefix.
#
# display_power_every_monitor.sh DISPLAY_POWER_EXE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
EXE=$1
cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX="$E2E_TMP/prefix"
DISPLAY= wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "could not set the prefix to use Xinerama"
start_xvfb 2304 768
set_monitors "*A:1024x768+0+0" "B:1280x720+1024+0"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
out=$(wine_run "$EXE" every 2>&1) || { echo "$out"; fail "the saver did not rest and wake as told"; }
out=${out//$'\r'/}
echo "$out"
grep -q '^PASS$' <<<"$out" || fail "no PASS"
