#!/usr/bin/env bash
# The saver with "Animate every monitor" on (see ../monitors_lib.sh): each
# monitor its own frame at its own size, in step; and a monitor that comes
# while it runs is animated at its size, one that goes leaves nothing behind.
source "$(dirname "$0")/x11lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
x11_monitors_setup
every_monitor_on() { echo "animate-every-monitor=true" >"$XDG_CONFIG_HOME/veltrane/veltrane.conf"; }
check_every_monitor_layouts

LAYOUT="every monitor, changing layout" PRIMARY=1920x1080+0+0 PX=960 PY=540
set_monitors "*A:$PRIMARY" "B:1280x1024+1920+0"
monitors_saver_up
both_show_one_frame 1280x1024+1920+0
xrandr --delmonitor B >/dev/null
xrandr --setmonitor C "1024/270x768/203+1920+100" none >/dev/null
announce_layout
wait_for 10 windows_are 1 1024x768+1920+100 || fail "no window for the new monitor"
windows_are 0 1280x1024+1920+0 || fail "the window of the monitor that went is still there"
both_show_one_frame 1024x768+1920+100
note "$LAYOUT: the new monitor shows $SHOWN_FRAME at its size, in step with the primary"
xrandr --delmonitor C >/dev/null
announce_layout
wait_for 10 windows_are 0 1024x768+1920+100 || fail "a window is left after its monitor went"
still_running "$SAVER_PID" || fail "the saver ended while the monitors changed"
xdotool key a
expect_closed "a key after the monitors changed"
echo "PASS"
