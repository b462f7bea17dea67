#!/usr/bin/env bash
# Under a window manager (Openbox, set not to give the focus to windows it
# maps), another client unmaps the saver's window and maps it again, as a
# daemon or a window manager may; meanwhile the focus has gone to another
# window. Mapped again, the saver takes the keyboard focus back, so a key
# pressed to wake the screen reaches it and ends it; the pointer stays hidden.
source "$(dirname "$0")/x11lib.sh"
command -v openbox >/dev/null || fail "no openbox: run scripts/install-deps.sh"
start_xvfb 640 480

cat >"$E2E_TMP/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>
</openbox_config>
XML
# The other window comes first: a window mapped while openbox starts may
# wait for it for long. Openbox takes it over as it starts.
start_probe_window 200 150
start_bg openbox --config-file "$E2E_TMP/rc.xml"
managed() { xprop -id "$PROBE_WINDOW" WM_STATE 2>/dev/null | grep -q "window state"; }
wait_for 10 managed || fail "openbox did not start"
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
start_saver /s
wait_for 10 focused "$SAVER_WINDOW" || fail "the saver did not take the focus when first shown"
hidden() { [ "$("$PROBE" cursor)" = hidden ]; }
wait_for 10 hidden || fail "the pointer is not hidden"

for round in 1 2; do
    xdotool windowunmap --sync "$SAVER_WINDOW"
    xdotool windowfocus --sync "$PROBE_WINDOW"
    wait_for 10 focused "$PROBE_WINDOW" || fail "round $round: the probe window did not get the focus"
    xdotool windowmap --sync "$SAVER_WINDOW"
    wait_for 10 focused "$SAVER_WINDOW" ||
        fail "round $round: mapped again, the saver did not take the focus back (it is on $(xdotool getwindowfocus))"
    still_running "$SAVER_PID" || fail "round $round: the saver ended"
    wait_for 10 hidden || fail "round $round: the pointer is shown"
done

xdotool key a
wait_exit "$SAVER_PID" 10 || fail "a key did not end the saver"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
note "focus taken back twice; a key ended the saver in ${EXIT_SECONDS} s"
echo "PASS"
