#!/usr/bin/env bash
# The saver on two monitors under Wine (see ../monitors_lib.sh). Wine finds
# RandR monitors only through Xinerama, so the test runs in a copy of the test
# prefix where that is set, and restarts the copy's server for each layout.
#
# saver_monitors.sh SAVER FRAME_MATCH CURSOR_STATE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
SAVER=$1 FRAME_MATCH=$2 CURSOR_STATE=$3
CAPTION="Veltrane Screensaver 1.0"

cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX="$E2E_TMP/prefix"
DISPLAY= wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "could not set the prefix to use Xinerama"
# "Animate every monitor" off, as it is by default.
DISPLAY= wine64 reg add 'HKCU\Software\Veltrane' /v AnimateEveryMonitor /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
    fail "could not set Animate every monitor off"
start_xvfb 3200 1080

MOVE_PAUSE=0.25
layout_changed() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
saver_start() {
    start_bg wine64 "$SAVER" /s
    SAVER_PID=$BG_PID
    SAVER_WINDOW=$(wait_window "$CAPTION" 30) || fail "no saver window"
}
frame_of() { frame_drawn "$1" && win_output "$FRAME_MATCH" "$(winpath "$1")"; }
# Both what Windows programs are told and what the X server shows.
pointer_hidden() { x_pointer_hidden && [ "$(win_output "$CURSOR_STATE")" = hidden ]; }

check_monitor_layouts
echo "PASS"
