#!/usr/bin/env bash
# The setup dialog's setting on X11: the check box shows what is stored;
# a click on it then OK (or Enter) stores it in
# $XDG_CONFIG_HOME/veltrane/veltrane.conf and closes the dialog; Cancel and
# Escape close it and store nothing; Tab and Space reach the box; other
# lines of the file are kept; a malformed file is shown as the default.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 640 480
export XDG_CONFIG_HOME="$E2E_TMP/config"
CONF="$XDG_CONFIG_HOME/veltrane/veltrane.conf"

# Design places in the dialog: the check box's square (13 x 13 at 8,194;
# inside it 9 x 9 at 10,196), OK and Cancel.
BOX="14 200" OK="179 200" CANCEL="251 200"

open_dialog() {
    start_bg "$VELTRANE" /c
    app=$BG_PID
    win=$(wait_window "$CAPTION" 10) || fail "no dialog"
}
click_at() { xdotool mousemove --window "$win" $1 click 1; }
# ticked: the inside of the box shows black (the tick).
ticked() {
    window_shot "$win" "$E2E_TMP/shot.ppm"
    convert "$E2E_TMP/shot.ppm" -crop 9x9+10+196 +repage -format %c histogram:info:- | grep -qi "#000000"
}
closed() {
    wait_exit "$app" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$1: exit code $EXIT_CODE"
}
stored() { cat "$CONF" 2>/dev/null || echo "(nothing)"; }
stored_is() { [ "$(stored)" = "$2" ] || fail "$1: stored '$(stored)', expected '$2'"; }

# Nothing stored yet: the box is clear; a click ticks it; OK stores true.
open_dialog
wait_for 10 window_shot "$win" "$E2E_TMP/shot.ppm" || fail "no screenshot of the dialog"
ticked && fail "the box is ticked with nothing stored"
click_at "$BOX"
wait_for 10 ticked || fail "a click did not tick the box"
click_at "$OK"
closed "OK"
stored_is "tick, OK" "animate-every-monitor=true"
[ "$(stat -c %a "$(dirname "$CONF")")" = 700 ] || fail "the settings folder is not private"

# The stored setting is shown; cleared and then Cancel, or Escape: nothing stored.
for how in cancel escape; do
    open_dialog
    wait_for 10 ticked || fail "$how: the stored setting is not shown"
    click_at "$BOX"
    wait_for 10 eval '! ticked' || fail "$how: a click did not clear the box"
    case $how in
    cancel) click_at "$CANCEL" ;;
    escape) xdotool key Escape ;;
    esac
    closed "$how"
    stored_is "$how" "animate-every-monitor=true"
done

# From the keyboard: Tab takes the focus to the box, Space clears it, Enter
# stores it as it stands; other lines of the file stay.
printf '# kept by hand\nanimate-every-monitor=true\nother=1\n' >"$CONF"
open_dialog
wait_for 10 ticked || fail "enter: the stored setting is not shown"
xdotool key Tab space
wait_for 10 eval '! ticked' || fail "enter: Tab and Space did not clear the box"
xdotool key Return
closed "Enter"
stored_is "clear, Enter" "$(printf '# kept by hand\nanimate-every-monitor=false\nother=1')"

# A malformed file: the box is clear, one warning names the file, and the
# file stays as it is until OK.
printf 'animate-every-monitor=maybe\n' >"$CONF"
start_bg "$VELTRANE" /c 2>"$E2E_TMP/stderr"
app=$BG_PID
win=$(wait_window "$CAPTION" 10) || fail "no dialog over a malformed file"
wait_for 10 window_shot "$win" "$E2E_TMP/shot.ppm" || fail "no screenshot of the dialog"
ticked && fail "malformed: the box is ticked"
click_at "$CANCEL"
closed "malformed, Cancel"
[ "$(grep -c "$CONF" "$E2E_TMP/stderr")" = 1 ] || fail "malformed: warnings: $(cat "$E2E_TMP/stderr")"
stored_is "malformed, Cancel" "animate-every-monitor=maybe"
note "setting: OK, Cancel, Escape, Enter, malformed file"
echo "PASS"
