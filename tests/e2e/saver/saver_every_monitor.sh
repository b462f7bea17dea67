#!/usr/bin/env bash
# The saver with "Animate every monitor" on, under Wine (see
# ../monitors_lib.sh): each monitor its own frame at its own size, in step.
# As in saver_monitors.sh, in a copy of the test prefix set up for monitors.
#
# saver_every_monitor.sh SAVER FRAME_MATCH CURSOR_STATE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
wine_monitors_setup "$@"
# Wine shows a picture drawn into the saver's own window some frames after
# the same picture drawn into a cover (up to about 15 at 1920x1080 in Xvfb),
# though the saver draws them one right after the other.
SHOWN_LAG=20
every_monitor_on() {
    wine64 reg add 'HKCU\Software\Veltrane' /v AnimateEveryMonitor /t REG_DWORD /d 1 /f >/dev/null 2>&1 ||
        fail "could not set Animate every monitor"
}

check_every_monitor_layouts
echo "PASS"
