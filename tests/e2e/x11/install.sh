#!/usr/bin/env bash
# Installed, the program sits where an XScreenSaver daemon looks for hacks,
# with its settings page; run as the daemon runs it (the command line of the
# settings page, its window in XSCREENSAVER_WINDOW) it draws the frames.
source "$(dirname "$0")/x11lib.sh"

prefix="$E2E_TMP/prefix"
cmake --install "$VELTRANE_BUILD_DIR" --prefix "$prefix" >/dev/null
hack="$prefix/libexec/xscreensaver/veltrane"
config="$prefix/share/xscreensaver/config/veltrane.xml"
[ -x "$prefix/bin/veltrane" ] || fail "no bin/veltrane"
[ -x "$hack" ] || fail "no hack in libexec/xscreensaver"
[ -f "$config" ] || fail "no settings page in share/xscreensaver/config"
grep -q '<screensaver name="veltrane"' "$config" || fail "the settings page names another program"
args=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$config")
[ -n "$args" ] || fail "the settings page gives no command line"

start_xvfb 320 240
start_probe_window 160 120
start_bg env XSCREENSAVER_WINDOW="$PROBE_WINDOW" "$hack" $args
hack_pid=$BG_PID
shot_is_frame() { window_shot "$PROBE_WINDOW" "$E2E_TMP/hack.ppm" && shows_frame "$E2E_TMP/hack.ppm"; }
wait_for 10 shot_is_frame || fail "the installed hack draws no frame into the daemon's window"
kill -TERM "$hack_pid"
wait_exit "$hack_pid" 2
[ "$EXIT_CODE" -eq 143 ] || fail "exit code $EXIT_CODE after SIGTERM"
echo "PASS"
