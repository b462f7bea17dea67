#!/usr/bin/env bash
# The saver on two monitors, natively (see ../monitors_lib.sh); and monitors
# that come and go while it runs: a new one is covered, a gone one leaves no
# window behind; and on one monitor the saver's window is the only one.
source "$(dirname "$0")/x11lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/monitors_lib.sh"
x11_monitors_setup
# "Animate every monitor" off, as it is by default; whatever this user chose.
echo "animate-every-monitor=false" >"$XDG_CONFIG_HOME/veltrane/veltrane.conf"
check_monitor_layouts

LAYOUT="changing layout" PRIMARY=1920x1080+0+0 PX=960 PY=540
set_monitors "*A:$PRIMARY" "B:1280x1024+1920+0"
monitors_saver_up
windows_are 1 1280x1024+1920+0 || fail "no cover over the other monitor"
xrandr --delmonitor B >/dev/null
xrandr --setmonitor C "1024/270x768/203+1920+100" none >/dev/null
announce_layout
wait_for 10 windows_are 1 1024x768+1920+100 || fail "no cover for the new monitor"
windows_are 0 1280x1024+1920+0 || fail "the cover of the monitor that went is still there"
screenshot "$E2E_TMP/screen.ppm"
crop "$E2E_TMP/screen.ppm" 1024x768+1920+100 "$E2E_TMP/other.ppm"
all_black "$E2E_TMP/other.ppm" || fail "the new monitor is not all black"
note "$LAYOUT: the new monitor is covered, the old cover is gone"
xrandr --delmonitor C >/dev/null
announce_layout
wait_for 10 windows_are 0 1024x768+1920+100 || fail "a cover is left after its monitor went"
still_running "$SAVER_PID" || fail "the saver ended while the monitors changed"
xdotool key a
expect_closed "a key after the monitors changed"

# One monitor: the saver's window alone, over all of it, as ever.
LAYOUT="one monitor" PRIMARY=3200x1080+0+0 PX=1600 PY=540
set_monitors "*A:$PRIMARY"
monitors_saver_up
children=$(xwininfo -root -children | awk '/ child(ren)?:/{print $1}')
[ "$children" = 1 ] || fail "$LAYOUT: $children windows on the screen, not the saver's alone"
note "$LAYOUT: the saver's window alone shows $SHOWN_FRAME over all of it"
xdotool key a
expect_closed "a key"
echo "PASS"
