#!/usr/bin/env bash
# The saver with "Animate every monitor" on, under Wine (see
# ../monitors_lib.sh): each monitor its own frame at its own size, in step.
# As in saver_monitors.sh, Wine finds the monitors through Xinerama, in a
# copy of the test prefix whose server is restarted for each layout.
#
# saver_every_monitor.sh SAVER FRAME_MATCH CURSOR_STATE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
SAVER=$1 FRAME_MATCH=$2 CURSOR_STATE=$3
CAPTION="Veltrane Screensaver 1.0"

cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX="$E2E_TMP/prefix"
DISPLAY= wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "could not set the prefix to use Xinerama"
start_xvfb 3200 1080

MOVE_PAUSE=0.25
# Wine shows a picture drawn into the saver's own window some frames after
# the same picture drawn into a cover (up to about 15 at 1920x1080 in Xvfb),
# though the saver draws them one right after the other.
SHOWN_LAG=20
layout_changed() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
every_monitor_on() {
    wine64 reg add 'HKCU\Software\Veltrane' /v AnimateEveryMonitor /t REG_DWORD /d 1 /f >/dev/null 2>&1 ||
        fail "could not set Animate every monitor"
}
saver_start() {
    start_bg wine64 "$SAVER" /s
    SAVER_PID=$BG_PID
    SAVER_WINDOW=$(wait_window "$CAPTION" 30) || fail "no saver window"
}
frame_of() { frame_drawn "$1" && win_output "$FRAME_MATCH" "$(winpath "$1")"; }
pointer_hidden() { x_pointer_hidden && [ "$(win_output "$CURSOR_STATE")" = hidden ]; }

check_every_monitor_layouts
echo "PASS"
