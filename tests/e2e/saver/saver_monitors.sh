#!/usr/bin/env bash
# The saver on two monitors under Wine (see ../monitors_lib.sh), in a copy of
# the test prefix set up for them.
#
# saver_monitors.sh SAVER FRAME_MATCH CURSOR_STATE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
wine_monitors_setup "$@"
# "Animate every monitor" off, as it is by default.
DISPLAY= wine64 reg add 'HKCU\Software\Veltrane' /v AnimateEveryMonitor /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
    fail "could not set Animate every monitor off"

check_monitor_layouts
echo "PASS"
